// Helpers shared by the value, number-format and input modules of the engine.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cellaro::kern::internal {

// The floor of the base-10 logarithm of a finite positive number, exact also next to a
// power of ten (plain log10 rounds 999999999999999.9 up to 15).
std::int64_t floor_log10(double ax);

// Writes `whole`, an integer counting units of 10^-d, as a decimal with d places after the
// point ("0.05" for 5 with two places) at `out`; returns the end. Needs 24 + d bytes.
char* write_scaled(std::uint64_t whole, std::size_t d, char* out);

}  // namespace cellaro::kern::internal
