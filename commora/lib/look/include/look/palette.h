// The colours of one appearance: every program's chrome and the account panels read them from
// one record. Colours are premultiplied and carry their opacity; `to_im()` packs one for the
// toolkit's painter.
#pragma once

#include <cstdint>

#include "plattform/gui/basics.h"

namespace look {

using Color = plattform::gui::Color;

// A role a program does not use may stay transparent.
struct Palette {
  plattform::gui::Color band{};             // title band, tab rows and their bars
  plattform::gui::Color panel{};            // ribbon, side panels and the bands around the work
  plattform::gui::Color canvas{};           // the central area around or under the work
  plattform::gui::Color field{};            // editing fields laid over the work
  plattform::gui::Color grid{};             // grid lines
  plattform::gui::Color header{};           // row and column headers
  plattform::gui::Color header_selected{};  // headers of what is selected
  plattform::gui::Color text{};
  plattform::gui::Color muted{};            // captions and secondary text
  plattform::gui::Color faint{};            // hints and disabled text
  plattform::gui::Color line{};             // separators and borders
  plattform::gui::Color accent{};
  plattform::gui::Color on_accent{};        // text on an accent fill
  plattform::gui::Color link{};
  plattform::gui::Color accent_tint{};      // active buttons, chosen rows, the selection
  plattform::gui::Color hover{};            // under the pointer
  plattform::gui::Color shade{};            // a faint darkening over any background
  plattform::gui::Color surface{};          // fields and plain buttons
  plattform::gui::Color danger{};           // destructive actions and errors
  bool dark = false;

  // The kit's own sets: dark when the toolkit's style is dark, else white when chosen, else light.
  static const Palette& of(bool dark, bool white);
};

// An opaque colour at another opacity, packed for the toolkit's painter.
std::uint32_t to_im(Color c, std::uint8_t alpha);

}  // namespace look
