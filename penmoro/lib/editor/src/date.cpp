// Today's date in the two written forms of the interface languages.
#include "penmoro/editor/date.h"

#include <cstdio>

namespace penmoro::editor {

std::string date_text(const plattform::LocalDate& d, plattform::Lang lang) {
  char buf[32];
  if (lang == plattform::Lang::En) {
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d", d.year, d.month, d.day);
  } else {
    std::snprintf(buf, sizeof buf, "%02d.%02d.%d", d.day, d.month, d.year);
  }
  return buf;
}

}  // namespace penmoro::editor
