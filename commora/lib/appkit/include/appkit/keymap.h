// Which command a key press runs: the one lookup of a press in a table's chords, for the
// dispatcher's table (`Table::by_key`) and for the entries the surfaces read
// (`Entries::by_key`). A program asks here and never walks its chords itself.
#pragma once

#include <span>

#include "appkit/chord.h"

namespace appkit {

// Which chords of a table a press may match.
enum class Layer {
  all,       // every chord
  global,    // the menu chords only: those that act while another text field has the focus
  keyboard,  // the keyboard layer only: the chords that are not global
};

// The row and chord a press matches, the first in table order; none when nothing matches.
template <class Row>
struct Press {
  const Row* row = nullptr;
  const Chord* chord = nullptr;
};

// The first row with a chord of the layer that the press matches. Chords that only show a
// glyph never match.
template <class Row>
Press<Row> press_of(std::span<const Row> rows, const plattform::gui::Event& e, Layer layer) {
  for (const Row& r : rows)
    for (const Chord& k : r.keys) {
      if (layer == Layer::global && !k.global) continue;
      if (layer == Layer::keyboard && k.global) continue;
      if (matches(k, e)) return {&r, &k};
    }
  return {};
}

}  // namespace appkit
