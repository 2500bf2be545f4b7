// Font names and samples in the chrome drawn in the family's own faces: the font lists (a
// symbol font's name in the interface font), the font dialog's preview and the style
// gallery. Bold and italic are the family's real faces where it has them; only a family
// without an italic face is slanted. The glyphs come from the window's text painter,
// rasterised on first use; without one (no window) the interface font stands in.
#pragma once

#include <cstdint>
#include <string_view>

#include <imgui/imgui.h>

#include "penmoro/layout/fonts.h"
#include "plattform/text/draw.h"

namespace faces {

// The painter and font set of the window drawing this frame; null for none.
void use_faces(plattform::text::TextPainter* painter, const penmoro::layout::FontSet* set);

// The format that shows `family` (a document's font name) bold and italic as asked, `size`
// points high.
plattform::text::TextFormat face_format(const penmoro::layout::FontSet& set, std::string_view family, bool bold, bool italic,
                                        float size, ImU32 colour);

struct FaceText {
  std::string_view text;
  std::string_view family;
  bool bold = false;
  bool italic = false;
  float size = 13;
  ImU32 colour = IM_COL32_BLACK;
};

// The size `t` takes.
ImVec2 face_size(const FaceText& t);
// Draws `t` with its top-left at `pos`.
void face_text(ImDrawList* dl, ImVec2 pos, const FaceText& t);

// Text in the monospace style at the cursor, as one item of the current window (a shortcut
// such as "Ctrl+Shift+Z" reads in it like a key label).
void mono_text(std::string_view text, float size, ImU32 colour);

// Whether the family is a symbol font, whose letters would draw as symbols.
bool letters_are_symbols(std::string_view family);

// A selectable row of a font list showing the name in its own face, a symbol font's in the
// interface font; true when clicked.
bool font_row(std::string_view family, bool selected);

}  // namespace faces
