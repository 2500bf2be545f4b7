// The format panel's changes of fills, outlines, shadows, text boxes, pictures, charts and
// tables, as shape changes for `edit_selected` and `edit_selected_live`. A change that does not
// apply to a shape's kind leaves that shape as it is.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "slidora/doc/inspect.h"

namespace slidora::doc {

// [SECTION] Fill
enum class FillKind : std::uint8_t { None, Solid, Gradient, Picture };
FillKind fill_kind(const slidora::model::Fill& fill);
// The fill a choice of kind gives, from the current one: none for the current kind and for a
// picture (which needs a file first). A new colour starts from the solid colour, else Accent1;
// a gradient runs from it to Accent1 darkened by 40 % at 90°.
std::optional<slidora::model::Fill> fill_of_kind(const slidora::model::Fill& now, FillKind chosen);
ShapeChange set_fill(slidora::model::Fill fill);
// A change of a fill in place, for the shapes or the slide background.
using FillChange = std::function<void(slidora::model::Fill&)>;
ShapeChange change_fill(FillChange change);
// One setting of a gradient: a stop's colour, the radial switch or the angle. A fill that is no
// gradient becomes `base` with the change.
FillChange gradient_stop(std::size_t stop, slidora::model::Color color, const slidora::model::Gradient& base);
FillChange gradient_radial(bool radial, const slidora::model::Gradient& base);
FillChange gradient_angle(float angle, const slidora::model::Gradient& base);

// [SECTION] Style swatches
// Filled: the slot's fill, its outline 25 % darker of width 1, Lt1 text. Outline only: no fill,
// the slot's outline of width 2, Dk1 text. Neither touches table cells or group members.
ShapeChange apply_style(slidora::model::Slot slot, bool outline_only);

// [SECTION] Outline and shadow
// Present: a colour and a width above 0.
bool outline_present(const slidora::model::Line& line);
// The outline after choosing "none" or "line" in the kind list: a new line is Dk1 at the width
// it had, at least 1.
slidora::model::Line line_of_kind(slidora::model::Line now, bool present);
// Each part of an outline on its own: the shapes keep their other parts.
ShapeChange set_line_kind(bool present);
ShapeChange set_line_color(slidora::model::Color color);
ShapeChange set_line_width(float width);
ShapeChange set_line_dash(slidora::model::Dash dash);
ShapeChange set_line_arrow(bool tail, slidora::model::Arrow arrow);
// The shadow shown for a shape: its own, or a group's first leaf's; none when there is none.
std::optional<slidora::model::Shadow> shown_shadow(const slidora::model::Shape& shape);
// One value of the shadow on each shape, a group's leaves in its place; a leaf without a
// shadow starts from `base`.
enum class ShadowField : std::uint8_t { Blur, Distance, Angle };
ShapeChange set_shadow_field(ShadowField field, float value, const slidora::model::Shadow& base);
// Opacity from a percent value, held within 0 to 100.
ShapeChange set_opacity_percent(float percent);

// [SECTION] Text box
ShapeChange set_anchor(slidora::model::Anchor anchor);
// Shrink keeps the scale the text has; None and Resize put it back to 1.
ShapeChange set_autofit(slidora::model::Autofit autofit);
ShapeChange set_wrap(bool wrap);
// Left and right the value, top and bottom half of it.
ShapeChange set_inset(float value);

// [SECTION] Picture
inline constexpr float MAX_CROP = 0.9f;
// The four crop fractions (left, top, right, bottom) held within 0 and MAX_CROP.
ShapeChange set_crop(std::array<float, 4> crop);
// One side's fraction (0 left, 1 top, 2 right, 3 bottom); the other sides stay.
ShapeChange set_crop_side(std::size_t side, float fraction);
ShapeChange set_adjust(slidora::model::Adjust adjust);
// One correction (-1 to 1), or grayscale on when the value is not 0.
enum class AdjustField : std::uint8_t { Brightness, Contrast, Saturation, Grayscale };
ShapeChange set_adjust_field(AdjustField field, float value);
// A picture shows the stored media in place of its own; its crop stays.
ShapeChange replace_picture(std::string media);

// [SECTION] Chart
ShapeChange set_chart_kind(slidora::model::ChartKind kind);
// One element setting; each chart keeps its other settings, kind and data.
enum class ChartFlag : std::uint8_t { Legend, Labels, Stacked };
ShapeChange set_chart_flag(ChartFlag flag, bool on);
ShapeChange set_chart_title(std::optional<std::string> title);
// Whether a chart of the kind can be stacked.
bool stackable(slidora::model::ChartKind kind);

// [SECTION] Table
// One style option of each table, which is then coloured with the first table style.
enum class TableFlag : std::uint8_t { Header, Banded, FirstCol };
ShapeChange set_table_flag(TableFlag flag, bool on);
ShapeChange set_table_border_color(std::optional<slidora::model::Color> color);
ShapeChange set_table_border_width(float width);
// One cell (row, column) or, without one, every cell: solid of the colour, or no fill.
struct CellAt {
  std::size_t row = 0, col = 0;
};
ShapeChange set_cell_fill(std::optional<CellAt> cell, std::optional<slidora::model::Color> color);

}  // namespace slidora::doc
