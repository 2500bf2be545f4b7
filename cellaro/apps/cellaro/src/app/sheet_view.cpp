// The grid in the central area: what its pointer asked, done between its input and its
// painting so that the sheet is painted as it is after the frame's clicks and drags.
#include <imgui/imgui.h>

#include <type_traits>
#include <variant>

#include "app/app.h"
#include "cellaro/kern/edit.h"

namespace app {

namespace {

grid::Shown grid_shown(const App& app) {
  const cellaro::kern::edit::Clip* cut = nullptr;
  if (app.clip && app.clip->cells.cut && app.clip->sheet == app.doc.sheet) cut = &app.clip->cells;
  return {app.doc, app.look, app.zoom, app.show_formulas, cut, app.edit};
}

void select(App& app, const grid::ask::Select& s) {
  using Keep = grid::ask::Select::Keep;
  if (s.unless_editing && app.edit) return;
  cellaro::kern::Pos anchor = s.anchor;
  if (s.keep == Keep::Anchor) anchor = app.doc.sel.anchor;
  else if (s.keep == Keep::AnchorRow) anchor.row = app.doc.sel.anchor.row;
  else if (s.keep == Keep::AnchorCol) anchor.col = app.doc.sel.anchor.col;
  app.doc.sel = {anchor, s.cursor};
  app.doc.object = std::monostate{};
  if (s.release_focus && ImGui::GetCurrentContext() != nullptr) ImGui::SetWindowFocus(nullptr);
}

void grid_asked(App& app, plattform::gui::Context& ctx, std::vector<grid::Ask>& asked) {
  namespace ask = grid::ask;
  cellaro::doc::Doc& d = app.doc;
  for (grid::Ask& one : asked) {
    std::visit(
        [&](auto& a) {
          using A = std::decay_t<decltype(a)>;
          if constexpr (std::is_same_v<A, ask::Run>) {
            app.run(ctx, a.id);
          } else if constexpr (std::is_same_v<A, ask::Zoom>) {
            app.zoom = a.zoom;
          } else if constexpr (std::is_same_v<A, ask::Point>) {
            app.point_at(a.area);
          } else if constexpr (std::is_same_v<A, ask::Commit>) {
            app.commit(0, 0);
          } else if constexpr (std::is_same_v<A, ask::Select>) {
            select(app, a);
          } else if constexpr (std::is_same_v<A, ask::Cursor>) {
            d.sel.cursor = a.at;
            if (a.plain) d.object = std::monostate{};
          } else if constexpr (std::is_same_v<A, ask::PickChart>) {
            d.object = cellaro::doc::PickChart{a.index};
          } else if constexpr (std::is_same_v<A, ask::Widths>) {
            for (std::uint32_t col = a.c0;; ++col) {
              d.current().widths.set(col, a.width);
              if (col >= a.c1) break;
            }
          } else if constexpr (std::is_same_v<A, ask::Height>) {
            d.current().heights.set(a.row, a.height);
            d.current().auto_rows.erase(a.row);
          } else if constexpr (std::is_same_v<A, ask::ChartAnchor>) {
            if (a.index < d.current().charts.size()) d.current().charts[a.index].anchor = a.at;
          } else if constexpr (std::is_same_v<A, ask::ChartSize>) {
            if (a.index < d.current().charts.size()) d.current().charts[a.index].size = a.size;
          } else if constexpr (std::is_same_v<A, ask::Checkpoint>) {
            d.checkpoint(std::move(a.before));
          } else if constexpr (std::is_same_v<A, ask::Fill>) {
            d.change(cellaro::doc::act::fill_drag(a.source, a.dest));
          } else if constexpr (std::is_same_v<A, ask::Autofit>) {
            app.autofit_column(a.col);
          } else if constexpr (std::is_same_v<A, ask::StartEdit>) {
            app.start_edit(std::nullopt, false);
          }
        },
        one);
  }
}

}  // namespace

grid::Reaction grid_input(App& app, plattform::gui::Context& ctx, grid::Geo& geo, plattform::gui::Rect area,
                          const grid::Pointer& pointer) {
  grid::Reaction r = grid::input(grid_shown(app), app.grid, geo, area, pointer);
  grid_asked(app, ctx, r.asked);
  return r;
}

void grid_frame(App& app, plattform::gui::Context& ctx, plattform::gui::Rect area) {
  grid::Begun begun = grid::begin(ctx, grid_shown(app), app.grid, area);
  grid_asked(app, ctx, begun.asked);
  grid::Painted painted = grid::paint(ctx, grid_shown(app), app.grid, app.edit, app.popup, begun, area);
  app.took(painted.popups);
  app.took(painted.editor, false);
}

}  // namespace app
