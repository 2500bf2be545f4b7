// The format panel's changes of fills, outlines, shadows, text boxes, pictures, charts and
// tables, as shape changes for `edit_selected` and `edit_selected_live`. A change that does not
// apply to a shape's kind leaves that shape as it is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "doc/inspect.h"

namespace doc {

// [SECTION] Fill
enum class FillKind : std::uint8_t { None, Solid, Gradient, Picture };
FillKind fill_kind(const model::Fill& fill);
// The fill a choice of kind gives, from the current one: none for the current kind and for a
// picture (which needs a file first). A new colour starts from the solid colour, else Accent1;
// a gradient runs from it to Accent1 darkened by 40 % at 90°.
std::optional<model::Fill> fill_of_kind(const model::Fill& now, FillKind chosen);
ShapeChange set_fill(model::Fill fill);

// [SECTION] Style swatches
// Filled: the slot's fill, its outline 25 % darker of width 1, Lt1 text. Outline only: no fill,
// the slot's outline of width 2, Dk1 text. Neither touches table cells or group members.
ShapeChange apply_style(model::Slot slot, bool outline_only);

// [SECTION] Outline and shadow
// Present: a colour and a width above 0.
bool outline_present(const model::Line& line);
// The outline after choosing "none" or "line" in the kind list: a new line is Dk1 at the width
// it had, at least 1.
model::Line line_of_kind(model::Line now, bool present);
ShapeChange set_line(model::Line line);
ShapeChange set_line_width(float width);
// The shadow shown for a shape: its own, or a group's first leaf's; none when there is none.
std::optional<model::Shadow> shown_shadow(const model::Shape& shape);
// A group's leaves take the shadow in place of the group.
ShapeChange set_shadow(std::optional<model::Shadow> shadow);
// Opacity from a percent value, held within 0 to 100.
ShapeChange set_opacity_percent(float percent);

// [SECTION] Text box
ShapeChange set_anchor(model::Anchor anchor);
// Shrink keeps the scale the text has; None and Resize put it back to 1.
ShapeChange set_autofit(model::Autofit autofit);
ShapeChange set_wrap(bool wrap);
// Left and right the value, top and bottom half of it.
ShapeChange set_inset(float value);

// [SECTION] Picture
inline constexpr float MAX_CROP = 0.9f;
// The four crop fractions (left, top, right, bottom) held within 0 and MAX_CROP.
ShapeChange set_crop(std::array<float, 4> crop);
ShapeChange set_adjust(model::Adjust adjust);
// A picture shows the stored media in place of its own; its crop stays.
ShapeChange replace_picture(std::string media);

// [SECTION] Chart
ShapeChange set_chart_kind(model::ChartKind kind);
// The four element settings of `from`; each chart keeps its kind, categories and series.
ShapeChange set_chart_elements(const model::Chart& from);
// Whether a chart of the kind can be stacked.
bool stackable(model::ChartKind kind);

// [SECTION] Table
ShapeChange set_table_options(bool header, bool banded, bool first_col);
ShapeChange set_table_border_color(std::optional<model::Color> color);
ShapeChange set_table_border_width(float width);
// One cell (row, column) or, without one, every cell: solid of the colour, or no fill.
struct CellAt {
  std::size_t row = 0, col = 0;
};
ShapeChange set_cell_fill(std::optional<CellAt> cell, std::optional<model::Color> color);

}  // namespace doc
