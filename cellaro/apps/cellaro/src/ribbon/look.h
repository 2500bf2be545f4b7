// Drawing helpers of the ribbon: the interface fonts by family and size, and the small
// picture some buttons show beside their label.
#pragma once

#include <optional>
#include <string_view>

#include "icons/icons.h"
#include "theme/fonts.h"
#include "theme/theme.h"

struct ImFont;
struct ImDrawList;

namespace ribbon {

// The width of a text laid out in that font at that size.
float text_width(theme::Family family, float size, std::string_view text);

// The picture of an item: its command's (command table), or the AutoSum popup's sum sign;
// none for most.
std::optional<icons::Icon> icon_for(std::string_view id);
// Extra width of a button that shows a picture: the picture and the space after it.
inline constexpr float GLYPH_W = 20;

// Paints the picture into a 16 by 16 box centred on (cx, cy).
void glyph(ImDrawList* draw, float cx, float cy, icons::Icon icon, theme::Color color);

}  // namespace ribbon
