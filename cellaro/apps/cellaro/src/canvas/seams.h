// What the canvas borrows from the grid: the references of an edited formula and the drawn
// selection. These stand in until the grid offers them; each is one place so the swap is local.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "kern/addr.h"
#include "kern/formula.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/painter.h"
#include "theme/theme.h"

namespace canvas::seam {

// One reference of a formula: the sheet as written (if any) and its two corners.
struct Ref {
  std::optional<kern::Text> sheet;
  kern::Pos first;
  kern::Pos second;
};

// The references of a formula text being typed, unfinished ones repaired; empty when the
// text does not read as a formula.
std::vector<Ref> formula_refs(std::string_view text);

// The reference colour cycle (six entries).
theme::Color ref_color(std::size_t k);

// Tint, outline and active-cell frame of a selection (no fill handle on the canvas).
void selection(plattform::gui::Painter& p, plattform::gui::Rect sel, plattform::gui::Rect active,
               const theme::Palette& palette);

}  // namespace canvas::seam
