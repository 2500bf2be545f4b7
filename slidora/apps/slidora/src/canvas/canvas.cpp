// Slides through the slide painter, with the interface language for prompts and chart numbers.
#include "canvas/canvas.h"

#include "slidora/i18n/i18n.h"
#include "slidora/ui/painter.h"

namespace canvas {

namespace gui = plattform::gui;

plattform::text::FontLibrary& font_library() {
  static plattform::text::FontLibrary library;
  return library;
}

void Kit::begin_frame() {
  if (!atlas) atlas = std::make_unique<plattform::text::GlyphAtlas>(font_library());
  images.begin_frame();
  ++frame;
}

bool Kit::end_frame() { return atlas && atlas->end_frame(); }

void canvas_slide(gui::Painter& painter, Kit& kit, const slidora::model::Deck& deck, const slidora::model::Slide& slide, unsigned number,
                  gui::Vec2 origin, float zoom, bool editing, const slidora::paint::FxOf& fx) {
  slidora::paint::Paint p{painter, deck, kit.images, &font_library(), kit.atlas.get()};
  p.frame = kit.frame;
  p.slide_no = number;
  p.origin = origin;
  p.zoom = zoom;
  p.editing = editing;
  p.lang = slidora::i18n::lang();
  p.translate = [](std::string_view german) { return slidora::i18n::stored(german); };
  slidora::paint::slide(p, slide, fx);
}

}  // namespace canvas
