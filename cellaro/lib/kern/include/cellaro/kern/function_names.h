// The names of the worksheet functions with their argument limits, as data: the function
// registry is built from these tables, and the formula reader asks them which names exist.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cellaro::kern::functions {

struct FunctionName {
  std::string_view name;  // upper-case English
  std::uint8_t min_args = 0;
  std::uint8_t max_args = 0;  // 255: open argument list
};

// The core functions: the name table's first 201 entries.
std::span<const FunctionName> core_names() noexcept;
// The extended functions: the 293 entries after them.
std::span<const FunctionName> more_names() noexcept;

// The entry whose name equals the text byte for byte ("sum" finds nothing), or null.
const FunctionName* find_name(std::string_view name) noexcept;

// Every name of the table, sorted in byte order, none twice.
std::vector<std::string> names();

}  // namespace cellaro::kern::functions
