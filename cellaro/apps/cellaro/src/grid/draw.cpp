// Painting one frame of the grid, back to front: cells, dividers, outlines, reference marks,
// selection, fill preview, charts, headers, scrollbars, popups and the in-cell editor.
#include <imgui/imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "cellui/cellui.h"
#include "chart/chart.h"
#include "editor/editor.h"
#include "grid/parts.h"
#include "cellaro/kern/text.h"
#include "paint/cells.h"
#include "paint/text.h"
#include "theme/theme.h"

namespace grid {

namespace gui = plattform::gui;
using cellaro::kern::Area;
using theme::Color;

namespace {

// Limits the draw list to a rectangle for the lifetime of the scope (within the current clip).
struct Clip {
  ImDrawList* list;
  Clip(ImDrawList* l, Rect r) : list(l) { list->PushClipRect(r.min, r.max, true); }
  ~Clip() { list->PopClipRect(); }
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;
};

Rect limit(Rect r, Rect to) {
  auto cx = [&](float v) { return std::clamp(v, to.min.x, to.max.x); };
  auto cy = [&](float v) { return std::clamp(v, to.min.y, to.max.y); };
  return {{cx(r.min.x), cy(r.min.y)}, {cx(r.max.x), cy(r.max.y)}};
}

// Draws an area once in each pane it reaches, in that pane's coordinates (limited to a
// little beyond the pane, for whole rows and columns) and clipped to the pane.
template <class Draw>
void each_pane(ImDrawList* list, const Geo& geo, const Area& a, Draw&& draw) {
  for (const Geo::Piece& p : geo.pieces(a)) {
    Clip clip(list, p.pane);
    draw(limit(p.rect, p.pane.expand(4)), p);
  }
}

void outline(gui::Painter& p, Rect r, Color c, float width) {
  float h = width / 2;
  p.line({r.min.x - h, r.min.y}, {r.max.x + h, r.min.y}, c, width);
  p.line({r.min.x - h, r.max.y}, {r.max.x + h, r.max.y}, c, width);
  p.line(r.min, {r.min.x, r.max.y}, c, width);
  p.line({r.max.x, r.min.y}, r.max, c, width);
}

constexpr Color DIVIDER_LIGHT = Color::premultiplied(66, 66, 69, 153);
constexpr Color DIVIDER_DARK = Color::premultiplied(101, 101, 104, 153);
constexpr Color SPILL = Color::rgb(42, 111, 214);

}  // namespace

Painted paint_sheet(gui::Context& ctx, const Shown& shown, const State& st, std::optional<editor::Edit>& edit,
                    std::optional<cellui::Popup>& popup, const Geo& geo, Rect area, const Pointer& ptr) {
  Painted painted;
  const look::Palette& pal = theme::palette(shown.look, std::nullopt);
  const cellaro::doc::Doc& d = shown.doc;
  ImDrawList* list = ImGui::GetWindowDrawList();
  gui::Painter painter(list);
  paint::PainterOut out(painter);
  const Rect cells = geo.rect;
  Clip grid_clip(list, area);

  // 1. Background.
  painter.rect_filled(cells, pal.canvas);

  // 2. Panes: gridlines, then cells.
  Spans spans = geo.spans();
  paint::Cells painter_ctx{d.book, d.calc, pal, d.sheet, geo.zoom, shown.show_formulas,
                           d.id * 1'000'003u + d.recalcs + 1, geo.rtl};
  paint::RectOf rect_of = [&geo](std::uint32_t r, std::uint32_t c) { return geo.cell(r, c); };
  struct Pane {
    Span span;
    float lo, hi;
    bool frozen;
  };
  std::vector<Pane> row_panes, col_panes;
  const Rect frozen_cols = geo.pane(false, true), scrolled_cols = geo.pane(false, false);
  if (spans.frozen_rows) row_panes.push_back({*spans.frozen_rows, cells.min.y, cells.min.y + geo.frozen.y, true});
  if (!spans.rows.empty()) row_panes.push_back({spans.rows, cells.min.y + geo.frozen.y, cells.max.y, false});
  if (spans.frozen_cols) col_panes.push_back({*spans.frozen_cols, frozen_cols.min.x, frozen_cols.max.x, true});
  if (!spans.cols.empty()) col_panes.push_back({spans.cols, scrolled_cols.min.x, scrolled_cols.max.x, false});
  for (const Pane& rp : row_panes) {
    for (const Pane& cp : col_panes) {
      Rect pane{{cp.lo, rp.lo}, {cp.hi, rp.hi}};
      if (pane.width() <= 0 || pane.height() <= 0) continue;
      Clip pc(list, pane);
      if (geo.sheet.gridlines) {
        for (std::uint32_t c = cp.span.first;; ++c) {
          float x = std::round(geo.right(c)) - 0.5f;
          painter.line({x, pane.min.y}, {x, pane.max.y}, pal.grid, 1);
          if (c == cp.span.last) break;
        }
        for (std::uint32_t r = rp.span.first;; ++r) {
          float y = std::round(geo.bottom(r)) - 0.5f;
          painter.line({pane.min.x, y}, {pane.max.x, y}, pal.grid, 1);
          if (r == rp.span.last) break;
        }
      }
      // Merges reaching past the freeze line are laid out in this pane's coordinates.
      paint::RectOf in_pane = [&geo, fr = rp.frozen, fc = cp.frozen](std::uint32_t r, std::uint32_t c) {
        return geo.in_pane(Area{r, c, r, c}, fr, fc);
      };
      painter_ctx.paint(painter, {rp.span.first, cp.span.first, rp.span.last, cp.span.last}, in_pane, pane);
    }
  }

  list->PushClipRect(cells.min, cells.max, true);
  // 3. Frozen-pane dividers.
  Color divider = pal.dark ? DIVIDER_DARK : DIVIDER_LIGHT;
  if (geo.frozen.y > 0)
    painter.line({cells.min.x, cells.min.y + geo.frozen.y}, {cells.max.x, cells.min.y + geo.frozen.y}, divider, 1);
  if (geo.frozen.x > 0) {
    const float fx = geo.flip(geo.unmirrored_rect().min.x + geo.frozen.x);
    painter.line({fx, cells.min.y}, {fx, cells.max.y}, divider, 1);
  }

  // 4. The spilled array under the cursor.
  {
    cellaro::kern::Pos cur = d.sel.cursor;
    cellaro::kern::Pos origin = cur;
    if (const cellaro::kern::Pos* o = d.calc.spills.get({d.sheet, cur.row, cur.col})) origin = *o;
    if (const Area* a = d.calc.areas.get({d.sheet, origin.row, origin.col}))
      each_pane(list, geo, *a, [&](Rect r, const Geo::Piece&) { paint::dashed_rect(out, r, SPILL, 1.2f, 4, 3); });
  }

  // 5. The range of a cut waiting for its paste.
  if (shown.cut && shown.cut->height > 0 && shown.cut->width > 0) {
    const cellaro::kern::edit::Clip& c = *shown.cut;
    const std::uint64_t r1 = std::min<std::uint64_t>(std::uint64_t{c.origin.row} + c.height - 1, cellaro::kern::addr::LAST_ROW);
    const std::uint64_t c1 = std::min<std::uint64_t>(std::uint64_t{c.origin.col} + c.width - 1, cellaro::kern::addr::LAST_COL);
    const Area cut{c.origin.row, c.origin.col, static_cast<std::uint32_t>(r1), static_cast<std::uint32_t>(c1)};
    each_pane(list, geo, cut, [&](Rect r, const Geo::Piece&) { paint::dashed_rect(out, r.expand(-1), pal.accent, 1.5f, 5, 4); });
  }

  // 6. References of the formula being edited.
  if (edit && !edit->text.empty() && edit->text.front() == '=') {
    std::vector<RefMark> refs = formula_refs(edit->text);
    std::string_view on_show = d.current().name.view();
    std::string_view own = edit->sheet < d.book.sheets.size() ? d.book.sheets[edit->sheet].name.view() : "";
    for (std::size_t i = 0; i < refs.size(); ++i) {
      bool here = refs[i].sheet ? cellaro::kern::text::ascii_iequal(*refs[i].sheet, on_show)
                                : cellaro::kern::text::ascii_iequal(own, on_show);
      if (!here) continue;
      Color c = ref_color(i);
      each_pane(list, geo, refs[i].area(), [&](Rect r, const Geo::Piece&) {
        painter.rect_filled(r, paint::at_opacity(c, 0.08f));
        outline(painter, r, c, 1.5f);
      });
    }
  }

  // 7. Selection.
  Area sel = d.sel.area();
  if (std::holds_alternative<std::monostate>(d.object)) {
    const cellaro::kern::Pos cur = d.sel.active();
    Area active_area{cur.row, cur.col, cur.row, cur.col};
    for (const Area& m : geo.sheet.merges)
      if (m.r0 <= cur.row && cur.row <= m.r1 && m.c0 <= cur.col && cur.col <= m.c1) {
        active_area = m;
        break;
      }
    bool editing_here = edit && edit->sheet == d.sheet;
    // Both in the coordinates of each pane: the active cell's box shows where it lies.
    each_pane(list, geo, sel, [&](Rect sr, const Geo::Piece& p) {
      paint::selection(out, sr, geo.in_pane(active_area, p.frozen_rows, p.frozen_cols), pal, !editing_here, geo.rtl);
    });
  }

  // 8. Fill preview.
  const GridDrag& drag = st.drag;
  if (drag.kind == GridDrag::Fill) {
    Area box{std::min(sel.r0, drag.row), std::min(sel.c0, drag.col), std::max(sel.r1, drag.row),
             std::max(sel.c1, drag.col)};
    each_pane(list, geo, box, [&](Rect r, const Geo::Piece&) { paint::dashed_rect(out, r, pal.accent, 1.5f, 4, 3); });
  }

  // 9. Charts.
  const auto& charts = geo.sheet.charts;
  for (std::size_t i = 0; i < charts.size(); ++i) {
    Rect r = chart_rect(geo, charts[i]);
    if (!touches(r, cells)) continue;
    bool picked = std::holds_alternative<cellaro::doc::PickChart>(d.object) && std::get<cellaro::doc::PickChart>(d.object).index == i;
    chart::card(painter, r, charts[i], d.book, d.calc, d.sheet, geo.zoom, pal, picked);
  }
  list->PopClipRect();  // headers draw over the whole grid area

  // 10. to 14. Headers. The row numbers are laid out left to right in `L`, the cells area of
  // that image, and mirrored with the sheet.
  const Rect L = geo.unmirrored_rect();
  float s = std::min(14.0f, std::max(9.0f, std::sqrt(geo.zoom) * 11.0f));
  painter.rect_filled(geo.flip(Rect{{L.min.x, area.min.y}, {area.max.x, L.min.y}}), pal.header);
  painter.rect_filled(geo.flip(Rect{{area.min.x, L.min.y}, {L.min.x, area.max.y}}), pal.header);
  painter.rect_filled(geo.flip(Rect{area.min, L.min}), pal.header);
  for (int k = 0; k < 2; ++k) {
    std::optional<Span> span = k == 0 ? spans.frozen_cols : std::optional<Span>(spans.cols);
    if (!span || span->empty()) continue;
    const Rect& pane = k == 0 ? frozen_cols : scrolled_cols;
    float lo = pane.min.x, hi = pane.max.x;
    if (hi <= lo) continue;
    Clip hc(list, {{lo, area.min.y}, {hi, cells.min.y}});
    for (std::uint32_t c = span->first;; ++c) {
      float x0 = geo.x(c), x1 = geo.right(c);
      bool on = sel.c0 <= c && c <= sel.c1;
      if (x1 > x0) {
        if (on) {
          painter.rect_filled({{x0, area.min.y}, {x1, cells.min.y}}, pal.header_selected);
          painter.line({x0, cells.min.y - 1}, {x1, cells.min.y - 1}, pal.accent, 2);
        }
        paint::label(painter, {{x0, area.min.y}, {x1, cells.min.y}}, cellaro::kern::addr::col_name(c),
                     on ? pal.accent : pal.muted, s);
        painter.line({x1, area.min.y}, {x1, cells.min.y}, pal.grid, 1);
      }
      if (c == span->last) break;
    }
  }
  for (int k = 0; k < 2; ++k) {
    std::optional<Span> span = k == 0 ? spans.frozen_rows : std::optional<Span>(spans.rows);
    if (!span || span->empty()) continue;
    float lo = k == 0 ? cells.min.y : cells.min.y + geo.frozen.y;
    float hi = k == 0 ? cells.min.y + geo.frozen.y : area.max.y;
    if (hi <= lo) continue;
    const Rect band = geo.flip(Rect{{area.min.x, lo}, {L.min.x, hi}});
    Clip hc(list, band);
    const float mark = geo.flip(L.min.x - 1);
    for (std::uint32_t r = span->first;; ++r) {
      float y0 = geo.y(r), y1 = geo.bottom(r);
      bool on = sel.r0 <= r && r <= sel.r1;
      if (y1 > y0) {
        const Rect head{{band.min.x, y0}, {band.max.x, y1}};
        if (on) {
          painter.rect_filled(head, pal.header_selected);
          painter.line({mark, y0}, {mark, y1}, pal.accent, 2);
        }
        paint::label(painter, head, std::to_string(r + 1), on ? pal.accent : pal.muted, s);
        painter.line({band.min.x, y1}, {band.max.x, y1}, pal.grid, 1);
      }
      if (r == span->last) break;
    }
  }
  const float edge = geo.flip(L.min.x - 0.5f);
  painter.line({area.min.x, cells.min.y - 0.5f}, {area.max.x, cells.min.y - 0.5f}, pal.line, 1);
  painter.line({edge, area.min.y}, {edge, area.max.y}, pal.line, 1);

  // 15. Scrollbars.
  {
    double age = ptr.time - st.scrolled_at;
    bool near = ptr.pos && holds(area, *ptr.pos) && (geo.flip(ptr.pos->x) > area.max.x - 16 || ptr.pos->y > area.max.y - 16);
    bool dragging = drag.kind == GridDrag::HScrollbar || drag.kind == GridDrag::VScrollbar;
    float opacity = near || dragging ? 1.0f : static_cast<float>(std::clamp(1.0 - (age - 0.8) / 0.4, 0.0, 1.0));
    if (opacity > 0) {
      for (const Bar& b : frame_bars(geo, d.sel.cursor)) {
        if (near) painter.rect_filled(b.track, pal.shade, 4);
        painter.rect_filled(b.thumb, paint::at_opacity(pal.muted, 0.55f * opacity), 4);
      }
    }
    // Fully shown until 0.8 s, then faded out over 0.4 s at the display's rate.
    if (age < 0.8)
      ctx.request_repaint_after(ctx.current_viewport(), std::chrono::duration<double>(0.8 - age));
    else if (age < 1.2)
      ctx.request_animation_frame(ctx.current_viewport());
  }

  // 16. Cell popups.
  painted.popups = cellui::show(ctx, {d, shown.look, edit.has_value()}, popup,
                                [&geo](std::uint32_t r, std::uint32_t c) { return geo.merged(r, c); }, cells);

  // 17. The in-cell editor.
  if (edit && !edit->in_bar && edit->sheet == d.sheet) {
    Rect r = geo.merged(edit->pos.row, edit->pos.col);
    if (touches(r, cells)) painted.editor = editor::cell(ctx, {d, shown.look, shown.zoom}, edit, r);
  }
  return painted;
}

}  // namespace grid
