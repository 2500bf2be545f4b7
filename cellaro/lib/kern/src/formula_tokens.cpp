// The formula tokenizer: the only place where the characters of a formula are read.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include <unicode/uchar.h>
#include "plattform/utf8.h"

#include "formula_internal.h"
#include "cellaro/kern/phrases.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/lang.h"
#include "plattform/chars.h"

namespace cellaro::kern::formula {
namespace detail {

char32_t decode(std::string_view s, std::size_t i, std::size_t& len) noexcept {
  std::size_t pos = i;
  const char32_t c = plattform::next_char(s, pos);
  len = pos - i;
  return c;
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

// Combining marks go on within a name: upper-casing a function's name can turn one letter into
// a letter and marks ("ΰ" becomes "Ϋ́"), and the printed name must read back.
bool is_mark(char32_t c) noexcept {
  const auto t = u_charType(static_cast<UChar32>(c));
  return t == U_NON_SPACING_MARK || t == U_ENCLOSING_MARK || t == U_COMBINING_SPACING_MARK;
}

plattform::Error unexpected(std::string_view ch) {
  return failure(plattform::ErrorKind::Invalid, "Unexpected character \xE2\x80\x9C{}\xE2\x80\x9D", {std::string(ch)});
}

// Reads a quoted run starting after the opening quote q; pairs of q stand for one q.
// The text is a view into s unless pairs had to be undone into the arena (reserved for
// the whole formula on first use, so earlier views stay valid). False when the text ends
// first.
bool quoted(std::string_view s, std::size_t& i, char q, std::string& arena, bool& arena_ready,
            std::string_view& out) {
  auto next = s.find(q, i);
  if (next == std::string_view::npos) return false;
  if (next + 1 >= s.size() || s[next + 1] != q) {
    out = s.substr(i, next - i);
    i = next + 1;
    return true;
  }
  if (!arena_ready) {
    arena.clear();
    arena.reserve(s.size());
    arena_ready = true;
  }
  std::size_t from = arena.size();
  for (;;) {
    arena.append(s.substr(i, next - i));
    if (next + 1 < s.size() && s[next + 1] == q) {
      arena.push_back(q);
      i = next + 2;
    } else {
      i = next + 1;
      out = std::string_view(arena).substr(from);
      return true;
    }
    if (i >= s.size()) return false;
    next = s.find(q, i);
    if (next == std::string_view::npos) return false;
  }
}

// The error literal at s[i] == '#': the first spelling that prefixes the upper-cased rest.
// Only a short head of the rest is upper-cased: no spelling is longer than it.
bool error_literal(std::string_view s, std::size_t& i, CellError& out) {
  std::size_t end = i;
  for (int k = 0; k < 24 && end < s.size(); ++k) end += text::char_len(s, end);
  std::string up = plattform::to_upper(s.substr(i, end - i));
  for (const auto& [form, kind] : CellError::spellings()) {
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

constexpr bool ascii_alnum(char c) noexcept {
  return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

// The ASCII bytes that go on a name: letters, digits and "$", ".", "\\", "_".
constexpr auto NAME_BYTES = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 128; ++c)
    t[c] = ascii_alnum(static_cast<char>(c)) || c == '$' || c == '.' || c == '\\' || c == '_';
  return t;
}();

// Letters, "$" and "_".
constexpr auto NAME_START = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 128; ++c)
    t[c] = ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '$' || c == '_';
  return t;
}();

// Where the bracket group that opens at s[i] ends (one past its ']'), or i when it is not
// closed. Inside, "'" takes the next character as it stands: '[ '] '# ''.
std::size_t table_ref_end(std::string_view s, std::size_t i) noexcept {
  std::size_t depth = 0;
  for (std::size_t k = i; k < s.size(); ++k) {
    if (s[k] == '\'') {
      ++k;
    } else if (s[k] == '[') {
      ++depth;
    } else if (s[k] == ']') {
      if (--depth == 0) return k + 1;
    }
  }
  return i;
}

}  // namespace

namespace detail {

bool lex(std::string_view s, bool local, std::vector<Lex>& out, std::size_t& count,
         std::string& arena, plattform::Error& error) {
  if (out.size() < s.size()) out.resize(s.size());
  Lex* next = out.data();
  count = 0;
  bool arena_ready = false;
  const char arg_sep = local ? ';' : ',';
  const char dec = local ? ',' : '.';
  // Parentheses open since each brace still open: separators mean rows and columns only
  // directly inside an array, not in a call written inside one.
  std::vector<long> parens_in_braces;
  std::size_t i = 0;
  auto push = [&](Lex t) { *next++ = t; };
  auto put = [&](Kind k) { push(Lex{k, 0, CellError::Null, 0, {}}); };
  auto op = [&](std::uint8_t code, std::string_view text) {
    push(Lex{Kind::Op, code, CellError::Null, 0, text});
  };
  constexpr auto code = [](BinOp b) { return static_cast<std::uint8_t>(b); };
  auto number = [&] {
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
    std::string_view written = s.substr(start, i - start);
    double v = 0;
    if (dec == '.' && written.front() != '.') {
      // The common case reads straight from the formula.
      auto [p, ec] = std::from_chars(written.data(), written.data() + written.size(), v);
      (void)p;
      if (ec == std::errc::result_out_of_range) v = out_of_range(written);
    } else {
      std::string num(written);
      if (dec != '.') std::replace(num.begin(), num.end(), dec, '.');
      // A leading or trailing point is fine for the reader once a zero stands beside it.
      if (num.front() == '.') num.insert(num.begin(), '0');
      auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
      (void)p;
      if (ec == std::errc::result_out_of_range) v = out_of_range(num);
    }
    push(Lex{Kind::Number, 0, CellError::Null, v, {}});
  };
  // A name from s[i], whose first character is len bytes long.
  auto name = [&](std::size_t len) {
    std::size_t start = i;
    i += len;
    while (i < s.size()) {
      auto d = static_cast<unsigned char>(s[i]);
      if (NAME_BYTES[d]) { ++i; continue; }
      if (d < 0x80) break;
      std::size_t l = 1;
      char32_t q = decode(s, i, l);
      if (!is_alnum(q) && !is_mark(q)) break;
      i += l;
    }
    // A table reference such as tbl[Amount] or tbl[[#Data],[Amount]] stays one name, its
    // brackets and what they hold as written; an unclosed bracket is left to fail below.
    if (i < s.size() && s[i] == '[') i = table_ref_end(s, i);
    push(Lex{Kind::Name, 0, CellError::Null, 0, s.substr(start, i - start)});
  };
  while (i < s.size()) {
    char c = s[i];
    // Names and numbers, the most common tokens, start with bytes no other token starts
    // with in either notation.
    if (NAME_START[static_cast<unsigned char>(c)]) {
      name(1);
      continue;
    }
    if (is_digit(c)) {
      number();
      continue;
    }
    switch (c) {
      case ' ': case '\t': case '\n': case '\r': ++i; continue;
      case '!': put(Kind::Bang); ++i; continue;
      case ':': put(Kind::Colon); ++i; continue;
      case '(':
        put(Kind::LParen);
        if (!parens_in_braces.empty()) ++parens_in_braces.back();
        ++i;
        continue;
      case ')':
        put(Kind::RParen);
        if (!parens_in_braces.empty() && parens_in_braces.back() > 0) --parens_in_braces.back();
        ++i;
        continue;
      case '{': put(Kind::LBrace); parens_in_braces.push_back(0); ++i; continue;
      case '}':
        put(Kind::RBrace);
        if (!parens_in_braces.empty()) parens_in_braces.pop_back();
        ++i;
        continue;
      default: break;
    }
    if (!parens_in_braces.empty() && parens_in_braces.back() == 0) {
      if (c == '\\') { put(Kind::Sep); ++i; continue; }
      if (c == ';') { put(Kind::RowSep); ++i; continue; }
      if (c == '.' && local) { put(Kind::Sep); ++i; continue; }
    }
    if (c == arg_sep) { put(Kind::Sep); ++i; continue; }
    if (c == '"') {
      std::string_view t;
      ++i;
      if (!quoted(s, i, '"', arena, arena_ready, t)) {
        error = failure(plattform::ErrorKind::Invalid, "A text is not closed (\").");
        return false;
      }
      push(Lex{Kind::Text, 0, CellError::Null, 0, t});
      continue;
    }
    if (c == '\'') {
      std::string_view t;
      ++i;
      if (!quoted(s, i, '\'', arena, arena_ready, t)) {
        error = failure(plattform::ErrorKind::Invalid, "A sheet name is not closed (').");
        return false;
      }
      push(Lex{Kind::QuotedSheet, 0, CellError::Null, 0, t});
      continue;
    }
    if (c == '#') {
      CellError e;
      if (!error_literal(s, i, e)) {
        error = failure(plattform::ErrorKind::Invalid, "Unknown error value after #.");
        return false;
      }
      push(Lex{Kind::Error, 0, e.kind, 0, {}});
      continue;
    }
    switch (c) {
      case '%': op(OP_PERCENT, "%"); ++i; continue;
      case '^': op(code(BinOp::Pow), "^"); ++i; continue;
      case '*': op(code(BinOp::Mul), "*"); ++i; continue;
      case '/': op(code(BinOp::Div), "/"); ++i; continue;
      case '+': op(code(BinOp::Add), "+"); ++i; continue;
      case '-': op(code(BinOp::Sub), "-"); ++i; continue;
      case '&': op(code(BinOp::Concat), "&"); ++i; continue;
      case '=': op(code(BinOp::Eq), "="); ++i; continue;
      case '<':
        if (i + 1 < s.size() && s[i + 1] == '=') { op(code(BinOp::Le), "<="); i += 2; }
        else if (i + 1 < s.size() && s[i + 1] == '>') { op(code(BinOp::Ne), "<>"); i += 2; }
        else { op(code(BinOp::Lt), "<"); ++i; }
        continue;
      case '>':
        if (i + 1 < s.size() && s[i + 1] == '=') { op(code(BinOp::Ge), ">="); i += 2; }
        else { op(code(BinOp::Gt), ">"); ++i; }
        continue;
      default: break;
    }
    if (c == dec && i + 1 < s.size() && is_digit(s[i + 1])) {
      number();
      continue;
    }
    std::size_t len = 1;
    bool starts = c == '\\';
    if (!starts && static_cast<unsigned char>(c) >= 0x80) starts = is_alnum(decode(s, i, len));
    if (starts) {
      name(len);
      continue;
    }
    error = unexpected(s.substr(i, len));
    return false;
  }
  count = static_cast<std::size_t>(next - out.data());
  return true;
}

}  // namespace detail

plattform::Result<std::vector<Tok>> tokens(std::string_view s, bool local) {
  std::vector<detail::Lex> lexed;
  std::size_t count = 0;
  std::string arena;
  plattform::Error error;
  if (!detail::lex(s, local, lexed, count, arena, error)) return tl::unexpected(std::move(error));
  std::vector<Tok> out;
  out.reserve(count);
  for (const auto& t : std::span(lexed).first(count)) {
    switch (t.kind) {
      case detail::Kind::Number: out.push_back({Tok::Number{t.number}}); break;
      case detail::Kind::Text: out.push_back({Tok::Text{std::string(t.text)}}); break;
      case detail::Kind::Error: out.push_back({Tok::Error{t.error}}); break;
      case detail::Kind::Name: out.push_back({Tok::Name{std::string(t.text)}}); break;
      case detail::Kind::QuotedSheet: out.push_back({Tok::QuotedSheet{std::string(t.text)}}); break;
      case detail::Kind::Op: out.push_back({Tok::Op{t.text}}); break;
      case detail::Kind::LParen: out.push_back({Tok::LParen{}}); break;
      case detail::Kind::RParen: out.push_back({Tok::RParen{}}); break;
      case detail::Kind::Sep: out.push_back({Tok::Sep{}}); break;
      case detail::Kind::Colon: out.push_back({Tok::Colon{}}); break;
      case detail::Kind::Bang: out.push_back({Tok::Bang{}}); break;
      case detail::Kind::LBrace: out.push_back({Tok::LBrace{}}); break;
      case detail::Kind::RBrace: out.push_back({Tok::RBrace{}}); break;
      case detail::Kind::RowSep: out.push_back({Tok::RowSep{}}); break;
    }
  }
  return out;
}

}  // namespace cellaro::kern::formula
