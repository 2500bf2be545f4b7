// Dates, clock times, date groups, folder names, file sizes and initials as Postiva shows them
// in its four languages, in the system's zone through the engine's local days.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "postiva/engine/model.h"
#include "plattform/lang.h"
#include "plattform/local_time.h"

namespace postiva::ui::text {

using plattform::Lang;
using plattform::LocalDate;
using Time = model::Time;  // milliseconds since 1970 UTC

// A time's local date and clock in the system zone; the current local time for a time outside
// the date library's range.
struct Local {
  LocalDate date;
  int hour = 0, minute = 0;
  int weekday = 0;  // 0 Monday to 6 Sunday
};
Local local(Time t);

// Monday 0 to Sunday 6 of a calendar date.
int weekday(LocalDate d) noexcept;

std::string date(Lang l, Time t);                       // 05.01.2026, 5 Jan 2026
std::string days(Lang l, LocalDate first, LocalDate last);  // 6. – 12. Oktober 2025
std::string date_long(Lang l, LocalDate d);             // Montag, 5. Januar 2026
std::string date_time(Lang l, Time t);                  // Mo, 05.01.2026, 09:05
std::string clock(Time t);                              // 09:05

// A list row's time stamp seen at `now`: the clock today, weekday and clock in the six days
// before, else a date (without the year in the current year).
std::string list_time(Lang l, Time t, Time now);

// The static heading of a list row's date group: Today, Yesterday, This week, Last week, This
// month, Older.
std::string_view group(Lang l, Time t, Time now);

// A folder's display name: its role's name, or its own for a folder of the user's.
std::string folder(Lang l, const model::Folder& f);

// A file size: "512 B", "2 KB" (rounded up), "1,5 MB", "1.5 GB" in English.
std::string size(std::uint64_t bytes, Lang l);

// One or two upper-case letters of a person's name, else of the address's local part; "?"
// when neither has a word that begins with a letter or digit.
std::string initials(std::string_view name, std::string_view address);
// A person's initials as last written, kept while the person stays the same: what a view that
// draws the same avatar frame after frame holds.
struct KeptInitials {
  bool made = false;
  std::string name, address, initials;
  const std::string& of(std::string_view name, std::string_view address);
};

}  // namespace postiva::ui::text
