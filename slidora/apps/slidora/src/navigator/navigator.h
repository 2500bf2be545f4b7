// The deck's slides as small pictures: the navigator strip beside the canvas and the sorter grid
// in place of it. Both draw and report what was asked (go to, reorder, start the show, delete,
// new slide); the window does it. A drag is shared by both views.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <imgui/imgui.h>

#include "canvas/canvas.h"
#include "look/look.h"
#include "model/deck.h"
#include "plattform/gui/basics.h"

namespace navigator {

// A thumbnail as drawn this frame, in showing order.
struct Card {
  std::size_t slide = 0;
  plattform::gui::Rect rect;
};

struct Asked {
  std::optional<std::size_t> go_to;
  std::optional<std::pair<std::size_t, std::size_t>> move;  // from, to
  bool play = false;          // the show from the current slide
  bool leave_sorter = false;  // back to the normal view
  bool delete_current = false;
  bool new_slide = false;
  std::optional<std::size_t> menu_for;  // a secondary click on this slide's thumbnail
};

// What the views show and may take keys for.
struct Shown {
  const model::Deck& deck;
  std::size_t current = 0;
  bool keys_free = false;  // no text edited, no shape selected
};

// Where a drop lands among the cards: after the last one whose centre lies above the pointer
// (column), or before the pointer in reading order (grid); 0 before the first.
std::size_t drop_in_column(std::span<const Card> cards, float y);
std::size_t drop_in_grid(std::span<const Card> cards, plattform::gui::Vec2 p);
// The move a drop at `q` asks for: the slide leaves its place first.
std::pair<std::size_t, std::size_t> drop_move(std::size_t source, std::size_t q);

Asked panel(const look::Look& l, canvas::Kit& kit, const Shown& shown, ImVec2 min, ImVec2 size);
Asked sorter(const look::Look& l, canvas::Kit& kit, const Shown& shown, ImVec2 min, ImVec2 size);

}  // namespace navigator
