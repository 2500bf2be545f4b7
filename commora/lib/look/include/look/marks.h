// Small marks that take no clicks: badges for counts and categories, round avatars with a
// person's initials, one line of text that never breaks the layout, a separator and the
// kit's three text styles (caption, secondary text, heading), in the palette's faces.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <imgui/imgui.h>

#include "look/paint.h"
#include "look/palette.h"
#include "look/widgets.h"

namespace look {

// A badge at the cursor: the text in `ink` on `fill`, or framed in the palette's border
// without one; 20 high. Noted in the registry under its text (the part after "##").
Response badge(const Palette& l, std::string_view text, Color ink, std::optional<Color> fill = std::nullopt);
// The smaller badge of a list row, painted from (x, centre y) without taking layout space;
// its width, for placing the next one.
float badge_at(ImDrawList* dl, const Palette& l, std::string_view text, Color ink, std::optional<Color> fill, float x,
               float centre_y);

// Which of the palette's avatar colours a person's address gets: the same address always the
// same, the last for an empty one.
std::size_t avatar_index(std::string_view address);
// A round avatar: `initials` (made by the program from the name) on the circle of the
// address's colours, centred on `centre`. The rectangle the initials cover.
plattform::gui::Rect avatar(ImDrawList* dl, const Palette& l, std::string_view initials, std::string_view address,
                            ImVec2 centre, float diameter);

// The mesh of a filled circle as the toolkit made it, with what it was made from. Its owner
// draws the same circle in the same place frame after frame (a list row that did not move, a
// card) and is handed the same vertices again instead of tessellating anew.
struct KeptCircle {
  bool made = false;
  ImVec2 centre{};
  float radius = 0;
  ImU32 colour = 0;
  int segments = 0;
  ImDrawListFlags flags = 0;
  ImVec2 white{};  // the atlas's white texel the vertices point at
  std::vector<ImDrawVert> vertices;
  std::vector<ImDrawIdx> indices;  // counted from the mesh's first vertex
};
// The toolkit's filled circle, taken from `kept` when it holds this one.
void circle_filled(ImDrawList* dl, ImVec2 centre, float radius, ImU32 colour, int segments, KeptCircle& kept);
// The avatar with its circle kept in `kept`.
plattform::gui::Rect avatar(ImDrawList* dl, const Palette& l, std::string_view initials, std::string_view address,
                            ImVec2 centre, float diameter, KeptCircle& kept);

// The text with every line feed and carriage return made a space.
std::string one_line(std::string_view text);
// One line of the text in `f`, cut where it passes `max_width` (at least 8) with "…" at the end.
std::string fit_line(const Face& f, std::string_view text, float max_width);

// A separator line across the width available, 1 high.
Response rule(const Palette& l);

// The three text styles, wrapping at the layout's right edge: a caption above a field (bold,
// muted), secondary text (muted) and a section heading (extra bold). Noted under their text.
Response caption(const Palette& l, std::string_view text);
Response secondary(const Palette& l, std::string_view text);
Response heading(const Palette& l, std::string_view text);

}  // namespace look
