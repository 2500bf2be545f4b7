// The window's bands: the title band with the document's name, the tool band under the menu
// strip (the ribbon, or the compact row), and the status bar at the bottom. Each hands what
// was clicked back as a command id for the window's queue.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <imgui/imgui.h>

#include "look/look.h"
#include "plattform/gui/context.h"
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

// Where the document's last state is kept, as the title band tells it.
struct SaveState {
  bool in_store = false;  // the document lives in the Orbela file store
  bool modified = false;  // changed since the last save
  bool saving = false;    // a save to the file store is under way
  bool failed = false;    // the last save to the file store failed
  bool autosave = true;   // the preference: changes go to the file store by themselves
};
// The key of the text the band shows beside the name; empty for a local document without changes.
std::string_view save_state_text(const SaveState& s);

// The document's name centred in the band, moved left to make room for `state` (a key,
// shown translated) right of it, and never nearer than 16 pt to the left edge. `inside`, when
// given, draws more into the band (the account button).
// A double click on the band turns the window's maximised state over. When the window draws its
// own frame, the band carries the window buttons at its right end and drags the window.
void title_band(plattform::gui::Context& ctx, const std::string& name, std::string_view state, const look::Palette& l, ImVec2 size,
                float top, const std::function<void()>& inside = {});
// Where the name starts: centred, 50 pt further left with a state shown, at least 16 pt in.
float title_name_x(float width, float name_width, bool with_state);
// The ribbon when the preference asks for it, else the compact row; the height it took.
float tool_band(const View& view, const look::Palette& l, ImVec2 min, float width, ribbon::State& state, Asked& asked);
// The bar along the bottom edge of `size`.
Asked status_bar(const View& view, const look::Palette& l, ImVec2 size);

}  // namespace chrome
