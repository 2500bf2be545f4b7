// The reader of the automatic reply's period: a local date with a time of day as people type
// it, day.month.year (four or two digits) or year-month-day, then hour:minute.
#include <charconv>
#include <chrono>
#include <optional>
#include <string_view>

#include <date/date.h>

#include "engine/recur.h"
#include "plattform/chars.h"
#include "ui/settings/settings.h"

namespace postiva::ui::settings {

namespace {

// A number of 1 to `most` digits at `i`, moved past.
std::optional<int> number(std::string_view s, std::size_t& i, std::size_t most) {
  std::size_t end = i;
  while (end < s.size() && end - i < most && s[end] >= '0' && s[end] <= '9') ++end;
  if (end == i || (end < s.size() && s[end] >= '0' && s[end] <= '9')) return std::nullopt;
  int v = 0;
  std::from_chars(s.data() + i, s.data() + end, v);
  i = end;
  return v;
}

bool literal(std::string_view s, std::size_t& i, char c) {
  if (i >= s.size() || s[i] != c) return false;
  ++i;
  return true;
}

struct Typed {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

std::optional<Typed> read(std::string_view s) {
  Typed t;
  std::size_t i = 0;
  const std::size_t start = i;
  const auto first = number(s, i, 4);
  if (!first) return std::nullopt;
  if (i - start == 4) {  // year-month-day
    const auto m = literal(s, i, '-') ? number(s, i, 2) : std::nullopt;
    const auto d = m && literal(s, i, '-') ? number(s, i, 2) : std::nullopt;
    if (!d) return std::nullopt;
    t = {*first, *m, *d, 0, 0};
  } else {  // day.month.year
    if (i - start > 2) return std::nullopt;
    const auto m = literal(s, i, '.') ? number(s, i, 2) : std::nullopt;
    if (!m || !literal(s, i, '.')) return std::nullopt;
    const std::size_t y_at = i;
    const auto y = number(s, i, 4);
    if (!y || (i - y_at != 4 && i - y_at != 2)) return std::nullopt;
    t = {i - y_at == 2 ? 2000 + *y : *y, *m, *first, 0, 0};
  }
  if (!literal(s, i, ' ')) return std::nullopt;
  while (i < s.size() && s[i] == ' ') ++i;
  const auto h = number(s, i, 2);
  const auto min = h && literal(s, i, ':') ? number(s, i, 2) : std::nullopt;
  if (!min || i != s.size()) return std::nullopt;
  t.hour = *h;
  t.minute = *min;
  return t;
}

}  // namespace

std::optional<model::Time> read_time(std::string_view text) {
  const auto t = read(plattform::trim(text));
  if (!t || t->hour > 23 || t->minute > 59) return std::nullopt;
  const date::year_month_day ymd{date::year{t->year}, date::month{static_cast<unsigned>(t->month)},
                                 date::day{static_cast<unsigned>(t->day)}};
  if (!ymd.ok()) return std::nullopt;
  return recur::from_local(date::local_days{ymd} + std::chrono::hours{t->hour} + std::chrono::minutes{t->minute});
}

}  // namespace postiva::ui::settings
