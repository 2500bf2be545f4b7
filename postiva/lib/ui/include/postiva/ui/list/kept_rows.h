// The texts of the list's rows in view, kept between frames: cutting a line to its room and
// writing a row's time cost more than drawing them, and while the list scrolls the same rows are
// drawn frame after frame. Only the rows the latest frame drew are kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "postiva/engine/model.h"
#include "look/marks.h"
#include "plattform/lang.h"

namespace postiva::ui::list {

using plattform::Lang;

// One line cut to a room, with the room it was cut for.
struct CutLine {
  bool made = false;
  float room = 0;
  std::string text;
  float width = 0;
};

// The baked faces the texts were measured in: a bake that adds characters or changes the sizes
// changes the widths.
struct Faces {
  const void* font = nullptr;
  int glyphs = 0;
  float size = 0;
  bool operator==(const Faces&) const = default;
};

struct RowTexts {
  // What they were made from: any change makes them again.
  model::Thread thread;
  Lang lang = Lang::De;
  std::string folder;
  model::Time day = 0;  // the start of the day the clock is in: a row's time reads the same all day
  Faces faces;
  // Made from it.
  std::string time;
  float time_width = 0;
  std::string initials;
  std::string count;
  CutLine names, subject, preview;
  look::KeptCircle avatar;  // kept while the row does not move
  bool drawn = false;  // by the frame being built
};

struct KeptRows {
  std::vector<RowTexts> rows;
  std::vector<model::Thread> shown;  // the frame's copies of the rows in view, their room reused

  // The texts of `row` as of these inputs; made afresh when any of them changed. `day` is the
  // start of the clock's day, not the clock: it moves every frame.
  RowTexts& of(const model::Thread& row, Lang lang, std::string_view folder, model::Time day, Faces faces = {});
  // Lets go of the rows the frame did not draw.
  void sweep();
  void clear();
};

}  // namespace postiva::ui::list
