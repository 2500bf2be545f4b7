// SipHash-2-4 on the same core as the picture key's SipHash-1-3: the library's tests check
// the core against the published vectors with it.
#pragma once

#include <cstdint>
#include <string_view>

namespace penmoro::doc {

std::uint64_t siphash24(std::string_view bytes, std::uint64_t k0, std::uint64_t k1) noexcept;

}  // namespace penmoro::doc
