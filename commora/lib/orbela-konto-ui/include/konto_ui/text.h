// The interface language of the Orbela panels and the account texts: English keys, looked up
// in German, Turkish and Polish; a missing key shows English. Lookups never allocate.
#pragma once

#include <span>
#include <string_view>

#include "plattform/catalogue.h"
#include "plattform/lang.h"

namespace konto_ui::text {

using Lang = plattform::Lang;

// The account texts, keyed by the English: the account pages' words and those of the account
// client's failures, so that a program's catalogue holding them words those failures wherever
// it shows them.
std::span<const plattform::TextRow> account_rows() noexcept;
// The same as a catalogue for the one lookup.
const plattform::Catalogue& account_texts();
// The account text of `key` in `lang`; the key when no row has it.
inline std::string_view account_text(std::string_view key, Lang lang) { return account_texts().text(key, lang); }

// Linux wording of the account texts whose design speaks of "this Mac".
inline constexpr std::string_view THROUGH_ON_THIS_COMPUTER = "Through Zelmar Orbela on this computer";
inline constexpr std::string_view ONE_SIGN_IN_ON_THIS_COMPUTER =
    "One sign-in for Tarvolo. With Zelmar Orbela on this computer the apps sign in by themselves.";

}  // namespace konto_ui::text
