#include "plattform/lang.h"

#include <cstdlib>

#include "plattform/dirs.h"
#include "plattform/utf8.h"

namespace plattform {

namespace {

// Unicode white space, as UTF-8 sequences, that may surround a stored code.
constexpr std::string_view SPACES[] = {
    " ", "\t", "\n", "\v", "\f", "\r", "\xc2\x85", "\xc2\xa0", "\xe1\x9a\x80",
    "\xe2\x80\x80", "\xe2\x80\x81", "\xe2\x80\x82", "\xe2\x80\x83", "\xe2\x80\x84",
    "\xe2\x80\x85", "\xe2\x80\x86", "\xe2\x80\x87", "\xe2\x80\x88", "\xe2\x80\x89",
    "\xe2\x80\x8a", "\xe2\x80\xa8", "\xe2\x80\xa9", "\xe2\x80\xaf", "\xe2\x81\x9f",
    "\xe3\x80\x80"};

bool strip_front(std::string_view& s) {
  for (std::string_view sp : SPACES)
    if (s.starts_with(sp)) {
      s.remove_prefix(sp.size());
      return true;
    }
  return false;
}

bool strip_back(std::string_view& s) {
  for (std::string_view sp : SPACES)
    if (s.ends_with(sp)) {
      s.remove_suffix(sp.size());
      return true;
    }
  return false;
}

}  // namespace

std::optional<Lang> lang_from_code(std::string_view s) noexcept {
  while (strip_front(s)) {
  }
  while (strip_back(s)) {
  }
  char run[3] = {};
  std::size_t n = 0;
  for (char c : s) {
    bool upper = c >= 'A' && c <= 'Z';
    if (!upper && !(c >= 'a' && c <= 'z')) break;
    if (n == 2) return std::nullopt;  // three or more letters
    run[n++] = upper ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (n != 2) return std::nullopt;
  std::string_view r(run, 2);
  if (r == "de") return Lang::De;
  if (r == "en") return Lang::En;
  if (r == "tr") return Lang::Tr;
  if (r == "pl") return Lang::Pl;
  return std::nullopt;
}

std::optional<Lang> asked_lang(const char* override_code,
                               std::span<const std::string> preferred) noexcept {
  if (override_code != nullptr && valid_utf8(override_code))
    if (auto l = lang_from_code(override_code)) return l;
  for (const std::string& tag : preferred) {
    if (tag.empty() || !valid_utf8(tag)) return std::nullopt;
    if (auto l = lang_from_code(tag)) return l;
  }
  return std::nullopt;
}

Lang system_lang() {
  return asked_lang(std::getenv("ORBELA_SPRACHE"), preferred_languages()).value_or(Lang::De);
}

}  // namespace plattform
