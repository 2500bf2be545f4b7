// A calendar answer of many events, made in memory for the tests and benchmarks that flood the
// calendar (a generator instead of a large file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orbela_fake {

// The body of GET /api/kalender/termine with `count` one-hour events of calendar "k-1", the
// first at `first` (milliseconds since 1970), each `step` milliseconds after the one before.
// About 120 bytes an event, as the service writes them.
inline std::string flood_answer(std::size_t count, std::int64_t first, std::int64_t step) {
  std::string out;
  out.reserve(count * 128 + 16);
  out += "{\"termine\":[";
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t start = first + static_cast<std::int64_t>(i) * step;
    if (i > 0) out += ',';
    const std::string n = std::to_string(i);
    out += "{\"id\":\"t-" + n + "\",\"kalender_id\":\"k-1\",\"titel\":\"Termin " + n + "\",\"beginn\":" +
           std::to_string(start) + ",\"ende\":" + std::to_string(start + 3'600'000) + ",\"ort\":\"Raum 1, Haus B\"}";
  }
  out += "]}";
  return out;
}

}  // namespace orbela_fake
