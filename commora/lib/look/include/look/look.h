// The toolkit style values every window installs; the colours are in look/palette.h.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <imgui/imgui.h>

#include "look/palette.h"

namespace look {

// The sizes of the kit's frames and controls, in points.
struct Measures {
  ImVec2 dialog_padding{20, 20};
  float dialog_rounding = 12;
  std::optional<float> dialog_border = 1;  // none keeps the style's
  std::uint8_t backdrop_alpha = 100;  // the backdrop's opacity over the window beneath a dialog (a style colour)
  Color backdrop = Color::rgb(0, 0, 0);
  // A dialog's soft shadow: offset, blur and colour; none draws none.
  struct Shadow {
    ImVec2 offset{0, 0};
    float blur = 0;
    Color colour{};
  };
  std::optional<Shadow> dialog_shadow{};
  float title_size = 0;               // a dialog's title in points; 0: the current font's
  float button_gap = 8;               // between the buttons of a row
  float swatch = 18, swatch_gap = 6, swatch_rounding = 3;
};

// One appearance's changes to the toolkit's style, as data. What a set leaves out keeps the
// value the style held.
struct Style {
  enum class Base : std::uint8_t { kept, light, dark };
  Base base = Base::kept;       // the toolkit's own colour set put down first
  bool opaque_popups = false;   // the base's popup colour without its translucency
  std::vector<std::pair<ImGuiCol, ImVec4>> colours;  // put over the base in this order
  std::optional<ImVec2> frame_padding, item_spacing;
  std::optional<float> frame_rounding, grab_rounding, child_rounding, window_rounding, popup_rounding;
  std::optional<float> frame_border, window_border, popup_border;
  std::optional<float> scrollbar_size, scrollbar_rounding;
  Measures measures;  // the kit's own sizes; the toolkit's style does not hold them

  // The chrome's light or dark set.
  static Style of(bool dark);
};

// Writes `values` into `style`: the only way a window's style is set.
void apply_style(ImGuiStyle& style, const Style& values);

}  // namespace look
