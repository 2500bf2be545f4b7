// The ribbon: the tab row and the body of the selected tab. It draws from a const view of the
// window and its own small state and hands back what the user asked for: command ids for the
// window's dispatcher, and the few edits that the font and size boxes, the colour menus and
// the paragraph fields make directly.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <imgui/imgui.h>

#include "penmoro/doc/editor.h"
#include "penmoro/layout/fonts.h"
#include "penmoro/layout/settings.h"
#include "look/look.h"
#include "plattform/gui/context.h"
#include "plattform/lang.h"

namespace ribbon {

// [SECTION] Tabs
// Table and Header & Footer show only while the caret is in a table or a header or footer.
enum class Tab : std::uint8_t { Home = 1, Insert, Design, Layout, References, Review, View, Table, HeaderFooter };

struct TabInfo {
  Tab value;
  std::string_view label;  // English; shown through i18n::t
};
// The tabs in the order of the row, the two contextual ones last.
std::span<const TabInfo> tab_list();
// The tab the row shows selected: a contextual tab that is hidden gives way to Home.
Tab shown_tab(Tab selected, bool table_shown, bool header_footer_shown);
// The width of a tab's cell for the width of its label.
inline float tab_width(float label_width) { return label_width + 22; }
inline constexpr float TAB_HEIGHT = 30;

// Draws the tab row and selects a clicked tab in place.
void tabs(plattform::gui::Context& ui, const look::Palette& l, Tab& selected, bool table_shown,
          bool header_footer_shown);

// [SECTION] What the body asks for
enum class Field : std::uint8_t { Left, FirstLine, Before, After };

struct SetFont {
  std::string name;
};
struct SetSize {
  float points = 0;
};
struct SetColour {
  std::optional<penmoro::doc::Rgb> rgb;  // none: automatic
};
struct SetHighlight {
  std::optional<penmoro::doc::Rgb> rgb;  // none: no highlight
};
// A paragraph field's new value as shown (centimetres or points); `new_step` on the first
// change of a drag or of a typed value, which records the one undo step of that gesture.
struct SetField {
  Field field = Field::Left;
  float value = 0;
  bool new_step = true;
};
// The insert-table and symbol popups change the document at once rather than queue an id.
struct InsertTable {
  std::uint32_t rows = 0, columns = 0;
};
struct InsertText {
  std::string text;
};
using Edit = std::variant<SetFont, SetSize, SetColour, SetHighlight, SetField, InsertTable, InsertText>;

struct Asked {
  std::vector<std::string> commands;  // in the order the buttons were drawn
  std::vector<Edit> edits;
};

// The ribbon's own state between frames: the field whose gesture has recorded its step.
struct State {
  std::optional<Field> gesture;
  bool open_table_picker = false;  // Insert Table… from a menu: the Insert tab's grid opens
};

// What the body shows, lent for one frame.
struct View {
  const penmoro::doc::Editor& editor;
  const penmoro::layout::FontSet& fonts;
  bool painter = false;           // a copied character format waits for the next selection
  penmoro::settings::Appearance appearance = penmoro::settings::Appearance::System;
};

inline constexpr float HEIGHT = 66;  // the body's row: the 58-point items with room around

// Draws the body of the selected tab; what the user asked for in this frame.
Asked ribbon(plattform::gui::Context& ui, const look::Palette& l, Tab tab, const View& view, State& state);

// Runs an edit of the body on the editor, as the window does after the ribbon was drawn.
void apply(penmoro::doc::Editor& e, const Edit& edit);

// [SECTION] What the Home tab reads of the caret
struct Values {
  std::string font;
  float size = 11;
  std::optional<penmoro::doc::Rgb> colour;
  std::optional<penmoro::doc::Rgb> highlight;
  std::optional<penmoro::doc::ListKind> list;
  penmoro::doc::Align align = penmoro::doc::Align::Left;
  std::optional<float> own_line_spacing;
  float default_line_spacing = 1.15f;
  penmoro::doc::Style style = penmoro::doc::Style::Normal;
  // The paragraph fields: indents in points as the paragraph is drawn, spacing as shown (own
  // value, else the style's).
  float indent_left = 0, indent_first = 0, space_before = 0, space_after = 8;
  // A list item draws no first-line indent, so its field is shown disabled.
  bool first_line_drawn = true;
};
Values values(const penmoro::doc::Editor& e);

// The style's space before and after, in points.
std::pair<float, float> style_spacing(penmoro::doc::Style s);

// [SECTION] Numbers as the chrome writes them
// A size as the size box shows it: whole within 0.01, else the shortest float text; a decimal
// comma in every language but English.
std::string size_text(float size, plattform::Lang lang);
std::string size_text(float size);  // in the interface language
// The sizes of the size box's list.
std::span<const float> size_list();
// The font box's list: every family of the set but the interface's own Inter, in name order.
std::vector<std::string> font_list(const penmoro::layout::FontSet& set);
// The fonts the document names (its own font, its styles' and its runs', in order of first
// use), then the set's other families.
std::vector<std::string> font_list(const penmoro::layout::FontSet& set, const penmoro::doc::Doc& d);

// The line-spacing menu: its factors, the label of an entry, the id it queues, its tick.
std::span<const float> line_factors();
std::string line_label(float factor, plattform::Lang lang);
std::string line_command(float factor);
bool line_ticked(float factor, float current);

// The paragraph fields: label, drag step per point, range, decimals and suffix.
struct FieldSpec {
  Field field;
  std::string_view label;  // English
  float speed, min, max;
  int decimals;
  std::string_view suffix;
};
const FieldSpec& field_spec(Field f);
inline constexpr float POINTS_PER_CM = 28.346457f;
// The value a field shows for the paragraph values, and the stored points for a shown value.
float shown(Field f, const Values& v);
float stored(Field f, float shown_value);

// [SECTION] Pieces other groups and menus use
// The grid of colour squares; the colour clicked in this frame.
std::optional<penmoro::doc::Rgb> swatch_grid(std::span<const penmoro::doc::Rgb> colours, int columns);
// The eight style cells; "style.<i>" when one is clicked.
void style_gallery(const look::Palette& l, const Values& v, const penmoro::doc::Doc& d, std::vector<std::string>& queue);
// The style cells' preview size and the size its sample is drawn at.
float preview_size(penmoro::doc::Style s, float default_size);
float sample_size(penmoro::doc::Style s, float default_size);
// Whether a field's change in this frame starts the undo step of a new gesture; a gesture
// ends when the field lets go of the pointer and the keyboard.
bool field_step(State& s, Field f, bool changed, bool active);
// A labelled drag field; the edit it asks for when its value changed in this frame.
std::optional<SetField> field(Field f, const Values& v, State& s);
// The Indent and Spacing blocks: a caption over two fields each.
void indent_block(const look::Palette& l, const Values& v, State& s, std::vector<Edit>& out);
void spacing_block(const look::Palette& l, const Values& v, State& s, std::vector<Edit>& out);
// [SECTION] The menus of the other tabs
// The page-number position: the alignment of the first footer paragraph that holds a
// page-number field (a number-of-pages field does not count); none without one.
std::optional<penmoro::doc::Align> page_number_position(const penmoro::doc::Doc& d);

struct Paper {
  std::string_view label;  // shown as written
  std::string_view id;
  float short_cm, long_cm;
};
std::span<const Paper> papers();
// Whether the Size menu ticks a paper for a page of `width` by `height` points: the short
// side within 0.05 cm, and for the two of equal width the long side up to or over 30 cm.
bool paper_ticked(const Paper& p, float width, float height);

// The Page Color menu's swatches and the id a swatch queues ("design.color.FAF5E6").
std::span<const penmoro::doc::Rgb> page_colours();
std::string colour_command(penmoro::doc::Rgb c);
// The watermark menu's presets, shown and stored as written.
std::span<const std::string_view> watermark_presets();

// The insert-table picker: a 10 by 8 grid under a caption strip.
inline const ImVec2 PICKER_SIZE{172, 158};
struct GridSize {
  int rows = 0, columns = 0;
  bool operator==(const GridSize&) const = default;
};
// The block a pointer `offset` points from the picker's top-left corner marks; clamped into
// the grid, so positions left of or above it count as the first column or row.
GridSize picker_hover(ImVec2 offset);
// "4 × 3 Table" for 4 columns and 3 rows; "Insert Table" without a hover size.
std::string picker_caption(std::optional<GridSize> hover);
// Draws the picker; the size clicked in this frame.
std::optional<GridSize> table_picker(plattform::gui::Context& ui, const look::Palette& l);

// The symbol picker's characters, one text each, in rows of ten; the character clicked.
std::span<const std::string_view> symbols();
std::optional<std::string> symbol_picker(const look::Palette& l);

// Every id the tabs and their menus can queue, the watermark presets and swatches included.
std::vector<std::string> command_ids();

// The vertical line between groups, 13 by 58.
void separator(const look::Palette& l);
inline const ImVec2 SEPARATOR{13, 58};

}  // namespace ribbon
