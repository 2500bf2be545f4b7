// The canvas view of a sheet and its full-window presentation.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "canvas/draw.h"
#include "canvas/input.h"
#include "canvas/layout.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace canvas {

// One frame of the canvas view in `area`.
void show(app::App& app, plattform::gui::Context& ctx, plattform::gui::Rect area);

// One frame of the presentation: reads the paging keys and fills the whole window with page
// `page` (the window keeps it; none: the current sheet). False when Escape ended it.
bool present(plattform::gui::Context& ctx, const doc::Doc& d, std::optional<std::size_t>& page, theme::Look look);

// The page after the paging of one frame: next first, then previous; never past either end.
std::size_t turn(std::size_t page, std::size_t count, bool next, bool previous);

// How a page's layout fits a panel: the zoom (0.3 to 2.2) and the screen position of the
// page's (0, 0); none when nothing is placed.
struct Fit {
  float zoom = 1;
  plattform::gui::Vec2 origin{};
};
std::optional<Fit> fit(std::span<const Placed> placed, Rect panel);

// The label under a presented page: name, page number and count.
std::string page_label(std::string_view sheet, std::size_t page, std::size_t count);

}  // namespace canvas
