// Typed input recognition: what a text typed into a cell is, and the number format its
// typed form implies.
#include <array>

#include "formula_internal.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"
#include "plattform/chars.h"

namespace cellaro::kern::input {
namespace {

bool later_alpha(std::string_view s) {
  for (std::size_t i = 1; i < s.size();) {
    std::size_t len = 1;
    char32_t c = formula::detail::decode(s, i, len);
    if (formula::detail::is_alpha(c)) return true;
    i += len;
  }
  return false;
}

// 1 to `max_len` ASCII digits (exactly `max_len` when `exact`).
std::optional<std::int32_t> small_int(std::string_view s, std::size_t max_len, bool exact = false) {
  if (s.empty() || s.size() > max_len || (exact && s.size() != max_len)) return std::nullopt;
  std::int32_t v = 0;
  for (char c : s) {
    if (!formula::detail::is_digit(c)) return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

struct Time {
  double fraction = 0;
  bool seconds = false;
};

std::optional<Time> read_time(std::string_view raw) {
  std::string t = plattform::to_upper(raw);
  std::string_view s = t;
  int add = -1;
  if (s.ends_with("AM") || s.ends_with("PM")) {
    add = s.ends_with("PM") ? 12 : 0;
    s.remove_suffix(2);
    s = plattform::trim(s);
  }
  std::array<std::int32_t, 3> part{0, 0, 0};
  std::size_t n = 0;
  for (;;) {
    auto colon = s.find(':');
    if (n == 3) return std::nullopt;
    auto v = small_int(s.substr(0, colon), 2);
    if (!v) return std::nullopt;
    part[n++] = *v;
    if (colon == std::string_view::npos) break;
    s.remove_prefix(colon + 1);
  }
  if (n < 2) return std::nullopt;
  auto [h, m, sec] = part;
  if (add >= 0) {
    if (h < 1 || h > 12) return std::nullopt;
    if (h == 12) h = 0;
    h += add;
  }
  if (h > 23 || m > 59 || sec > 59) return std::nullopt;
  return Time{(h * 3600.0 + m * 60.0 + sec) / 86400.0, n == 3};
}

bool is_leap_year(std::int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Day and month order follow `l`: month first in English, day first elsewhere.
std::optional<double> read_date(std::string_view d, std::int32_t default_year, Lang l) {
  std::array<std::string_view, 3> piece;
  std::size_t count = 0;
  bool too_many = false;
  {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= d.size(); ++i) {
      if (i == d.size() || d[i] == '.' || d[i] == '/' || d[i] == '-') {
        if (count < 3) piece[count] = d.substr(start, i - start);
        else too_many = true;
        ++count;
        start = i + 1;
      }
    }
  }
  const bool dash = d.find('-') != std::string_view::npos;
  const bool dot = d.find('.') != std::string_view::npos;
  const bool slash = d.find('/') != std::string_view::npos;
  std::optional<std::int32_t> y, m, day;
  bool year_typed = true;
  if (dash && count == 3 && !too_many && piece[0].size() == 4) {
    y = small_int(piece[0], 4, true);
    m = small_int(piece[1], 4);
    day = small_int(piece[2], 4);
  } else if (dot && l != Lang::En && (count == 2 || count == 3) && !too_many) {
    day = small_int(piece[0], 4);
    m = small_int(piece[1], 4);
    year_typed = count == 3 && !piece[2].empty();
    y = year_typed ? small_int(piece[2], 4) : std::optional(default_year);
  } else if (slash && count == 3 && !too_many) {
    auto a = small_int(piece[0], 4), b = small_int(piece[1], 4);
    y = small_int(piece[2], 4);
    m = l == Lang::En ? a : b;
    day = l == Lang::En ? b : a;
  } else {
    return std::nullopt;
  }
  if (!y || !m || !day) return std::nullopt;
  if (year_typed && *y < 100) *y += *y < 30 ? 2000 : 1900;
  static constexpr std::int32_t DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (*m < 1 || *m > 12 || *y < 1900 || *y > 9999) return std::nullopt;
  std::int32_t last = DAYS[*m - 1] + (*m == 2 && is_leap_year(*y) ? 1 : 0);
  if (*day < 1 || *day > last) return std::nullopt;
  return numfmt::date_serial(*y, static_cast<std::uint32_t>(*m), static_cast<std::uint32_t>(*day));
}

std::optional<Typed> date_time(std::string_view t, std::int32_t default_year) {
  const Lang l = lang();
  auto blank = t.find(' ');
  // A lone time may carry its AM/PM after a blank ("6:00 PM"); the blank then does not
  // separate a date from a time.
  bool lone_time = blank == std::string_view::npos;
  if (!lone_time) {
    std::string suffix = plattform::to_upper(plattform::trim(t.substr(blank + 1)));
    lone_time = (suffix == "AM" || suffix == "PM") &&
                t.substr(0, blank).find_first_of("./-") == std::string_view::npos;
  }
  if (lone_time && t.find(':') != std::string_view::npos) {
    auto tm = read_time(t);
    if (!tm) return std::nullopt;
    return Typed{Value::number(tm->fraction), tm->seconds ? "hh:mm:ss" : "hh:mm"};
  }
  std::string_view date_part = t.substr(0, blank);
  auto serial = read_date(date_part, default_year, l);
  if (!serial) return std::nullopt;
  if (blank == std::string_view::npos) return Typed{Value::number(*serial), numfmt::short_date()};
  auto tm = read_time(plattform::trim(t.substr(blank + 1)));
  if (!tm) return std::nullopt;
  return Typed{Value::number(*serial + tm->fraction),
               l == Lang::En ? "MM/DD/YYYY hh:mm" : "DD.MM.YYYY hh:mm"};
}

// The format a formula's result asks for when the whole formula is one call of a function
// that gives a date or a time: =DATE(2024;1;5) shows a date, not 45296.
std::optional<std::string_view> result_code(const Expr& e) {
  const auto* c = e.as<Expr::Call>();
  if (c == nullptr) return std::nullopt;
  const std::string_view n = c->name.view();
  if (n == "DATE" || n == "TODAY") return numfmt::short_date();
  if (n == "NOW") return lang() == Lang::En ? "MM/DD/YYYY hh:mm" : "DD.MM.YYYY hh:mm";
  if (n == "TIME" || n == "TIMEVALUE") return "hh:mm";
  return std::nullopt;
}

}  // namespace

plattform::Result<Typed> parse(std::string_view raw, std::int32_t default_year) {
  if (raw.starts_with('\'')) return Typed{Value::text(std::string(raw.substr(1))), std::nullopt};
  std::string_view t = plattform::trim(raw);
  if (t.empty()) return Typed{Value(), std::nullopt};

  if ((t.size() > 1 && t[0] == '=') || (t[0] == '+' && later_alpha(t))) {
    auto f = Formula::parse(t.substr(1), lang() != Lang::En);
    if (!f) return tl::unexpected(std::move(f.error()));
    std::optional<std::string_view> code = f->expr ? result_code(*f->expr) : std::nullopt;
    return Typed{std::move(*f), code};
  }

  std::string up = plattform::to_upper(t);
  if (up == "WAHR" || up == "TRUE") return Typed{Value::boolean(true), std::nullopt};
  if (up == "FALSCH" || up == "FALSE") return Typed{Value::boolean(false), std::nullopt};

  if (t[0] == '#')
    if (auto e = CellError::parse(t)) return Typed{Value::error(*e), std::nullopt};

  if (auto n = number(t)) return Typed{Value::number(n->value), n->code};

  if (auto d = date_time(t, default_year)) return std::move(*d);

  return Typed{Value::text(std::string(raw)), std::nullopt};
}

}  // namespace cellaro::kern::input
