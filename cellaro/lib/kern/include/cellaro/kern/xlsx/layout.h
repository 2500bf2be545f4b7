// The program's own layout part: tables, charts and text boxes of every sheet as the model
// holds them, beside the standard parts.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "cellaro/kern/model.h"

namespace cellaro::kern::xlsx {

inline constexpr std::string_view kLayoutPart = "cellaro/layout.json";
// The package relationship type that finds the part; readers match it exactly.
inline constexpr std::string_view kLayoutType = "http://schemas.tarvolo.org/cellaro/2026/layout";

struct SheetLayout {
  std::vector<Table> tables;
  std::vector<Chart> charts;
  std::vector<TextBox> texts;
};

// The sheets of a layout part, or nothing when anything about it is wrong.
std::optional<std::vector<SheetLayout>> parse_layout(std::string_view json);

// Replaces the objects of every sheet by the layout's when it has one entry per sheet.
void apply_layout(std::vector<Sheet>& sheets, std::string_view json);

}  // namespace cellaro::kern::xlsx
