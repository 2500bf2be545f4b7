// The company lookup: checks of a typed e-mail address or company code, the request to
// the lookup service, reading its answer and keeping the chosen company in "orbela.json".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include "konto/http.h"
#include "plattform/result.h"

namespace konto::firma {

struct Firma {
  std::string name;    // display name, at most 120 characters
  std::string server;  // canonical address
  std::string code;    // six characters A-Z 0-9, or empty
  bool operator==(const Firma&) const = default;
};

// The successful outcome of a lookup.
struct Found {
  enum class Kind { One, Many };
  Kind kind = Kind::One;
  std::vector<Firma> firmen;  // One: the company taken; Many: 2 to 20 to choose from
  bool operator==(const Found&) const = default;
};

// A failed lookup with its English text for the user, by kind: Invalid (neither an address nor
// a code), NotFound (no company knows it), TooLarge (too many attempts), Offline (no answer),
// Exists (an account is signed in, so the company can't change), anything else Unavailable.
plattform::Error error(plattform::ErrorKind kind);
// The lookup failure's own name for messages and logs: "Invalid", "Unknown", "TooMany",
// "Offline", "SignedIn", else "Unavailable".
std::string_view failure_name(plattform::ErrorKind kind);

// The typed text, trimmed, when it reads as an e-mail address.
std::optional<std::string> email(std::string_view typed);
// The company code (blanks and "-" removed, upper case) when it is six of A-Z 0-9.
std::optional<std::string> code(std::string_view typed);

// The request to the lookup service (POST {"email": …}, 20 seconds); Invalid without
// sending anything when the text is neither an address nor a code.
tl::expected<Found, plattform::Error> lookup(std::string_view typed, const std::string& address,
                                       const std::string& user_agent);
tl::expected<Found, plattform::Error> answer(const plattform::Result<http::Response>& answered);
// At most 20 companies, in the answer's order, no server twice.
std::vector<Firma> decode(const nlohmann::json& value);
std::optional<Firma> one(const nlohmann::json& entry);
// Writes the company into "orbela.json", keeping the file's other keys.
plattform::Result<void> save(const std::filesystem::path& dir, const Firma& firma);

}  // namespace konto::firma
