// What the canvas borrows from the grid, the cell editor and the cell popups. These stand
// in until those modules offer them; each forwards to one place so that the swap is local.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "kern/addr.h"
#include "kern/formula.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/painter.h"
#include "theme/theme.h"

namespace app {
struct App;
struct Edit;
}  // namespace app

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

// A click on a cell now inserts a reference into the edited formula.
bool pointing(const app::Edit& edit);

// Inserts or replaces the pointed reference in the edited formula.
void point_at(app::App& app, kern::Area area);

}  // namespace canvas::seam
