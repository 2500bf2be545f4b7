// The account client's own small crypto: SHA-256 and random values for the sign-in verifier
// and state (Base64 is the kit's, plattform/base64.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "plattform/result.h"

namespace konto::crypto {

// FIPS 180-4.
std::array<std::uint8_t, 32> sha256(std::string_view bytes);

// `count` bytes from the system's cryptographic source as base64url without padding, or
// the error text "No randomness for the sign-in: …".
plattform::Result<std::string> random(std::size_t count);

}  // namespace konto::crypto
