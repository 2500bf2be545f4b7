// The about window: the program's picture over a fading sheet grid, name, version, a link to
// the publisher and the libraries the program is built with, with their licences.
#pragma once

#include <span>
#include <string_view>

#include "plattform/gui/context.h"
#include "plattform/gui/painter.h"
#include "plattform/gui/texture.h"
#include "theme/theme.h"

namespace about {

inline constexpr std::string_view VERSION = "1.0.0";
inline constexpr std::string_view BUILD_DATE = "2026.11.28";
inline constexpr std::string_view SITE = "https://www.zelmar.de";
inline constexpr std::string_view RIGHTS = "© 2026 Zelmar. All rights reserved.";

// A library linked into the program and the licence it is used under.
struct Library {
  std::string_view name;
  std::string_view licence;
  std::string_view use;  // German, translated when shown
};
std::span<const Library> libraries();

// Registers the about window of the document window whose frame runs; the frame calls it
// while the window's about flag is set.
void show(plattform::gui::Context& ctx, bool& open, const plattform::gui::Texture& icon, theme::Look look);

// The window's content, in the about window's own frame: clears `open` to close it.
void content(bool& open, const plattform::gui::Texture& icon, const look::Palette& palette,
             plattform::gui::Context& ctx);

// The fading grid behind the picture, centred on `centre` with a radius of 170 points.
void sheet_grid(plattform::gui::Painter& p, plattform::gui::Vec2 centre, float top, theme::Color base);

// The opacity of a grid segment whose midpoint lies `d` points from the centre.
float grid_alpha(float d);

}  // namespace about
