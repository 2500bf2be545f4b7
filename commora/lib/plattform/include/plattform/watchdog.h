// A time limit for a command-line tool: at the deadline it raises a flag that the work may
// watch (a recalculation's cancel flag), and if the work still runs a grace period later it
// writes one line to stderr and ends the process with status 1. Also the command line and
// the output fields the dump tools share.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace plattform {

class Watchdog {
 public:
  // No limit when `seconds` is zero.
  Watchdog(double seconds, std::string line, std::chrono::milliseconds grace = std::chrono::seconds(2));
  ~Watchdog();  // stops watching
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  const std::atomic<bool>& flag() const noexcept { return fired_; }
  bool fired() const noexcept { return fired_.load(); }

 private:
  std::atomic<bool> fired_{false};
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

// "--time-limit=SECONDS" or "--time-limit SECONDS" at argv[i]: the seconds (positive,
// finite) and how many arguments it took; none when argv[i] is no such option or its value
// is bad (`bad` is then set when it was the option).
struct TimeLimitArg {
  double seconds = 0;
  int taken = 0;
};
std::optional<TimeLimitArg> time_limit_arg(int argc, char** argv, int i, bool& bad);

// The command line of a tool that reads one file: "[--time-limit SECONDS] FILE", the option
// before or after the file; none for anything else (no file, two files, a bad limit).
struct ToolArgs {
  double seconds = 0;  // 0: no limit
  const char* file = nullptr;
};
std::optional<ToolArgs> tool_args(int argc, char** argv);

// A text as one field of a tool's tab-separated output: tab, line ends and the backslash
// written as \t, \n, \r and \\.
std::string tsv_field(std::string_view text);
// The same field added to the end of `out`, for a tool that builds its lines in one buffer.
void append_tsv_field(std::string& out, std::string_view text);

}  // namespace plattform
