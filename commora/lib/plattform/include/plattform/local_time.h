// The calendar and clock of the system's zone (TZ, else /etc/localtime): the one "today"
// and "now" of every program.
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>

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

// The local day now; 1 January 1970 when the clock cannot be placed.
LocalDate today() noexcept;

}  // namespace plattform
