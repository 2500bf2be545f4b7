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

// One filled shape of a template card's miniature page, in points from the card's top-left
// corner. A dot is centred on (x, y) with radius w; a cell is a 0.6-point border.
struct Mark {
  enum class Shape { Bar, Dot, Cell };
  Shape shape = Shape::Bar;
  float x = 0, y = 0, w = 0, h = 0;
  look::Color colour;
  bool operator==(const Mark&) const = default;
};
inline constexpr float SKETCH_LEFT = 16;  // the sketch's left edge in from the card's
inline constexpr float CARD_WIDTH = 150, CARD_HEIGHT = 230, PAGE_HEIGHT = 200;
inline constexpr look::Color SKETCH_TEXT = look::Color::rgb(0xC8, 0xC8, 0xC8), SKETCH_SECONDARY = look::Color::rgb(0x78, 0x78, 0x78),
                             SKETCH_HEADING = look::Color::rgb(0x1F, 0x3A, 0x5F),
                             SKETCH_CELL_BORDER = look::Color::rgb(0x96, 0x96, 0x96),
                             SKETCH_CELL_TEXT = look::Color::rgb(0x8C, 0x8C, 0x8C);
// The miniature page of template `kind`: 1 a letter, 2 a report, 3 minutes; any other kind
// (the blank document) has none.
std::vector<Mark> sketch(std::uint32_t kind);

// Draws into the current toolkit window; at most one answer a frame.
std::optional<Answer> gallery(const look::Palette& look, const std::vector<std::string>& recent);

}  // namespace gallery
