// Text functions; lengths and positions count Unicode scalar values. Every text a
// function builds is held to the formula text limit (eval::MAX_TEXT) before it is built.
#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "functions/common.h"
#include "functions/seek.h"
#include "eval_internal.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"
#include "plattform/utf8.h"
#include "plattform/chars.h"

namespace cellaro::kern::functions {

namespace {

using Result = tl::expected<Value, CellError>;

// ---- Common readings -----------------------------------------------------------------------

// Number reading: empty gives the default, text is read as typed input, errors pass.
tl::expected<double, CellError> number_of(const Value& v, double empty = 0) {
  if (v.is_empty()) return empty;
  return v.as_number();
}

// Whether the optional element i was given (present and not empty).
bool given(std::span<const Value> xs, std::size_t i) { return xs.size() > i && !xs[i].is_empty(); }

// Byte offset of the character n (counted from 0) of s, or s.size() when s is shorter.
std::size_t byte_offset(std::string_view s, std::uint64_t n) {
  std::size_t i = 0;
  for (; i < s.size() && n > 0; --n) i += text::char_len(s, i);
  return i;
}

std::uint64_t count_of(double x) {
  std::int64_t k = whole(x);
  return k < 0 ? 0 : static_cast<std::uint64_t>(k);
}

// ---- Code page 1252 ---------------------------------------------------------------------------

// Positions 128 to 159; the five unassigned ones stand for the C1 controls.
constexpr char32_t CP1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// ---- LEN, LEFT, RIGHT, MID, REPLACE -------------------------------------------------------------

Val len(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    if (xs[0].is_error()) return xs[0];
    return Value::number(double(text::count_chars(xs[0].as_text().view())));
  });
}

template <bool FromStart>
Val left_right(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Result {
    if (xs[0].is_error()) return xs[0];
    Text t = xs[0].as_text();
    std::uint64_t n = 1;
    if (given(xs, 1)) {
      auto x = xs[1].as_number();
      if (!x) return tl::unexpected(x.error());
      if (*x < 0) return tl::unexpected(CellError(CellError::Value));
      n = count_of(*x);
    }
    std::string_view s = t.view();
    if (FromStart) return Value::text(std::string(s.substr(0, byte_offset(s, n))));
    std::uint64_t total = text::count_chars(s);
    std::uint64_t skip = n >= total ? 0 : total - n;
    return Value::text(std::string(s.substr(byte_offset(s, skip))));
  });
}

// The byte stretch [begin, end) of characters from start (1-based) for count characters;
// #VALUE! for a start below 1 or a negative count.
tl::expected<std::pair<std::size_t, std::size_t>, CellError> stretch(std::string_view s,
                                                                  const Value& start,
                                                                  const Value& count) {
  auto st = number_of(start);
  if (!st) return tl::unexpected(st.error());
  auto n = number_of(count);
  if (!n) return tl::unexpected(n.error());
  if (!(*st >= 1) || *n < 0) return tl::unexpected(CellError(CellError::Value));
  std::uint64_t b = count_of(*st) - 1;
  std::size_t begin = byte_offset(s, b);
  std::size_t end = begin + byte_offset(s.substr(begin), count_of(*n));
  return std::pair{begin, end};
}

Val mid(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Result {
    if (xs[0].is_error()) return xs[0];
    Text t = xs[0].as_text();
    auto r = stretch(t.view(), xs[1], xs[2]);
    if (!r) return tl::unexpected(r.error());
    return Value::text(std::string(t.view().substr(r->first, r->second - r->first)));
  });
}

Val replace_fn(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Result {
    if (xs[0].is_error()) return xs[0];
    Text t = xs[0].as_text();
    auto r = stretch(t.view(), xs[1], xs[2]);
    if (!r) return tl::unexpected(r.error());
    if (xs[3].is_error()) return xs[3];
    std::string_view s = t.view();
    eval::TextBuild out;
    out.add(s.substr(0, r->first));
    out.add(xs[3].as_text().view());
    out.add(s.substr(r->second));
    return std::move(out).result();
  });
}

// ---- Case and cleaning ------------------------------------------------------------------------------

std::string upper(std::string_view s) { return plattform::to_upper(s); }
std::string lower_text(std::string_view s) { return plattform::to_lower(s); }

// A letter after a non-letter is upper-cased, every other letter lower-cased.
std::string proper(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  bool after_letter = false;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = text::char_len(s, i);
    std::string_view one = s.substr(i, n);
    char32_t c = plattform::decode_utf8(one)[0];
    if (c < 0x80) {
      char ch = static_cast<char>(c);
      if (!after_letter && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
      else if (after_letter && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
      out += ch;
    } else {
      out += after_letter ? plattform::to_lower(one) : plattform::to_upper(one);
    }
    after_letter = u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
    i += n;
  }
  return out;
}

// TRIM: only U+0020 counts; the ends cut, inner runs made one.
std::string collapse_spaces(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    std::size_t j = s.find(' ', i);
    if (j == std::string_view::npos) j = s.size();
    if (j > i) {
      if (!out.empty()) out += ' ';
      out.append(s.substr(i, j - i));
    }
    i = j;
  }
  return out;
}

std::string clean(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = text::char_len(s, i);
    char32_t c = plattform::decode_utf8(s.substr(i, n))[0];
    if (!(c <= 0x1F || (c >= 0x7F && c <= 0x9F))) out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

// ---- Joining and splitting ------------------------------------------------------------------------------

// Every element of every argument joined, row by row; the first error is the result.
Val concat(Ctx& ctx, std::span<const Expr> args) {
  eval::TextBuild out;
  for (const Expr& e : args) {
    ArrayRef a = ctx.to_array(ctx.eval(e));
    for (const Value& v : a->values) {
      if (v.is_error()) return v;
      if (!out.too_long()) out.add(v.as_text().view());
    }
  }
  return std::move(out).result();
}

Val concatenate(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    for (const Value& v : xs)
      if (v.is_error()) return v;
    eval::TextBuild out;
    for (const Value& v : xs)
      if (!out.add(v.as_text().view())) break;
    return std::move(out).result();
  });
}

Val text_join(Ctx& ctx, std::span<const Expr> args) {
  auto delim = ctx.text(args[0]);
  if (!delim) return delim.error();
  auto ignore = ctx.boolean(args[1]);
  bool skip_empty = !ignore || *ignore;
  eval::TextBuild out;
  bool first = true;
  for (const Expr& e : args.subspan(2)) {
    ArrayRef a = ctx.to_array(ctx.eval(e));
    for (const Value& v : a->values) {
      if (v.is_error()) return v;
      if (out.too_long()) continue;
      Text t = v.as_text();
      if (t.empty() && skip_empty) continue;
      if (!first) out.add(delim->view());
      first = false;
      out.add(t.view());
    }
  }
  return std::move(out).result();
}

// Pieces of s cut at every occurrence of a non-empty delimiter, from the left.
std::vector<std::string_view> cut_text(std::string_view s, std::string_view delim) {
  std::vector<std::string_view> out;
  if (delim.empty()) {
    out.push_back(s);
    return out;
  }
  std::size_t i = 0;
  for (;;) {
    std::size_t j = s.find(delim, i);
    if (j == std::string_view::npos) break;
    out.push_back(s.substr(i, j - i));
    i = j + delim.size();
  }
  out.push_back(s.substr(i));
  return out;
}

Val text_split(Ctx& ctx, std::span<const Expr> args) {
  auto t = ctx.text(args[0]);
  auto col = ctx.text(args[1]);
  if (!t || !col) return CellError::Value;
  Text row_delim;
  if (!omitted(args, 2)) {
    auto r = ctx.text(args[2]);
    if (r) row_delim = *r;
  }
  std::vector<std::vector<std::string_view>> rows;
  std::size_t width = 0;
  for (std::string_view line : cut_text(t->view(), row_delim.view())) {
    rows.push_back(cut_text(line, col->view()));
    width = std::max(width, rows.back().size());
  }
  if (!eval::fits(rows.size(), width)) return CellError::Value;
  Array out;
  out.rows = rows.size();
  out.cols = width;
  out.values.reserve(out.rows * width);
  for (const auto& r : rows)
    for (std::size_t j = 0; j < width; ++j)
      out.values.push_back(j < r.size() ? Value::text(std::string(r[j])) : Array::NA);
  return Val::from(std::move(out));
}

// ---- Conversions ------------------------------------------------------------------------------------

Val text_fn(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    if (xs[1].is_error()) return xs[1];
    std::string code = numfmt::from_local(xs[1].as_text().view());
    Value v = xs[0];
    if (v.is_text()) {
      if (auto n = input::number(v.str().view())) v = Value::number(n->value);
    }
    return eval::text_value(numfmt::show(v, code).text);
  });
}

Val value_fn(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    const Value& v = xs[0];
    if (v.is_empty()) return Value::number(0);
    if (v.is_number() || v.is_error()) return v;
    auto typed = input::parse(v.as_text().view(), 2000);
    if (!typed) return Value::error(CellError::Value);
    const auto* x = std::get_if<Value>(&typed->input);
    if (x == nullptr || !x->is_number()) return Value::error(CellError::Value);
    return *x;
  });
}

// The decimal and group separators of the engine language.
std::pair<std::u32string, std::u32string> text_separators() {
  switch (lang()) {
    case Lang::En: return {U".", U","};
    case Lang::Pl: return {U",", U"\u00A0"};
    case Lang::De:
    case Lang::Tr: break;
  }
  return {U",", U"."};
}

// An optional sign, digits with at most one point, an optional exponent.
bool decimal_literal(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') ++digits;
    else if (s[i] == '.' && !point) point = true;
    else break;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exp = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++exp;
    if (exp == 0) return false;
  }
  return i == s.size();
}

Val number_value(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Result {
    if (xs[0].is_error()) return xs[0];
    std::string s = xs[0].as_text().str();
    auto [dec, group] = text_separators();
    for (std::size_t i = 1; i <= 2; ++i) {
      if (!given(xs, i)) continue;
      if (xs[i].is_error()) return xs[i];
      std::u32string t = plattform::decode_utf8(xs[i].as_text().view());
      if (t.empty()) continue;
      (i == 1 ? dec : group) = t.substr(0, 1);
    }
    bool percent = !plattform::trim_end(s).empty() && plattform::trim_end(s).back() == '%';
    std::string rest;
    for (char32_t c : plattform::decode_utf8(s)) {
      if (plattform::unicode_space(c) || c == U'%') continue;
      if (c == group[0]) continue;
      if (c == dec[0]) rest += '.';
      else plattform::append_utf8(rest, c);
    }
    if (rest.empty()) return Value::number(0);
    if (!decimal_literal(rest)) return tl::unexpected(CellError(CellError::Value));
    double x = std::strtod(rest.c_str(), nullptr);
    if (percent) x /= 100;
    if (!std::isfinite(x)) return tl::unexpected(CellError(CellError::Num));
    return Value::number(x);
  });
}

// More decimals than this give #VALUE!: the format code and the shown text stay small.
constexpr std::int64_t FIXED_MAX_DECIMALS = 127;

Val fixed(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Result {
    auto x = number_of(xs[0]);
    if (!x) return tl::unexpected(x.error());
    std::int64_t d = 2;
    if (given(xs, 1)) {
      auto y = xs[1].as_number();
      if (!y) return tl::unexpected(y.error());
      d = std::clamp<std::int64_t>(whole(*y), std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
    }
    bool no_commas = false;
    if (given(xs, 2)) {
      auto b = xs[2].as_bool();
      if (!b) return tl::unexpected(b.error());
      no_commas = *b;
    }
    if (d > FIXED_MAX_DECIMALS) return tl::unexpected(CellError(CellError::Value));
    std::string code = no_commas ? "0" : "#,##0";
    if (d > 0) code += "." + std::string(static_cast<std::size_t>(d), '0');
    // Only a scale that underflows to 0 (far left of the point) leaves no finite rounding.
    auto r = round_digits(*x, static_cast<double>(d));
    double rounded = r && std::isfinite(*r) ? *r : 0.0;
    return eval::text_value(numfmt::show(Value::number(rounded), code).text);
  });
}

// ---- Searching and substituting ------------------------------------------------------------------------

// SEARCH patterns: whether the pattern matches some text starting at the front of t.
bool matches_front(std::u32string_view pattern, std::u32string_view t) {
  std::u32string p(pattern);
  // A trailing lone "~" stands for itself; escape it before the closing "*".
  std::size_t tildes = 0;
  for (std::size_t i = p.size(); i > 0 && p[i - 1] == U'~'; --i) ++tildes;
  if (tildes % 2 == 1) p += U'~';
  p += U'*';
  return glob(p, t);
}

template <bool CaseSensitive>
Val find_text(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Result {
    if (xs[0].is_error()) return xs[0];
    if (xs[1].is_error()) return xs[1];
    Text needle = xs[0].as_text(), hay = xs[1].as_text();
    double start = 1;
    if (given(xs, 2)) {
      auto st = xs[2].as_number();
      if (!st) return tl::unexpected(st.error());
      start = *st;
    }
    std::size_t length = text::count_chars(hay.view());
    if (!(start >= 1) || count_of(start) > length + 1) return tl::unexpected(CellError(CellError::Value));
    std::uint64_t st = count_of(start);
    std::string_view rest = hay.view().substr(byte_offset(hay.view(), st - 1));
    auto found = [&](std::size_t index) { return Value::number(double(index + st)); };
    if (CaseSensitive) {
      std::size_t at = rest.find(needle.view());
      if (at == std::string_view::npos) return tl::unexpected(CellError(CellError::Value));
      return found(text::count_chars(rest.substr(0, at)));
    }
    std::string low_needle = plattform::to_lower(needle.view());
    std::string low_rest = plattform::to_lower(rest);
    if (low_needle.find_first_of("*?") == std::string::npos) {
      std::size_t at = low_rest.find(low_needle);
      if (at == std::string::npos) return tl::unexpected(CellError(CellError::Value));
      return found(text::count_chars(std::string_view(low_rest).substr(0, at)));
    }
    std::u32string p = plattform::decode_utf8(low_needle);
    std::u32string r = plattform::decode_utf8(low_rest);
    // A leading "*" matches from the front or nowhere.
    std::size_t last = !p.empty() && p[0] == U'*' ? 0 : r.size();
    for (std::size_t i = 0; i <= last; ++i) {
      if (!p.empty() && p[0] != U'*' && p[0] != U'?' && p[0] != U'~' &&
          (i == r.size() || r[i] != p[0]))
        continue;
      if (matches_front(p, std::u32string_view(r).substr(i))) return found(i);
    }
    return tl::unexpected(CellError(CellError::Value));
  });
}

Val substitute(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Result {
    for (std::size_t i = 0; i < 3; ++i)
      if (xs[i].is_error()) return xs[i];
    Text t = xs[0].as_text(), old = xs[1].as_text(), by = xs[2].as_text();
    if (old.empty()) return Value::text(t);
    std::uint64_t instance = 0;  // 0: every occurrence
    if (given(xs, 3)) {
      auto n = xs[3].as_number();
      if (!n) return tl::unexpected(n.error());
      instance = count_of(*n);
      if (instance == 0) return tl::unexpected(CellError(CellError::Value));
    }
    std::string_view s = t.view();
    eval::TextBuild out;
    std::size_t i = 0;
    std::uint64_t seen = 0;
    for (;;) {
      std::size_t j = s.find(old.view(), i);
      if (j == std::string_view::npos) break;
      ++seen;
      if (instance == 0 || seen == instance) {
        if (!out.add(s.substr(i, j - i)) || !out.add(by.view())) break;
        i = j + old.size();
        if (instance != 0) break;
      } else {
        if (!out.add(s.substr(i, j + old.size() - i))) break;
        i = j + old.size();
      }
    }
    out.add(s.substr(i));
    return std::move(out).result();
  });
}

template <bool Before>
Val before_after(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Result {
    if (xs[0].is_error()) return xs[0];
    if (xs[1].is_error()) return xs[1];
    Text t = xs[0].as_text(), d = xs[1].as_text();
    std::int64_t k = 1;
    if (given(xs, 2)) {
      auto n = xs[2].as_number();
      if (!n) return tl::unexpected(n.error());
      k = whole(*n);
    }
    if (k == 0) return tl::unexpected(CellError(CellError::Value));
    std::string_view s = t.view();
    std::vector<std::size_t> at;  // byte offsets where the occurrences start
    if (d.empty()) {
      for (std::size_t i = 0; i < s.size(); i += text::char_len(s, i)) at.push_back(i);
      at.push_back(s.size());
    } else {
      for (std::size_t i = s.find(d.view()); i != std::string_view::npos;
           i = s.find(d.view(), i + d.size()))
        at.push_back(i);
    }
    std::uint64_t m = k > 0 ? static_cast<std::uint64_t>(k) : 0 - static_cast<std::uint64_t>(k);
    if (m > at.size()) return tl::unexpected(CellError(CellError::NA));
    std::size_t pos = at[k > 0 ? m - 1 : at.size() - m];
    if (Before) return Value::text(std::string(s.substr(0, pos)));
    return Value::text(std::string(s.substr(pos + d.size())));
  });
}

// ---- Repeating, comparing and character codes ---------------------------------------------------------

Val rept(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Result {
    auto n = number_of(xs[1]);
    if (!n) return tl::unexpected(n.error());
    if (xs[0].is_error()) return xs[0];
    if (*n < 0) return tl::unexpected(CellError(CellError::Value));
    Text t = xs[0].as_text();
    std::uint64_t times = count_of(*n);
    std::uint64_t chars = text::count_chars(t.view());
    if (chars > 0 && times > eval::MAX_TEXT / chars) return tl::unexpected(CellError(CellError::Value));
    // Filled by doubling what is there: a few copies instead of one append per repetition.
    const std::size_t total = t.size() * static_cast<std::size_t>(chars > 0 ? times : 0);
    eval::detail::charge_text(total);
    std::string out(total, '\0');
    if (total > 0) std::memcpy(out.data(), t.view().data(), t.size());
    for (std::size_t have = t.size(); have < total;) {
      const std::size_t k = std::min(have, total - have);
      std::memcpy(out.data() + have, out.data(), k);
      have += k;
    }
    return Value::text(std::move(out));
  });
}

Val exact_fn(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    if (xs[0].is_error()) return xs[0];
    if (xs[1].is_error()) return xs[1];
    return Value::boolean(xs[0].as_text().view() == xs[1].as_text().view());
  });
}

template <bool Unicode>
Val char_fn(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Result {
    auto n = number_of(xs[0]);
    if (!n) return tl::unexpected(n.error());
    double x = std::isnan(*n) ? 0 : std::clamp(*n, 0.0, 4294967295.0);
    auto code = static_cast<std::uint32_t>(x);
    char32_t c = code;
    if (Unicode) {
      if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return tl::unexpected(CellError(CellError::Value));
    } else {
      if (code < 1 || code > 255) return tl::unexpected(CellError(CellError::Value));
      if (code >= 128 && code <= 159) c = CP1252[code - 128];
    }
    std::string out;
    plattform::append_utf8(out, c);
    return Value::text(std::move(out));
  });
}

template <bool Unicode>
Val code_fn(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Result {
    if (xs[0].is_error()) return xs[0];
    Text t = xs[0].as_text();
    if (t.empty()) return tl::unexpected(CellError(CellError::Value));
    std::string_view s = t.view();
    char32_t c = plattform::decode_utf8(s.substr(0, text::char_len(s, 0)))[0];
    if (Unicode) return Value::number(double(c));
    for (std::uint32_t i = 0; i < 32; ++i)
      if (CP1252[i] == c) return Value::number(double(128 + i));
    return Value::number(c < 256 ? double(c) : 63.0);
  });
}

const Spec TEXT_TABLE[] = {
    {"LEN", len, 1, 1},
    {"LEFT", left_right<true>, 1, 2},
    {"RIGHT", left_right<false>, 1, 2},
    {"MID", mid, 3, 3},
    {"UPPER", text1<upper>, 1, 1},
    {"LOWER", text1<lower_text>, 1, 1},
    {"PROPER", text1<proper>, 1, 1},
    {"TRIM", text1<collapse_spaces>, 1, 1},
    {"CLEAN", text1<clean>, 1, 1},
    {"CONCAT", concat, 1, OPEN},
    {"CONCATENATE", concatenate, 1, OPEN},
    {"TEXTJOIN", text_join, 3, OPEN},
    {"TEXT", text_fn, 2, 2},
    {"VALUE", value_fn, 1, 1},
    {"NUMBERVALUE", number_value, 1, 3},
    {"FIXED", fixed, 1, 3},
    {"FIND", find_text<true>, 2, 3},
    {"SEARCH", find_text<false>, 2, 3},
    {"SUBSTITUTE", substitute, 3, 4},
    {"REPLACE", replace_fn, 4, 4},
    {"REPT", rept, 2, 2},
    {"EXACT", exact_fn, 2, 2},
    {"CHAR", char_fn<false>, 1, 1},
    {"UNICHAR", char_fn<true>, 1, 1},
    {"CODE", code_fn<false>, 1, 1},
    {"UNICODE", code_fn<true>, 1, 1},
    {"TEXTBEFORE", before_after<true>, 2, 3},
    {"TEXTAFTER", before_after<false>, 2, 3},
    {"TEXTSPLIT", text_split, 2, 3},
};

}  // namespace

std::span<const Spec> text_table() { return TEXT_TABLE; }

}  // namespace cellaro::kern::functions

namespace cellaro::kern::functions_more {

// ---- The currency formatters, URL encoding, the width conversions and the byte-counting
// variants; the regular-expression functions are in regex.cpp.

namespace {

Value dollar(std::span<const Value> xs, bool euro) {
  double x = 0;
  if (!xs[0].is_empty()) {
    auto n = xs[0].as_number();
    if (!n) return Value::error(n.error());
    x = *n;
  }
  double d = 2;
  if (xs.size() > 1 && !xs[1].is_empty()) {
    auto n = xs[1].as_number();
    if (!n) return Value::error(n.error());
    d = std::trunc(*n);
  }
  if (d > 127) return Value::error(CellError::Value);
  // Below about -308 the scale is 0: such a count rounds everything to 0.
  const int digits = d < -400 ? -400 : static_cast<int>(d);
  std::string f = digits > 0 ? "." + std::string(static_cast<std::size_t>(digits), '0') : "";
  std::string code = euro ? "#,##0" + f + " €;-#,##0" + f + " €"
                          : "$#,##0" + f + ";($#,##0" + f + ")";
  auto rounded = functions::round_digits(x, digits);
  double r = rounded && std::isfinite(*rounded) ? *rounded : 0.0;
  return eval::text_value(numfmt::show(Value::number(r), code).text);
}

Val dollar_fn(Ctx& ctx, Args args) {
  const bool euro = lang() != Lang::En;
  return ctx.lift(args, [euro](std::span<const Value> xs) { return dollar(xs, euro); });
}

Val usdollar(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) { return dollar(xs, false); });
}

// Every byte but the unreserved ASCII characters as %XX.
std::string encode_url(std::string_view s) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    auto b = static_cast<unsigned char>(ch);
    bool keep = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                b == '-' || b == '.' || b == '_' || b == '~';
    if (keep) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(HEX[b >> 4]);
      out.push_back(HEX[b & 15]);
    }
  }
  return out;
}

// Texts are Unicode throughout: the width conversions leave them as they are.
std::string as_is(std::string_view s) { return std::string(s); }

Val findb(Ctx& ctx, Args args) { return alias("FIND", ctx, args); }
Val searchb(Ctx& ctx, Args args) { return alias("SEARCH", ctx, args); }
Val leftb(Ctx& ctx, Args args) { return alias("LEFT", ctx, args); }
Val rightb(Ctx& ctx, Args args) { return alias("RIGHT", ctx, args); }
Val midb(Ctx& ctx, Args args) { return alias("MID", ctx, args); }
Val lenb(Ctx& ctx, Args args) { return alias("LEN", ctx, args); }
Val replaceb(Ctx& ctx, Args args) { return alias("REPLACE", ctx, args); }

const Spec TEXT_MORE_TABLE[] = {
    {"DOLLAR", dollar_fn, 1, 2},
    {"USDOLLAR", usdollar, 1, 2},
    {"ENCODEURL", functions::text1<encode_url>, 1, 1},
    {"ASC", functions::text1<as_is>, 1, 1},
    {"JIS", functions::text1<as_is>, 1, 1},
    {"DBCS", functions::text1<as_is>, 1, 1},
    {"FINDB", findb, 2, 3},
    {"SEARCHB", searchb, 2, 3},
    {"LEFTB", leftb, 1, 2},
    {"RIGHTB", rightb, 1, 2},
    {"MIDB", midb, 3, 3},
    {"LENB", lenb, 1, 1},
    {"REPLACEB", replaceb, 4, 4},
};

}  // namespace

std::span<const Spec> text_table() { return TEXT_MORE_TABLE; }

}  // namespace cellaro::kern::functions_more
