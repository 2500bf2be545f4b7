// Pieces of the grid shared between its source files.
#pragma once

#include <vector>

#include "grid/grid.h"

namespace grid {

// The scrollbars of the frame with this geometry; mirrored with the sheet, so that a
// right-to-left sheet has its vertical bar at the left and its thumb starting at the right.
inline std::vector<Bar> frame_bars(const Geo& geo, cellaro::kern::Pos cursor) {
  Vec2 cs = content(geo, cursor);
  const Rect r = geo.unmirrored_rect();
  std::vector<Bar> bars = scrollbars(r, geo.frozen.x, geo.frozen.y, cs.x, cs.y, r.width() - geo.frozen.x,
                                     r.height() - geo.frozen.y, geo.scroll.x, geo.scroll.y);
  for (Bar& b : bars) b = {geo.flip(b.track), b.vertical, geo.flip(b.thumb)};
  return bars;
}

// The largest scroll offset on each axis (may be negative when everything fits).
inline Vec2 max_scroll(const Geo& geo, cellaro::kern::Pos cursor) {
  Vec2 cs = content(geo, cursor);
  return {cs.x - (geo.rect.width() - geo.frozen.x), cs.y - (geo.rect.height() - geo.frozen.y)};
}

// The painting step of one frame.
Painted paint_sheet(plattform::gui::Context& ctx, const Shown& shown, const State& st,
                    std::optional<editor::Edit>& edit, std::optional<cellui::Popup>& popup, const Geo& geo, Rect area,
                    const Pointer& p);

}  // namespace grid
