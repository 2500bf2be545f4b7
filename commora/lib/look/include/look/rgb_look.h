// The older colour record, kept while a program still reads it; its colours come from
// look::Palette. New code takes look::Palette and look::Color.
#pragma once

#include <cstdint>

#include "look/palette.h"

namespace look {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  // Packed for the toolkit's painter, fully opaque unless `alpha` says otherwise.
  std::uint32_t im(std::uint8_t alpha = 255) const;
  bool operator==(const Rgb&) const = default;
  operator Color() const { return Color::rgb(r, g, b); }
};

// Ten interface colours. It is a Palette, so the kit's functions take it as it stands; its
// own fields hide the palette's of the same name and hold the same colours.
struct Look : Palette {
  Rgb band;         // title band and tab row
  Rgb ribbon;       // the ribbon and the side panels
  Rgb canvas;       // around the pages
  Rgb line;         // separators and borders; a pressed button
  Rgb text;
  Rgb muted;        // captions and secondary text
  Rgb accent;
  Rgb accent_tint;  // active buttons and chosen rows
  Rgb hover;
  Rgb surface;      // fields and plain buttons

  // The same roles of look::Palette::of(dark, white).
  static Look of(bool dark, bool white);
};

}  // namespace look
