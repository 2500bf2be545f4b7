// The start screen's pieces that carry the design choice: the sample decks the thumbnails are
// painted from, a design card, the "Arbeiten wie" switch and the two confirming buttons. The
// screen's layout is newdeck's; the window does what was asked.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "canvas/canvas.h"
#include "look/look.h"
#include "slidora/model/deck.h"
#include "settings/stored_prefs.h"

namespace start {

struct Start {
  std::size_t selected = 0;  // index into the built-in designs
  // The design of that name preselected; an unknown name selects the first.
  static Start with_design(std::string_view name);
};

struct Asked {
  bool create = false;  // a new presentation of the selected design
  bool close = false;   // keep the blank deck
};

// A deck per built-in design whose title slide shows the sample texts in the interface
// language; made once per language.
const slidora::model::Deck& sample(std::size_t design);

// The thumbnail's width.
inline constexpr float CARD_WIDTH = 186;

// One card: the design's sample slide, marked when selected, and its translated name below.
// A click writes the index into `clicked`; a double click also sets `create`.
void design_card(const look::Palette& l, canvas::Kit& slides, std::size_t index, std::size_t selected,
                 std::optional<std::size_t>& clicked, bool& create);

// "Keynote und Pages" or "PowerPoint (Menüband)": true when the other one was chosen, which
// is then in `p.ribbon` with `p.asked_layout` set; the caller saves at once.
bool work_like(const look::Palette& l, prefs::Prefs& p);

// "Erstellen" (or Enter) and "Abbrechen" (or Escape), laid out from the right edge of a row
// `width` wide at the cursor. Keys count only when `keys` is true.
void confirm_buttons(const look::Palette& l, float width, bool keys, bool& create, bool& cancel);

}  // namespace start
