// The date, footer and slide-number boxes of every slide: put on or taken off in one go.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "slidora/model/deck.h"
#include "plattform/lang.h"
#include "plattform/local_time.h"

namespace slidora::doc {

// A calendar day of the user's own time zone.
using Day = plattform::LocalDate;

Day local_today();

// "05.03.2026", "05/03/2026" in English.
std::string day_text(const Day& d, plattform::Lang lang);

struct HeaderFooter {
  bool date = false;
  bool number = false;
  bool footer = false;
  std::string footer_text{};
  bool not_on_title = false;
};

// Removes every date, footer and number box of every slide, then adds those asked for, each
// with a new id; title slides get none when `not_on_title` says so. The caller takes the
// undo step.
void header_footer(slidora::model::Deck& deck, const HeaderFooter& asked, const Day& today, plattform::Lang lang);

}  // namespace slidora::doc
