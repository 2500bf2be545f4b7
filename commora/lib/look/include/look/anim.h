// The small animations of the kit's widgets, kept per widget identity for the window being
// drawn: a flag that eases in and out, and a number gliding to a target. A value still moving
// asks the window for the next frame. Values of widgets no longer drawn are forgotten (a flag
// at rest at once, any other after a second or so of frames), so what is kept follows what is
// shown.
#pragma once

#include <cstddef>
#include <string_view>

#include <imgui/imgui.h>

namespace look {

// The identity of a widget's animated value: the widget's id combined with a suffix ("h",
// "focus").
ImGuiID anim_id(ImGuiID widget, std::string_view suffix);

// A value that moves linearly to 1 over `seconds` while `on` holds and back to 0 when it does
// not, eased with ease_out. The first frame of an identity starts at its target.
float eased_flag(ImGuiID widget, std::string_view suffix, bool on, float seconds = 0.12f);

// A number moving linearly from where it was to `target` over `seconds` once the target
// changes; the first frame of an identity starts at the target.
float glide(ImGuiID widget, std::string_view suffix, float target, float seconds = 0.22f);

// How many animated values the window being drawn keeps. Test hook.
std::size_t kept_animations();

}  // namespace look
