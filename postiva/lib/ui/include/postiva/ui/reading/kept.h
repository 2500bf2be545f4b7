// The texts of an open message's folded line and card header, kept between frames: writing its
// dates and initials and cutting its lines to their room cost more than drawing them, and the
// pane draws the same lines frame after frame while the list beside it scrolls. They belong to
// the message's place in the open thread and go with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/lang.h"
#include "postiva/engine/model.h"

namespace postiva::ui::reading {

// One line cut with "…" to a room in a baked face, with what it was cut from.
struct KeptLine {
  bool made = false;
  const void* font = nullptr;
  int glyphs = 0;       // a bake that adds characters changes the widths
  float baked = 0;      // the face's baked size
  float size = 0, room = 0;  // room 0: not cut
  std::string text;     // as it was given
  std::string shown;    // on one line, cut
  float width = 0, height = 0;
};

struct KeptTexts {
  // What they were written from.
  bool made = false;
  std::optional<model::Person> from;
  std::vector<model::Person> to, cc, bcc;
  model::Time date = 0;
  plattform::Lang lang = plattform::Lang::De;
  model::Time day = 0;  // the start of the clock's day: the time of the folded line reads the same all day
  // Written from it.
  std::string initials, sender, time, date_time, recipients;
  // The lines cut from them (and from the preview) where they were last drawn.
  KeptLine folded_sender, folded_preview, folded_time, name, address, recipients_line, date_line;
};

// `kept` as of the message's sender, recipients and date, the language and the clock `now` in
// the day starting at `day`; written afresh, its lines emptied, when any of them changed.
KeptTexts& texts_of(KeptTexts& kept, const model::Message& m, plattform::Lang lang, model::Time now, model::Time day);

}  // namespace postiva::ui::reading
