// The Format page's building blocks: the frame a page is drawn in with what it may ask, and the
// small controls its rows share (headings, labels, segments, icon and letter buttons, colour
// wells, numeric fields that know their gesture, percent sliders).
#pragma once

#include <imgui/imgui.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "slidora/doc/inspect.h"
#include "inspector/pages.h"
#include "look/paint.h"
#include "look/widgets.h"
#include "slidora/model/deck.h"

namespace inspector {

inline constexpr float LABEL_WIDTH = 78, LABEL_HEIGHT = 22;

// One frame of the Format page: what it shows and where its requests go.
struct Frame {
  plattform::gui::Context& ui;
  const View& view;
  FormatState& state;
  Requests& asked;
  const slidora::model::Slide& slide;
  const slidora::model::Theme& theme;
  const slidora::model::Shape* first = nullptr;  // the first selected shape; requests run after the frame

  const look::Palette& look() const { return view.look; }
  void run(const char* id) { asked.push_back(ask::Run{id}); }
  void shapes(slidora::doc::ShapeChange c) { asked.push_back(ask::Shapes{std::move(c)}); }
  void live(slidora::doc::LiveField f, bool goes_on, slidora::doc::ShapeChange c) {
    asked.push_back(ask::Shapes{std::move(c), slidora::doc::live_key(f), goes_on});
  }
  void runs(slidora::doc::StyleChange c) { asked.push_back(ask::Runs{std::move(c)}); }
  void paras(slidora::doc::ParaChange c) { asked.push_back(ask::Paras{std::move(c)}); }
  void edit(decltype(ask::Edit::run) f) { asked.push_back(ask::Edit{std::move(f)}); }
  void picture(ask::PictureUse use, bool tile = false) { asked.push_back(ask::Picture{use, tile}); }
};

// A heading above a group of rows, 12 pt below what came before.
void section(const look::Palette& l, std::string_view key);
// A row's label in its 78 pt cell; the row's control follows on the same line.
void row_label(const look::Palette& l, std::string_view key);
// Segments side by side over the whole width; the newly clicked one.
std::optional<std::size_t> segmented(const look::Palette& l, std::span<const std::string_view> keys, std::size_t current);
// A 30 by 24 pt button with a painted icon, or with a short text.
bool icon_toggle(const look::Palette& l, look::Icon icon, std::string_view tip, bool selected);
bool letter_toggle(const look::Palette& l, const look::Letter& text, std::string_view tip, bool selected);
// In a wrapping row: the next item of `width` goes beside the last one when it fits, else below.
void wrap(float width, bool first);
// The width of a push button or check box with this translated label.
float button_width(std::string_view key);
float check_width(std::string_view key);
// A plain push button with a translated label.
bool push_button(std::string_view key, bool enabled = true);
// A check box with a translated label; true when clicked (the value turned over).
bool check_box(std::string_view key, bool& on);

// What a colour well did: nothing, a colour, or (where offered) no colour.
using ColourChoice = std::optional<std::optional<slidora::model::Color>>;
ColourChoice colour_well(const look::Palette& l, const char* id, const std::optional<slidora::model::Color>& current,
                         const slidora::model::Theme& theme, bool offer_none);

// A numeric field's change and whether the gesture that made it goes on.
struct Dragged {
  bool changed = false;
  bool goes_on = false;
};
// A drag field held within [lo, hi]; typed values too.
Dragged drag(FormatState& state, const char* id, float& value, float speed, float lo, float hi, const char* format,
             float width);
// A slider over [lo, hi] percent with the sign placed by the interface language.
Dragged percent(FormatState& state, const char* id, float& value, float lo, float hi, float width);
// A one-line or four-line text field whose typing is one gesture.
Dragged text_field(FormatState& state, const char* id, std::string& text, std::string_view hint, bool lines);

// Ends the field's gesture when it is let go; for controls drawn outside `drag`.
Dragged gesture(FormatState& state, bool changed);

}  // namespace inspector
