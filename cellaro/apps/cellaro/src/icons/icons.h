// Small line icons painted from lines, rectangles and polylines; no image files. Every icon
// fills a 16 by 16 point box centred in the rectangle it is given, in one colour.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "plattform/gui/basics.h"
#include "plattform/gui/painter.h"

namespace icons {

// The numbers are the ones callers use for the toolbar's tools.
enum class Icon : std::uint8_t {
  Table = 0,      // "Tabelle"
  Chart = 1,      // "Diagramm"
  TextBox = 2,    // "Textfeld"
  Sum = 3,        // "AutoSumme"
  Present = 4,    // "Präsentieren"
  SidePanel = 5,  // "Format (Seitenleiste)"
  Grid = 6,       // view mode "Raster"
  Canvas = 7,     // view mode "Blatt"
  Plus = 8,       // "Blatt hinzufügen"
  // The chart kinds of the Insert tab; Chart stands for columns.
  ChartStacked = 9,
  ChartBar = 10,
  ChartLine = 11,
  ChartArea = 12,
  ChartPie = 13,
  ChartDonut = 14,
  ChartScatter = 15,
};

inline constexpr float SIZE = 16.0f;  // the icon box, points

// Every icon in number order.
std::span<const Icon> all();

// The icon of a number, or none beyond the last.
std::optional<Icon> from_number(int number);

// The icon's name in code ("table", "chart", "text_box", "sum", "present", "side_panel",
// "grid", "canvas", "plus", "chart_stacked" … "chart_scatter") and back.
std::string_view name(Icon icon);
std::optional<Icon> from_name(std::string_view name);

// Paints the icon centred in `r` (it stays 16 by 16 whatever the rectangle's size); the
// painter's clip applies.
void draw(plattform::gui::Painter& p, Icon icon, plattform::gui::Rect r, plattform::gui::Color colour);

}  // namespace icons
