// The pointer in the grid: selecting, pointing at references, resizing, filling, chart
// drags, scrollbar drags, double and secondary clicks.
#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>

#include "command/ids.h"
#include "grid/parts.h"
#include "cellaro/kern/edit.h"

namespace grid {

using cellaro::kern::Area;
using cellaro::kern::Pos;
using cellaro::kern::addr::LAST_COL;
using cellaro::kern::addr::LAST_ROW;

namespace {

float dist(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whole number nearest to v, halves going up.
float round_up_half(float v) { return std::floor(v + 0.5f); }

// The destination of a fill-handle drag: one direction only, vertical on ties.
Area fill_target(Area s, Pos t) {
  std::uint32_t dr = t.row > s.r1 ? t.row - s.r1 : (t.row < s.r0 ? s.r0 - t.row : 0);
  std::uint32_t dc = t.col > s.c1 ? t.col - s.c1 : (t.col < s.c0 ? s.c0 - t.col : 0);
  if (dr != 0 && dr >= dc) return {std::min(t.row, s.r0), s.c0, std::max(t.row, s.r1), s.c1};
  if (dc != 0) return {s.r0, std::min(t.col, s.c0), s.r1, std::max(t.col, s.c1)};
  return s;
}

// The top-left cell of the merge holding the cell, else the cell.
Pos merge_corner(const cellaro::kern::Sheet& sh, Pos p) {
  for (const Area& m : sh.merges)
    if (m.r0 <= p.row && p.row <= m.r1 && m.c0 <= p.col && p.col <= m.c1) return {m.r0, m.c0};
  return p;
}

using Keep = ask::Select::Keep;

void pick(Reaction& out, Pos anchor, Pos cursor, Keep keep = Keep::None) {
  out.asked.push_back(ask::Select{anchor, cursor, keep});
}

}  // namespace

Area fill_destination(Area source, Pos target) { return fill_target(source, target); }

Reaction input(const Shown& shown, State& st, Geo& geo, Rect area, const Pointer& p) {
  Reaction out;
  if (!p.pos) return out;
  // A right-to-left sheet is its left-to-right image mirrored: the pointer is mirrored into
  // that image, so a click lands in the cell drawn under it and drags run the other way.
  if (geo.rtl) {
    Geo plain = geo.unmirrored();
    Pointer q = p;
    q.pos->x = geo.flip(q.pos->x);
    out = input(shown, st, plain, area, q);
    geo.scroll = plain.scroll;
    geo.remember();
    return out;
  }
  const cellaro::doc::Doc& d = shown.doc;
  const std::optional<editor::Edit>& edit = shown.edit;
  const Vec2 pt = *p.pos;
  const Rect cells = geo.rect;

  Area sel = d.sel.area();
  // The fill handle sits in the pane of the selection's last cell.
  Rect sel_rect = geo.in_pane(sel, sel.r1 < geo.sheet.frozen_rows, sel.c1 < geo.sheet.frozen_cols);
  bool editing = edit.has_value();
  bool near_handle = !editing && dist(pt, sel_rect.max) < 6;
  std::optional<std::size_t> chart_hit;
  for (std::size_t i = d.current().charts.size(); i-- > 0;)
    if (holds(chart_rect(geo, d.current().charts[i]), pt)) {
      chart_hit = i;
      break;
    }
  bool point_mode = editing && edit->pointing();
  bool in_colh = pt.y < cells.min.y && pt.x >= cells.min.x;
  bool in_rowh = pt.x < cells.min.x && pt.y >= cells.min.y;
  bool in_corner = pt.x < cells.min.x && pt.y < cells.min.y;
  bool in_cells = holds(cells, pt);

  // 1. Pointer shape.
  if (p.hovered) {
    if (in_colh && geo.col_edge(pt.x)) out.cursor = Cursor::ResizeColumn;
    else if (in_rowh && geo.row_edge(pt.y)) out.cursor = Cursor::ResizeRow;
    else if (near_handle) out.cursor = Cursor::Crosshair;
    else if (chart_hit) out.cursor = Cursor::Grab;
    else if (in_cells) out.cursor = Cursor::Cell;
  }

  // 2. Press.
  if (p.hovered && p.pressed) {
    st.drag = GridDrag{};
    std::vector<Bar> bars = frame_bars(geo, d.sel.cursor);
    bool done = false;
    for (const Bar& b : bars) {
      if (!holds(b.track, pt)) continue;
      st.drag.kind = b.vertical ? GridDrag::VScrollbar : GridDrag::HScrollbar;
      st.drag.grab = b.vertical ? Vec2{0, pt.y - b.thumb.min.y} : Vec2{pt.x - b.thumb.min.x, 0};
      done = true;
      break;
    }
    if (!done && chart_hit) {
      out.asked.push_back(ask::PickChart{*chart_hit});
      st.snapshot = d.snapshot();
      Rect r = chart_rect(geo, d.current().charts[*chart_hit]);
      st.drag.index = *chart_hit;
      if (dist(pt, r.max) < 12) {
        st.drag.kind = GridDrag::SizeChart;
      } else {
        st.drag.kind = GridDrag::MoveChart;
        st.drag.grab = {pt.x - r.min.x, pt.y - r.min.y};
      }
    } else if (!done && in_corner) {
      out.asked.push_back(ask::Run{command::EDIT_SELECT_ALL});
    } else if (!done && in_colh) {
      if (auto c = geo.col_edge(pt.x)) {
        st.snapshot = d.snapshot();
        st.drag.kind = GridDrag::ColumnWidth;
        st.drag.index = *c;
      } else {
        std::uint32_t c2 = geo.col_at(pt.x);
        if (point_mode) {
          out.asked.push_back(ask::Point{{0, c2, LAST_ROW, c2}});
        } else {
          out.asked.push_back(ask::Commit{});
          pick(out, {0, c2}, {LAST_ROW, c2}, p.shift ? Keep::AnchorCol : Keep::None);
          st.drag.kind = GridDrag::Columns;
        }
      }
    } else if (!done && in_rowh) {
      if (auto r = geo.row_edge(pt.y)) {
        st.snapshot = d.snapshot();
        st.drag.kind = GridDrag::RowHeight;
        st.drag.index = *r;
      } else {
        std::uint32_t r2 = geo.row_at(pt.y);
        out.asked.push_back(ask::Commit{});
        pick(out, {r2, 0}, {r2, LAST_COL}, p.shift ? Keep::AnchorRow : Keep::None);
        st.drag.kind = GridDrag::Rows;
      }
    } else if (!done && in_cells) {
      Pos at = geo.pos_at(pt);
      if (near_handle) {
        st.drag.kind = GridDrag::Fill;
        st.drag.row = sel.r1;
        st.drag.col = sel.c1;
      } else if (point_mode) {
        Pos start = at;
        if (p.shift && edit->point) {
          auto [a, b] = *edit->point;
          std::string_view t(edit->text);
          if (a <= b && b <= t.size()) {
            std::string_view ref = t.substr(a, b - a);
            if (auto bang = ref.rfind('!'); bang != std::string_view::npos) ref = ref.substr(bang + 1);
            if (auto pa = Area::parse(ref)) start = {pa->r0, pa->c0};
          }
        }
        out.asked.push_back(ask::Point{{std::min(start.row, at.row), std::min(start.col, at.col),
                                        std::max(start.row, at.row), std::max(start.col, at.col)}});
        st.drag.kind = GridDrag::Point;
        st.drag.row = start.row;
        st.drag.col = start.col;
      } else {
        bool select_now = true;
        if (editing) {
          bool here = edit->sheet == d.sheet && edit->pos == merge_corner(d.current(), at);
          if (here) {
            select_now = false;  // the in-cell editor takes the click
          } else {
            out.asked.push_back(ask::Commit{});  // the selection follows only when the edit closed
          }
        }
        if (select_now) {
          Pos c{std::min(at.row, LAST_ROW), std::min(at.col, LAST_COL)};
          out.asked.push_back(ask::Select{c, c, p.shift ? Keep::Anchor : Keep::None, true, true});
        }
        st.drag.kind = GridDrag::Cells;
        st.drag.row = at.row;
        st.drag.col = at.col;
      }
    }
    sel = d.sel.area();
  }

  // 3. While the button is down.
  if (p.down && st.drag.kind != GridDrag::None) {
    GridDrag& g = st.drag;
    if (g.kind == GridDrag::Cells || g.kind == GridDrag::Point || g.kind == GridDrag::Fill) {
      auto speed = [](float v, float lo, float hi) {
        if (v > hi) return 0.4f * (v - hi);
        if (v < lo) return 0.4f * (v - lo);
        return 0.0f;
      };
      float sx = speed(pt.x, cells.min.x + geo.frozen.x, cells.max.x);
      float sy = speed(pt.y, cells.min.y + geo.frozen.y, cells.max.y);
      if (sx != 0 || sy != 0) {
        geo.scroll = {std::max(geo.scroll.x + sx, 0.0f), std::max(geo.scroll.y + sy, 0.0f)};
        geo.remember();
        out.repaint = true;
      }
    }
    Vec2 c{std::clamp(pt.x, cells.min.x + 1, std::max(cells.min.x + 1, cells.max.x - 1)),
           std::clamp(pt.y, cells.min.y + 1, std::max(cells.min.y + 1, cells.max.y - 1))};
    Pos at = geo.pos_at(c);
    const cellaro::kern::Sheet& sh = d.current();
    switch (g.kind) {
      case GridDrag::Cells:
        if (!edit && !(at == d.sel.cursor)) out.asked.push_back(ask::Cursor{at, true});
        break;
      case GridDrag::Columns: out.asked.push_back(ask::Cursor{{LAST_ROW, at.col}}); break;
      case GridDrag::Rows: out.asked.push_back(ask::Cursor{{at.row, LAST_COL}}); break;
      case GridDrag::Point: {
        Pos s{g.row, g.col};
        out.asked.push_back(ask::Point{{std::min(s.row, at.row), std::min(s.col, at.col), std::max(s.row, at.row),
                                        std::max(s.col, at.col)}});
        break;
      }
      case GridDrag::Fill:
        g.row = at.row;
        g.col = at.col;
        break;
      case GridDrag::ColumnWidth: {
        auto k = static_cast<std::uint32_t>(g.index);
        float w = round_up_half(std::max((pt.x - geo.x(k)) / geo.zoom, 8.0f));
        if (sel.whole_cols() && sel.c0 <= k && k <= sel.c1)
          out.asked.push_back(ask::Widths{sel.c0, sel.c1, w});
        else
          out.asked.push_back(ask::Widths{k, k, w});
        break;
      }
      case GridDrag::RowHeight: {
        auto k = static_cast<std::uint32_t>(g.index);
        float h = round_up_half(std::max((pt.y - geo.y(k)) / geo.zoom, 8.0f));
        out.asked.push_back(ask::Height{k, h});
        break;
      }
      case GridDrag::MoveChart:
        if (g.index < sh.charts.size())
          out.asked.push_back(ask::ChartAnchor{
              g.index, geo.pos_at({std::max(pt.x - g.grab.x, cells.min.x), std::max(pt.y - g.grab.y, cells.min.y)})});
        break;
      case GridDrag::SizeChart:
        if (g.index < sh.charts.size()) {
          Rect r = chart_rect(geo, sh.charts[g.index]);
          out.asked.push_back(ask::ChartSize{g.index, {std::max((pt.x - r.min.x) / geo.zoom, 160.0f),
                                                       std::max((pt.y - r.min.y) / geo.zoom, 120.0f)}});
        }
        break;
      case GridDrag::HScrollbar:
      case GridDrag::VScrollbar: {
        bool vertical = g.kind == GridDrag::VScrollbar;
        for (const Bar& b : frame_bars(geo, d.sel.cursor)) {
          if (b.vertical != vertical) continue;
          float len = vertical ? b.track.height() : b.track.width();
          float thumb = vertical ? b.thumb.height() : b.thumb.width();
          float start = vertical ? b.track.min.y : b.track.min.x;
          float t = ((vertical ? pt.y - g.grab.y : pt.x - g.grab.x) - start) / std::max(len - thumb, 1.0f);
          Vec2 most = max_scroll(geo, d.sel.cursor);
          float v = std::clamp(t, 0.0f, 1.0f) * std::max(vertical ? most.y : most.x, 0.0f);
          if (vertical) geo.scroll.y = v; else geo.scroll.x = v;
          geo.remember();
          st.scrolled_at = p.time;
        }
        break;
      }
      case GridDrag::None: break;
    }
  }

  // 4. Release.
  if (!p.down && st.drag.kind != GridDrag::None) {
    GridDrag g = st.drag;
    st.drag = GridDrag{};
    switch (g.kind) {
      case GridDrag::ColumnWidth:
      case GridDrag::RowHeight:
      case GridDrag::MoveChart:
      case GridDrag::SizeChart:
        if (st.snapshot) {
          cellaro::doc::UndoEntry snap = std::move(*st.snapshot);
          st.snapshot.reset();
          out.asked.push_back(ask::Checkpoint{std::move(snap)});
        }
        break;
      case GridDrag::Fill: {
        Area src = d.sel.area();
        Area dest = fill_target(src, {g.row, g.col});
        if (!(dest == src)) out.asked.push_back(ask::Fill{src, dest});
        break;
      }
      default: break;
    }
  }

  // 5. Double click.
  if (p.hovered && p.double_clicked) {
    if (in_colh) {
      if (auto c = geo.col_edge(pt.x)) out.asked.push_back(ask::Autofit{*c});
    } else if (in_cells && !chart_hit && !edit) {
      out.asked.push_back(ask::StartEdit{});
    }
  }

  // 6. Secondary click.
  if (p.hovered && p.secondary) {
    Vec2 q{std::max(pt.x, cells.min.x + 1), std::max(pt.y, cells.min.y + 1)};
    Pos at = geo.pos_at(q);
    Area s = d.sel.area();
    if (in_cells) {
      if (!(s.r0 <= at.row && at.row <= s.r1 && s.c0 <= at.col && at.col <= s.c1)) pick(out, at, at);
    } else if (in_colh) {
      if (!(s.whole_cols() && s.c0 <= at.col && at.col <= s.c1)) {
        out.asked.push_back(ask::Commit{});
        pick(out, {0, at.col}, {LAST_ROW, at.col});
      }
    } else if (in_rowh) {
      if (!(s.whole_rows() && s.r0 <= at.row && at.row <= s.r1)) {
        out.asked.push_back(ask::Commit{});
        pick(out, {at.row, 0}, {at.row, LAST_COL});
      }
    }
  }

  st.scroll[d.sheet] = geo.scroll;
  return out;
}

}  // namespace grid
