// The product information column of the account page: the program's icon, name and version,
// a credits line, and the tile that opens the program's about window.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "konto_ui/draw.h"
#include "konto_ui/seite.h"

namespace konto_ui {

// Paints an icon into the square of side `side` centred at `centre` in `colour`.
using IconPainter = std::function<void(ImDrawList*, plattform::gui::Vec2 centre, float side, draw::Color colour)>;

// "About {}" and its explanation with the program name put in.
std::string about_label(text::Lang lang, std::string_view program);
std::string about_explanation(text::Lang lang, std::string_view program);

// The information icon's measures for a square of side `side`.
struct InfoIconMetrics {
  float circle_radius = 0, circle_width = 0, dot_radius = 0, stem_width = 0;
};
InfoIconMetrics info_icon_metrics(float side);
void paint_info_icon(ImDrawList* list, plattform::gui::Vec2 centre, float side, draw::Color colour);

// A tile 106 × 96 with an icon and a wrapped label below it.
draw::Response tile_button(const look::Palette& palette, std::string_view label, const IconPainter& icon);

// The column, 380 points wide; a click on the tile writes ShowAbout.
void product_section(const PageInfo& info, const look::Palette& palette, ActionSlot& slot);

}  // namespace konto_ui
