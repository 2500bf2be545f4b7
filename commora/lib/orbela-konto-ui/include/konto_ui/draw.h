// The panels' own buttons and links in the program's palette, so that they look alike in every
// program whatever its own style: a filled accent button, a bordered button and a text link.
#pragma once

#include <string_view>

#include <imgui/imgui.h>

#include "look/look.h"
#include "look/palette.h"
#include "look/widgets.h"
#include "plattform/gui/basics.h"

namespace konto_ui::draw {

using plattform::gui::Color;
using plattform::gui::Rect;

// What the toolkit reports about a widget in this frame: the kit's one kind of response.
using look::Response;

// Each byte × 0.88, rounded to nearest: the accent fill under the pointer (alpha too).
Color darken(Color c);
// Width of a button for a label of `text_width`: text + 44, at least 96; height 30.
ImVec2 button_size(float text_width);

Response accent_button(const look::Palette& palette, std::string_view label);
Response bordered_button(const look::Palette& palette, std::string_view label);
Response link(const look::Palette& palette, std::string_view text);

// True while the toolkit draws disabled items (the panels paint them faded).
bool disabled();
// Each of the four bytes × factor, rounded to nearest and clamped.
Color scaled(Color c, float factor);

// An item of exactly `size` at the cursor that reacts to clicks; its id from `id_text`.
Response reserve(std::string_view id_text, ImVec2 size);

}  // namespace konto_ui::draw
