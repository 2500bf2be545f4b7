// Translation of SDL's keyboard, pointer and text events into our events, and the feeding
// of Dear ImGui 1.86 (which keeps only the state at the end of a frame, so events that
// would cancel out within one frame are spread over several).
#pragma once

#include <span>

#include <SDL2/SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plattform/gui/input.h"

struct ImGuiIO;

namespace plattform::gui {

Key key_from_sdl(SDL_Keycode code);
Mods mods_from_sdl(uint16_t sdl_mods);
std::optional<PointerButton> button_from_sdl(uint8_t button);

// Translates one SDL input event for a window. Adds clipboard events after copy, cut and
// paste shortcuts; paste_text supplies the clipboard's text. `composing` tracks whether an
// input-method composition is open, so that the text ending it counts as a commit.
void translate_sdl_event(const SDL_Event& ev, bool& composing, const std::function<std::string()>& paste_text,
                         std::vector<Event>& out);

// Feeds events to ImGui in order and stops where the next event would hide an earlier one
// in this frame (a second change of the same button or key, a move after a button change).
// Returns how many events were fed; the rest wait for the next frame.
size_t feed_imgui(ImGuiIO& io, const std::vector<Event>& events);
void setup_imgui_keymap(ImGuiIO& io);
// The click count of the last primary press among `events` (the system's double-click
// count), none without one.
std::optional<int> primary_press_clicks(std::span<const Event> events);
// Whether a dragged or slid number is being typed in as text (defined beside the keyboard
// focus code, which reads the toolkit's internals).
bool typing_a_number();

}  // namespace plattform::gui
