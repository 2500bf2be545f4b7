// How a queued command carries its argument: a family's id with the argument after it.
#pragma once

#include <string>
#include <string_view>

#include "command/ids.h"

namespace commands {

// The queued id of a family member: the family's id and the argument.
inline std::string with_arg(std::string_view family, std::string_view arg) {
  return std::string(family) + std::string(arg);
}
// The argument of a family member's id; empty for any other id.
inline std::string_view arg_of(std::string_view id, std::string_view family) {
  return id.starts_with(family) ? id.substr(family.size()) : std::string_view{};
}

}  // namespace commands
