// The interface language of every program and library of the suite.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace plattform {

// Stored as 0 to 3 in this order (settings files and account files keep the number).
enum class Lang : std::uint8_t { En = 0, De = 1, Tr = 2, Pl = 3 };

inline constexpr Lang ALL_LANGS[] = {Lang::De, Lang::En, Lang::Tr, Lang::Pl};

// "de", "en", "tr" or "pl".
constexpr std::string_view code(Lang l) noexcept {
  switch (l) {
    case Lang::En: return "en";
    case Lang::De: return "de";
    case Lang::Tr: return "tr";
    case Lang::Pl: return "pl";
  }
  return "de";
}

// The place of a language in a text row written German, English, Turkish, Polish (the order
// of every catalogue row after its key).
constexpr std::size_t text_column(Lang l) noexcept {
  switch (l) {
    case Lang::De: return 0;
    case Lang::En: return 1;
    case Lang::Tr: return 2;
    case Lang::Pl: return 3;
  }
  return 0;
}

// A code such as "de", "en_US", "tr-TR" or " PL ": trimmed, its leading ASCII letters
// lower-cased; exactly two letters naming one of the four languages, else none.
std::optional<Lang> lang_from_code(std::string_view text) noexcept;

// The one rule for the interface language, the same in every program and tool: `saved` (the
// user's setting) when there is one, else ORBELA_SPRACHE when it names one of ours, else the
// first entry of LANGUAGE that does, else the first of LC_ALL, LC_MESSAGES and LANG that is
// set. English when that names none of ours ("C", "POSIX", empty or another language), as
// other Linux programs fall back. Reads the environment each call and allocates nothing.
Lang chosen_lang(std::optional<Lang> saved = std::nullopt) noexcept;

// The process's interface language, shared by every library: written by the GUI thread,
// read by any thread (relaxed: nothing else is published through it). German until set.
namespace detail {
inline std::atomic<Lang> INTERFACE_LANG{Lang::De};
}
inline Lang interface_lang() noexcept {
  return detail::INTERFACE_LANG.load(std::memory_order_relaxed);
}
inline void set_interface_lang(Lang l) noexcept {
  detail::INTERFACE_LANG.store(l, std::memory_order_relaxed);
}

}  // namespace plattform
