// The calendar and clock of the system's zone (TZ, else /etc/localtime): the one "today"
// and "now" of every program.
#pragma once

#include <atomic>
#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>

#include "plattform/lang.h"

namespace plattform {

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  auto operator<=>(const LocalDate&) const = default;
};

struct LocalTime {
  LocalDate date;
  int hour = 0, minute = 0, second = 0;
  std::int64_t utc_offset = 0;  // seconds east of UTC in force at that moment
};

// `at` in the system's zone; none for a time the C library cannot place.
std::optional<LocalTime> local_time(std::time_t at) noexcept;

// The clock that "today" reads, in seconds since the epoch: none is the system's. A test fixes
// it so that what it expects cannot change at midnight (test hook).
inline std::atomic<std::time_t (*)()> CLOCK{nullptr};

// The local day now; 1 January 1970 when the clock cannot be placed.
LocalDate today() noexcept;

// [SECTION] Names
//
// The month and weekday names of every program in the four interface languages: months 1 to
// 12, weekdays from Monday (0) to Sunday (6); a number outside counts as the nearest end.
// Number formats write Polish names lower-case and abbreviate its weekdays longer ("pon").
enum class DateNames : std::uint8_t { Interface, NumberFormat };

std::string_view month_name(Lang l, int month, DateNames use = DateNames::Interface) noexcept;  // "März"
std::string_view month_after_day(Lang l, int month) noexcept;  // after a day number: "5 marca"
std::string_view month_abbr(Lang l, int month) noexcept;       // "Mär", "Mar"
std::string_view weekday_name(Lang l, int weekday, DateNames use = DateNames::Interface) noexcept;  // "Montag"
std::string_view weekday_abbr(Lang l, int weekday, DateNames use = DateNames::Interface) noexcept;  // "Mo"

}  // namespace plattform
