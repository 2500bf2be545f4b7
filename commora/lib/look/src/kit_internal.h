// What the kit's own widgets share: a label's shown part and registry key, and the look of
// its field with the focus ring around it.
#pragma once

#include <string>
#include <string_view>

#include "look/palette.h"
#include "look/widgets.h"

namespace look {

// A colour packed for the toolkit's painter.
inline ImU32 im(Color c) { return c.to_im(); }

// A label's shown part and its key in the registry: before and after "##".
inline std::string_view label_text(std::string_view label) { return label.substr(0, label.find("##")); }
inline std::string_view label_key(std::string_view label) {
  const auto at = label.find("##");
  return at == std::string_view::npos ? label : label.substr(at + 2);
}

// Pushes the field's colours, margins and face for a field typed in or not; the number of
// colours pushed, for pop_field_look.
int push_field_look(const Palette& l, bool typing);
void pop_field_look(int colours, const Palette* l);
// The translucent accent ring that grows by a point and fades in around `r` while `lit`.
void focus_ring(const Palette& l, const Response& r, bool lit, float rounding);
// Whether the field `name` of the current window has had the keyboard since it was last drawn
// after a frame without it.
bool has_had_keyboard(const std::string& name, bool active);

}  // namespace look
