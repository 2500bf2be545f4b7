// Dates, clock times and date groups in the system's zone: every day boundary is a local
// midnight as the engine's recur::day_start gives it, also across daylight-saving changes.
#include "postiva/ui/dates.h"

#include <chrono>

#include <date/date.h>

#include "postiva/engine/recur.h"
#include "plattform/format.h"
#include "postiva/ui/text.h"

namespace postiva::ui::text {

namespace {

using plattform::month_after_day;
using plattform::month_name;

constexpr std::int64_t DAY = 86'400'000;

// The dates the date library holds, less a day at each end so that a zone's offset stays inside.
bool representable(Time t) {
  using std::chrono::milliseconds;
  static const std::int64_t lowest =
      std::chrono::duration_cast<milliseconds>((date::sys_days{date::year::min() / date::January / 1} + date::days{1})
                                                   .time_since_epoch())
          .count();
  static const std::int64_t highest =
      std::chrono::duration_cast<milliseconds>(
          (date::sys_days{date::year::max() / date::December / 31} - date::days{1}).time_since_epoch())
          .count();
  return t >= lowest && t <= highest;
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::string two(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

std::string num(int n) { return std::to_string(n); }

// The local midnight k days before the local midnight `midnight`: half a day past the fixed
// step lies inside that day whatever daylight-saving change comes between.
Time days_before(Time midnight, std::int64_t k) { return recur::day_start(midnight - k * DAY + DAY / 2); }

}  // namespace

int weekday(LocalDate d) noexcept {
  const date::sys_days day{date::year{d.year} / date::month{static_cast<unsigned>(d.month)} /
                           date::day{static_cast<unsigned>(d.day)}};
  return static_cast<int>(date::weekday{day}.iso_encoding()) - 1;
}

Local local(Time t) {
  if (!representable(t)) t = model::now();
  const std::int64_t shifted = t + std::int64_t{recur::utc_offset_minutes(t)} * 60'000;
  const std::int64_t days = floor_div(shifted, DAY);
  const std::int64_t in_day = shifted - days * DAY;
  const date::sys_days day{date::days{days}};
  const date::year_month_day ymd{day};
  Local out;
  out.date = {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
              static_cast<int>(static_cast<unsigned>(ymd.day()))};
  out.hour = static_cast<int>(in_day / 3'600'000);
  out.minute = static_cast<int>(in_day / 60'000 % 60);
  out.weekday = static_cast<int>(date::weekday{day}.iso_encoding()) - 1;
  return out;
}

std::string clock(Time t) {
  const Local at = local(t);
  return two(at.hour) + ":" + two(at.minute);
}

std::string date(Lang l, Time t) {
  const LocalDate d = local(t).date;
  if (l == Lang::En)
    return plattform::fill("{} {} {}", {num(d.day), plattform::month_abbr(Lang::En, d.month), num(d.year)});
  return plattform::date_text(d, plattform::DateForm::Dotted);
}

std::string days(Lang l, LocalDate first, LocalDate last) {
  const bool one_month = first.year == last.year && first.month == last.month;
  const std::string year = num(last.year);
  if (l == Lang::De || l == Lang::En) {
    if (one_month) return plattform::fill("{}. – {}. {} {}", {num(first.day), num(last.day), month_name(l, last.month), year});
    return plattform::fill("{}. {} – {}. {} {}", {num(first.day), month_name(l, first.month), num(last.day),
                                                 month_name(l, last.month), year});
  }
  if (one_month) return plattform::fill("{}-{} {} {}", {num(first.day), num(last.day), month_after_day(l, last.month), year});
  return plattform::fill("{} {} - {} {} {}", {num(first.day), month_after_day(l, first.month), num(last.day),
                                             month_after_day(l, last.month), year});
}

std::string date_long(Lang l, LocalDate d) {
  const std::string_view day_name = plattform::weekday_name(l, weekday(d));
  switch (l) {
    case Lang::De: return plattform::fill("{}, {}. {} {}", {day_name, num(d.day), month_name(l, d.month), num(d.year)});
    case Lang::Tr: return plattform::fill("{} {} {} {}", {num(d.day), month_name(l, d.month), num(d.year), day_name});
    case Lang::En:
    case Lang::Pl: break;
  }
  return plattform::fill("{}, {} {} {}", {day_name, num(d.day), month_after_day(l, d.month), num(d.year)});
}

std::string date_time(Lang l, Time t) {
  const Local at = local(t);
  return plattform::fill("{}, {}, {}", {plattform::weekday_abbr(l, at.weekday), date(l, t),
                                        two(at.hour) + ":" + two(at.minute)});
}

std::string list_time(Lang l, Time t, Time now) {
  const Time midnight = recur::day_start(now);
  if (t >= midnight && t < midnight + DAY) return clock(t);
  if (t < midnight && t >= days_before(midnight, 6)) {
    const Local at = local(t);
    return plattform::fill("{} {}", {plattform::weekday_abbr(l, at.weekday), clock(t)});
  }
  const LocalDate d = local(t).date;
  if (d.year != local(now).date.year) return date(l, t);
  switch (l) {
    case Lang::De: return two(d.day) + "." + two(d.month) + ".";
    case Lang::En: return num(d.day) + " " + std::string(plattform::month_abbr(Lang::En, d.month));
    case Lang::Tr:
    case Lang::Pl: break;
  }
  return two(d.day) + "." + two(d.month);
}

std::string_view group(Lang l, Time t, Time now) {
  const Time midnight = recur::day_start(now);
  if (t >= midnight) return text::t(l, "Heute", "Today");
  if (t >= days_before(midnight, 1)) return text::t(l, "Gestern", "Yesterday");
  const std::int64_t since_monday = local(midnight).weekday;
  if (t >= days_before(midnight, since_monday)) return text::t(l, "Diese Woche", "This week");
  if (t >= days_before(midnight, since_monday + 7)) return text::t(l, "Letzte Woche", "Last week");
  const LocalDate at = local(t).date, today = local(now).date;
  if (at.year == today.year && at.month == today.month) return text::t(l, "Diesen Monat", "This month");
  return text::t(l, "Älter", "Older");
}

std::string folder(Lang l, const model::Folder& f) {
  using model::Role;
  switch (f.role) {
    case Role::Inbox: return std::string(t(l, "Posteingang", "Inbox"));
    case Role::Drafts: return std::string(t(l, "Entwürfe", "Drafts"));
    case Role::Sent: return std::string(t(l, "Gesendet", "Sent"));
    case Role::Archive: return std::string(t(l, "Archiv", "Archive"));
    case Role::Junk: return std::string(t(l, "Spam", "Junk"));
    case Role::Trash: return std::string(t(l, "Papierkorb", "Trash"));
    case Role::Flagged: return std::string(t(l, "Markiert", "Flagged"));
    case Role::Custom: break;
  }
  return f.name;
}

std::string size(std::uint64_t bytes, Lang l) {
  constexpr std::uint64_t KIB = 1024, MIB = KIB * 1024, GIB = MIB * 1024;
  if (bytes < KIB) return std::to_string(bytes) + " B";
  if (bytes < MIB) return std::to_string((bytes + KIB - 1) / KIB) + " KB";
  if (bytes < GIB) return plattform::decimal_text(static_cast<double>(bytes) / MIB, 1, l, false) + " MB";
  return plattform::decimal_text(static_cast<double>(bytes) / GIB, 1, l, false) + " GB";
}

}  // namespace postiva::ui::text
