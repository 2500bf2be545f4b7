// One frame of the sheet grid: layout and scrolling, pointer input, painting.
#include "grid/grid.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <utility>

#include "grid/parts.h"
#include "look/framed.h"
#include "menu/menu.h"
#include "theme/theme.h"

namespace grid {

namespace gui = plattform::gui;

namespace {

// What the toolkit reports about the pointer over the claimed grid area (`hit`, its response).
Pointer read_pointer(gui::Context& ctx, const look::Response& hit) {
  Pointer p;
  ImGuiIO& io = ImGui::GetIO();
  if (ImGui::IsMousePosValid(&io.MousePos)) p.pos = Vec2{io.MousePos.x, io.MousePos.y};
  p.hovered = hit.hovered;
  p.pressed = hit.pressed;
  p.down = ImGui::IsMouseDown(ImGuiMouseButton_Left);
  p.double_clicked = hit.double_clicked;
  p.secondary = hit.secondary_clicked;
  p.shift = io.KeyShift;
  // Without a window (benchmarks) the context has no input record.
  p.time = ctx.viewports().empty() ? ImGui::GetTime() : ctx.input().time;
  return p;
}

void set_cursor(Cursor c) {
  switch (c) {
    case Cursor::ResizeColumn: ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW); break;
    case Cursor::ResizeRow: ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeNS); break;
    case Cursor::Crosshair: ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeAll); break;
    case Cursor::Grab: ImGui::SetMouseCursor(ImGuiMouseCursor_Hand); break;
    case Cursor::Cell:
    case Cursor::Default: ImGui::SetMouseCursor(ImGuiMouseCursor_Arrow); break;
  }
}

}  // namespace

Begun begin(gui::Context& ctx, const Shown& shown, State& st, Rect area) {
  Begun begun;
  if (area.width() <= 0 || area.height() <= 0) return begun;
  begun.drawn = true;
  const cellaro::doc::Doc& d = shown.doc;
  // 1. Claim the area for clicks and drags.
  ImGui::SetCursorScreenPos(area.min);
  look::hit_area("##grid", area.size(), ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
  ImGui::SetItemAllowOverlap();  // arrows and the in-cell editor lie on top
  Pointer pointer = read_pointer(ctx, look::last_response(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem));
  const bool hovered = pointer.hovered;
  // The cell context menu, opened by the toolkit on a secondary click over the grid.
  {
    theme::PopupLook look;
    if (ImGui::BeginPopupContextItem("cell-menu")) {
      if (auto id = menu::cell_menu()) begun.asked.push_back(ask::Run{*id});
      ImGui::EndPopup();
    }
  }

  // 2. Geometry of this frame.
  Geo geo = geometry(d, st, shown.zoom, area);

  // 3. Wheel and pinch over the grid.
  if (hovered) {
    Vec2 delta{0, 0};
    float factor = 1;
    if (!ctx.viewports().empty())
      for (const gui::Event& e : ctx.input().events) {
        if (e.kind == gui::Event::Kind::wheel) delta = {delta.x + e.delta.x, delta.y + e.delta.y};
        else if (e.kind == gui::Event::Kind::zoom) factor *= e.factor;
      }
    if (delta.x != 0 || delta.y != 0) {
      // The content follows the fingers on screen; the offset runs along the columns, which
      // run leftwards on a right-to-left sheet.
      geo.scroll = {geo.scroll.x - (geo.rtl ? -delta.x : delta.x), geo.scroll.y - delta.y};
      st.scrolled_at = pointer.time;
    }
    if (factor != 1) begun.asked.push_back(ask::Zoom{std::min(4.0f, std::max(0.25f, shown.zoom * factor))});
  }

  // 4. and 5. The offset stays at or above 0; there is no upper bound.
  geo.scroll = {std::max(geo.scroll.x, 0.0f), std::max(geo.scroll.y, 0.0f)};

  // 6. Reveal the cursor.
  if (st.reveal) {
    st.reveal = false;
    geo.scroll = revealed(geo, d.sel.cursor);
  }
  if (std::exchange(st.reveal_object, false)) {
    const auto* picked = std::get_if<cellaro::doc::PickChart>(&d.object);
    if (picked != nullptr && picked->index < d.current().charts.size())
      geo.scroll = revealed(geo, d.current().charts[picked->index]);
  }
  geo.remember();
  st.scroll[d.sheet] = geo.scroll;

  // 7. Pointer input.
  Reaction r = input(shown, st, geo, area, pointer);
  if (hovered) set_cursor(r.cursor);
  if (r.repaint) ctx.request_repaint(ctx.current_viewport());
  for (Ask& a : r.asked) begun.asked.push_back(std::move(a));
  begun.geo = std::move(geo);
  begun.pointer = pointer;
  return begun;
}

Painted paint(gui::Context& ctx, const Shown& shown, State& st, std::optional<editor::Edit>& edit,
              std::optional<cellui::Popup>& popup, const Begun& begun, Rect area) {
  if (!begun.drawn) return {};
  const cellaro::doc::Doc& d = shown.doc;
  // 8. The sheet may have changed: geometry again.
  Geo painted = Geo::make(d.current(), area, st.scroll[d.sheet], begun.geo.zoom);

  // 9. Paint.
  Painted out = paint_sheet(ctx, shown, st, edit, popup, painted, area, begun.pointer);

  // 10. Keep the offset.
  st.scroll[d.sheet] = painted.scroll;
  return out;
}

}  // namespace grid
