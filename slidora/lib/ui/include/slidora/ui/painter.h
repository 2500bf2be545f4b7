// The slide painter: one slide drawn from the model every frame (background, the layout's
// decorations, the shapes with their effect state), and each shape by kind with its text.
// The canvas, thumbnails, the show and the galleries differ only in the context's values and
// the effect function they pass.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "slidora/model/deck.h"
#include "slidora/ui/fill.h"
#include "slidora/ui/text_geometry.h"
#include "slidora/ui/text_layout.h"
#include "slidora/ui/transform.h"

namespace slidora::paint {

// The effect state of one shape at the moment of painting (animations in the show).
struct Fx {
  float opacity = 1;
  float dx = 0, dy = 0;  // points
  float scale = 1;       // about the shape's centre
  float rot = 0;         // degrees added to the shape's rotation
  float reveal = 1;      // visible fraction; 1 or more clips nothing
  std::uint8_t dir = 0;  // the part kept while revealing: 0 left, 1 right, 2 top, 3 bottom
  bool hidden = false;
};

using FxOf = std::function<Fx(std::uint64_t id)>;
// The neutral effect for every shape: the canvas, thumbnails and galleries.
Fx neutral(std::uint64_t id);

void slide(Paint& p, const slidora::model::Slide& slide, const FxOf& fx);
void shape(Paint& p, const slidora::model::Shape& shape, const Fx& fx);

// --- The rules behind the pixels, for the tests and the other painters ---

// clamp(slide opacity · shape opacity · effect opacity, 0, 1).
float shape_alpha(float paint_opacity, float shape_opacity, float fx_opacity);
// The shape's own transform with the effect's scale, rotation and displacement.
Transform transform_of(const slidora::model::Shape& shape, const Fx& fx, gui::Vec2 origin, float zoom);
// Whether a background needs white beneath it: anything but an opaque solid colour.
bool needs_underlay(const slidora::model::Fill& background, const slidora::model::Theme& theme);
// The clip of a revealing shape on the screen, or none when the effect reveals all of it.
std::optional<gui::Rect> reveal_clip(const slidora::model::Rect& frame, const Fx& fx, gui::Vec2 origin, float zoom);
// The layout's shapes drawn under a slide's: decorations that are neither placeholders nor
// hidden; none when the layout is not in the deck.
std::vector<const slidora::model::Shape*> decorations(const slidora::model::Deck& deck, const slidora::model::Slide& slide);
// The effect a group member is drawn with.
Fx member_fx(const slidora::model::Shape& group, const Fx& fx);
// The play badge's size unit in pixels.
float badge_unit(float w, float h, float zoom);

// The shape's paths in local points: its preset, its own paths scaled to the frame, or the
// frame rectangle for the other kinds.
std::vector<slidora::model::Path> shape_paths(const slidora::model::Shape& shape);

// Lays a body out for a text rectangle `width` points wide at the context's zoom; an empty
// Laid without a font library.
slidora::layout::Laid lay(Paint& p, const slidora::model::TextBody& body, std::optional<std::string_view> prompt, float width);
// The cells of a table shape, rows grown to fit their text at the context's zoom.
std::vector<PlacedCell> table_cells(Paint& p, const slidora::model::Shape& table_shape, const slidora::model::Table& table);

// Where a laid paragraph's galley starts: the layout gives centred and right-aligned
// paragraphs by their anchor, while the galley aligns its rows inside its own box.
float galley_left(const slidora::layout::LPara& laid, const slidora::model::Para& para, bool wrap, float zoom);

// Draws a galley at `at` (its top-left corner, pixels), turned by `angle` radians about it.
void draw_galley_turned(Paint& p, const plattform::text::Galley& galley, gui::Vec2 at, float angle);

}  // namespace slidora::paint
