// New content put on a slide: a preset shape from the ribbon's shape gallery or the Insert menu,
// and the placing every insert shares (one undo step, centred, the new shape selected).
#pragma once

#include <cstddef>
#include <string_view>

#include "slidora/doc/doc.h"
#include "slidora/doc/select.h"
#include "slidora/model/shape.h"

namespace slidora::doc {

inline constexpr float NEW_SHAPE_W = 160, NEW_SHAPE_H = 120;
inline constexpr float NEW_LINE_W = 200;
inline constexpr float NEW_SHAPE_STEP = 12;  // how far each further new shape moves down
inline constexpr float CONTENT_SHARE = 0.25f;  // of the slide's height, that a content placeholder has at least

// Lines, connectors and the arc ("line", "arc", "bentConnector2", "bentConnector3",
// "curvedConnector3", "straightConnector1") lie flat; every other preset is a box.
bool is_line_preset(std::string_view preset);

// Adds `shape` on top of the slide as one undo step: horizontally centred, and vertically centred
// moved down 12 points for every top-level shape already at that x, never below the slide's foot;
// its size stays. Its id; no such slide: nothing, no step.
Selection place_new_shape(Doc& doc, std::size_t slide, slidora::model::Shape shape);

// New text in the colour the slide's design shows text in (light on a dark background), so that
// it reads on screen, in the PDF and in other programs alike.
slidora::model::Color new_text_colour(const slidora::model::Deck& deck, std::size_t slide);
void take_new_text_colour(const slidora::model::Deck& deck, std::size_t slide, slidora::model::TextBody& body);

// A new chart, picture or shape, which should not cover what the slide holds. With `into_content`
// (charts and pictures) it takes the place of the slide's first empty content placeholder: a
// chart that placeholder's frame, a picture fitted inside it, centred, never enlarged. Else it
// goes where place_new_shape puts it when nothing stands there; when something does, to the
// free place nearest that one (on a 12 point grid, 12 points from the edges), made smaller down
// to 40 % where only that finds room; when none does, where place_new_shape puts it. One undo step, the new shape selected.
Selection place_new_object(Doc& doc, std::size_t slide, slidora::model::Shape shape, bool into_content);

// A 160 by 120 point shape of `preset` (a line 200 by 0) in the design's shape style, named
// `name` and its id, placed by place_new_object. An empty preset or no such slide: nothing, no step.
Selection insert_preset(Doc& doc, std::size_t slide, std::string_view preset, std::string_view name);

}  // namespace slidora::doc
