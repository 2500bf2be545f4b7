// The start page of new documents: the built-in templates, the recent files, Open and Close.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "look/look.h"

namespace gallery {

struct Template {
  std::uint32_t number = 0;
  bool operator==(const Template&) const = default;
};
struct Recent {
  std::string path;
  bool operator==(const Recent&) const = default;
};
struct Open {
  bool operator==(const Open&) const = default;
};
struct Close {
  bool operator==(const Close&) const = default;
};
using Answer = std::variant<Template, Recent, Open, Close>;

// The recent column lists at most this many files.
inline constexpr std::size_t RECENT_SHOWN = 8;
inline constexpr float TITLE_SIZE = 22;  // "New Document", bold

// What a recent entry shows: the file's name over its folder, the home folder as "~".
struct Shown {
  std::string name, folder;
  bool operator==(const Shown&) const = default;
};
// `home` is the value of HOME, or none; bytes that are not UTF-8 show as replacement marks.
Shown shown(std::string_view path, const char* home);
// Every occurrence of `home` in `folder`, left to right without overlaps, becomes "~"; a
// missing, empty or broken home changes nothing.
std::string home_short(std::string_view folder, const char* home);

// Draws into the current toolkit window; at most one answer a frame.
std::optional<Answer> gallery(const look::Look& look, const std::vector<std::string>& recent);

}  // namespace gallery
