// White space, trimming and case mapping for every module; the case mapping is ICU's, in the
// root locale, so that no user's language setting changes how names compare.
#include "plattform/chars.h"

#include <algorithm>
#include <cstdio>

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include "plattform/utf8.h"

namespace plattform {

namespace {

bool ascii_only(std::string_view s) noexcept {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Length of the white-space character that starts at s[i], 0 when there is none.
std::size_t space_at(std::string_view s, std::size_t i, Space which) noexcept {
  if (which != Space::unicode) return is_space(static_cast<unsigned char>(s[i]), which) ? 1 : 0;
  const std::size_t n = utf8_sequence(s, i);
  return n != 0 && unicode_space(utf8_scalar(s, i, n)) ? n : 0;
}

// Length of the white-space character that ends at s[end - 1], 0 when there is none.
std::size_t space_before(std::string_view s, std::size_t end, Space which) noexcept {
  std::size_t j = end - 1;
  // Back over up to three continuation bytes to the start of the last character.
  if (which == Space::unicode)
    while (j > 0 && end - j < 4 && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) --j;
  const std::size_t n = space_at(s, j, which);
  return n != 0 && j + n == end ? n : 0;
}

std::string map_utf8(std::string_view s, bool upper) {
  std::string out;
  if (ascii_only(s)) {
    out.assign(s);
    for (char& c : out) {
      if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
  }
  out.reserve(s.size() + s.size() / 4);
  icu::StringByteSink<std::string> sink(&out);
  UErrorCode err = U_ZERO_ERROR;
  if (upper) {
    icu::CaseMap::utf8ToUpper("", 0, s, sink, nullptr, err);
  } else {
    icu::CaseMap::utf8ToLower("", 0, s, sink, nullptr, err);
  }
  if (U_FAILURE(err)) return std::string(s);
  return out;
}

std::u32string map_chars(std::u32string_view chars, bool upper) {
  if (std::all_of(chars.begin(), chars.end(), [](char32_t c) { return c < 0x80; })) {
    std::u32string out(chars);
    for (char32_t& c : out) {
      if (upper && c >= 'a' && c <= 'z') c -= 32;
      if (!upper && c >= 'A' && c <= 'Z') c += 32;
    }
    return out;
  }
  std::u16string src;
  src.reserve(chars.size());
  for (char32_t c : chars) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c >= 0x10000) {
      src += static_cast<char16_t>(U16_LEAD(c));
      src += static_cast<char16_t>(U16_TRAIL(c));
    } else {
      src += static_cast<char16_t>(c);
    }
  }
  // A full mapping gives at most three UTF-16 units per unit.
  std::u16string out(src.size() * 3 + 4, u'\0');
  UErrorCode err = U_ZERO_ERROR;
  auto* dst = reinterpret_cast<UChar*>(out.data());
  const auto* from = reinterpret_cast<const UChar*>(src.data());
  const auto cap = static_cast<int32_t>(out.size());
  const auto len = static_cast<int32_t>(src.size());
  const int32_t m = upper ? u_strToUpper(dst, cap, from, len, "", &err) : u_strToLower(dst, cap, from, len, "", &err);
  if (U_FAILURE(err)) return std::u32string(chars);
  std::u32string result;
  result.reserve(static_cast<std::size_t>(m));
  for (int32_t i = 0; i < m;) {
    UChar32 c;
    U16_NEXT(dst, i, m, c);
    result += static_cast<char32_t>(c);
  }
  return result;
}

}  // namespace

bool unicode_space(char32_t c) noexcept {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

bool ascii_space(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_space(char32_t c, Space which) noexcept {
  switch (which) {
    case Space::unicode: return unicode_space(c);
    case Space::ascii: return c < 0x80 && ascii_space(static_cast<char>(c));
    case Space::xml: return c == ' ' || c == '\t' || c == '\n' || c == '\r';
  }
  return false;
}

std::string_view trim_start(std::string_view s, Space which) noexcept {
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t n = space_at(s, i, which);
    if (n == 0) break;
    i += n;
  }
  return s.substr(i);
}

std::string_view trim_end(std::string_view s, Space which) noexcept {
  std::size_t end = s.size();
  while (end > 0) {
    const std::size_t n = space_before(s, end, which);
    if (n == 0) break;
    end -= n;
  }
  return s.substr(0, end);
}

std::string_view trim(std::string_view s, Space which) noexcept { return trim_end(trim_start(s, which), which); }

std::u32string_view trim(std::u32string_view s, Space which) noexcept {
  while (!s.empty() && is_space(s.front(), which)) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back(), which)) s.remove_suffix(1);
  return s;
}

std::string to_lower(std::string_view s) { return map_utf8(s, false); }
std::string to_upper(std::string_view s) { return map_utf8(s, true); }
std::u32string to_lower(std::u32string_view chars) { return map_chars(chars, false); }
std::u32string to_upper(std::u32string_view chars) { return map_chars(chars, true); }

std::string escape_markup(std::string_view text) {
  return escape_xml(text,
                    {.apostrophe = "&#39;", .carriage_return_as_reference = false, .unfit = XmlEscaping::Unfit::Keep});
}

namespace {

// Printable ASCII other than the five markup characters: the bulk of every text, copied as it is.
constexpr bool plain_markup(unsigned char c) {
  return c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
}

void append_unfit(std::string& out, std::string_view bytes, char32_t c, XmlEscaping::Unfit unfit) {
  switch (unfit) {
    case XmlEscaping::Unfit::Keep: out += bytes; break;
    case XmlEscaping::Unfit::Drop: break;
    case XmlEscaping::Unfit::Hex: {
      char buf[16];
      std::snprintf(buf, sizeof buf, "_x%04X_", static_cast<unsigned>(c));
      out += buf;
      break;
    }
  }
}

// U+FFFE or U+FFFF (EF BF BE, EF BF BF) at s[i].
bool non_character_at(std::string_view s, std::size_t i) {
  return static_cast<unsigned char>(s[i]) == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
         (static_cast<unsigned char>(s[i + 2]) == 0xBE || static_cast<unsigned char>(s[i + 2]) == 0xBF);
}

}  // namespace

void append_xml_escaped(std::string& out, std::string_view text, const XmlEscaping& how) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t run = i;
    while (run < text.size() && plain_markup(static_cast<unsigned char>(text[run]))) ++run;
    out.append(text.data() + i, run - i);
    i = run;
    if (i == text.size()) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      std::size_t n = 1;
      if (how.replace_ill_formed) {
        n = utf8_sequence(text, i);
        if (n == 0) {
          append_utf8(out, 0xFFFD);
          ++i;
          continue;
        }
      }
      if (non_character_at(text, i)) {
        append_unfit(out, text.substr(i, 3), static_cast<unsigned char>(text[i + 2]) == 0xBE ? 0xFFFE : 0xFFFF, how.unfit);
        i += 3;
        continue;
      }
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += how.apostrophe; break;
      case '\t': out += how.tab_and_line_feed_as_references ? "&#9;" : "\t"; break;
      case '\n': out += how.tab_and_line_feed_as_references ? "&#10;" : "\n"; break;
      case '\r': out += how.carriage_return_as_reference ? "&#13;" : "\r"; break;
      default:
        if (c < 0x20) append_unfit(out, text.substr(i, 1), c, how.unfit);
        else out += static_cast<char>(c);  // DEL
    }
    ++i;
  }
}

std::string escape_xml(std::string_view text, const XmlEscaping& how) {
  std::string out;
  out.reserve(text.size());
  append_xml_escaped(out, text, how);
  return out;
}

}  // namespace plattform
