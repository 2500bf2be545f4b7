// The news stream of the Orbela service: server-sent events read line by line, each data line
// one JSON object that becomes a `Push`.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/model.h"

namespace postiva::orbela {

// What one line of the stream (with its line feed, when it had one) means to `wait`.
enum class LineKind {
  Skip,       // read on
  KeepAlive,  // a comment: the call ends with nothing, the stream stays open
  News,       // a data line with a known kind of news
  Broken,     // not UTF-8: the stream is closed
};
struct StreamLine {
  LineKind kind = LineKind::Skip;
  std::optional<model::Push> push;  // with News
};
StreamLine stream_line(std::string_view line);

// How long a stream opened by `wait(seconds)` may live from its answer: the limit, at least
// 30 seconds, plus 15.
std::chrono::seconds receive_limit(std::uint32_t seconds);

// The pause before reconnecting after `quick_ends` streams in a row that ended soon after
// they opened: none at first, then 1 second, doubling up to 30.
std::chrono::milliseconds reconnect_pause(unsigned quick_ends);

// Sync news closer together than this are held back and given once the gap has passed.
inline constexpr std::chrono::seconds SYNC_GAP{5};

// Fixed sentence for a stream answer with an unexpected status.
inline constexpr std::string_view STREAM_STATUS = "Orbela antwortet mit {}.";

namespace test_hooks {
// The stream's life, the unit of its reconnect pause and the gap between Sync news, for tests
// (zero: as above).
void set_stream_times(std::chrono::milliseconds life, std::chrono::milliseconds pause_unit,
                      std::chrono::milliseconds sync_gap);
}  // namespace test_hooks

}  // namespace postiva::orbela
