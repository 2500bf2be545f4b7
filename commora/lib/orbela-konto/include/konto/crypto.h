// The account client's own small crypto: Base64 over any alphabet, SHA-256 and random
// values for the sign-in verifier and state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "plattform/result.h"

namespace konto::crypto {

inline constexpr std::string_view STANDARD =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
inline constexpr std::string_view URL_SAFE =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Base64 (RFC 4648) over `alphabet` (64 characters); "=" padding only when `pad`.
std::string encode(std::string_view bytes, std::string_view alphabet, bool pad);

// Both alphabets at once; blanks at the ends trimmed, every "=" skipped wherever it is;
// any other foreign character gives nothing. Bits left over at the end are dropped.
std::optional<std::string> unbase64(std::string_view text);

// FIPS 180-4.
std::array<std::uint8_t, 32> sha256(std::string_view bytes);

// `count` bytes from the system's cryptographic source as base64url without padding, or
// the error text "No randomness for the sign-in: …".
plattform::Result<std::string> random(std::size_t count);

}  // namespace konto::crypto
