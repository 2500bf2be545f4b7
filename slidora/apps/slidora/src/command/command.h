// How a queued command carries its argument (a family's id with the argument after it), and the
// command table as the surfaces read it.
#pragma once

#include <string>
#include <string_view>

#include "appkit/entry.h"
#include "command/ids.h"

namespace command {

// The command table as the surfaces read it: labels, chords and search words without what the
// records do (defined with the table in app/commands.cpp).
const appkit::Entries<>& entries();

// The queued id of a family member: the family's id and the argument.
inline std::string with_arg(std::string_view family, std::string_view arg) {
  return std::string(family) + std::string(arg);
}
// The argument of a family member's id; empty for any other id.
inline std::string_view arg_of(std::string_view id, std::string_view family) {
  return id.starts_with(family) ? id.substr(family.size()) : std::string_view{};
}

}  // namespace command
