// The start request of one window, read from a command line: the process's own arguments
// for the first window, and the same forms when one window asks the host for another.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

// How a document shared by another user may be used.
struct Shared {
  bool can_edit = false;
  std::string owner;  // the owner's display name as the file store reports it

  // "bearbeiten:<owner>" or "ansehen:<owner>"; none for any other form.
  static std::optional<Shared> from_arg(std::string_view value);
  bool operator==(const Shared&) const = default;
};

struct Launch {
  struct Default {
    bool operator==(const Default&) const = default;
  };
  struct Blank {
    bool operator==(const Blank&) const = default;
  };
  struct Template {
    std::uint64_t number = 0;
    bool operator==(const Template&) const = default;
  };
  struct File {
    std::string path;
    bool operator==(const File&) const = default;
  };
  struct Cloud {
    std::string path;  // the local copy
    std::string id;    // the file-store id
    std::optional<Shared> shared;
    std::uint64_t version = 1;
    bool operator==(const Cloud&) const = default;
  };
  std::variant<Default, Blank, Template, File, Cloud> v{Default{}};
  bool operator==(const Launch&) const = default;
};

// The switch that prints the command table and exits.
inline constexpr std::string_view COMMANDS_SWITCH = "--befehle-json";

// Left to right, each argument used once; unknown switches are ignored, nothing fails.
Launch parse_args(const std::vector<std::string>& args);
// The same rules after each argument's invalid UTF-8 became U+FFFD.
Launch parse_os_args(const std::vector<std::string>& raw);

// An unsigned decimal number: an optional "+" and digits only, within 64 bits.
std::optional<std::uint64_t> parse_unsigned(std::string_view text);

// The arguments of a window request for a file-store document: the local path, "--orbela",
// "<id>:<version>" and, for a shared one, "--geteilt" with "<mode>:<owner>".
std::vector<std::string> cloud_args(const std::string& path, const std::string& id, std::uint64_t version,
                                    const std::optional<Shared>& shared);

}  // namespace app
