// The window's bands: the title band with the document's name, the tool band under the menu
// strip (the ribbon, or the compact row), and the status bar at the bottom. Each hands what
// was clicked back as a command id for the window's queue.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "look/look.h"
#include "ribbon/ribbon.h"

namespace chrome {

inline constexpr float TITLE_HEIGHT = 44;
inline constexpr float COMPACT_HEIGHT = 54;
inline constexpr float STATUS_HEIGHT = 26;

// The status bar's left text: "Folie 3 von 12" in the interface language.
std::string slide_position(std::size_t current, std::size_t count);
// A zoom factor as the status bar and the compact row show it: "88 %" in German.
std::string zoom_percent(float factor);

// What the bands show of the window, lent for one frame.
struct View {
  bool ribbon = false;  // the preference: the ribbon, else the compact row
  float zoom = 1;       // the effective zoom of the slide
  std::size_t current = 0, count = 1;
  ribbon::Selected selected = ribbon::Selected::None;
};

// What the user asked for in a band: at most one command, and from the slider a zoom to set
// at once.
struct Asked {
  std::optional<std::string> command;
  std::optional<float> zoom;
};

// `inside`, when given, draws more into the band (the account button).
void title_band(const std::string& title, const look::Look& l, ImVec2 size, float top,
                const std::function<void()>& inside = {});
// The ribbon when the preference asks for it, else the compact row; the height it took.
float tool_band(const View& view, const look::Look& l, ImVec2 min, float width, ribbon::State& state, Asked& asked);
// The bar along the bottom edge of `size`.
Asked status_bar(const View& view, const look::Look& l, ImVec2 size);

}  // namespace chrome
