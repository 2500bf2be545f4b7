// Small text helpers shared by the modules of the account client.
#pragma once

#include <string>
#include <string_view>

#include "plattform/chars.h"
#include "plattform/log.h"
#include "plattform/utf8.h"

namespace konto {
namespace log = plattform::log;
}

namespace konto::text {

// True when the text is empty or only white space.
inline bool blank(std::string_view s) { return plattform::trim(s).empty(); }
// Whether the UTF-8 text holds any (ASCII or Unicode) white space.
bool has_space(std::string_view s);
std::string lower_ascii(std::string_view s);
// Leaves out control characters (C0, DEL and C1) so that outside texts show safely.
std::string without_controls(std::string_view s);

}  // namespace konto::text
