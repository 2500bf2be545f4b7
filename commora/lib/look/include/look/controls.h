// The kit's input controls: check and radio rows, sliders, swatch grids, text fields and the
// rows of drop-down lists. Each reports through the one Response and changes only the value
// it is handed; labels come already translated.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <imgui/imgui.h>

#include "look/look.h"
#include "look/palette.h"
#include "look/widgets.h"

namespace look {

// A box with a tick and its label; `changed` when a click turned it over.
Response check(std::string_view label, bool& on);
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
  bool focus_when_empty = false;  // takes the keyboard while empty
  bool take_focus = false;        // takes the keyboard now (its window just opened)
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

// One row of a drop-down list or menu; `clicked` when chosen. `marked` shows the current one.
Response list_row(std::string_view label, bool marked);
// A drop-down button showing `shown`; true while its list is open, then end_drop_down follows.
bool begin_drop_down(std::string_view id, std::string_view shown, float width);
void end_drop_down();

}  // namespace look
