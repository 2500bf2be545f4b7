// The table-size picker of the ribbon's "Tabelle" button: a grid of 10 by 8 cells whose hovered
// corner gives the new table's columns and rows, and a button for the table-size dialog.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "look/look.h"

namespace gallery {

inline constexpr std::size_t PICK_ROWS = 8, PICK_COLUMNS = 10;
inline constexpr float PICK_PITCH = 20, PICK_CELL = 17;

struct TableSize {
  std::size_t rows = 0, columns = 0;
  bool operator==(const TableSize&) const = default;
};
// The size the pointer at `offset` from the grid's top-left corner points at: at least 1 by 1,
// at most the grid's.
TableSize table_size_at(ImVec2 offset);
// The picker's heading: the size pointed at last, else the plain request.
std::string table_heading(const std::optional<TableSize>& last);

// The popup "tblpick", opened under the ribbon's table button when `open`. `last` is the size
// pointed at last; it outlives the popup. A click on the grid appends the command for a table
// of that size to `out`, the button the table-size dialog's.
void table_size_picker(bool open, const look::Palette& l, std::optional<TableSize>& last, std::vector<std::string>& out);

}  // namespace gallery
