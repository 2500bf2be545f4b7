// The selection pane: the current slide's shapes, topmost first, to select, show or hide.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "look/look.h"

namespace model {
struct Slide;
}
namespace app {
struct App;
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
std::vector<Row> rows(const model::Slide& slide);

// The selection after a click on a row's name: the row alone, or with `extend` the row added
// or taken out. A hidden shape's name changes nothing.
std::vector<std::uint64_t> clicked(std::span<const std::uint64_t> selection, const Row& row, bool extend);

// Sets the hidden flag of the shapes `ids` of the current slide (all when empty) as one undo
// step; a hidden shape leaves the selection and text editing ends.
void set_hidden(app::App& a, std::span<const std::uint64_t> ids, bool hidden);

// The pane at the right edge, from `top` down to `bottom`.
void panel(app::App& a, const look::Look& l, float right, float top, float bottom);

}  // namespace selection
