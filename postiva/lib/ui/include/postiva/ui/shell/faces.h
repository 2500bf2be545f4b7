// The shell's type: text measured and painted in the theme's baked faces.
#pragma once

#include <string_view>

#include <imgui/imgui.h>

#include "postiva/ui/theme.h"

namespace postiva::ui::shell {

inline constexpr theme::Color WHITE = theme::Color::rgb(0xff, 0xff, 0xff);

ImVec2 text_size(theme::Cut cut, float size, std::string_view text);
void text_at(ImDrawList* dl, theme::Cut cut, float size, ImVec2 at, theme::Color colour, std::string_view text);

}  // namespace postiva::ui::shell
