// The system's local calendar over localtime_r, which reads TZ and /etc/localtime.
#include "plattform/local_time.h"

namespace plattform {

std::optional<LocalTime> local_time(std::time_t at) noexcept {
  std::tm tm{};
  if (::localtime_r(&at, &tm) == nullptr) return std::nullopt;
  LocalTime out;
  out.date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.utc_offset = tm.tm_gmtoff;
  return out;
}

LocalDate today() noexcept {
  const std::optional<LocalTime> now = local_time(std::time(nullptr));
  return now ? now->date : LocalDate{};
}

}  // namespace plattform
