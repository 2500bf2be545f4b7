// A logging facade: each module logs under its own target name; what is shown is chosen by
// the environment variable TARVOLO_LOG, e.g. "warn" (the default) or "info,kern=debug".
#pragma once

#include <string_view>

#include <fmt/format.h>

namespace plattform::log {

enum class Level { Trace, Debug, Info, Warn, Error, Off };

// Whether a message of `level` for `target` passes the filter.
bool enabled(std::string_view target, Level level);
void write(std::string_view target, Level level, std::string_view message);

// Replaces the filter (tests; programs read TARVOLO_LOG once). Test hook.
void set_filter(std::string_view spec);
// Sends messages to a sink instead of standard error; nullptr restores it.
using Sink = void (*)(std::string_view target, Level level, std::string_view message);
void set_sink(Sink sink);  // test hook

template <class... A>
void at(Level level, std::string_view target, fmt::format_string<A...> f, A&&... a) {
  if (enabled(target, level)) write(target, level, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void debug(std::string_view t, fmt::format_string<A...> f, A&&... a) { at(Level::Debug, t, f, std::forward<A>(a)...); }  // kept public
template <class... A>
void info(std::string_view t, fmt::format_string<A...> f, A&&... a) { at(Level::Info, t, f, std::forward<A>(a)...); }
template <class... A>
void warn(std::string_view t, fmt::format_string<A...> f, A&&... a) { at(Level::Warn, t, f, std::forward<A>(a)...); }
template <class... A>
void error(std::string_view t, fmt::format_string<A...> f, A&&... a) { at(Level::Error, t, f, std::forward<A>(a)...); }

}  // namespace plattform::log
