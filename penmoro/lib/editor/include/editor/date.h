// Today's date for the "insert.date" command: the system clock moved to local time by the
// offset that the system's "date" program reports, written in the interface language's form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plattform/lang.h"

namespace editor {

struct Date {
  int year = 1970;
  unsigned month = 1, day = 1;
  bool operator==(const Date&) const = default;
};

// Seconds east of UTC from the output of "date +%z" ("+0530", "-0330"); none (the program
// could not run) or any other length gives one hour.
std::int64_t utc_offset(std::optional<std::string_view> date_output);
// The calendar day (proleptic Gregorian) at seconds since 1970 plus an offset.
Date date_at(std::int64_t unix_seconds, std::int64_t offset);
// "2026-03-05" in English, "05.03.2026" in every other language.
std::string date_text(const Date& d, plattform::Lang lang);

// The local date now, asking the "date" program for the offset.
Date today();

}  // namespace editor
