// The window's bands: the title band with the document's name, the tool band under the menu
// strip (the ribbon, or the compact row), and the status bar at the bottom. Each hands what
// was clicked back as a command id for the window's queue.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "look/look.h"
#include "plattform/lang.h"

namespace app {
struct App;
}

namespace chrome {

inline constexpr float COMPACT_HEIGHT = 54;
inline constexpr float STATUS_HEIGHT = 26;

// The status bar's left text: "Folie 3 von 12" in the interface language.
std::string slide_position(std::size_t current, std::size_t count);
// A zoom factor as the status bar and the compact row show it: "88 %" in German.
std::string zoom_percent(float factor);

void title_band(const app::App& a, const look::Look& l, ImVec2 size, float top);
// The ribbon when the preference asks for it, else the compact row; the height it took.
float tool_band(app::App& a, const look::Look& l, ImVec2 min, float width);
// The bar along the bottom edge of `size`; the slider sets the zoom at once.
void status_bar(app::App& a, const look::Look& l, ImVec2 size);

}  // namespace chrome
