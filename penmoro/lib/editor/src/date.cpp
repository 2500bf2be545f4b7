// Today's date: seconds since 1970 from the system clock, the local offset from "date +%z",
// and the civil date from a day number.
#include "editor/date.h"

#include <chrono>
#include <cstdio>

#include "plattform/chars.h"
#include "plattform/process.h"

namespace editor {

namespace {

constexpr std::int64_t FALLBACK_OFFSET = 3600;

// Two characters as a decimal number with an optional leading sign; anything else counts 0.
int field(std::string_view two) {
  std::size_t i = 0;
  bool negative = false;
  if (i < two.size() && (two[i] == '+' || two[i] == '-')) negative = two[i++] == '-';
  if (i == two.size()) return 0;
  int v = 0;
  for (; i < two.size(); ++i) {
    if (two[i] < '0' || two[i] > '9') return 0;
    v = v * 10 + (two[i] - '0');
  }
  return negative ? -v : v;
}

}  // namespace

std::int64_t utc_offset(std::optional<std::string_view> date_output) {
  if (!date_output) return FALLBACK_OFFSET;
  const std::string_view t = plattform::trim(*date_output, plattform::Space::ascii);
  if (t.size() != 5) return FALLBACK_OFFSET;
  const std::int64_t seconds = field(t.substr(1, 2)) * 3600 + field(t.substr(3, 2)) * 60;
  return t[0] == '-' ? -seconds : seconds;
}

Date date_at(std::int64_t unix_seconds, std::int64_t offset) {
  const std::int64_t total = unix_seconds + offset;
  std::int64_t days = total / 86400;
  if (total % 86400 < 0) days -= 1;  // floor
  const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
  return Date{int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day())};
}

std::string date_text(const Date& d, plattform::Lang lang) {
  char buf[32];
  if (lang == plattform::Lang::En) {
    std::snprintf(buf, sizeof buf, "%d-%02u-%02u", d.year, d.month, d.day);
  } else {
    std::snprintf(buf, sizeof buf, "%02u.%02u.%d", d.day, d.month, d.year);
  }
  return buf;
}

Date today() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  if (seconds < 0) seconds = 0;
  plattform::ProcessOptions options;
  options.timeout = std::chrono::seconds(5);
  const auto out = plattform::run_process({"date", "+%z"}, options);
  std::optional<std::string> text;
  if (out) text = out->out;
  return date_at(seconds, utc_offset(text ? std::optional<std::string_view>(*text) : std::nullopt));
}

}  // namespace editor
