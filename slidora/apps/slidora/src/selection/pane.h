// The selection pane: the current slide's shapes, topmost first, to select, show or hide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "look/look.h"

namespace slidora::doc {
struct Doc;
}
namespace slidora::model {
struct Slide;
}

namespace selection {

inline constexpr float WIDTH = 220;

// One row: a top-level shape of the slide; members of groups have none.
struct Row {
  std::uint64_t id = 0;
  std::string name;
  bool hidden = false;
};
// The slide's shapes in rows, the topmost first.
std::vector<Row> rows(const slidora::model::Slide& slide);

// The selection after a click on a row's name: the row alone, or with `extend` the row added
// or taken out. A hidden shape's name changes nothing.
std::vector<std::uint64_t> clicked(std::span<const std::uint64_t> selection, const Row& row, bool extend);

// Sets the hidden flag of the shapes `ids` of slide `index` (all when empty) as one undo step;
// a hidden shape leaves `selected`.
void set_hidden(slidora::doc::Doc& d, std::size_t index, std::span<const std::uint64_t> ids, bool hidden,
                std::vector<std::uint64_t>& selected);

// A name being edited in the pane: the shape's id and the text typed so far. Kept between
// frames; switching slides leaves it, and the field shows again where its row does.
struct Rename {
  std::uint64_t id = 0;
  std::string text;
  bool focused = false;  // the field has been given the keyboard
};

// What a click in the pane asked for.
struct Asked {
  bool close = false;
  std::optional<std::vector<std::uint64_t>> select;  // the new selection
  std::optional<std::vector<std::uint64_t>> hide, show;  // shapes to hide or show; empty: all
  std::optional<std::string> command;
  std::optional<Rename> renamed;  // a name left by Enter or a click elsewhere, not by Escape
};

// The pane at the right edge, from `top` down to `bottom`, listing `slide`'s shapes. A double
// click on a name starts `rename`; the field ends it.
Asked panel(const slidora::model::Slide& slide, std::span<const std::uint64_t> selected, const look::Palette& l, float right, float top,
            float bottom, std::optional<Rename>& rename);

}  // namespace selection
