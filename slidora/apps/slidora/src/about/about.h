// The about window of a document window: the program's picture over a glow, name, version,
// tagline and rights, a button for the acknowledgements and one for the maker's site. It
// fades and grows in during its first second; the window that owns it keeps the state.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "plattform/gui/basics.h"
#include "plattform/gui/texture.h"

namespace about {

inline constexpr std::string_view PROGRAM = "Slidora";
inline constexpr std::string_view VERSION = "1.0.0";
inline constexpr std::string_view BUILD_DATE = "2026.11.28";
inline constexpr std::string_view SITE = "https://www.zelmar.de";
inline constexpr std::string_view SITE_SHOWN = "www.zelmar.de";
inline constexpr std::string_view RIGHTS = "© 2026 Zelmar. All rights reserved.";

// How long the opening animation asks for frames without input.
inline constexpr double ANIMATION_SECONDS = 1.0;

struct About {
  std::optional<plattform::gui::Texture> icon;  // none when the picture could not be made
  // The frame clock of its own window at its first frame, and the seconds of that clock
  // since: the animation follows the frames the window is given, not the wall clock.
  std::optional<double> opened_at;
  double elapsed = 0;
  bool credits = false;                         // the acknowledgements are shown
  bool closed = false;                          // closed in its own frame; dropped by the owner
};

// The window's inner size: taller while the acknowledgements show.
plattform::gui::Vec2 window_size(const About& a);

// The colours of the window in the light or the dark appearance.
struct Colours {
  plattform::gui::Color window, text, text_dim, text_faint, line, control, accent;
};
Colours colours(bool dark);

// 1 − (1 − t)³ with t held in [0, 1].
double ease(double t);
// Each of the four channels times `f`, rounded half up and held in 0..255.
plattform::gui::Color fade(plattform::gui::Color c, double f);
// A text's colour `elapsed` seconds after opening: it fades in over half a second from `start`.
plattform::gui::Color text_colour(plattform::gui::Color c, double elapsed, double start);
// The glow's circle `i` (0 to 39): its radius and colour.
struct Circle {
  float radius = 0;
  plattform::gui::Color colour;
};
Circle glow(int i, double elapsed, plattform::gui::Color accent);
// Where the picture goes: a square of `side` around `centre`, tinted by `tint` in every channel.
struct IconPlace {
  float side = 0;
  plattform::gui::Vec2 centre;
  std::uint8_t tint = 0;
};
IconPlace icon_place(double elapsed, plattform::gui::Vec2 glow_centre);

// What a frame of the window asked for.
struct Asked {
  bool site = false;  // open the maker's site
};

// The window's content in its own frame over `panel` (the whole window): painted texts,
// the buttons and, while shown, the acknowledgements. Flips `a.credits` on its button.
Asked paint(About& a, const Colours& c, plattform::gui::Rect panel, double elapsed);

}  // namespace about
