// Painting the cells of one range in two passes (fills, then texts over every fill), then
// note corners, borders and the rule lines of tables.
#include "paint/cells.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "i18n/i18n.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/tools.h"
#include "paint/text.h"
#include "paint/visible.h"

namespace paint {

namespace gui = plattform::gui;
using cellaro::kern::Area;
using cellaro::kern::Pos;
using theme::Color;

namespace {

constexpr Color WHITE = Color::rgb(255, 255, 255);
constexpr Color NOTE = Color::rgb(0xd0, 0x45, 0x3e);

Color hex(std::uint32_t v) { return Color::rgb((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff); }
Color of(cellaro::kern::Rgb c) { return Color::rgb(c.r, c.g, c.b); }
bool blackish(cellaro::kern::Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }

Rect unite(Rect a, Rect b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

bool inside(const Area& a, std::uint32_t row, std::uint32_t col) {
  return a.r0 <= row && row <= a.r1 && a.c0 <= col && col <= a.c1;
}

bool overlaps(const Area& a, const Area& b) {
  return a.r0 <= b.r1 && b.r0 <= a.r1 && a.c0 <= b.c1 && b.c0 <= a.c1;
}

// One cell that has something to show, collected by the first pass.
struct Pending {
  Pos pos;  // the cell whose value and style are shown (a merge's top-left)
  Rect rect;
  cellaro::kern::Value value;
  std::optional<std::pair<std::size_t, Role>> role;
  bool merged = false;
  const cellaro::kern::tools::Overlay* overlay = nullptr;
};

// One border edge from a to b; `across` is the unit normal for the double line.
void border(Out& out, const cellaro::kern::BorderLine& b, Vec2 a, Vec2 e, Vec2 across, float w, const look::Palette& pal) {
  if (b.kind == cellaro::kern::BorderLine::NONE) return;
  Color c = pal.dark && blackish(b.color) ? pal.muted : of(b.color);
  switch (b.kind) {
    case 1: out.line(a, e, c, 1.6f * w); break;
    case 2: out.line(a, e, c, 2.4f * w); break;
    case 3:
      for (float s : {-1.2f, 1.2f})
        out.line({a.x + across.x * s, a.y + across.y * s}, {e.x + across.x * s, e.y + across.y * s}, c, 0.8f);
      break;
    case 4: dashed(out, a, e, c, 0.9f * w, 4, 3); break;
    case 5: dashed(out, a, e, c, 0.9f * w, 1, 2); break;
    default: out.line(a, e, c, 0.9f * w); break;
  }
}

// The overlays of every rule of one sheet for one version of a document.
struct OverlayCache {
  const cellaro::kern::Workbook* book = nullptr;
  std::uint64_t version = 0;
  std::size_t sheet = 0;
  cellaro::kern::tools::Overlays map;
};

// Beyond this many cells under the rules the overlays are computed for each painted range.
constexpr std::uint64_t CACHED_CELLS = 2'000'000;

}  // namespace

TablePalette table_palette(std::uint8_t style, bool dark) {
  struct Def {
    std::string_view name;
    bool white;
    std::int64_t header_l, header_d, band_l, band_d;  // -1: none
    std::uint32_t line_l, line_d;
  };
  static constexpr Def DEFS[6] = {
      {"Clear", false, 0xf1f1f3, 0x2e2e31, 0xf8f8fa, 0x242426, 0xdfdfe3, 0x3c3c40},
      {"Green", true, 0x2f7a4f, 0x2f7a4f, 0xeef6f1, 0x222d27, 0xd5e6dc, 0x34453b},
      {"Blue", true, 0x2a5f9e, 0x2a5f9e, 0xeef3fa, 0x222831, 0xd4e0f0, 0x343e4d},
      {"Amber", true, 0xc4721a, 0xa86218, 0xfbf3ea, 0x302922, 0xf0dec8, 0x483c30},
      {"Graphite", true, 0x3a3a3c, 0x4a4a4d, 0xf4f4f5, 0x262628, 0xdddde0, 0x3c3c40},
      {"Plain", false, -1, -1, -1, -1, 0xe6e6e9, 0x38383b},
  };
  const Def& d = DEFS[style % 6];
  auto pick = [&](std::int64_t l, std::int64_t k) -> std::optional<Color> {
    std::int64_t v = dark ? k : l;
    if (v < 0) return std::nullopt;
    return hex(static_cast<std::uint32_t>(v));
  };
  return {d.name, d.white, pick(d.header_l, d.header_d), pick(d.band_l, d.band_d), hex(dark ? d.line_d : d.line_l)};
}

std::optional<std::pair<std::size_t, Role>> role_of(const cellaro::kern::Sheet& sheet, std::uint32_t row, std::uint32_t col) {
  for (std::size_t i = 0; i < sheet.tables.size(); ++i) {
    const cellaro::kern::Table& t = sheet.tables[i];
    if (!inside(t.area, row, col)) continue;
    std::uint64_t r = row, c = col;
    if (r < std::uint64_t{t.area.r0} + t.header_rows || c < std::uint64_t{t.area.c0} + t.header_cols)
      return std::pair{i, Role::Header};
    if (t.footer_rows > 0 && r + t.footer_rows > t.area.r1) return std::pair{i, Role::Total};
    if (t.banded && ((r - t.area.r0 - t.header_rows) & 1) == 1) return std::pair{i, Role::Band};
    return std::pair{i, Role::Body};
  }
  return std::nullopt;
}

Color contrast(cellaro::kern::Rgb fill) {
  auto lin = [](std::uint8_t v) {
    double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  double l = 0.2126 * lin(fill.r) + 0.7152 * lin(fill.g) + 0.0722 * lin(fill.b);
  return (l + 0.05) * (l + 0.05) > 0.0525 ? hex(0x1d1d1f) : hex(0xf2f2f4);
}

Color at_opacity(Color c, float p) {
  auto m = [p](std::uint8_t v) {
    float x = std::floor(static_cast<float>(v) * p + 0.5f);
    return static_cast<std::uint8_t>(std::clamp(x, 0.0f, 255.0f));
  };
  return Color::premultiplied(m(c.r), m(c.g), m(c.b), m(c.a));
}

// ---- Output over a draw list ----

void PainterOut::rect(Rect r, Color c, float rounding) { p_.rect_filled(r, c, rounding); }
void PainterOut::line(Vec2 a, Vec2 b, Color c, float width) { p_.line(a, b, c, width); }
void PainterOut::triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
  p_.list()->AddTriangleFilled(a, b, c, color.to_im());
}
void PainterOut::text(Vec2 pos, theme::FontId font, Color c, std::string_view text, float wrap, Rect clip) {
  draw_text(p_.list(), font, pos, c, text, wrap, clip);
}
Vec2 PainterOut::measure(theme::FontId font, std::string_view text, float wrap) {
  return paint::measure(font, text, wrap);
}

void dashed(Out& out, Vec2 a, Vec2 b, Color c, float width, float on, float off) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0 || on <= 0) return;
  float ux = dx / len, uy = dy / len;
  for (float s = 0; s < len; s += on + off) {
    float e = std::min(s + on, len);
    out.line({a.x + ux * s, a.y + uy * s}, {a.x + ux * e, a.y + uy * e}, c, width);
  }
}

void dashed_rect(Out& out, Rect r, Color c, float width, float on, float off) {
  Vec2 p[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  for (int i = 0; i < 4; ++i) dashed(out, p[i], p[(i + 1) % 4], c, width, on, off);
}

// ---- Cells ----

void Cells::paint(gui::Painter& painter, Area area, const RectOf& rect_of, Rect clip) const {
  PainterOut out(painter);
  paint_into(out, area, rect_of, clip);
}

void Cells::paint_into(Out& out, Area area, const RectOf& rect_of, Rect clip) const {
  if (sheet >= book.sheets.size() || area.r0 > area.r1 || area.c0 > area.c1) return;
  const cellaro::kern::Sheet& sh = book.sheets[sheet];

  std::vector<TablePalette> tables;
  tables.reserve(sh.tables.size());
  for (const cellaro::kern::Table& t : sh.tables) tables.push_back(table_palette(t.style, palette.dark));

  cellaro::kern::tools::Overlays own;
  const cellaro::kern::tools::Overlays* overlays = &own;
  if (!sh.rules.empty()) {
    Area all = sh.rules.front().area;
    for (const cellaro::kern::Rule& r : sh.rules)
      all = {std::min(all.r0, r.area.r0), std::min(all.c0, r.area.c0), std::max(all.r1, r.area.r1),
             std::max(all.c1, r.area.c1)};
    std::uint64_t cells = std::uint64_t{all.r1 - all.r0 + 1} * (all.c1 - all.c0 + 1);
    static OverlayCache cache;  // main thread: painting runs inside the frame
    if (version != 0 && cells <= CACHED_CELLS) {
      if (cache.book != &book || cache.version != version || cache.sheet != sheet) {
        cache.map = cellaro::kern::tools::overlays(book, calc, sheet, all);
        cache.book = &book;
        cache.version = version;
        cache.sheet = sheet;
      }
      overlays = &cache.map;
    } else {
      own = cellaro::kern::tools::overlays(book, calc, sheet, area);
    }
  }

  std::vector<Area> merges;
  for (const Area& m : sh.merges)
    if (overlaps(m, area)) merges.push_back(m);

  const plattform::Lang ui = plattform::interface_lang();
  const cellaro::kern::Notation notation = cellaro::kern::Notation::of(ui);

  // First pass: fills and data bars; collect what has text.
  std::vector<Pending> pending;
  for (std::uint32_t row = area.r0;; ++row) {
    for (std::uint32_t col = area.c0;; ++col) {
      Pos src{row, col};
      Rect r{};
      bool merged = false, skip = false, in_merge = false;
      for (const Area& m : merges) {
        if (!inside(m, row, col)) continue;
        in_merge = true;
        bool corner = row == m.r0 && col == m.c0;
        bool first_seen = row == std::max(m.r0, area.r0) && col == std::max(m.c0, area.c0);
        if (corner || first_seen) {
          r = unite(rect_of(m.r0, m.c0), rect_of(m.r1, m.c1));
          src = {m.r0, m.c0};
          merged = true;
        } else {
          skip = true;
        }
        break;
      }
      if (!in_merge) {
        r = rect_of(row, col);
        skip = r.width() <= 0 || r.height() <= 0;  // hidden row or column
      }
      if (!skip) {
        const cellaro::kern::Cell* cell = sh.cell(src.row, src.col);
        const cellaro::kern::Style& st = cell ? cell->style.get() : cellaro::kern::PLAIN;
        const cellaro::kern::tools::Overlay* ov = nullptr;
        if (!overlays->empty()) {
          auto it = overlays->find(src);
          if (it != overlays->end()) ov = &it->second;
        }
        auto role = sh.tables.empty() ? std::nullopt : role_of(sh, src.row, src.col);
        std::optional<Color> fill;
        if (ov && ov->fill) fill = of(*ov->fill);
        else if (st.fill) fill = of(*st.fill);
        else if (role && role->second == Role::Header) fill = tables[role->first].header;
        else if (role && (role->second == Role::Total || role->second == Role::Band)) fill = tables[role->first].band;
        if (fill) out.rect(r, *fill, 0);
        // One cell shows no lines inside: the sheet's own colour covers the gridlines drawn
        // under it, short of its outer edges.
        else if (merged) out.rect({r.min, {r.max.x - 1, r.max.y - 1}}, palette.canvas, 0);
        if (ov && ov->bar) {
          float f = std::clamp(ov->bar->first, 0.0f, 1.0f);
          float w = r.width(), h = r.height();
          out.rect({{r.min.x + 2, r.min.y + 0.2f * h}, {r.min.x + 2 + f * (w - 4), r.min.y + 0.8f * h}},
                   at_opacity(of(ov->bar->second), 0.55f), 2);
        }
        cellaro::kern::Value v;
        const cellaro::kern::Formula* formula = cell ? std::get_if<cellaro::kern::Formula>(&cell->input) : nullptr;
        if (formulas && formula) v = cellaro::kern::Value::text(formula->display(notation));
        else v = cellaro::kern::Calc::value(calc, book, sheet, src.row, src.col);
        if (!v.is_empty()) pending.push_back({src, r, std::move(v), role, merged, ov});
      }
      if (col == area.c1) break;
    }
    if (row == area.r1) break;
  }

  // Second pass: texts, over every fill.
  for (const Pending& p : pending) {
    const cellaro::kern::Cell* cell = sh.cell(p.pos.row, p.pos.col);
    const cellaro::kern::Style& st = cell ? cell->style.get() : cellaro::kern::PLAIN;
    const TablePalette* tp = p.role ? &tables[p.role->first] : nullptr;
    bool linked = sh.links.contains(p.pos);
    std::optional<Color> strong;  // from the overlay or a link: beats everything
    std::optional<Color> header_white;
    if (p.overlay && p.overlay->color) strong = of(*p.overlay->color);
    else if (linked) strong = palette.accent;
    else if (tp && p.role->second == Role::Header && tp->white_header) header_white = WHITE;

    float right_edge = p.rect.max.x;
    if (p.value.is_text() && !p.merged && !st.wrap && (st.align == 0 || st.align == 1)) {
      // Up to eleven empty neighbours on the right: the next columns, or the ones before
      // when the columns run leftwards.
      for (std::uint32_t n = 1; n <= 11; ++n) {
        if (rtl ? n > p.pos.col : p.pos.col + n > cellaro::kern::addr::LAST_COL) break;
        const std::uint32_t k = rtl ? p.pos.col - n : p.pos.col + n;
        if (!cellaro::kern::Calc::value(calc, book, sheet, p.pos.row, k).is_empty()) break;
        bool in_merge = std::any_of(sh.merges.begin(), sh.merges.end(),
                                    [&](const Area& m) { return inside(m, p.pos.row, k); });
        if (in_merge) break;
        right_edge = rect_of(p.pos.row, k).max.x;
      }
    }
    Rect tclip{{std::max(p.rect.min.x, clip.min.x) + 1, std::max(p.rect.min.y, clip.min.y)},
               {std::min(right_edge, clip.max.x) - 1, std::min(p.rect.max.y, clip.max.y)}};
    if (tclip.width() <= 0 || tclip.height() <= 0) continue;

    std::optional<std::string_view> code;
    if (st.format) code = st.format->view();
    float fsize = (st.size ? *st.size : 12.0f) * zoom;
    // A text far longer than its room is cut to what can show before it is formatted,
    // measured and laid out; no glyph is narrower than a tenth of the size.
    cellaro::kern::Value value = p.value;
    if (value.is_text()) {
      const float wide = std::max(right_edge - p.rect.min.x, 1.0f), high = std::max(p.rect.height(), 1.0f);
      const auto per_line = static_cast<std::size_t>(wide / (0.1f * std::max(fsize, 1.0f))) + 8;
      const auto lines = static_cast<std::size_t>(high / std::max(fsize, 1.0f)) + 2;
      if (may_cut(value.str().view(), per_line, lines)) {
        const Keep keep = st.align == 2 ? Keep::Middle : st.align == 3 ? Keep::End : Keep::Start;
        value = cellaro::kern::Value::text(cellaro::kern::Text(visible_part(value.str().view(), per_line, lines, st.wrap, keep)));
      }
    }
    cellaro::kern::numfmt::Shown shown = cellaro::kern::numfmt::show(value, code);

    bool bold = (p.overlay && p.overlay->bold) || st.bold ||
                (p.role && (p.role->second == Role::Header || p.role->second == Role::Total));
    theme::FontId font = theme::cell_font(fsize, bold, st.italic);

    std::optional<cellaro::kern::Rgb> own_fill;
    if (p.overlay && p.overlay->fill) own_fill = p.overlay->fill;
    else if (st.fill) own_fill = st.fill;
    auto dark_fix = [&](cellaro::kern::Rgb c) { return palette.dark && !own_fill && blackish(c) ? palette.text : of(c); };
    Color color = palette.text;
    if (strong) color = *strong;
    else if (shown.colour) color = dark_fix(*shown.colour);
    else if (st.color) color = dark_fix(*st.color);
    else if (own_fill) color = contrast(*own_fill);
    else if (header_white) color = *header_white;

    std::string text;
    if (formulas && !(cell == nullptr || (std::holds_alternative<cellaro::kern::Value>(cell->input) &&
                                          std::get<cellaro::kern::Value>(cell->input).is_empty())))
      text = value.as_text().str();
    else
      text = std::move(shown.text);

    float left = p.rect.min.x + 5 * zoom, right = p.rect.max.x - 5 * zoom;
    float wrap = st.wrap ? std::max(1.0f, right - left) : 0.0f;
    Vec2 size = out.measure(font, text, wrap);
    if (p.value.is_number() && !st.wrap && size.x > (right - left) + 1) {
      int n = std::max(1, static_cast<int>(std::floor((right - left) / (fsize * 0.62f))));
      text.assign(static_cast<std::size_t>(n), '#');
      size = out.measure(font, text, 0);
    }
    if (text.empty()) continue;

    float x = left;
    switch (st.align) {
      case 1: x = left; break;
      case 2: x = (left + right) / 2 - size.x / 2; break;
      case 3: x = right - size.x; break;
      default:
        if (p.value.is_number()) x = right - size.x;
        else if (p.value.is_bool() || p.value.is_error()) x = (left + right) / 2 - size.x / 2;
        break;
    }
    float top = p.rect.min.y + 2 * zoom, bottom = p.rect.max.y - 2 * zoom;
    float y = st.valign == 2 ? top : st.valign == 1 ? (top + bottom) / 2 - size.y / 2 : std::max(bottom - size.y, top - 1);
    x = std::round(x);
    y = std::round(y);
    out.text({x, y}, font, color, text, wrap, tclip);

    auto clipped_line = [&](float yy) {
      float a = std::max(x, tclip.min.x), b = std::min(x + size.x, tclip.max.x);
      if (a < b && yy >= tclip.min.y && yy <= tclip.max.y) out.line({a, yy}, {b, yy}, color, 0.8f * zoom);
    };
    if (st.underline || linked) clipped_line(y + size.y - 0.18f * fsize + 1.5f);
    if (st.strike) clipped_line((y + (y + size.y)) / 2 + 0.05f * fsize);
  }

  // Note corners.
  float s = 6 * std::max(zoom, 0.8f);
  for (auto e : sh.notes.range_closed({area.r0, 0}, {area.r1, cellaro::kern::addr::LAST_COL})) {
    Pos k = e.key;
    if (k.col < area.c0 || k.col > area.c1) continue;
    Rect r = rect_of(k.row, k.col);
    if (r.width() <= 0 || r.height() <= 0) continue;
    if (rtl) out.triangle({r.min.x, r.min.y}, {r.min.x + s, r.min.y}, {r.min.x, r.min.y + s}, NOTE);
    else out.triangle({r.max.x, r.min.y}, {r.max.x, r.min.y + s}, {r.max.x - s, r.min.y}, NOTE);
  }

  // Borders of the stored cells.
  float w = std::max(zoom, 0.75f);
  for (std::uint32_t row = area.r0;; ++row) {
    for (auto e : sh.cells.range_closed({row, area.c0}, {row, area.c1})) {
      const cellaro::kern::Borders& b = e.value.style->borders;
      if (b.none()) continue;
      Rect r = rect_of(e.key.row, e.key.col);
      if (r.width() <= 0 || r.height() <= 0) continue;
      border(out, b.top, r.min, {r.max.x, r.min.y}, {0, 1}, w, palette);
      border(out, b.bottom, {r.min.x, r.max.y}, r.max, {0, 1}, w, palette);
      // The left border lies on the edge towards the column before, wherever that is drawn.
      border(out, rtl ? b.right : b.left, r.min, {r.min.x, r.max.y}, {1, 0}, w, palette);
      border(out, rtl ? b.left : b.right, {r.max.x, r.min.y}, r.max, {1, 0}, w, palette);
    }
    if (row == area.r1) break;
  }

  // Rule lines of the tables.
  for (std::size_t i = 0; i < sh.tables.size(); ++i) {
    const cellaro::kern::Table& t = sh.tables[i];
    if (!overlaps(t.area, area)) continue;
    std::uint32_t first = std::max(t.area.r0, area.r0), last = std::min(t.area.r1, area.r1);
    std::uint32_t fcol = std::max(t.area.c0, area.c0);
    // Screen left and right of columns a to b of a row, in either direction.
    auto across = [&](std::uint32_t row, std::uint32_t a, std::uint32_t b) {
      Rect u = unite(rect_of(row, a), rect_of(row, b));
      return std::pair<float, float>{u.min.x, u.max.x};
    };
    const std::pair<float, float> wide = across(first, t.area.c0, t.area.c1);
    const float x0 = wide.first, x1 = wide.second;
    Color strong = at_opacity(palette.muted, 0.7f);
    for (std::uint32_t row = first;; ++row) {
      float yb = rect_of(row, fcol).max.y;
      std::uint64_t r1 = std::uint64_t{row} + 1;
      bool heavy = r1 == std::uint64_t{t.area.r0} + t.header_rows ||
                   (t.footer_rows > 0 && std::uint64_t{row} + t.footer_rows == t.area.r1);
      // A merged area is one cell: the line does not cross it.
      float from = x0;
      auto segment = [&](float to) {
        if (to <= from) return;
        if (heavy) out.line({from, yb}, {to, yb}, strong, 1.2f * zoom);
        else out.line({from, yb}, {to, yb}, tables[i].line, 0.5f);
      };
      std::vector<std::pair<float, float>> gaps;
      for (const Area& m : merges)
        if (m.r0 <= row && row < m.r1 && m.c1 >= t.area.c0 && m.c0 <= t.area.c1)
          gaps.push_back(across(row, std::max(m.c0, t.area.c0), std::min(m.c1, t.area.c1)));
      std::sort(gaps.begin(), gaps.end());
      for (const auto& [gap_from, gap_to] : gaps) {
        segment(gap_from);
        from = std::max(from, gap_to);
      }
      segment(x1);
      if (row == last) break;
    }
    if (t.area.r0 >= area.r0) {
      float yt = rect_of(first, fcol).min.y;
      out.line({x0, yt}, {x1, yt}, tables[i].line, 0.5f);
    }
  }
}

void label(gui::Painter& painter, Rect r, std::string_view text, Color color, float size) {
  theme::FontId font{size, theme::Family::Regular};
  Vec2 s = measure(font, text);
  Vec2 pos{(r.min.x + r.max.x) / 2 - s.x / 2, (r.min.y + r.max.y) / 2 - s.y / 2};
  draw_text(painter.list(), font, pos, color, text, 0, r);
}

void selection(Out& out, Rect sel, Rect active, const look::Palette& palette, bool fill_handle, bool mirrored) {
  bool several = sel.min.x != active.min.x || sel.min.y != active.min.y || sel.max.x != active.max.x ||
                 sel.max.y != active.max.y;
  if (several) out.rect(sel, palette.accent_tint, 0);
  // Lines centred on the edges; corners squared by extending half a width.
  auto outline = [&](Rect r, Color c, float width) {
    float h = width / 2;
    out.line({r.min.x - h, r.min.y}, {r.max.x + h, r.min.y}, c, width);
    out.line({r.min.x - h, r.max.y}, {r.max.x + h, r.max.y}, c, width);
    out.line({r.min.x, r.min.y}, {r.min.x, r.max.y}, c, width);
    out.line({r.max.x, r.min.y}, {r.max.x, r.max.y}, c, width);
  };
  outline(sel, palette.accent, 2);
  if (several) {
    Rect in{{active.min.x + 1.5f, active.min.y + 1.5f}, {active.max.x - 1.5f, active.max.y - 1.5f}};
    outline(in, at_opacity(palette.accent, 0.6f), 1);
  }
  if (fill_handle) {
    Vec2 c{mirrored ? sel.min.x : sel.max.x, sel.max.y};
    out.rect({{c.x - 5, c.y - 5}, {c.x + 5, c.y + 5}}, palette.canvas, 2);
    out.rect({{c.x - 3.5f, c.y - 3.5f}, {c.x + 3.5f, c.y + 3.5f}}, palette.accent, 1);
  }
}

}  // namespace paint
