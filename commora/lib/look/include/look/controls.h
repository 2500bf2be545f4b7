// The kit's input controls: check and radio rows, sliders, swatch grids, text fields and the
// rows of drop-down lists. Each reports through the one Response and changes only the value
// it is handed; labels come already translated.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <imgui/imgui.h>

#include "look/look.h"
#include "look/palette.h"
#include "look/widgets.h"

namespace look {

// A box with a tick and its label; `changed` when a click turned it over.
Response check(std::string_view label, bool& on);
// The same drawn by the kit in the palette's colours and faces: a 16-point box that fills with
// the accent and shows the tick as it turns on, its label beside it. The flag turns over in the
// frame of the click, before anything is painted.
Response check(const Palette& l, std::string_view label, bool& on);
// A round mark and its label; `clicked` when chosen by a click (the caller sets the choice).
Response radio(std::string_view label, bool chosen);

// A horizontal slider over [lo, hi] without a typed value; `changed` while dragged.
struct SliderLook {
  float width = 100;
  std::optional<Color> track, grip;  // none keeps the style's colours
  float padding_y = 1, rounding = 3;
};
// Its height in the current font.
float slider_height(const SliderLook& s);
Response slider(std::string_view id, float& value, float lo, float hi, const SliderLook& s);

// A row of square colour swatches; a swatch without a colour is "automatic" and shows an "A".
// The current one has an accent border; `changed` when a click picked another.
Response swatch_grid(const Palette& l, std::string_view id, std::span<const std::optional<Color>> colours,
                     std::optional<Color>& current, std::string_view automatic_tip, const Measures& m = Measures{});

// A one-line text field; `changed` when the text changed in this frame, `clicked` when Enter
// ended it with `submit_on_enter`.
struct TextField {
  float width = 0;        // 0 keeps the layout's width; negative fills to the right edge less it
  std::string hint{};       // shown while empty
  bool submit_on_enter = false;
  bool select_all_on_focus = false;
  bool read_only = false;
  // Shows every character as a dot and keeps the text off the clipboard (copy and cut do
  // nothing): for passwords.
  bool password = false;
  // Takes the keyboard when first drawn (its dialog just opened), asking only until it has it:
  // asked again in every frame, it would take the keyboard back from a button being pressed
  // and the button would never see its release. Drawn again after a frame without it, it asks
  // anew.
  bool take_keyboard_on_open = false;
  bool take_focus = false;        // takes the keyboard now (its window just opened)
  // The kit's own field in this palette: regular face, roomy margins, a white box with the
  // accent border and a soft ring that grows in while it has the keyboard (and the window the
  // focus); none keeps the style's field.
  const Palette* look = nullptr;
};
Response text_field(std::string_view id, std::string& text, const TextField& f);

// A text field of several lines filling `size` (0 on an axis: what is left); the hint shows
// while it is empty and not being typed in. `changed` when the text changed in this frame.
struct TextArea {
  ImVec2 size{0, 0};
  std::string hint;
  float text_size = 0;  // 0: the current font's
};
Response text_area(std::string_view id, std::string& text, const TextArea& f);

// A row of `labels` sharing `width` equally, the one at `selected` filled; `clicked` and
// `changed` when a click chose another, which is then in `selected`. Each segment is noted
// under its label.
Response segmented(const Palette& l, std::string_view id, std::span<const std::string_view> labels, std::size_t& selected,
                   float width);

// The switch of mutually exclusive options: segments fitted to their texts in the width
// available (the text shrinks, never below 10 points, before the margins do), on a sand track,
// the chosen one on a raised paper pill that slides and resizes when the choice changes.
// `clicked` and `changed` when a click chose another, which is then in `selected`; a
// `selected` out of range shows no pill. Each segment is noted under its label.
Response segmented(const Palette& l, std::string_view id, std::span<const std::string_view> labels, std::size_t& selected);
// How the switch fits: the text size, the margin on each side of a text and the segments'
// widths (text and margins), from the texts' widths at a size (`width(text, size)`) and the
// width available.
struct SegmentsFit {
  float size = 12.5f, padding = 12;
  std::vector<float> widths;
};
SegmentsFit fit_segments(std::span<const std::string_view> labels, float available,
                         const std::function<float(std::string_view, float)>& width);

// The search box: a sand box with a magnifier that turns white with an accent border and ring
// while its field has the keyboard, `width` × 32; the field inside is frameless. Noted under
// its id's key.
Response search_field(const Palette& l, std::string_view id, std::string& text, std::string_view hint, float width,
                      Icon icon);

// One row of a drop-down list or menu; `clicked` when chosen. `marked` shows the current one.
Response list_row(std::string_view label, bool marked);
// A drop-down button showing `shown`; true while its list is open, then end_drop_down follows.
bool begin_drop_down(std::string_view id, std::string_view shown, float width);
void end_drop_down();

}  // namespace look
