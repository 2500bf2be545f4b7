// The drop-down menus under buttons of the ribbon and the compact row: slide size, the two
// chart menus, arrange, rotate, media, zoom and the view options. Each is a list of rows naming
// commands of the table; the view options show which layout, helpers and look are on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <imgui/imgui.h>

#include "menu/popup_menus.h"

namespace menus {

enum class Drop : std::uint8_t { SlideSize, Chart, ChartRow, Arrange, Media, Zoom, View, Rotate, Layout, LineSpacing };

// The drop-down an opener command asks for; none for other ids.
std::optional<Drop> drop_of(std::string_view opener);

// What the view options mark, read from the window.
struct ViewMarks {
  bool navigator = true;
  bool light_table = false;
  bool notes = false;
  bool guides = true;
  std::uint8_t appearance = 0;  // 0 the system's, 1 light, 2 dark
  // The deck's layouts for the layout menu, in the deck's order: translated name and id.
  std::vector<std::pair<std::string, std::uint64_t>> layouts = {};
};

// The rows of a drop-down, in order; separators where the menu has them.
std::vector<Row> drop_rows(Drop d, const ViewMarks& marks = {});
// Its least width in points.
float drop_width(Drop d);

// The zoom percentages offered, in order.
inline constexpr int ZOOM_STEPS[] = {50, 75, 100, 125, 150, 200, 300, 400};
// The line spacings offered, as written in the menu in every language.
inline constexpr std::string_view LINE_SPACINGS[] = {"1", "1.15", "1.5", "2", "2.5", "3"};

// [SECTION] Drawing
// The open drop-down between frames: which, and whether it opens this frame.
struct DropState {
  std::optional<Drop> open;
  bool opening = false;
  ImVec2 at{0, 0};  // its top left corner
};
// Draws the open drop-down as the popup "drop-down" (items under "drop/<name>"), under the
// button the pointer is on when it opens; a click appends the row's command to `out` and
// closes it.
void drop_menu(DropState& state, const ViewMarks& marks, std::vector<std::string>& out);
// The registry scope of a drop-down's rows.
std::string_view drop_scope(Drop d);

}  // namespace menus
