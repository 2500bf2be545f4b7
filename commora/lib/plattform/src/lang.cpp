#include "plattform/lang.h"

#include <cstdlib>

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

namespace {

// A variable's language: none when it is unset, not UTF-8 or names none of ours.
std::optional<Lang> lang_of(const char* value) noexcept {
  if (value == nullptr || !valid_utf8(value)) return std::nullopt;
  return lang_from_code(value);
}

}  // namespace

Lang chosen_lang(std::optional<Lang> saved) noexcept {
  if (saved) return *saved;
  if (auto l = lang_of(std::getenv("ORBELA_SPRACHE"))) return *l;
  if (const char* list = std::getenv("LANGUAGE"); list != nullptr && valid_utf8(list)) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      if (auto l = lang_from_code(rest.substr(0, colon))) return *l;
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  // The first locale variable that is set decides, as setlocale takes it.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    return lang_of(value).value_or(Lang::En);
  }
  return Lang::En;
}

}  // namespace plattform
