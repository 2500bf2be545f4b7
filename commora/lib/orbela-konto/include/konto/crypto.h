// Random values for the sign-in verifier and state (SHA-256 and Base64 are the kit's,
// plattform/sha256.h and plattform/base64.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "plattform/result.h"

namespace konto::crypto {

// `count` bytes from the system's cryptographic source as base64url without padding, or
// the error text "No randomness for the sign-in: …".
plattform::Result<std::string> random(std::size_t count);

}  // namespace konto::crypto
