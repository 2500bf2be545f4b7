// The deck's slides as small pictures: the navigator strip beside the canvas and the sorter grid
// in place of it. Both draw and report what was asked (go to, reorder, start the show, delete,
// new slide); the window does it. A drag is shared by both views.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <imgui/imgui.h>

#include "canvas/canvas.h"
#include "look/look.h"
#include "slidora/model/deck.h"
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
  std::optional<std::uint64_t> fold;    // the section opening with this slide folds or unfolds
  std::optional<std::size_t> section_menu_for;  // a secondary click on this section's header
  float width_dx = 0;                   // the strip's edge dragged this far
  // Typing in the outline: the shape's new plain text.
  struct OutlineText {
    std::size_t slide = 0;
    std::uint64_t shape = 0;
    std::string text;
  };
  std::optional<OutlineText> outline_text;
  // Tab or Shift+Tab in the outline: the list level of one paragraph one step deeper or shallower.
  struct OutlineLevel {
    std::size_t slide = 0;
    std::uint64_t shape = 0;
    std::size_t para = 0;
    bool deeper = true;
  };
  std::optional<OutlineLevel> outline_level;
};

// A frame paints the thumbnails in view, and only those, within a budget of work: a thumbnail
// painted in the frame before is painted again, one coming into view waits on a plain card
// while the frame's budget is spent and gets its picture in a later frame. The window asks
// for that frame while `waiting` is above 0.
// The outline draws only the rows in view and keeps the height each row had when last drawn,
// for the room of the rows out of view.
struct Thumbs {
  std::vector<std::uint64_t> painted;  // slide ids painted in full in the last frame
  std::size_t waiting = 0;             // thumbnails in view shown as a plain card in the last frame
  std::size_t fresh = 0;               // thumbnails painted in the last frame that were not before
  std::unordered_map<std::uint64_t, float> rows;  // outline row heights by slide id
  std::size_t rows_drawn = 0;                      // outline rows drawn in the last frame
};

// The work a frame may spend on thumbnails that come into view, in units of `paint_cost`; far
// more than a screenful of ordinary slides takes.
inline constexpr std::size_t FRAME_BUDGET = 400;
// Text letters that count as one unit of work, and what one thumbnail holds at most: a
// thumbnail of a slide with more shows the first shapes and the start of each text.
inline constexpr std::size_t LETTERS_PER_UNIT = 256;
inline constexpr std::size_t THUMB_SHAPES = 400;
inline constexpr std::size_t THUMB_LETTERS = 2000;  // per text
inline constexpr std::size_t THUMB_PARAS = 100;     // per text

// An estimate of the work of painting a slide's thumbnail: a unit per shape and table cell, and
// one per LETTERS_PER_UNIT letters of text (as far as the thumbnail shows them) or chart values.
std::size_t paint_cost(const slidora::model::Slide& slide);
// The slide as its thumbnail paints it: none when it is within the thumbnail's limits, else a
// copy cut to them.
std::optional<slidora::model::Slide> thumbnail_slide(const slidora::model::Slide& slide);

// What the views show and may take keys for.
struct Shown {
  const slidora::model::Deck& deck;
  std::size_t current = 0;
  bool keys_free = false;  // no text edited, no shape selected
  std::span<const std::uint64_t> folded = {};  // first slides of the folded sections
  bool outline = false;  // titles and body texts in place of thumbnails
  Thumbs* thumbs = nullptr;  // the window's; none paints every thumbnail in view at once
};

// The strip's width: 196 at first, dragged between these.
inline constexpr float DEFAULT_WIDTH = 196;
inline constexpr float MIN_WIDTH = 140;
inline constexpr float MAX_WIDTH = 320;

// Where a drop lands among the cards, as a slide index: after the slide of the last card whose
// centre lies above the pointer (column), or before the pointer in reading order (grid); 0 before
// the first. Cards of folded slides are missing, so the index is the card's slide, not its place.
std::size_t drop_in_column(std::span<const Card> cards, float y);
std::size_t drop_in_grid(std::span<const Card> cards, plattform::gui::Vec2 p);
// The move a drop at `q` asks for: the slide leaves its place first.
std::pair<std::size_t, std::size_t> drop_move(std::size_t source, std::size_t q);

Asked panel(const look::Palette& l, canvas::Kit& kit, const Shown& shown, ImVec2 min, ImVec2 size);
Asked sorter(const look::Palette& l, canvas::Kit& kit, const Shown& shown, ImVec2 min, ImVec2 size);

}  // namespace navigator
