// The contents of the Format page, each drawn into the panel's column for one frame.
#pragma once

#include <functional>

#include "inspector/controls.h"

namespace inspector {

void slide_content(Frame& f);
void style_content(Frame& f);
void text_content(Frame& f);
void table_content(Frame& f);
void arrange_content(Frame& f);
void picture_content(Frame& f);
void chart_content(Frame& f);

// The fill block: kind, colour, gradient or picture rows; a changed fill goes to `set`.
void fill_picker(Frame& f, const char* salt, ask::PictureUse use, const model::Fill& fill,
                 const std::function<void(model::Fill, Dragged)>& set);

}  // namespace inspector
