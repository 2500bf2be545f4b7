// The shell's type: the cuts and sizes the theme baked into the toolkit's atlas, found again
// there, and the kit palette with those faces.
#pragma once

#include <string_view>

#include <imgui/imgui.h>

#include "look/palette.h"
#include "ui/theme.h"

namespace postiva::ui::shell {

inline constexpr theme::Color WHITE = theme::Color::rgb(0xff, 0xff, 0xff);

// The baked font of that cut nearest to `size`; the toolkit's current font when the atlas
// holds other fonts than the theme's.
ImFont* font(theme::Cut cut, float size);
ImVec2 text_size(theme::Cut cut, float size, std::string_view text);
void text_at(ImDrawList* dl, theme::Cut cut, float size, ImVec2 at, theme::Color colour, std::string_view text);
// The theme's palette writing with the baked faces.
look::Palette palette();

}  // namespace postiva::ui::shell
