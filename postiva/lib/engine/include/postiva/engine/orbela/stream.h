// The news stream of the Orbela service: server-sent events read line by line, each data line
// one JSON object that becomes a `Push`.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "postiva/engine/model.h"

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

// The bytes of the stream not read yet. Lines are taken from the front by moving an offset,
// and the part already read is dropped only once it is at least as long as the rest, so a
// burst of many short lines costs time in proportion to its bytes, not to their square.
class LineBuffer {
 public:
  void append(std::string_view bytes);
  // The next whole line with its line feed; none until one has arrived. The view holds until
  // the next `append` or `clear`.
  std::optional<std::string_view> next_line();
  // What is left after the last whole line (the last line may lack its line feed).
  std::string_view rest() const { return std::string_view(data_).substr(start_); }
  std::size_t size() const { return data_.size() - start_; }
  bool empty() const { return size() == 0; }
  void clear();
  // Bytes moved to the front when the part read was dropped, over the buffer's life.
  std::size_t moved() const { return moved_; }

 private:
  std::string data_;
  std::size_t start_ = 0;     // where the unread bytes begin
  std::size_t searched_ = 0;  // up to here the unread bytes hold no line feed
  std::size_t moved_ = 0;
};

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
// How many times the news thread waited on an open stream so far.
std::uint64_t stream_waits();
}  // namespace test_hooks

}  // namespace postiva::orbela
