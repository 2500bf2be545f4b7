// The log filter: a default level and per-target levels, read once from TARVOLO_LOG.
#include "plattform/log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace plattform::log {

namespace {

struct Filter {
  Level fallback = Level::Warn;
  std::vector<std::pair<std::string, Level>> targets;
};

std::mutex mutex;
Filter* filter = nullptr;
Sink sink = nullptr;

bool parse_level(std::string_view s, Level& out) {
  static const std::pair<std::string_view, Level> names[] = {
      {"trace", Level::Trace}, {"debug", Level::Debug}, {"info", Level::Info},
      {"warn", Level::Warn},   {"error", Level::Error}, {"off", Level::Off}};
  for (auto [n, l] : names)
    if (s == n) { out = l; return true; }
  return false;
}

Filter parse(std::string_view spec) {
  Filter f;
  while (!spec.empty()) {
    auto comma = spec.find(',');
    auto item = spec.substr(0, comma);
    spec = comma == std::string_view::npos ? std::string_view() : spec.substr(comma + 1);
    Level l;
    if (auto eq = item.find('='); eq != std::string_view::npos) {
      if (parse_level(item.substr(eq + 1), l)) f.targets.emplace_back(std::string(item.substr(0, eq)), l);
    } else if (parse_level(item, l)) {
      f.fallback = l;
    }
  }
  return f;
}

const Filter& current() {
  if (!filter) {
    const char* e = std::getenv("TARVOLO_LOG");
    filter = new Filter(parse(e ? e : "warn"));
  }
  return *filter;
}

const char* label(Level l) {
  switch (l) {
    case Level::Trace: return "trace";
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
    case Level::Off: break;
  }
  return "";
}

}  // namespace

bool enabled(std::string_view target, Level level) {
  if (level == Level::Off) return false;
  std::lock_guard lock(mutex);
  const Filter& f = current();
  Level need = f.fallback;
  std::size_t best = 0;
  // The longest matching target prefix wins ("kern" covers "kern.numfmt").
  for (const auto& [name, l] : f.targets) {
    bool match = target == name ||
                 (target.size() > name.size() && target.substr(0, name.size()) == name &&
                  target[name.size()] == '.');
    if (match && name.size() >= best) { best = name.size(); need = l; }
  }
  return level >= need;
}

void write(std::string_view target, Level level, std::string_view message) {
  std::lock_guard lock(mutex);
  if (sink) { sink(target, level, message); return; }
  std::fprintf(stderr, "[%s %.*s] %.*s\n", label(level), static_cast<int>(target.size()),
               target.data(), static_cast<int>(message.size()), message.data());
}

void set_filter(std::string_view spec) {
  std::lock_guard lock(mutex);
  delete filter;
  filter = new Filter(parse(spec));
}

void set_sink(Sink s) {
  std::lock_guard lock(mutex);
  sink = s;
}

}  // namespace plattform::log
