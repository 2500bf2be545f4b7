// Text of the sheet in the toolkit's baked interface fonts: finding a font for a family and
// size, measuring and drawing with a clip.
#pragma once

#include <string>
#include <string_view>

#include "plattform/gui/basics.h"
#include "theme/theme.h"

struct ImDrawList;
struct ImFont;

namespace plattform::text {
class FontLibrary;
}

namespace paint {

// The baked font of the family nearest to the size in the current toolkit context, or its
// default font when the interface fonts are not installed; null without a context.
ImFont* font_of(theme::FontId id);

// Width and height of the text at the font's size, wrapped at `wrap` when that is above 0.
// Without a toolkit context, an estimate from the size alone.
plattform::gui::Vec2 measure(theme::FontId id, std::string_view text, float wrap = 0);

// Draws document text from here on with glyphs rasterised for the size they are drawn at,
// in `family` of `fonts` (which must live while text is drawn); null: the baked fonts.
void use_document_text(plattform::text::FontLibrary* fonts, std::string family);
// Ends a frame of document text; true when glyphs were missing and the frame should be drawn
// again.
bool end_document_frame();

// Draws the text at `pos` (top-left), wrapped at `wrap` when above 0, cut to `clip`.
void draw_text(ImDrawList* list, theme::FontId id, plattform::gui::Vec2 pos, theme::Color color,
               std::string_view text, float wrap, plattform::gui::Rect clip);

}  // namespace paint
