// Local days and the expansion of repeating events over Howard Hinnant's date/tz with the
// system's zoneinfo. Every occurrence keeps its local time of day across daylight-saving changes.
#include "postiva/engine/recur.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <date/tz.h>

namespace postiva::recur {

namespace {

using std::chrono::milliseconds;
using SysTime = date::sys_time<milliseconds>;
using Days = date::days;

constexpr std::int64_t day_ms = 86'400'000;
constexpr std::int64_t week_ms = 7 * day_ms;
constexpr std::size_t max_starts = 2000;
constexpr std::int64_t max_period = 4800;

// The dates the library represents, less a day at each end so that a zone offset stays inside.
const date::sys_days first_day = date::sys_days{date::year::min() / date::January / 1} + Days{1};
const date::sys_days last_day = date::sys_days{date::year::max() / date::December / 31} - Days{1};

// TZ names the zone when set (with or without the leading ":", or as a path into the zoneinfo
// folder); otherwise the system's own. Null when neither is known.
const date::time_zone* named_zone() {
  if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
    std::string_view name = tz;
    if (name.front() == ':') name.remove_prefix(1);
    for (std::string_view folder : {"/usr/share/zoneinfo/", "/usr/lib/zoneinfo/"}) {
      if (name.starts_with(folder)) name.remove_prefix(folder.size());
    }
    try {
      return date::locate_zone(name);
    } catch (const std::exception&) {
    }
  }
  try {
    return date::current_zone();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The named zone, else UTC; null when not even that is known: times are then UTC.
const date::time_zone* zone_or_utc() {
  if (const auto* zone = named_zone()) return zone;
  try {
    return date::locate_zone("Etc/UTC");
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The zone is looked up again only when TZ changes, each thread keeping its own answer: a
// lookup reads the zone database and the system's link, and a list asks for local days often.
const date::time_zone* system_zone() {
  struct Seen {
    bool known = false;
    std::optional<std::string> tz;
    const date::time_zone* zone = nullptr;
  };
  thread_local Seen seen;
  const char* tz = std::getenv("TZ");
  const bool same = tz == nullptr ? !seen.tz.has_value() : seen.tz.has_value() && *seen.tz == tz;
  if (!seen.known || !same) {
    seen.tz = tz == nullptr ? std::nullopt : std::optional<std::string>(tz);
    seen.zone = zone_or_utc();
    seen.known = true;
  }
  return seen.zone;
}

bool representable_day(date::sys_days day) { return day >= first_day && day <= last_day; }

bool representable(model::Time t) {
  const auto lowest = std::chrono::duration_cast<milliseconds>(first_day.time_since_epoch()).count();
  const auto highest = std::chrono::duration_cast<milliseconds>(last_day.time_since_epoch()).count();
  return t >= lowest && t <= highest;
}

LocalTime to_local(const date::time_zone* zone, model::Time t) {
  const SysTime sys{milliseconds{t}};
  if (zone == nullptr) return LocalTime{sys.time_since_epoch()};
  const auto info = zone->get_info(sys);
  return LocalTime{sys.time_since_epoch() + info.offset};
}

// The instant now as a local time, for times outside the library's range.
LocalTime now_local(const date::time_zone* zone) { return to_local(zone, model::now()); }

LocalTime local_or_now(const date::time_zone* zone, model::Time t) {
  return representable(t) ? to_local(zone, t) : now_local(zone);
}

std::optional<model::Time> lookup(const date::time_zone* zone, LocalTime local) {
  const auto since = local.time_since_epoch();
  if (zone == nullptr) return since.count();
  const date::local_info info = zone->get_info(date::local_seconds{std::chrono::floor<std::chrono::seconds>(local).time_since_epoch()});
  switch (info.result) {
    case date::local_info::unique: return (since - info.first.offset).count();
    case date::local_info::ambiguous:
      return std::min((since - info.first.offset).count(), (since - info.second.offset).count());
    case date::local_info::nonexistent: break;
  }
  return std::nullopt;
}

// Step 1 as given, step 2 one hour later, else 0.
model::Time resolve(const date::time_zone* zone, LocalTime local) {
  if (auto t = lookup(zone, local)) return *t;
  if (auto t = lookup(zone, local + std::chrono::hours{1})) return *t;
  return 0;
}

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return r;
}

std::int64_t saturating_sub(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return r;
}

// The walk over candidate dates: decides for each whether it is an occurrence in the span and
// whether the series goes on.
class Expansion {
 public:
  Expansion(const date::time_zone* zone, milliseconds time_of_day, std::int64_t length,
            const model::Recurrence& rule, model::Time from, model::Time to)
      : zone_(zone), time_of_day_(time_of_day), length_(length), rule_(rule), from_(from), to_(to) {}

  // False when the series ends at this candidate.
  bool offer(date::sys_days day) {
    if (!representable_day(day)) return false;
    const LocalTime local = LocalTime{day.time_since_epoch()} + time_of_day_;
    const model::Time s = resolve(zone_, local);
    if (s >= to_) return false;
    if (rule_.until && s > *rule_.until) return false;
    if (rule_.count && counted_ >= *rule_.count) return false;
    if (saturating_add(s, length_) > from_) result.push_back(s);
    if (result.size() >= max_starts) return false;
    ++counted_;
    return true;
  }

  std::vector<model::Time> result;

 private:
  const date::time_zone* zone_;
  milliseconds time_of_day_;
  std::int64_t length_;
  const model::Recurrence& rule_;
  model::Time from_;
  model::Time to_;
  std::uint64_t counted_ = 0;
};

// Whole-numbered skip ahead for a series without a count that began long before the span,
// keeping at least one period of margin.
std::int64_t first_period(const model::Recurrence& rule, model::Time start, std::int64_t duration, model::Time from,
                          std::int64_t threshold, std::int64_t period_ms, std::int64_t n) {
  if (rule.count) return 0;
  const std::int64_t gap = saturating_sub(from, saturating_add(start, duration));
  if (gap < threshold) return 0;
  return (gap / period_ms - 1) / n;
}

void expand_daily(Expansion& walk, date::sys_days first, std::int64_t n, std::int64_t k0) {
  const std::int64_t span = (last_day - first).count();
  for (std::int64_t k = k0;; ++k) {
    if (k > span / n) return;  // past the last representable date
    if (!walk.offer(first + Days{k * n})) return;
  }
}

void expand_weekly(Expansion& walk, date::sys_days first, const std::vector<std::uint8_t>& wanted,
                   std::int64_t n, std::int64_t p0) {
  std::vector<std::uint8_t> days;
  for (std::uint8_t w : wanted) {
    if (w <= 6) days.push_back(w);
  }
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  const auto weekday_of_first = static_cast<std::uint8_t>(date::weekday{first}.iso_encoding() - 1);
  if (days.empty()) days.push_back(weekday_of_first);
  const date::sys_days monday = first - Days{weekday_of_first};
  const std::int64_t span = (last_day - monday).count();
  for (std::int64_t p = p0;; ++p) {
    if (p > (span / 7) / n) return;
    for (std::uint8_t w : days) {
      const date::sys_days day = monday + Days{7 * n * p + w};
      if (day < first) continue;
      if (!walk.offer(day)) return;
    }
  }
}

void expand_monthly(Expansion& walk, date::year_month_day first, std::int64_t step) {
  // Months counted from year 0, so that years before it divide the same way.
  const std::int64_t base = static_cast<std::int64_t>(static_cast<int>(first.year())) * 12 +
                            static_cast<std::int64_t>(static_cast<unsigned>(first.month())) - 1;
  const std::int64_t last = static_cast<std::int64_t>(static_cast<int>(date::year::max())) * 12 + 11;
  for (std::int64_t q = 0; q <= max_period; ++q) {
    if (q > 0 && step > (last - base) / q) return;  // the month offset leaves the range
    const std::int64_t months = base + q * step;
    const std::int64_t year = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const std::int64_t month = months - year * 12;
    const date::year_month_day day{date::year{static_cast<int>(year)}, date::month{static_cast<unsigned>(month + 1)},
                                   first.day()};
    if (!day.ok()) continue;  // no such day in that month: neither an occurrence nor counted
    if (!walk.offer(date::sys_days{day})) return;
  }
}

}  // namespace

model::Time from_local(LocalTime local) { return resolve(system_zone(), local); }

model::Time day_start(model::Time time) {
  const date::time_zone* zone = system_zone();
  const LocalTime local = local_or_now(zone, time);
  return from_local(std::chrono::floor<Days>(local));
}

std::vector<model::Time> starts(model::Time start, std::int64_t duration, const model::Recurrence& rule,
                                model::Time from, model::Time to) {
  const date::time_zone* zone = system_zone();
  const LocalTime local = local_or_now(zone, start);
  const auto day = std::chrono::floor<Days>(local);
  const milliseconds time_of_day = local - day;
  const date::sys_days first{day.time_since_epoch()};
  const std::int64_t n = rule.interval == 0 ? 1 : rule.interval;
  Expansion walk(zone, time_of_day, std::max<std::int64_t>(duration, 1), rule, from, to);
  switch (rule.frequency) {
    case model::Frequency::Daily:
      expand_daily(walk, first, n, first_period(rule, start, duration, from, 2 * day_ms, day_ms, n));
      break;
    case model::Frequency::Weekly:
      expand_weekly(walk, first, rule.weekdays, n, first_period(rule, start, duration, from, 2 * week_ms, week_ms, n));
      break;
    case model::Frequency::Monthly: expand_monthly(walk, date::year_month_day{first}, n); break;
    case model::Frequency::Yearly: expand_monthly(walk, date::year_month_day{first}, 12 * n); break;
  }
  return std::move(walk.result);
}

std::optional<std::string> zone_name() {
  const date::time_zone* zone = named_zone();
  if (zone == nullptr) return std::nullopt;
  return std::string(zone->name());
}

int utc_offset_minutes(model::Time at) {
  const date::time_zone* zone = system_zone();
  if (zone == nullptr || !representable(at)) return 0;
  const auto info = zone->get_info(SysTime{milliseconds{at}});
  return static_cast<int>(info.offset.count() / 60);
}

}  // namespace postiva::recur
