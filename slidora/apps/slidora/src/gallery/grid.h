// Gallery grids: cells laid out a fixed number to a row, each drawn by the caller. The layout
// gallery of the "Neue Folie" buttons is one: a preview of every layout of the deck.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "canvas/canvas.h"
#include "look/look.h"
#include "slidora/model/deck.h"

namespace gallery {

// Draws `count` cells, `per_row` to a row, `gap` points apart; `cell(i)` draws cell i where
// the cursor stands and answers whether it was chosen. Returns the cell chosen, if any.
std::optional<std::size_t> grid(std::size_t count, std::size_t per_row, float gap,
                                const std::function<bool(std::size_t)>& cell);

// How many rows `count` cells take at `per_row` to a row.
std::size_t rows(std::size_t count, std::size_t per_row);

// The throw-away slide a layout's cell shows: the layout's placeholders only, in its order.
slidora::model::Slide preview_slide(const slidora::model::Layout& layout);

inline constexpr float LAYOUT_CELL_WIDTH = 150;
inline constexpr std::size_t LAYOUTS_PER_ROW = 3;

// The layout gallery as the popup "layouts", opened under `anchor` when `open`; a click on a
// preview appends the new-slide command of that layout to `out` and closes the popup.
void layout_gallery(bool open, ImVec2 anchor, const look::Palette& l, canvas::Kit& kit, const slidora::model::Deck& deck,
                    std::vector<std::string>& out);

}  // namespace gallery
