// Own window buttons (minimize, maximize or restore, close) at the right end of a program's
// title band, and invisible resize edges, for windows without the system's frame.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "konto_ui/text.h"
#include "plattform/gui/context.h"

namespace konto_ui::fenster {

using plattform::gui::Color;
using plattform::gui::Rect;

// 0 unset, 1 own buttons and edges, 2 the system's. No program sets it.
inline std::atomic<std::uint8_t> VORGABE{0};
bool eigene_leiste();

enum class Knopf : std::uint8_t { Minimize = 0, Maximize = 1, Close = 2 };

struct ButtonColours {
  Color icon, hover, pressed;
};

inline constexpr Color CLOSE_HOVER = Color::rgb(196, 43, 28);
inline constexpr Color CLOSE_PRESSED = Color::rgb(199, 64, 50);
inline constexpr float BUTTON_WIDTH = 46;

// Tooltip and accessibility label; `maximized` turns Maximize into Restore Down.
std::string_view label(Knopf k, bool maximized, text::Lang lang);

// Draws the three buttons right-aligned in `band` of the current toolkit window, sends their
// commands to the current window and returns the width they take (138).
float knoepfe(plattform::gui::Context& ctx, Rect band, const ButtonColours& colours, text::Lang lang);

// The same for a window state the caller read itself (unknown counts as not maximized).
float buttons_at(plattform::gui::Context& ctx, Rect band, const ButtonColours& colours, text::Lang lang, bool maximized);

// What a double click on a title band asks for: restore a maximised window, else maximise it.
plattform::gui::ViewportCommand maximise_toggle(bool maximized);
// Sends that for the current window, by the state its frame's input tells (unknown: not
// maximised).
void toggle_maximized(plattform::gui::Context& ctx);

// The eight resize areas of a window rectangle: four corners, then the edges.
struct Edge {
  Rect rect;
  plattform::gui::HitKind kind;
};
std::array<Edge, 8> edge_areas(Rect window);

// The window's hit regions: the program's own (its title band to drag by, with its buttons
// listed after it as normal areas), then the resize areas, which win; no resize areas while
// maximized or fullscreen (unknown states count as false).
std::vector<plattform::gui::HitRegion> edge_regions(const plattform::gui::ViewportInfo& info, Rect window,
                                                     std::vector<plattform::gui::HitRegion> eigene);

// Lays the resize areas over the window (the window system resizes when one is pressed, so a
// press must start there) and shows their cursors.
void raender(plattform::gui::Context& ctx, std::vector<plattform::gui::HitRegion> eigene = {});

// Snaps a coordinate to the centre of a physical pixel.
float pixel_centre(float v, float scale);

}  // namespace konto_ui::fenster
