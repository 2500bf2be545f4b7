// What the list's views share when they paint: text in the theme's baked faces placed by a
// corner, lines cut to a width, icons.
#pragma once

#include <imgui/imgui.h>

#include <string>
#include <string_view>

#include "look/palette.h"
#include "plattform/gui/basics.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::list::draw {

using plattform::gui::Color;
using theme::Cut;

float width(Cut cut, float size, std::string_view s);
// Text with its top left corner at `at`.
void text(ImDrawList* dl, ImVec2 at, Cut cut, float size, Color c, std::string_view s);
// One line of `s` cut with "…" to `max_width`; empty for an empty text.
std::string fit(Cut cut, float size, std::string_view s, float max_width);
void icon(ImDrawList* dl, Icon i, ImVec2 min, float side, Color c);
// A spinner of `diameter` centred on `centre`, turning with the toolkit's clock.
void spinner(ImDrawList* dl, ImVec2 centre, float diameter, Color c);

}  // namespace postiva::ui::list::draw
