// Today's date for the "insert.date" command, the system zone's day written in the interface
// language's form.
#pragma once

#include <string>

#include "plattform/lang.h"
#include "plattform/local_time.h"

namespace penmoro::editor {

// "2026-03-05" in English, "05.03.2026" in every other language.
std::string date_text(const plattform::LocalDate& d, plattform::Lang lang);

}  // namespace penmoro::editor
