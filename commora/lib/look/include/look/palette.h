// The colours of one appearance: every program's chrome and the account panels read them from
// one record. Colours are premultiplied and carry their opacity; `to_im()` packs one for the
// toolkit's painter.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <imgui/imgui.h>

#include "plattform/gui/basics.h"

namespace look {

using Color = plattform::gui::Color;

// The style of a push button, in the order of the palette's `buttons`.
enum class ButtonKind : std::uint8_t {
  primary,    // confirming actions
  active,     // the chosen one of several options, OK
  highlight,  // the one action a view is about (a new mail, a new event)
  secondary,  // most actions
  danger,     // deletions
  quiet,      // minor actions inside rows and bands: no fill at rest
};
inline constexpr std::size_t BUTTON_KINDS = 6;

// A button's colours in one state; a transparent border draws none.
struct ButtonInk {
  Color fill{}, border{}, text{};
};
struct KindColours {
  ButtonInk rest{}, hovered{};
};
// A colour on a fill: an avatar's initials on its circle, a band's icon and text on its strip.
struct InkOnFill {
  Color ink{}, fill{};
};

// The faces the kit's own widgets write with; none: the toolkit's current font (bold drawn twice).
struct TypeFaces {
  ImFont* regular = nullptr;
  ImFont* semibold = nullptr;
  ImFont* bold = nullptr;
  ImFont* extrabold = nullptr;
};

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

  // The kit's push buttons, switches, badges, avatars and bands.
  plattform::gui::Color paper{};    // plain buttons at rest, the chosen segment, a dialog's box
  plattform::gui::Color sand{};     // a search box at rest, hovered rows and icon buttons, a switch's track
  plattform::gui::Color border{};   // plain buttons, empty check boxes, outlined badges
  plattform::gui::Color pressed{};  // a held icon or quiet button
  std::array<KindColours, BUTTON_KINDS> buttons{};  // by ButtonKind
  std::array<InkOnFill, 8> avatars{};                 // picked by the person's address
  InkOnFill notice_error{}, notice_hint{}, notice_muted{};  // bands: failures, decisions and states, quiet notes
  TypeFaces faces{};

  const KindColours& button(ButtonKind k) const { return buttons[static_cast<std::size_t>(k)]; }

  // The kit's own sets: dark when the toolkit's style is dark, else white when chosen, else light.
  static const Palette& of(bool dark, bool white);
};

// An opaque colour at another opacity, packed for the toolkit's painter.
std::uint32_t to_im(Color c, std::uint8_t alpha);

}  // namespace look
