// The speaker notes of the current slide in a strip under the canvas: plain text, edited in a
// field of several lines. Draws and reports the new text; the window stores it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <imgui/imgui.h>

#include "look/look.h"

namespace notes {

inline constexpr float HEIGHT = 120;      // at first
inline constexpr float MIN_HEIGHT = 60;
inline constexpr float CANVAS_ROOM = 100;  // of the canvas above it, however far it is dragged up

// What the strip's field did in a frame: the edited text when it changed, and whether typing
// in it ended (Escape, a click elsewhere), which closes the edit's undo step.
struct Edit {
  std::optional<std::string> text;
  bool ended = false;
  float height_dy = 0;  // the pointer's travel while it drags the strip's top edge
};

// The strip at `min` of `size` showing the notes of the slide `slide`.
Edit strip(const look::Palette& l, std::uint64_t slide, const std::string& text, ImVec2 min, ImVec2 size);

}  // namespace notes
