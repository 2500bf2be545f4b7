// A small deterministic generator for generated test tables, so a failure names its seed.
#pragma once

#include <cstdint>

namespace cellaro::kern::testing {

struct Gen {
  std::uint64_t s;
  std::uint32_t next(std::uint32_t n) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>((s >> 33) % n);
  }
};

}  // namespace cellaro::kern::testing
