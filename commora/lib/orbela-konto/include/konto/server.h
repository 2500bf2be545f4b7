// Which Orbela service the account talks to: the canonical form of an address and the rule
// that picks it from the environment, the settings file "orbela.json" and the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "plattform/result.h"

namespace konto {

// The maker's own service, used when nothing else names one.
inline constexpr std::string_view DEFAULT_SERVER = "https://app.orbela.cloud";

// Where the service address came from; no origin means the default service.
struct Origin {
  enum class Kind { Computer, Company };
  Kind kind = Kind::Computer;
  std::string code;  // company code, may be empty (Company only)
  std::string name;  // company name, may be empty (Company only)
  bool operator==(const Origin&) const = default;
};

struct Place {
  std::string server;  // canonical address
  std::optional<Origin> origin;
  bool operator==(const Place&) const = default;
};

// "https://host[:port][/path]" with scheme and host in lower case and no "/" at the end;
// "http://" only for localhost and 127.0.0.1. Else an English hint for the user.
plattform::Result<std::string> normalize_server(std::string_view typed);

// ORBELA_SERVER, then "server" of the settings file (with its company), then `fixed`;
// invalid candidates are logged and skipped; else the default service.
Place setting(const std::filesystem::path& dir, const std::optional<std::string>& fixed);

// The company-lookup address of a start from the values of ORBELA_LEITSTAND (a whole address
// or a base the lookup path is added to) and ORBELA_SERVER: a service set on this computer
// gets every request, the lookup too. None: the built-in lookup.
std::optional<std::string> lookup_address(const char* leitstand, const char* server);

}  // namespace konto
