// Turning a shape's geometry into pixels: fills (solid, linear and radial gradients,
// pictures), outlines (dashes, arrow heads) and shadows, plus pictures over a frame.
// The mesh builders are pure so that their geometry can be checked without a window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "slidora/model/deck.h"
#include "plattform/gui/painter.h"
#include "plattform/lang.h"
#include "slidora/ui/images.h"
#include "slidora/ui/transform.h"

namespace plattform::text {
class FontLibrary;
class GlyphAtlas;
}  // namespace plattform::text
namespace slidora::ui::fonts {
class DocFonts;
}

namespace slidora::paint {

namespace gui = plattform::gui;

// The painting context for one slide in one frame. Fills and outlines need only the first
// three fields; text needs a font library and a glyph atlas, and is left out without them.
struct Paint {
  gui::Painter& painter;
  const slidora::model::Deck& deck;
  Images& images;
  plattform::text::FontLibrary* library = nullptr;
  plattform::text::GlyphAtlas* atlas = nullptr;
  slidora::ui::fonts::DocFonts* fonts = nullptr;  // none: families go to the font library by their names
  std::uint64_t frame = 0;           // the window's frame number, for the document fonts
  unsigned slide_no = 1;             // counted from 1
  gui::Vec2 origin{0, 0};            // screen position of the slide's top-left corner
  float zoom = 1;                    // screen pixels per point
  float opacity = 1;                 // factor on every shape of the slide
  bool editing = false;              // placeholder prompts and dashed placeholder frames
  slidora::model::Slot text_slot = slidora::model::Slot::Dk1;  // chart texts and lines: the slide's text colour
  plattform::Lang lang = plattform::Lang::De;  // number texts of charts
  // The interface text of a German prompt; none: the German text.
  std::function<std::string_view(std::string_view)> translate{};
};

// Flattening tolerance in points: about 0.3 pixels on screen, between 0.01 and 2 points.
float fill_tolerance(float zoom);
// Straight pieces per cubic of an outline at this frame size and zoom, 6 to 32.
unsigned curve_steps(float w, float h, float zoom);
// Stroke width in pixels: never below 0.6.
float stroke_width(float width_points, float zoom);
// Dash and gap lengths in multiples of the stroke width; empty for a solid line.
std::vector<float> dash_pattern(slidora::model::Dash dash);

// The paths as closed contours in local points, under the rules of open and closed sub-paths.
std::vector<gui::Polyline> fill_contours(std::span<const slidora::model::Path> paths, float tolerance);

// A gradient's stops resolved against the theme: (position, straight RGBA).
using Stops = std::vector<std::pair<float, slidora::model::Color::Rgb>>;
Stops resolve_stops(const slidora::model::Gradient& g, const slidora::model::Theme& theme);
// The premultiplied colour at t. Kept public.
gui::Color gradient_at(const Stops& stops, float t);
// Equal for equal gradients (radial flag, positions, resolved colours).
std::uint64_t gradient_key(const Stops& stops, bool radial);
// 96 by 96 for radial gradients, 256 by 1 for linear ones; straight alpha.
gui::Image gradient_image(const Stops& stops, bool radial);
// Texture coordinate of a local point on a frame of w by h.
gui::Vec2 gradient_uv(float x, float y, float w, float h, float angle, bool radial);

// Premultiplied, times alpha.
gui::Color premultiplied(slidora::model::Color::Rgb c, float alpha);

void fill(Paint& p, std::span<const slidora::model::Path> paths, const Transform& t, const slidora::model::Fill& fill, float alpha);
void outline(Paint& p, std::span<const slidora::model::Path> paths, const Transform& t, const slidora::model::Line& line, bool arrows,
             float alpha);
void shadow(Paint& p, const slidora::model::Shape& shape, const Transform& t, float alpha);
// The picture over the frame with its crop, or a light grey box when it cannot be had.
void picture(Paint& p, const Transform& t, std::string_view media, const std::array<float, 4>& crop,
             const slidora::model::Adjust& adjust, float alpha);

// The displacements (points along the diagonal) and alpha factor of the shadow's copies.
struct ShadowCopies {
  std::vector<float> offsets;
  float alpha = 1;
};
ShadowCopies shadow_copies(float blur);

// The quad of a picture: four vertices (0, 1, 2 and 0, 2, 3) with the crop's texture coordinates.
gui::Mesh picture_quad(const Transform& t, const std::array<float, 4>& crop, float alpha);

}  // namespace slidora::paint
