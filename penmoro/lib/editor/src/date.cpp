// Today's date in the two written forms of the interface languages.
#include "penmoro/editor/date.h"

#include "plattform/format.h"

namespace penmoro::editor {

std::string date_text(const plattform::LocalDate& d, plattform::Lang lang) {
  return plattform::date_text(d, plattform::date_form(lang, plattform::DateForm::Iso));
}

}  // namespace penmoro::editor
