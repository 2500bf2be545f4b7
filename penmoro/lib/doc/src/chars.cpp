// Character counting and Unicode properties over ICU with the root locale, so that case
// mapping never follows Turkish or other locale rules by accident.
#include "chars.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include "plattform/utf8.h"

namespace doc::chars {

std::size_t count(std::string_view s) noexcept {
  std::size_t n = 0;
  for (char c : s) n += starts_char(c);
  return n;
}

std::size_t byte_of(std::string_view s, std::size_t n) noexcept {
  std::size_t i = 0;
  for (; i < s.size(); ++i) {
    if (starts_char(s[i])) {
      if (n == 0) return i;
      --n;
    }
  }
  return s.size();
}

std::u32string decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t n = plattform::utf8_sequence(s, i);
    if (n == 0) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    auto b = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k])); };
    char32_t c = 0;
    switch (n) {
      case 1: c = b(0); break;
      case 2: c = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F); break;
      case 3: c = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F); break;
      default: c = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
    out += c;
    i += n;
  }
  return out;
}

std::string encode(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) plattform::append_utf8(out, c);
  return out;
}

std::string lossy(std::string_view s) {
  if (plattform::valid_utf8(s)) return std::string(s);
  return encode(decode(s));
}

bool is_space(char32_t c) noexcept {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

bool is_alnum(char32_t c) noexcept {
  if (c < 0x80) return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
  if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC)) return true;
  const auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
  return (mask & (U_GC_ND_MASK | U_GC_NL_MASK | U_GC_NO_MASK)) != 0;
}

bool is_lowercase(char32_t c) noexcept {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE);
}

namespace {

// The full mapping of one character; an empty text when ICU fails.
std::u32string full_map(char32_t c, bool upper) {
  UChar src[2];
  int32_t n = 0;
  U16_APPEND_UNSAFE(src, n, static_cast<UChar32>(c));
  UChar dst[16];
  UErrorCode err = U_ZERO_ERROR;
  const int32_t m = upper ? u_strToUpper(dst, 16, src, n, "", &err)
                          : u_strToLower(dst, 16, src, n, "", &err);
  std::u32string out;
  if (U_FAILURE(err)) return out;
  for (int32_t i = 0; i < m;) {
    UChar32 cp;
    U16_NEXT(dst, i, m, cp);
    out += static_cast<char32_t>(cp);
  }
  return out;
}

char32_t single(char32_t c, bool upper) {
  if (c < 0x80) {
    if (upper && c >= 'a' && c <= 'z') return c - 32;
    if (!upper && c >= 'A' && c <= 'Z') return c + 32;
    return c;
  }
  const std::u32string m = full_map(c, upper);
  return m.size() == 1 ? m[0] : c;
}

}  // namespace

char32_t to_upper(char32_t c) { return single(c, true); }
char32_t to_lower(char32_t c) { return single(c, false); }

char32_t fold_first(char32_t c) {
  if (c < 0x80) return single(c, false);
  const std::u32string m = full_map(c, false);
  return m.empty() ? c : m[0];
}

std::string lower_text(std::string_view s) {
  std::u32string in = decode(s);
  std::u16string u16;
  for (char32_t c : in) {
    if (c < 0x10000) {
      u16 += static_cast<char16_t>(c);
    } else {
      u16 += static_cast<char16_t>(U16_LEAD(c));
      u16 += static_cast<char16_t>(U16_TRAIL(c));
    }
  }
  std::u16string out(u16.size() * 3 + 4, u'\0');
  UErrorCode err = U_ZERO_ERROR;
  const int32_t m = u_strToLower(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                                 reinterpret_cast<const UChar*>(u16.data()),
                                 static_cast<int32_t>(u16.size()), "", &err);
  if (U_FAILURE(err)) return std::string(s);
  std::u32string cps;
  for (int32_t i = 0; i < m;) {
    UChar32 cp;
    U16_NEXT(out.data(), i, m, cp);
    cps += static_cast<char32_t>(cp);
  }
  return encode(cps);
}

std::string trim(std::string_view s) {
  std::u32string cps = decode(s);
  std::size_t a = 0, b = cps.size();
  while (a < b && is_space(cps[a])) ++a;
  while (b > a && is_space(cps[b - 1])) --b;
  return encode(std::u32string_view(cps).substr(a, b - a));
}

}  // namespace doc::chars
