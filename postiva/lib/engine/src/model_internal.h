// What the engine's sources and tests share beyond the public headers.
#pragma once

#include <cstdint>
#include <string>

namespace postiva::model {

// The identifier made from the clock's nanoseconds and the fallback counter when the OS
// entropy source fails.
std::string fallback_id(std::uint64_t nanos, std::uint64_t counter);

}  // namespace postiva::model
