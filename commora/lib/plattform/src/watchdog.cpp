#include "plattform/watchdog.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plattform {

Watchdog::Watchdog(double seconds, std::string line, std::chrono::milliseconds grace) {
  if (!(seconds > 0)) return;
  const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
  thread_ = std::thread([this, limit, grace, line = std::move(line)] {
    std::unique_lock lock(mutex_);
    if (cv_.wait_for(lock, limit, [this] { return done_; })) return;
    fired_ = true;
    if (cv_.wait_for(lock, grace, [this] { return done_; })) return;
    // The work does not watch the flag (reading a file): nothing of it is worth keeping.
    const std::string out = line + "\n";
    (void)!::write(STDERR_FILENO, out.data(), out.size());
    std::_Exit(1);
  });
}

Watchdog::~Watchdog() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  cv_.notify_all();
  thread_.join();
}

std::optional<TimeLimitArg> time_limit_arg(int argc, char** argv, int i, bool& bad) {
  constexpr std::string_view name = "--time-limit";
  if (i >= argc) return std::nullopt;
  const std::string_view arg = argv[i];
  std::string value;
  int taken = 0;
  if (arg == name) {
    if (i + 1 >= argc) {
      bad = true;
      return std::nullopt;
    }
    value = argv[i + 1];
    taken = 2;
  } else if (arg.starts_with(std::string(name) + "=")) {
    value = std::string(arg.substr(name.size() + 1));
    taken = 1;
  } else {
    return std::nullopt;
  }
  char* end = nullptr;
  const double s = std::strtod(value.c_str(), &end);
  if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(s) || s <= 0) {
    bad = true;
    return std::nullopt;
  }
  return TimeLimitArg{s, taken};
}

std::string tsv_field(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_tsv_field(out, text);
  return out;
}

void append_tsv_field(std::string& out, std::string_view text) {
  // Plain stretches go over whole: the tools write millions of fields.
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* escaped = nullptr;
    switch (text[i]) {
      case '\t': escaped = "\\t"; break;
      case '\n': escaped = "\\n"; break;
      case '\r': escaped = "\\r"; break;
      case '\\': escaped = "\\\\"; break;
      default: continue;
    }
    out.append(text, from, i - from);
    out += escaped;
    from = i + 1;
  }
  out.append(text, from);
}

std::optional<ToolArgs> tool_args(int argc, char** argv) {
  ToolArgs args;
  for (int i = 1; i < argc;) {
    bool bad = false;
    if (auto t = time_limit_arg(argc, argv, i, bad)) {
      args.seconds = t->seconds;
      i += t->taken;
    } else if (!bad && !args.file) {
      args.file = argv[i++];
    } else {
      return std::nullopt;
    }
  }
  if (!args.file) return std::nullopt;
  return args;
}

}  // namespace plattform
