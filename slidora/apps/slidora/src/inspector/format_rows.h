// The contents of the Format page, each drawn into the panel's column for one frame.
#pragma once

#include <functional>

#include "slidora/doc/inspect_style.h"
#include "inspector/controls.h"

namespace inspector {

void slide_content(Frame& f);
void style_content(Frame& f);
void text_content(Frame& f);
void table_content(Frame& f);
void arrange_content(Frame& f);
void picture_content(Frame& f);
void chart_content(Frame& f);

// The fill block: kind, colour, gradient or picture rows. A change goes to `set` as the change
// of a fill in place: a whole new fill, or the one gradient setting that changed.
void fill_picker(Frame& f, const char* salt, ask::PictureUse use, const slidora::model::Fill& fill,
                 const std::function<void(slidora::doc::FillChange, Dragged)>& set);

}  // namespace inspector
