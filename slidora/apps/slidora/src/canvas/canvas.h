// A slide painted into a rectangle of the window. The one entry the canvas, the navigator and
// the start screen paint slides by.
#pragma once

#include <cstdint>
#include <memory>

#include "slidora/model/deck.h"
#include "plattform/gui/painter.h"
#include "plattform/text/atlas.h"
#include "plattform/text/font.h"
#include "slidora/ui/images.h"
#include "slidora/ui/painter.h"

namespace canvas {

// The process's font library, shared by every window; made on first use on the main thread.
plattform::text::FontLibrary& font_library();

// What a window paints slides with: its textures and its glyphs (made in its first frame,
// when its graphics context is current).
struct Kit {
  slidora::paint::Images images;
  std::unique_ptr<plattform::text::GlyphAtlas> atlas;
  std::uint64_t frame = 0;

  void begin_frame();
  // True when glyphs were missing from this frame (the atlas ran full and starts again): the
  // window must draw once more, or the missing text stays on a window at rest.
  bool end_frame();
};

// Paints `slide` (counted from 1 as `number`) of `deck` with its top-left corner at `origin`,
// `zoom` pixels per point; `editing` shows empty placeholders with their prompts; `fx` moves,
// fades or hides shapes (an effect playing).
void canvas_slide(plattform::gui::Painter& painter, Kit& kit, const slidora::model::Deck& deck, const slidora::model::Slide& slide,
                  unsigned number, plattform::gui::Vec2 origin, float zoom, bool editing = false,
                  const slidora::paint::FxOf& fx = slidora::paint::neutral);

}  // namespace canvas
