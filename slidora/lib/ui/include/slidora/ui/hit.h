// Which shape a point hits, which table cell holds it, and preset shapes drawn as small icons
// for the shape gallery.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "slidora/model/shape.h"
#include "plattform/gui/painter.h"
#include "slidora/ui/text_geometry.h"

namespace slidora::paint {

// Whether the slide point (x, y) hits the shape: its frame widened by `tolerance` points, or
// for line shapes the drawn line widened by half its width and the tolerance.
bool hit(const slidora::model::Shape& shape, float x, float y, float tolerance);
// The slide point in the shape's own unrotated, unflipped frame.
slidora::model::Point local_point(const slidora::model::Shape& shape, float x, float y);
// Distance from p to the segment a–b.
float segment_distance(slidora::model::Point p, slidora::model::Point a, slidora::model::Point b);

// The first placed cell whose rectangle holds the slide point.
std::optional<CellAt> cell_at(std::span<const PlacedCell> cells, float x, float y);

// The size the preview draws a preset at inside a w by h rectangle: filled shapes a little
// flatter than the button.
gui::Vec2 preview_size(std::string_view preset, float w, float h);
// Draws the preset into the screen rectangle; a stroke of all zero bytes draws no outline.
void preset_preview(gui::Painter& painter, const gui::Rect& rect, std::string_view preset, gui::Color fill,
                    gui::Color stroke);

}  // namespace slidora::paint
