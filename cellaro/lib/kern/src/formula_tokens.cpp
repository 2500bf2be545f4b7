// The formula tokenizer: the only place where the characters of a formula are read.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "formula_internal.h"
#include "kern/formula.h"
#include "kern/lang.h"

namespace kern::formula {
namespace detail {

char32_t decode(std::string_view s, std::size_t i, std::size_t& len) noexcept {
  auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    len = 1;
    return b;
  }
  std::int32_t pos = static_cast<std::int32_t>(i);
  std::int32_t end = static_cast<std::int32_t>(std::min<std::size_t>(s.size(), i + 4));
  UChar32 c = 0;
  U8_NEXT(reinterpret_cast<const std::uint8_t*>(s.data()), pos, end, c);
  len = static_cast<std::size_t>(pos) - i;
  if (c < 0) {
    len = 1;
    return 0xFFFD;
  }
  return static_cast<char32_t>(c);
}

bool is_alpha(char32_t c) noexcept {
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool is_alnum(char32_t c) noexcept {
  if (c < 0x80) return is_alpha(c) || (c >= '0' && c <= '9');
  if (is_alpha(c)) return true;
  auto t = u_charType(static_cast<UChar32>(c));
  return t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}

}  // namespace detail

namespace {

using detail::is_digit;

std::string unexpected(std::string_view ch) {
  std::string m = say("Unerwartetes Zeichen \xE2\x80\x9E{}\xE2\x80\x9C",
                      "Unexpected character \xE2\x80\x9C{}\xE2\x80\x9D",
                      "Beklenmeyen karakter \xE2\x80\x9C{}\xE2\x80\x9D",
                      "Nieoczekiwany znak \xE2\x80\x9E{}\xE2\x80\x9D");
  auto at = m.find("{}");
  m.replace(at, 2, ch);
  return m;
}

// Reads a quoted run starting after the opening quote q; pairs of q stand for one q.
// Returns false when the text ends first.
bool quoted(std::string_view s, std::size_t& i, char q, std::string& out) {
  while (i < s.size()) {
    auto next = s.find(q, i);
    if (next == std::string_view::npos) return false;
    out.append(s.substr(i, next - i));
    if (next + 1 < s.size() && s[next + 1] == q) {
      out.push_back(q);
      i = next + 2;
    } else {
      i = next + 1;
      return true;
    }
  }
  return false;
}

// The error literal at s[i] == '#': the first spelling that prefixes the upper-cased rest.
// Only a short head of the rest is upper-cased: no spelling is longer than it.
bool error_literal(std::string_view s, std::size_t& i, Error& out) {
  std::size_t end = i;
  for (int k = 0; k < 24 && end < s.size(); ++k) end += text::char_len(s, end);
  std::string up = text::upper(s.substr(i, end - i));
  for (const auto& [form, kind] : Error::spellings()) {
    if (up.starts_with(form)) {
      // Go on after as many characters as the written form has.
      std::size_t chars = text::count_chars(form);
      for (std::size_t k = 0; k < chars && i < s.size(); ++k) i += text::char_len(s, i);
      out = kind;
      return true;
    }
  }
  return false;
}

// A literal beyond the doubles: too large reads as infinity, too small as zero.
double out_of_range(std::string_view num) {
  std::size_t e = num.find_first_of("eE");
  std::string_view mant = num.substr(0, e);
  long exp10 = 0;
  if (e != std::string_view::npos) {
    std::string_view x = num.substr(e + 1);
    bool minus = !x.empty() && x[0] == '-';
    if (!x.empty() && (x[0] == '-' || x[0] == '+')) x.remove_prefix(1);
    for (char d : x) exp10 = std::min(exp10 * 10 + (d - '0'), 100000L);
    if (minus) exp10 = -exp10;
  }
  // Position of the first significant digit relative to the point.
  std::size_t point = mant.find('.');
  if (point == std::string_view::npos) point = mant.size();
  std::size_t first = mant.find_first_of("123456789");
  if (first == std::string_view::npos) return 0;
  long mag = first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point);
  return mag + exp10 > 0 ? HUGE_VAL : 0.0;
}

}  // namespace

tl::expected<std::vector<Tok>, std::string> tokens(std::string_view s, bool local) {
  std::vector<Tok> out;
  out.reserve(s.size() / 4 + 4);
  const char arg_sep = local ? ';' : ',';
  const char dec = local ? ',' : '.';
  long braces = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    switch (c) {
      case ' ': case '\t': case '\n': case '\r': ++i; continue;
      case '!': out.push_back({Tok::Bang{}}); ++i; continue;
      case ':': out.push_back({Tok::Colon{}}); ++i; continue;
      case '(': out.push_back({Tok::LParen{}}); ++i; continue;
      case ')': out.push_back({Tok::RParen{}}); ++i; continue;
      case '{': out.push_back({Tok::LBrace{}}); ++braces; ++i; continue;
      case '}': out.push_back({Tok::RBrace{}}); --braces; ++i; continue;
      default: break;
    }
    if (braces > 0) {
      if (c == '\\') { out.push_back({Tok::Sep{}}); ++i; continue; }
      if (c == ';') { out.push_back({Tok::RowSep{}}); ++i; continue; }
      if (c == '.' && local) { out.push_back({Tok::Sep{}}); ++i; continue; }
    }
    if (c == arg_sep) { out.push_back({Tok::Sep{}}); ++i; continue; }
    if (c == '"') {
      Tok::Text t;
      ++i;
      if (!quoted(s, i, '"', t.text))
        return tl::unexpected(say("Ein Text ist nicht geschlossen (\").",
                                  "A text is not closed (\").",
                                  "Bir metin kapat\xC4\xB1lmam\xC4\xB1\xC5\x9F (\").",
                                  "Tekst nie jest zamkni\xC4\x99ty (\")."));
      out.push_back({std::move(t)});
      continue;
    }
    if (c == '\'') {
      Tok::QuotedSheet t;
      ++i;
      if (!quoted(s, i, '\'', t.text))
        return tl::unexpected(say("Ein Blattname ist nicht geschlossen (').",
                                  "A sheet name is not closed (').",
                                  "Bir sayfa ad\xC4\xB1 kapat\xC4\xB1lmam\xC4\xB1\xC5\x9F (').",
                                  "Nazwa arkusza nie jest zamkni\xC4\x99ta (')."));
      out.push_back({std::move(t)});
      continue;
    }
    if (c == '#') {
      Tok::Error t;
      if (!error_literal(s, i, t.error))
        return tl::unexpected(say("Unbekannter Fehlerwert nach #.", "Unknown error value after #.",
                                  "# i\xC5\x9F" "aretinden sonra bilinmeyen hata de\xC4\x9F" "eri.",
                                  "Nieznana warto\xC5\x9B\xC4\x87 b\xC5\x82\xC4\x99" "du po #."));
      out.push_back({t});
      continue;
    }
    switch (c) {
      case '%': out.push_back({Tok::Op{"%"}}); ++i; continue;
      case '^': out.push_back({Tok::Op{"^"}}); ++i; continue;
      case '*': out.push_back({Tok::Op{"*"}}); ++i; continue;
      case '/': out.push_back({Tok::Op{"/"}}); ++i; continue;
      case '+': out.push_back({Tok::Op{"+"}}); ++i; continue;
      case '-': out.push_back({Tok::Op{"-"}}); ++i; continue;
      case '&': out.push_back({Tok::Op{"&"}}); ++i; continue;
      case '=': out.push_back({Tok::Op{"="}}); ++i; continue;
      case '<':
        if (i + 1 < s.size() && s[i + 1] == '=') { out.push_back({Tok::Op{"<="}}); i += 2; }
        else if (i + 1 < s.size() && s[i + 1] == '>') { out.push_back({Tok::Op{"<>"}}); i += 2; }
        else { out.push_back({Tok::Op{"<"}}); ++i; }
        continue;
      case '>':
        if (i + 1 < s.size() && s[i + 1] == '=') { out.push_back({Tok::Op{">="}}); i += 2; }
        else { out.push_back({Tok::Op{">"}}); ++i; }
        continue;
      default: break;
    }
    if (is_digit(c) || (c == dec && i + 1 < s.size() && is_digit(s[i + 1]))) {
      std::size_t start = i;
      while (i < s.size() && is_digit(s[i])) ++i;
      if (i < s.size() && s[i] == dec) {
        ++i;
        while (i < s.size() && is_digit(s[i])) ++i;
      }
      if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        if (k < s.size() && is_digit(s[k])) {
          i = k;
          while (i < s.size() && is_digit(s[i])) ++i;
        }
      }
      std::string num(s.substr(start, i - start));
      if (dec != '.') std::replace(num.begin(), num.end(), dec, '.');
      // A leading or trailing point is fine for the reader once a zero stands beside it.
      if (num.front() == '.') num.insert(num.begin(), '0');
      double v = 0;
      auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
      (void)p;
      if (ec == std::errc::result_out_of_range) v = out_of_range(num);
      out.push_back({Tok::Number{v}});
      continue;
    }
    std::size_t len = 1;
    char32_t cp = detail::decode(s, i, len);
    if (c == '$' || c == '\\' || c == '_' || detail::is_alnum(cp)) {
      std::size_t start = i;
      i += len;
      while (i < s.size()) {
        char d = s[i];
        if (d == '$' || d == '.' || d == '\\' || d == '_') { ++i; continue; }
        std::size_t l = 1;
        char32_t q = detail::decode(s, i, l);
        if (!detail::is_alnum(q)) break;
        i += l;
      }
      out.push_back({Tok::Name{std::string(s.substr(start, i - start))}});
      continue;
    }
    return tl::unexpected(unexpected(s.substr(i, len)));
  }
  return out;
}

}  // namespace kern::formula
