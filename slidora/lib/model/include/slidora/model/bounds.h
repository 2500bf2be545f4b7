// The geometry a deck read from outside may hold: every position, size, rotation and width
// finite and within a range that painting, hit tests and layout can compute with.
#pragma once

#include "slidora/model/deck.h"

namespace slidora::model {

// Points either way from the slide's corner, and the largest size: about 25 times the largest
// slide a presentation can declare (56 inches, 4,032 points), so no drawn shape comes near it.
inline constexpr float MAX_COORDINATE = 100'000;
// The widest outline a presentation can declare, in points.
inline constexpr float MAX_LINE_WIDTH = 1584;
// Degrees beyond which a rotation is taken modulo a whole turn.
inline constexpr float MAX_TURN = 3600;

// Brings the shape's frame, rotation, outline width, shadow, table extents, path points,
// text insets and picture crop, at every depth of a group, within those ranges: a value
// that is no finite number becomes 0 (a rotation too), a larger one the limit. Values
// within them stay as they are, bit for bit.
void clamp_geometry(Shape& shape);
// The same for every shape of the layouts and slides, the comments' places and the slide
// size (a size that is no finite number, or not above 0, becomes the default 960 x 540).
void clamp_geometry(Deck& deck);

}  // namespace slidora::model
