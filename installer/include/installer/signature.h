// The suite archive is downloaded code: its manifest carries an Ed25519 signature, made by
// `make dist` with the suite's private key, and checked against the public key the installer
// was built with before any file is unpacked.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "plattform/result.h"

namespace installer {

// The signature's own name in the archive; it is the archive's second entry.
inline constexpr std::string_view SIGNATURE_NAME = "manifest.sig";

// The public key this installer trusts, 64 lower-case hex digits.
std::string_view trusted_key() noexcept;

// The signature entry for `manifest` made with the PEM private key at `key_file`: a small JSON
// object with the signer's public key and the signature, both in hex.
plattform::Result<std::string> sign_manifest(std::string_view manifest, const std::filesystem::path& key_file);

// Checks `signature` (the entry's text) over `manifest` against `key` (hex). Refusals name
// why: no signature, a signature by another key, or a manifest changed after signing.
plattform::Result<void> verify_manifest(std::string_view manifest, std::string_view signature, std::string_view key);

}  // namespace installer
