// The shapes the Insert menu offers: six groups of preset shapes with their label keys.
// Built once; the insert id of a shape is the family id with the preset name after it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace menu {

struct ShapeGroup {
  const char* label;  // key
  std::span<const std::pair<const char*, const char*>> shapes;  // preset name, label key
};

// The six groups in menu order.
std::span<const ShapeGroup> shape_groups();

struct ShapeEntry {
  std::string id;      // "insert.shape." and the preset name
  const char* preset;
  const char* label;
};
// All 52 shapes in menu order; the ids stay put for the life of the process.
std::span<const ShapeEntry> shape_entries();

// The preset of a shape id; none for an id outside the table.
std::optional<std::string_view> shape_preset(std::string_view id);

}  // namespace menu
