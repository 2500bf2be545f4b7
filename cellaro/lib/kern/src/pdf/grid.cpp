// The grid of one page: where its columns and rows lie, which page cells merged areas
// cover, and the layout of one cell's text into lines (wrap, alignment, overflow, clip).
#include <algorithm>
#include <cmath>
#include <string>

#include "cellaro/kern/numfmt.h"
#include "pdf/pdf_internal.h"

namespace cellaro::kern::pdf {
namespace {

// Position of the first band at or after the index.
std::size_t lower(const std::vector<Band>& bands, std::uint32_t index) {
  return static_cast<std::size_t>(
      std::lower_bound(bands.begin(), bands.end(), index,
                       [](const Band& b, std::uint32_t i) { return b.index < i; }) -
      bands.begin());
}

std::optional<std::size_t> find(const std::vector<Band>& bands, std::uint32_t index) {
  std::size_t i = lower(bands, index);
  if (i < bands.size() && bands[i].index == index) return i;
  return std::nullopt;
}

// The positions of the bands whose index lies in lo … hi.
std::optional<std::pair<std::size_t, std::size_t>> run(const std::vector<Band>& bands,
                                                       std::uint32_t lo, std::uint32_t hi) {
  std::size_t a = lower(bands, lo);
  if (a == bands.size() || bands[a].index > hi) return std::nullopt;
  std::size_t b = lower(bands, hi);
  if (b == bands.size() || bands[b].index > hi) --b;
  return std::pair{a, b};
}

// Text on a dark fill is white, by the contrast of black and white against the fill.
bool dark(Rgb fill) {
  auto lin = [](std::uint8_t c) {
    double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  double l = 0.2126 * lin(fill.r) + 0.7152 * lin(fill.g) + 0.0722 * lin(fill.b) + 0.05;
  return l * l <= 0.0525;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (;;) {
    std::size_t at = s.find(sep, from);
    if (at == std::string_view::npos) {
      parts.push_back(s.substr(from));
      return parts;
    }
    parts.push_back(s.substr(from, at - from));
    from = at + 1;
  }
}

}  // namespace

float font_size(const Style& st) noexcept {
  if (!st.size || !std::isfinite(*st.size)) return 12;
  return std::clamp(*st.size, 1.0f, 409.0f);
}

Grid Grid::build(const Workbook& wb, const Calc& calc, const PageFrame& frame,
                 const GridPage& page, bool gridlines) {
  Grid g;
  g.wb = &wb;
  g.calc = &calc;
  g.sheet_index = page.sheet;
  g.sheet = page.sheet < wb.sheets.size() ? &wb.sheets[page.sheet] : nullptr;
  g.scale = std::isfinite(page.scale) && page.scale > 0 ? std::min(page.scale, 1.0f) : 1.0f;
  g.gridlines = gridlines;
  if (g.sheet == nullptr) return g;
  const Sheet& sh = *g.sheet;
  float x = frame.m + page.heading_w * g.scale;
  for (std::uint32_t c : page.cols) {
    const float* w = sh.widths.get(c);
    float width = (w ? sane(*w, DEFAULT_WIDTH) : DEFAULT_WIDTH) * g.scale;
    g.cols.push_back({c, x, width});
    x += width;
  }
  float y = frame.m + 16 + page.heading_h * g.scale;
  for (std::uint32_t r : page.rows) {
    const float* h = sh.heights.get(r);
    float height = (h ? sane(*h, DEFAULT_HEIGHT) : DEFAULT_HEIGHT) * g.scale;
    g.rows.push_back({r, y, height});
    y += height;
  }
  for (std::size_t i = 0; i < sh.merges.size(); ++i) {
    auto s = g.span(sh.merges[i]);
    if (!s) continue;
    if (g.merged.empty()) g.merged.assign(g.rows.size() * g.cols.size(), -1);
    for (std::size_t ri = s->ri; ri <= s->ri1; ++ri)
      for (std::size_t ci = s->ci; ci <= s->ci1; ++ci)
        if (g.merged[ri * g.cols.size() + ci] < 0)
          g.merged[ri * g.cols.size() + ci] = static_cast<std::int32_t>(i);
  }
  return g;
}

std::optional<std::size_t> Grid::col_at(std::uint32_t col) const { return find(cols, col); }
std::optional<std::size_t> Grid::row_at(std::uint32_t row) const { return find(rows, row); }

std::optional<Grid::Span> Grid::span(const Area& a) const {
  auto rr = run(rows, std::min(a.r0, a.r1), std::max(a.r0, a.r1));
  auto cc = run(cols, std::min(a.c0, a.c1), std::max(a.c0, a.c1));
  if (!rr || !cc) return std::nullopt;
  const Band& c0 = cols[cc->first];
  const Band& c1 = cols[cc->second];
  const Band& r0 = rows[rr->first];
  const Band& r1 = rows[rr->second];
  float x0 = std::min(c0.at, c1.at);
  float x1 = std::max(c0.at + c0.size, c1.at + c1.size);
  float y0 = std::min(r0.at, r1.at);
  float y1 = std::max(r0.at + r0.size, r1.at + r1.size);
  return Span{r0.index, c0.index, rr->first, cc->first, rr->second, cc->second,
              R{x0, y0, x1 - x0, y1 - y0}};
}

Laid Grid::layout(std::uint32_t row, std::size_t ci, R box, bool is_merged, const Value& value,
                  const Overlay& overlay) const {
  Laid out;
  out.box = box;
  if (sheet == nullptr || ci >= cols.size()) return out;
  const std::uint32_t col = cols[ci].index;
  const Style& st = sheet->style(row, col);
  numfmt::Shown shown =
      numfmt::show(value, st.format ? std::optional<std::string_view>(st.format->view())
                                    : std::nullopt);

  bool bold = st.bold || overlay.bold;
  out.font = (bold ? 1 : 0) + (st.italic ? 2 : 0);
  const float s = scale;
  const float sf = font_size(st) * s;
  out.size = sf;
  out.underline = st.underline;
  out.strike = st.strike;

  const float ix = box.x + 5 * s, iy = box.y + 2 * s;
  const float iw = std::max(0.0f, box.w - 10 * s), ih = std::max(0.0f, box.h - 4 * s);

  struct Piece {
    std::string text;
    float w;
  };
  std::vector<Piece> lines;
  auto measure = [&](std::string_view t) { return width(t, bold, sf).points; };

  if (st.wrap) {
    for (std::string_view para : split(shown.text, '\n')) {
      std::string line;
      bool started = false;
      for (std::string_view word : split(para, ' ')) {
        if (!started) {  // a word wider than the line still stands alone on it
          line = std::string(word);
          started = true;
          continue;
        }
        std::string cand = line + ' ' + std::string(word);
        if (measure(cand) <= iw) {
          line = std::move(cand);
        } else {
          lines.push_back({std::move(line), 0});
          line = std::string(word);
        }
      }
      lines.push_back({line, 0});
    }
  } else {
    for (std::string_view l : split(shown.text, '\n')) lines.push_back({std::string(l), 0});
    if (value.is_number()) {
      float widest = 0;
      for (const Piece& p : lines) widest = std::max(widest, measure(p.text));
      // A number in the General format gives up digits before it gives up its place: the
      // paper's font is not the screen's, and a result that fits there must print here.
      if (widest > iw + 0.5f && numfmt::kind(st.format ? std::optional<std::string_view>(st.format->view())
                                                       : std::nullopt) == numfmt::Kind::General) {
        // Only decimals go: an integer part that does not fit still gives the marks.
        for (unsigned digits = 9; digits >= 1 && std::abs(value.num()) < std::pow(10.0, digits); --digits) {
          std::string shorter = cellaro::kern::value::general(value.num(), digits);
          if (float w = measure(shorter); w <= iw + 0.5f) {
            lines.assign(1, {std::move(shorter), 0});
            widest = w;
            break;
          }
        }
      }
      if (widest > iw + 0.5f) {
        float hash = measure("#");
        float n = hash > 0 ? std::floor(iw / hash) : 1;
        auto count = static_cast<std::size_t>(std::clamp(n, 1.0f, 99.0f));
        lines.assign(1, {std::string(count, '#'), 0});
      }
    }
  }
  for (Piece& p : lines) p.w = measure(p.text);

  std::uint8_t align = st.align;
  if (align == 0) {
    align = value.is_number() ? 3 : (value.is_bool() || value.is_error()) ? 2 : 1;
  }

  const float lh = 1.2f * sf;
  const float block = static_cast<float>(lines.size()) * lh;
  float top = st.valign == 1   ? iy + (ih - block) / 2
              : st.valign == 2 ? iy
                               : std::max(iy + ih - block, iy - 1);

  float longest = 0;
  for (const Piece& p : lines) longest = std::max(longest, p.w);
  auto line_x = [&](float w) {
    return align == 2 ? ix + (iw - w) / 2 : align == 3 ? ix + iw - w : ix;
  };

  // Text spills into empty neighbours on the right, as on screen.
  if (value.is_text() && !st.wrap && (st.align == 0 || st.align == 1) && !is_merged) {
    auto ri = row_at(row);
    std::size_t next = ci + 1;
    while (ri && ix + longest > out.box.x + out.box.w && next < cols.size()) {
      if (merge_of(*ri, next) >= 0) break;
      if (!Calc::value(*calc, *wb, sheet_index, row, cols[next].index).is_empty()) break;
      out.box.w = cols[next].at + cols[next].size - out.box.x;
      ++out.spread;
      ++next;
    }
  }

  for (std::size_t i = 0; i < lines.size(); ++i) {
    float x = line_x(lines[i].w);
    float base = top + static_cast<float>(i) * lh + 0.856f * sf;
    if (x < out.box.x - 0.01f || x + lines[i].w > out.box.x + out.box.w + 0.01f) out.clip = true;
    out.lines.push_back({x, base, lines[i].w, std::move(lines[i].text)});
  }
  if (top + 0.138f * sf < out.box.y - 0.01f ||
      top + block - lh + 1.063f * sf > out.box.y + out.box.h + 0.01f)
    out.clip = true;

  if (overlay.color) {
    out.color = *overlay.color;
  } else if (shown.colour) {
    out.color = *shown.colour;
  } else if (st.color) {
    out.color = *st.color;
  } else {
    std::optional<Rgb> fill = overlay.fill ? overlay.fill : st.fill;
    out.color = fill && dark(*fill) ? WHITE : BLACK;
  }
  return out;
}

std::vector<Grid::Heading> Grid::headings(const PageFrame& frame, const GridPage& page) const {
  std::vector<Heading> items;
  const float hw = page.heading_w * scale, hh = page.heading_h * scale;
  const float top = frame.m + 16;
  items.push_back({R{frame.m, top, hw, hh}, {}});
  for (const Band& c : cols) items.push_back({R{c.at, top, c.size, hh}, addr::col_name(c.index)});
  for (const Band& r : rows)
    items.push_back({R{frame.m, r.at, hw, r.size}, std::to_string(std::uint64_t{r.index} + 1)});
  return items;
}

}  // namespace cellaro::kern::pdf
