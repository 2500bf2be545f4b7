// Helpers shared by the value, number-format and input modules of the engine.
#pragma once

#include <cstdint>

namespace kern::internal {

// The floor of the base-10 logarithm of a finite positive number, exact also next to a
// power of ten (plain log10 rounds 999999999999999.9 up to 15).
std::int64_t floor_log10(double ax);

}  // namespace kern::internal
