// Free-hand ink on the editing canvas: while a pen is chosen, the pointer draws a stroke, and
// on release the stroke becomes a path shape on the slide in the pen's colour and width.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "canvas/text.h"
#include "slidora/doc/doc.h"
#include "slidora/model/color.h"
#include "plattform/gui/basics.h"

namespace plattform::gui {
class Painter;
}

namespace canvas {

struct InkTool {
  std::string_view name;  // "Stift", "Rot", "Blau" or "Textmarker"
  std::uint8_t r, g, b, a;
  float width;  // points
};

// The pen of an index; one beyond the highlighter is the highlighter.
const InkTool& ink_tool(std::uint8_t index);

// The colour a pen draws in on a slide: the plain pen writes in the design's light text colour
// where the slide is dark (black would not show), every other pen as its row says.
slidora::model::Color ink_colour(const slidora::model::Deck& deck, std::size_t slide, std::uint8_t tool);

// One frame of the pointer while a pen is chosen, at `point` on the slide: a press starts a
// stroke, a held button extends it by points more than 2 pixels apart on screen, a release
// turns a stroke of two or more points into a shape (one undo step) and gives its id.
std::optional<std::uint64_t> ink_step(slidora::doc::Doc& doc, std::size_t slide, std::vector<plattform::gui::Vec2>& points,
                                      std::uint8_t tool, plattform::gui::Vec2 point, float zoom, bool pressed, bool held);

// The stroke as a path shape on top of the slide: framed by its bounds (at least 1 point each
// way), unfilled, outlined in the pen's colour and width, named "Freihand" or "Textmarker".
std::uint64_t add_ink_shape(slidora::doc::Doc& doc, std::size_t slide, const std::vector<plattform::gui::Vec2>& points,
                            std::uint8_t tool);

// The stroke being drawn, over the slide, in the pen's colour there.
void paint_ink(plattform::gui::Painter& painter, const std::vector<plattform::gui::Vec2>& points, std::uint8_t tool,
               View view, const slidora::model::Deck& deck, std::size_t slide);

}  // namespace canvas
