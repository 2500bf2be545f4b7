// The content stream of one page: the frame (sheet name, footer) and, for a grid page,
// fills, data bars, cell texts, gridlines, table lines, borders and headings.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/tools.h"
#include "cellaro/kern/words.h"
#include "pdf/fonts.h"
#include "pdf/pdf_internal.h"
#include "plattform/format.h"

namespace cellaro::kern::pdf {
namespace {

constexpr std::string_view FOOTER = "Page {no} of {of}";

std::string footer(std::size_t no, std::size_t of) {
  const std::string no_text = std::to_string(no), of_text = std::to_string(of);
  const plattform::Named named[] = {{"no", no_text}, {"of", of_text}};
  return plattform::fill(engine_text(FOOTER), {}, named);
}

struct Queued {
  std::size_t ri = 0, ci = 0;
  R box{};
  bool merged = false;
  Value value{};
  Overlay overlay{};
};

// One side of a cell border, drawn along the edge from (x1, y1) to (x2, y2).
void border(Canvas& cv, const BorderLine& b, float x1, float y1, float x2, float y2) {
  switch (b.kind) {
    case 0: cv.line(b.color, 0.5f, "", x1, y1, x2, y2); break;
    case 1: cv.line(b.color, 1.0f, "", x1, y1, x2, y2); break;
    case 2: cv.line(b.color, 1.5f, "", x1, y1, x2, y2); break;
    case 3: {
      // Two thin lines either side of the edge.
      bool across = y1 == y2;
      float dx = across ? 0 : 0.8f, dy = across ? 0.8f : 0;
      cv.line(b.color, 0.4f, "", x1 - dx, y1 - dy, x2 - dx, y2 - dy);
      cv.line(b.color, 0.4f, "", x1 + dx, y1 + dy, x2 + dx, y2 + dy);
      break;
    }
    case 4: cv.line(b.color, 0.5f, "3 2", x1, y1, x2, y2); break;
    case 5: cv.line(b.color, 0.5f, "0.5 1.5", x1, y1, x2, y2); break;
    default: break;  // no line
  }
}

}  // namespace

void draw_grid(Canvas& cv, const Workbook& wb, const Calc& calc, const PageFrame& frame,
               bool gridlines, const GridPage& page, const OverlaySource& overlays) {
  Grid g = Grid::build(wb, calc, frame, page, gridlines);
  if (g.sheet == nullptr) return;
  const Sheet& sh = *g.sheet;
  const std::size_t nr = g.rows.size(), nc = g.cols.size();

  cv.clip(R{frame.m, frame.m + 16, frame.cw(), frame.ch()});

  // The part of each merged area on this page; its first page cell is the anchor.
  std::unordered_map<std::int32_t, Grid::Span> spans;
  if (!g.merged.empty()) {
    for (std::size_t i = 0; i < sh.merges.size(); ++i)
      if (auto s = g.span(sh.merges[i])) spans.emplace(static_cast<std::int32_t>(i), *s);
  }

  Overlays ov;
  if (!sh.rules.empty() && overlays && nr > 0 && nc > 0) {
    ov = overlays(wb, calc, page.sheet,
                  Area{g.rows.front().index, g.cols.front().index, g.rows.back().index,
                       g.cols.back().index});
  }
  static const Overlay NONE{};

  std::vector<Queued> queue;
  std::vector<R> boxes(nr * nc);
  std::vector<char> shown(nr * nc, 0);  // box visited and not covered by overflow

  for (std::size_t ri = 0; ri < nr; ++ri) {
    const std::uint32_t row = g.rows[ri].index;
    for (std::size_t ci = 0; ci < nc; ++ci) {
      const std::uint32_t col = g.cols[ci].index;
      R box{g.cols[ci].at, g.rows[ri].at, g.cols[ci].size, g.rows[ri].size};
      bool merged = false;
      if (std::int32_t mi = g.merge_of(ri, ci); mi >= 0) {
        const Grid::Span& s = spans.at(mi);
        if (s.ri != ri || s.ci != ci) continue;
        box = s.rect;
        merged = true;
      }
      bool header = false, footer_row = false;
      if (auto ti = sh.table_at(row, col)) {
        const Table& t = sh.tables[*ti];
        header = std::uint64_t{row} < std::uint64_t{t.area.r0} + t.header_rows ||
                 std::uint64_t{col} < std::uint64_t{t.area.c0} + t.header_cols;
        footer_row = !header && t.footer_rows > 0 &&
                     std::uint64_t{t.area.r1} < std::uint64_t{row} + t.footer_rows;
      }
      auto found = ov.empty() ? ov.end() : ov.find(Pos{row, col});
      const Overlay& o = found == ov.end() ? NONE : found->second;
      const Style& st = sh.style(row, col);

      std::optional<Rgb> fill = o.fill ? o.fill : st.fill;
      if (!fill && header) fill = LIGHT;
      if (fill) cv.fill(*fill, box);
      if (o.bar) {
        float f = std::isfinite(o.bar->first) ? std::clamp(o.bar->first, 0.0f, 1.0f) : 0.0f;
        cv.fill(lighter(o.bar->second, 0.45f),
                R{box.x + 2, box.y + 0.2f * box.h, std::max(0.0f, box.w - 4) * f, 0.6f * box.h});
      }
      Value v = Calc::value(calc, wb, page.sheet, row, col);
      if (!v.is_empty()) {
        Overlay lo = o;
        lo.bold = o.bold || header || footer_row;
        queue.push_back({ri, ci, box, merged, std::move(v), std::move(lo)});
      }
      boxes[ri * nc + ci] = box;
      shown[ri * nc + ci] = 1;
    }
  }

  std::vector<Laid> laid;
  laid.reserve(queue.size());
  for (const Queued& q : queue) {
    laid.push_back(g.layout(g.rows[q.ri].index, q.ci, q.box, q.merged, q.value, q.overlay));
    const Laid& l = laid.back();
    if (l.spread > 0) {
      boxes[q.ri * nc + q.ci] = l.box;
      for (std::size_t k = 1; k <= l.spread && q.ci + k < nc; ++k) shown[q.ri * nc + q.ci + k] = 0;
    }
  }

  if (gridlines) {
    std::vector<R> lines;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (shown[i]) lines.push_back(boxes[i]);
    if (!lines.empty()) cv.boxes(lines, GRIDLINE, 0.3f);
  }

  for (const Table& t : sh.tables) {
    auto s = g.span(t.area);
    if (!s) continue;
    for (std::size_t ri = s->ri; ri <= s->ri1; ++ri) {
      const std::uint64_t row = g.rows[ri].index;
      bool strong = row + 1 == std::uint64_t{t.area.r0} + t.header_rows ||
                    (t.footer_rows > 0 && row + t.footer_rows == t.area.r1);
      float y = g.rows[ri].at + g.rows[ri].size;
      cv.line(strong ? GREY : LINE, strong ? 0.8f : 0.4f, "", s->rect.x, y, s->rect.x + s->rect.w,
              y);
    }
  }

  for (const Laid& l : laid) {
    if (l.clip) cv.clip(l.box);
    const float t = std::max(0.3f, 0.06f * l.size);
    for (const Laid::Line& line : l.lines) {
      if (line.text.empty()) continue;
      cv.text(l.font + 1, l.size, l.color, line.x, line.y, line.text);
      if (l.underline) cv.fill(l.color, R{line.x, line.y + 0.1f * l.size, line.w, t});
      if (l.strike) cv.fill(l.color, R{line.x, line.y - 0.3f * l.size, line.w, t});
    }
    if (l.clip) cv.unclip();
  }

  for (std::size_t ri = 0; ri < nr; ++ri) {
    const std::uint32_t row = g.rows[ri].index;
    for (std::size_t ci = 0; ci < nc; ++ci) {
      const std::uint32_t col = g.cols[ci].index;
      const Cell* cell = sh.cell(row, col);
      if (cell == nullptr || cell->style->borders.none()) continue;
      const Borders& b = cell->style->borders;
      bool top = true, bottom = true, left = true, right = true;
      if (std::int32_t mi = g.merge_of(ri, ci); mi >= 0) {
        // Inside a merge only its outer edge is drawn.
        const Area& a = sh.merges[static_cast<std::size_t>(mi)];
        top = row == std::min(a.r0, a.r1);
        bottom = row == std::max(a.r0, a.r1);
        left = col == std::min(a.c0, a.c1);
        right = col == std::max(a.c0, a.c1);
      }
      const float x0 = g.cols[ci].at, x1 = x0 + g.cols[ci].size;
      const float y0 = g.rows[ri].at, y1 = y0 + g.rows[ri].size;
      if (top) border(cv, b.top, x0, y0, x1, y0);
      if (bottom) border(cv, b.bottom, x0, y1, x1, y1);
      if (left) border(cv, b.left, x0, y0, x0, y1);
      if (right) border(cv, b.right, x1, y0, x1, y1);
    }
  }

  if (page.heading_w > 0) {
    auto items = g.headings(frame, page);
    const float size = 10 * g.scale;
    std::vector<R> rs;
    rs.reserve(items.size());
    for (const Grid::Heading& it : items) {
      cv.fill(LIGHT, it.r);
      if (!it.text.empty()) {
        float tw = width(it.text, false, size).points;
        cv.text(1, size, GREY, it.r.x + (it.r.w - tw) / 2, it.r.y + it.r.h / 2 + 0.359f * size,
                it.text);
      }
      rs.push_back(it.r);
    }
    cv.boxes(rs, GRIDLINE, 0.3f);
  }
  cv.unclip();
}

namespace {

std::string draw_page(const Workbook& wb, const Calc& calc, const PageFrame& frame, bool gridlines,
                      const Page& page, std::size_t number, std::size_t count,
                      const OverlaySource& overlays, FontUse* fonts) {
  Canvas cv;
  cv.h = frame.h;
  cv.fonts = fonts;
  std::size_t si = std::visit([](const auto& p) { return p.sheet; }, page);
  if (si < wb.sheets.size() && !wb.sheets[si].name.empty())
    cv.text(1, 8, GREY, frame.m, 9 + frame.m, wb.sheets[si].name.view());
  std::string foot = footer(number, count);
  cv.text(1, 8, GREY, (frame.w - width(foot, false, 8).points) / 2, frame.h - (frame.m + 3), foot);

  if (const auto* gp = std::get_if<GridPage>(&page)) {
    draw_grid(cv, wb, calc, frame, gridlines, *gp, overlays);
  } else if (const auto* cp = std::get_if<ChartPage>(&page)) {
    draw_charts(cv, wb, calc, frame, *cp);
  }
  return std::move(cv.out);
}

}  // namespace

Overlays rule_overlays(const Workbook& wb, const Calc& calc, std::size_t sheet_index, const Area& block) {
  Overlays out;
  for (const auto& [pos, o] : tools::overlays(wb, calc, sheet_index, block))
    out[pos] = Overlay{o.bar, o.fill, o.color, o.bold};
  return out;
}

namespace {

// The rules' statistics cover each rule's whole area, so asking for every page anew would
// go over the whole sheet once per page: the sheet's own rules are worked out once for the
// printed part of each sheet, and each page takes its block of that. A caller's own source
// is asked page by page.
OverlaySource once_per_sheet(const OverlaySource& overlays, std::span<const Page> pages) {
  using Rules = Overlays (*)(const Workbook&, const Calc&, std::size_t, const Area&);
  const Rules* fn = overlays.target<Rules>();
  if (fn == nullptr || *fn != &rule_overlays) return overlays;
  std::map<std::size_t, Area> printed;
  for (const Page& page : pages) {
    const auto* g = std::get_if<GridPage>(&page);
    if (g == nullptr || g->rows.empty() || g->cols.empty()) continue;
    const auto [r0, r1] = std::minmax_element(g->rows.begin(), g->rows.end());
    const auto [c0, c1] = std::minmax_element(g->cols.begin(), g->cols.end());
    const Area a{*r0, *c0, *r1, *c1};
    auto [it, added] = printed.emplace(g->sheet, a);
    if (!added)
      it->second = Area{std::min(it->second.r0, a.r0), std::min(it->second.c0, a.c0),
                        std::max(it->second.r1, a.r1), std::max(it->second.c1, a.c1)};
  }
  auto found = std::make_shared<std::map<std::size_t, Overlays>>();
  return [printed = std::move(printed), found](const Workbook& wb, const Calc& calc, std::size_t sheet_index,
                                               const Area& block) {
    auto it = found->find(sheet_index);
    if (it == found->end()) {
      const auto area = printed.find(sheet_index);
      it = found->emplace(sheet_index, area == printed.end() ? Overlays{} : rule_overlays(wb, calc, sheet_index, area->second))
               .first;
    }
    Overlays out;
    for (auto e = it->second.lower_bound(Pos{block.r0, 0}); e != it->second.end() && e->first.row <= block.r1; ++e)
      if (e->first.col >= block.c0 && e->first.col <= block.c1) out.insert(*e);
    return out;
  };
}

}  // namespace

std::string draw(const Workbook& wb, const Calc& calc, const PageFrame& frame, bool gridlines,
                 const Page& page, std::size_t number, std::size_t count,
                 const OverlaySource& overlays) {
  return draw_page(wb, calc, frame, gridlines, page, number, count, overlays, nullptr);
}

std::string render(const Workbook& wb, const Calc& calc, const PrintOptions& options,
                   std::span<const Page> pages, const OverlaySource& given) {
  const OverlaySource overlays = once_per_sheet(given, pages);
  const PageFrame frame = PageFrame::of(options);
  const std::size_t n = pages.size();
  std::string out;
  std::vector<std::size_t> offsets;
  offsets.reserve(7 + 2 * n);
  out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  auto object = [&](std::string_view body) {
    offsets.push_back(out.size());
    out += std::to_string(offsets.size());
    out += " 0 obj\n";
    out += body;
    out += "\nendobj\n";
  };

  object("<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0) kids += ' ';
    kids += std::to_string(8 + 2 * k) + " 0 R";
  }
  std::string pages_obj = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(n) +
                          " /MediaBox [0 0 ";
  put_f(pages_obj, frame.w);
  pages_obj += ' ';
  put_f(pages_obj, frame.h);
  const std::string pages_head = pages_obj;
  pages_obj += "] /Resources << /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R >> >> >>";
  object(pages_obj);
  for (std::string_view font :
       {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}) {
    object("<< /Type /Font /Subtype /Type1 /BaseFont /" + std::string(font) +
           " /Encoding /WinAnsiEncoding >>");
  }
  object("<< /Producer (Cellaro) >>");
  FontUse fonts;
  for (std::size_t k = 0; k < n; ++k) {
    object("<< /Type /Page /Parent 2 0 R /Contents " + std::to_string(9 + 2 * k) + " 0 R >>");
    std::string content =
        draw_page(wb, calc, frame, options.gridlines, pages[k], k + 1, n, overlays, &fonts);
    // Written straight into the file: streams of long sheets are large.
    offsets.push_back(out.size());
    out += std::to_string(offsets.size());
    out += " 0 obj\n<< /Length ";
    out += std::to_string(content.size());
    out += " >>\nstream\n";
    out += content;
    out += "endstream\nendobj\n";
  }

  // Embedded faces follow the pages; the page tree, written before anyone knew, is written
  // again naming them and the offsets behind it move.
  std::string extra_fonts;
  for (const auto& [face, glyphs] : fonts.faces) {
    auto objs = face_objects(face, glyphs, offsets.size() + 1);
    if (!objs) continue;
    extra_fonts += " /F" + std::to_string(5 + face) + ' ' + std::to_string(offsets.size() + 1) +
                   " 0 R";
    for (const std::string& o : *objs) object(o);
  }
  if (!extra_fonts.empty()) {
    std::string again = pages_head +
                        "] /Resources << /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R" +
                        extra_fonts + " >> >> >>";
    const std::size_t at = offsets[1] + std::string_view("2 0 obj\n").size();
    out.replace(at, pages_obj.size(), again);
    const std::size_t grow = again.size() - pages_obj.size();
    for (std::size_t k = 2; k < offsets.size(); ++k) offsets[k] += grow;
  }

  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  char line[32];
  for (std::size_t off : offsets) {
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
         " /Root 1 0 R /Info 7 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace cellaro::kern::pdf
