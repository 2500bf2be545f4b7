// The assistant's side panel at the window's right edge: the shared chat with its suggested
// prompts, in the window's colours. It returns the text the user sent and the drag of its edge;
// the window sends the one and keeps the width.
#pragma once

#include <imgui/imgui.h>

#include <array>
#include <optional>
#include <string>

#include "konto_ui/ki.h"
#include "look/look.h"

namespace assistant {

inline constexpr float WIDTH = 340;
inline constexpr float MIN_WIDTH = 280;
inline constexpr float MARGIN = 12;

// The three prompts the empty conversation offers, in the interface language.
std::array<std::string, 3> suggestions();

// Whether the panel shows: the chat is open and the service offers the assistant.
bool shown(const konto_ui::ki::Chat& chat);

struct Asked {
  std::optional<std::string> text;  // typed, or the prompt clicked
  float dx = 0;                     // how far the left edge was dragged
};

// The panel "orbela_ki" at `min` of `size`, with a grip on its left edge.
Asked panel(konto_ui::ki::Chat& chat, const look::Palette& l, ImVec2 min, ImVec2 size);

}  // namespace assistant
