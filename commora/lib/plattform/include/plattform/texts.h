// The one lookup over a library's own text rows.
#pragma once

#include <span>
#include <string_view>

#include "plattform/catalogue.h"
#include "plattform/lang.h"

namespace plattform {

// The text of the first row keyed `key` in `lang`; `key` itself (the same characters) when
// no row has it or the row's text is empty. Allocates nothing.
constexpr std::string_view text_in(std::span<const TextRow> rows, std::string_view key, Lang lang) noexcept {
  for (const TextRow& row : rows)
    if (row.key == key) {
      const std::string_view text = row.in(lang);
      return text.empty() ? key : text;
    }
  return key;
}

// The same in the interface language.
inline std::string_view text_in(std::span<const TextRow> rows, std::string_view key) noexcept {
  return text_in(rows, key, interface_lang());
}

}  // namespace plattform
