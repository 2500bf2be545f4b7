// Where the laid text of a shape or a table cell sits on the screen: the anchoring offset, the
// mapping of laid rectangles to rotated screen quads, and the cells of a table placed with their
// rows grown to fit the text.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "slidora/model/shape.h"
#include "plattform/gui/basics.h"
#include "plattform/lang.h"
#include "slidora/ui/text_layout.h"

namespace slidora::paint {

namespace gui = plattform::gui;

// Pixels from the top inset to the laid text's top; negative when the text is taller than
// the box, so that bottom-anchored text grows upwards and middle-anchored text both ways.
float anchor_offset(const slidora::model::TextBody& body, float rect_h, float zoom, float laid_height);

struct TextGeo {
  slidora::layout::Laid laid;
  gui::Vec2 origin{0, 0};  // frame or cell corner on the slide, points
  gui::Vec2 size{0, 0};    // points
  slidora::model::Rect rect;        // text rectangle relative to origin, points
  gui::Vec2 offset{0, 0};  // frame corner to the laid text origin, pixels
  float rotation = 0;      // degrees clockwise
  gui::Vec2 screen_origin{0, 0};
  float zoom = 1;

  // The corners top-left, top-right, bottom-right, bottom-left of a laid rectangle
  // (x0, y0, x1, y1), turned with the shape about the frame's centre.
  std::array<gui::Vec2, 4> quad(float x0, float y0, float x1, float y1) const;
};

// Offset to the laid text origin for a body in a text rectangle, anchoring included.
gui::Vec2 text_offset(const slidora::model::TextBody& body, const slidora::model::Rect& rect, float zoom,
                      float laid_height);

struct PlacedCell {
  std::uint32_t row = 0, col = 0;
  float x = 0, y = 0, w = 0, h = 0;  // slide points
  bool operator==(const PlacedCell&) const = default;
};

// Laid height in pixels of a body at a wrapping width in pixels.
using Measure = std::function<float(const slidora::model::TextBody&, float width_px)>;

// The drawn cells of a table, row by row: each single-row cell grows its row to fit its text;
// cells spanning rows never grow them.
std::vector<PlacedCell> table_cells(const slidora::model::Rect& frame, const slidora::model::Table& table, float zoom,
                                    const Measure& measure);

// The prompt an empty placeholder shows; none for a shape that is no placeholder or has text.
std::optional<std::string_view> prompt_for(const slidora::model::Shape& shape, const slidora::model::TextBody& body,
                                           plattform::Lang lang);

struct CellAt {
  std::uint32_t row = 0, col = 0;
};

// Lays a body out at a wrapping width in pixels, showing `prompt` while it is empty.
using Lay = std::function<slidora::layout::Laid(const slidora::model::TextBody&, std::optional<std::string_view> prompt,
                                       float width_px)>;

struct GeoView {
  gui::Vec2 screen_origin{0, 0};  // of the slide's (0, 0)
  float zoom = 1;
  plattform::Lang lang = plattform::Lang::De;
};

// The geometry of the shape's own text, or of one cell of a table shape; none without a text
// body or when the cell does not exist.
std::optional<TextGeo> text_geo(const slidora::model::Shape& shape, std::optional<CellAt> cell, const GeoView& view,
                                const Lay& lay);

}  // namespace slidora::paint
