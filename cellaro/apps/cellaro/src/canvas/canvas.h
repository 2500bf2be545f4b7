// The canvas view of a sheet and its full-window presentation.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "canvas/draw.h"
#include "canvas/input.h"
#include "canvas/layout.h"
#include "canvas/state.h"
#include "editor/editor.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"

namespace canvas {

// What the canvas shows besides its own state.
struct Shown {
  const cellaro::doc::Doc& doc;
  theme::Look look = theme::Look::System;
  float zoom = 1.0f;
};
// What the window does at once while the canvas draws, so that the frame already shows it.
struct Hands {
  // One pointer step on the page laid out at `origin` and `zoom` (gestures change the sheet).
  std::function<Effects(const Page& page, Vec2 origin, float zoom, const Pointer& pointer)> input;
  std::function<void(std::size_t box, std::string text)> type;  // the in-place field's new text
  std::function<void()> end_text_edit;                             // the in-place field let go
};
// What else the user asked of the canvas in a frame.
struct Asked {
  std::optional<float> zoom{};                   // a pinch or Command-wheel
  std::optional<std::string_view> command{};     // from the cell menu
  editor::Asked editor{};                        // the in-cell editor's report
};

// One frame of the canvas view in `area`; `edit` is the window's open cell edit.
Asked show(plattform::gui::Context& ctx, const Shown& shown, State& state, std::optional<editor::Edit>& edit,
           const Hands& hands, plattform::gui::Rect area);

// One frame of the presentation: reads the paging keys and fills the whole window with page
// `page` (the window keeps it; none: the current sheet). False when Escape ended it.
bool present(plattform::gui::Context& ctx, const cellaro::doc::Doc& d, std::optional<std::size_t>& page, theme::Look look);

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
