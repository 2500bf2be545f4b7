// The start request of one window: the program's own arguments for the first window, and the
// same rules for the arguments a request for a further window carries.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The switch whose next argument names the design of a new presentation.
inline constexpr std::string_view NEW_SWITCH = "--neu";

struct Args {
  std::vector<std::string> paths;     // documents to open, in order
  std::optional<std::string> design;  // "--neu <design>": a new deck of that built-in design
  bool operator==(const Args&) const = default;
};

// Left to right: "--neu" takes the next argument whatever it is (a last "--neu" drops the
// design); "-psn_..." (the system's process number) is skipped; everything else is a path.
Args parse_args(const std::vector<std::string>& args);
// The same after each argument's invalid UTF-8 became U+FFFD.
Args parse_os_args(const std::vector<std::string>& raw);

// Where the preferences live; none without HOME.
std::optional<std::filesystem::path> data_dir();

}  // namespace app
