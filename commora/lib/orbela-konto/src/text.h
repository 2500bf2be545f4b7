// Small text helpers shared by the modules of the account client.
#pragma once

#include <string>
#include <string_view>

#include "plattform/log.h"

namespace konto {
namespace log = plattform::log;
}

namespace konto::text {

inline bool ascii_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Trims ASCII and Unicode white space at both ends (UTF-8).
std::string_view trim(std::string_view s);
// True when the text is empty or only white space.
inline bool blank(std::string_view s) { return trim(s).empty(); }
// The bytes as UTF-8 with invalid sequences replaced by U+FFFD.
std::string lossy(std::string_view s);
// Whether the UTF-8 text holds any (ASCII or Unicode) white space.
bool has_space(std::string_view s);
std::string lower_ascii(std::string_view s);
// Leaves out control characters (C0, DEL and C1) so that outside texts show safely.
std::string without_controls(std::string_view s);

}  // namespace konto::text
