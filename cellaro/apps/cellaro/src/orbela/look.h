// What the cloud list and the account panel draw with: the error colour and their fonts.
#pragma once

#include <imgui/imgui.h>

#include "plattform/gui/basics.h"
#include "theme/fonts.h"

namespace orbela::look {

inline constexpr plattform::gui::Color ERROR_COLOUR = plattform::gui::Color::rgb(192, 69, 62);
inline constexpr plattform::gui::Color WHITE = plattform::gui::Color::rgb(255, 255, 255);

// The interface font, or the toolkit's own when it is not installed.
inline ImFont* font_of(theme::Family family, float size) {
  if (ImFont* f = theme::font(family, size)) return f;
  return ImGui::GetFont();
}

}  // namespace orbela::look
