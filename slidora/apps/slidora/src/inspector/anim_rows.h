// The small rows the Animate and Document pages add to the Format page's controls (section
// headings and row labels come from there): the page heading, seconds fields, selectable
// buttons and drop-down lists. Each notes where it was
// drawn under its key, for the window tests.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "inspector/controls.h"
#include "look/look.h"

namespace inspector {

// A heading in the panel's semibold face, 14 pt.
void heading(const look::Palette& l, std::string_view key);

// A number field dragged or typed in seconds within [lo, hi]; true when it changed the value.
struct Seconds {
  float lo = 0, hi = 10;
  float speed = 0.05f;     // per point dragged
  bool one_decimal = true;  // else as many as the value needs
};
bool seconds_field(std::string_view id, float& value, const Seconds& s);
// What such a field shows, with the interface language's decimal separator: "0,6 s", "12 s".
std::string seconds_text(float value, bool one_decimal);

// A plain button with the key's text; true when clicked.
bool text_button(const look::Palette& l, std::string_view key);

// A button that shows whether it is chosen; true when clicked.
// `max_width` cuts a longer text.
bool choice_button(std::string_view key, std::string_view shown, bool chosen, float min_width = 0, float min_height = 0,
                   float max_width = 0);

// A drop-down list of labels, closed showing `shown`; the chosen entry's index when another
// than `current` was picked (`current` past the list: none is marked).
std::optional<std::size_t> drop_down(std::string_view id, std::span<const std::string_view> keys, std::size_t current, float width,
                                     std::string_view shown);

}  // namespace inspector
