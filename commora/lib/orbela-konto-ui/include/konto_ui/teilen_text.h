// Texts of the sharing dialog, the shared-with-me list and the cloud-file commands, and the
// sentences with names and counts, built per language (Polish plural forms included).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "konto_ui/text.h"

namespace konto_ui::teilen_text {

using text::Lang;

// The text for `key`, or `key` itself. Allocates nothing.
std::string_view t(Lang lang, std::string_view key) noexcept;
std::span<const plattform::TextRow> rows() noexcept;

// Who gets access when the file is shared with a chat; `andere`: its members besides the user.
std::string wer_bekommt(Lang lang, std::string_view chat, bool direkt, std::uint64_t andere);
std::string alle_duerfen(Lang lang, std::string_view chat, std::string_view file);
std::string mit_chat_teilen(Lang lang, std::string_view first, std::uint64_t count);
std::string personen(Lang lang, std::uint64_t n);
std::string verliert(Lang lang, std::string_view name, bool raum, std::string_view file);

// Polish "few" form: n ends in 2, 3 or 4, but not in 12, 13 or 14.
constexpr bool polish_few(std::uint64_t n) {
  std::uint64_t last = n % 10, last2 = n % 100;
  return last >= 2 && last <= 4 && !(last2 >= 12 && last2 <= 14);
}

}  // namespace konto_ui::teilen_text
