// The documents of the template gallery: blank, a German business letter, a report and
// meeting minutes, with the user's font, size and author.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "penmoro/doc/model.h"
#include "plattform/lang.h"
#include "plattform/local_time.h"

namespace penmoro::doc::templates {

enum : std::uint32_t { BLANK = 0, LETTER = 1, REPORT = 2, MINUTES = 3 };

using Date = plattform::LocalDate;

// Today in the local calendar.
inline Date today() { return plattform::today(); }
// "07.03.2026".
std::string date_text(const Date& d);

// Any number other than 1, 2 and 3 gives the blank document. The report's and minutes'
// texts are in `lang`; the letter is always German.
Doc build(std::uint32_t number, std::string_view font, std::string_view author, float size,
          plattform::Lang lang, const Date& date);
inline Doc build(std::uint32_t number, std::string_view font, std::string_view author, float size) {
  return build(number, font, author, size, plattform::Lang::En, today());
}

}  // namespace penmoro::doc::templates
