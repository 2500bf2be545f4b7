// The interface language of the Orbela panels and the account texts: English keys, looked up
// in German, Turkish and Polish; a missing key shows English. Lookups never allocate.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "plattform/lang.h"

namespace konto_ui::text {

using Lang = plattform::Lang;

// The account text for `key`, or `key` itself (English, or not in the table).
std::string_view tr(Lang lang, std::string_view key) noexcept;

// One row of a text table: the English key and its German, Turkish and Polish texts.
struct Row {
  std::string_view key, de, tr, pl;
};
std::span<const Row> account_rows() noexcept;

// Linux wording of the account texts whose design speaks of "this Mac".
inline constexpr std::string_view THROUGH_ON_THIS_COMPUTER = "Through Zelmar Orbela on this computer";
inline constexpr std::string_view ONE_SIGN_IN_ON_THIS_COMPUTER =
    "One sign-in for Tarvolo. With Zelmar Orbela on this computer the apps sign in by themselves.";

// The text of `row` in `lang` (the key for English).
constexpr std::string_view column(const Row& row, Lang lang) noexcept {
  switch (lang) {
    case Lang::En: return row.key;
    case Lang::De: return row.de;
    case Lang::Tr: return row.tr;
    case Lang::Pl: return row.pl;
  }
  return row.key;
}

// Byte-exact lookup in a table; the key itself when absent.
std::string_view look_up(std::span<const Row> rows, Lang lang, std::string_view key) noexcept;

}  // namespace konto_ui::text

namespace konto_ui::text_more {
std::string_view turkish(std::string_view key) noexcept;
std::string_view polish(std::string_view key) noexcept;
}  // namespace konto_ui::text_more
