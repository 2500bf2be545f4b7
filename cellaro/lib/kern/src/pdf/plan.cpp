// Page planning: the printed area, the page geometry, column strips and row chunks of the
// grid, and the chart pages after them. Pure computation on the model.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>

#include <fmt/format.h>

#include "cellaro/kern/phrases.h"
#include "cellaro/kern/lang.h"
#include "pdf/pdf_internal.h"

namespace cellaro::kern::pdf {
namespace {

constexpr float A4_W = 595.28f, A4_H = 841.89f;
constexpr float LETTER_W = 612.0f, LETTER_H = 792.0f;

void widen(Area& a, const Area& b) {
  a.r0 = std::min(a.r0, std::min(b.r0, b.r1));
  a.c0 = std::min(a.c0, std::min(b.c0, b.c1));
  a.r1 = std::max(a.r1, std::max(b.r0, b.r1));
  a.c1 = std::max(a.c1, std::max(b.c0, b.c1));
}

std::optional<Area> intersect(const Area& a, const Area& b) {
  Area r{std::max(a.r0, b.r0), std::max(a.c0, b.c0), std::min(a.r1, b.r1), std::min(a.c1, b.c1)};
  if (r.r0 > r.r1 || r.c0 > r.c1) return std::nullopt;
  return r;
}

// The area as a caller may hand it: corners in any order, beyond the sheet's edge.
Area normal(Area a) {
  if (a.r0 > a.r1) std::swap(a.r0, a.r1);
  if (a.c0 > a.c1) std::swap(a.c0, a.c1);
  a.r1 = std::min(a.r1, addr::LAST_ROW);
  a.c1 = std::min(a.c1, addr::LAST_COL);
  a.r0 = std::min(a.r0, a.r1);
  a.c0 = std::min(a.c0, a.c1);
  return a;
}

plattform::Error too_large() {
  return failure(plattform::ErrorKind::TooLarge, "The print area is too large for a PDF file.");
}

}  // namespace

PageFrame PageFrame::of(const PrintOptions& o) {
  PageFrame f;
  bool a4 = o.paper == 0;
  f.w = a4 ? A4_W : LETTER_W;
  f.h = a4 ? A4_H : LETTER_H;
  if (o.landscape) std::swap(f.w, f.h);
  float mm = std::isnan(o.margin_mm) ? 0.0f : std::max(o.margin_mm, 0.0f);
  f.m = std::min(mm * 72.0f / 25.4f, 0.25f * std::min(f.w, f.h));
  return f;
}

std::vector<std::vector<std::uint32_t>> chunks(
    std::span<const std::pair<std::uint32_t, float>> items, float limit) {
  std::vector<std::vector<std::uint32_t>> out;
  double acc = std::numeric_limits<double>::infinity();
  // The tolerance keeps an exact fit on one page despite rounding.
  double room = static_cast<double>(limit) * 1.00001 + 0.01;
  for (const auto& [index, size] : items) {
    if (room < acc + size) {
      out.emplace_back();
      acc = 0;
    }
    out.back().push_back(index);
    acc += size;
  }
  return out;
}

std::optional<Area> used(const Workbook& wb, const Calc& calc, std::size_t sheet_index) {
  if (sheet_index >= wb.sheets.size()) return std::nullopt;
  const Sheet& s = wb.sheets[sheet_index];
  std::optional<Area> u = s.used();
  auto add = [&](const Area& a) {
    if (u) widen(*u, a);
    else u = normal(a);
  };
  for (const Table& t : s.tables) add(t.area);
  calc.areas.for_each([&](const CellKey& k, const Area& a) {
    if (k.sheet == sheet_index) add(a);
  });
  return u;
}

plattform::Result<std::vector<Page>> plan(const Workbook& wb, const Calc& calc,
                                              std::size_t sheet_index, std::optional<Area> area,
                                              const PrintOptions& options) {
  std::vector<Page> pages;
  if (sheet_index >= wb.sheets.size()) return pages;
  const Sheet& sh = wb.sheets[sheet_index];

  std::optional<Area> printed;
  std::optional<Area> u = used(wb, calc, sheet_index);
  if (area) {
    Area a = normal(*area);
    if (a.whole_cols() || a.whole_rows()) {
      if (u) printed = intersect(a, *u);
    } else {
      printed = a;
    }
  } else {
    printed = u;
  }

  const PageFrame frame = PageFrame::of(options);
  const float cw = frame.cw(), ch = frame.ch();

  if (printed) {
    const Area& p = *printed;
    std::vector<std::pair<std::uint32_t, float>> cols, rows;
    double total_w = 0;
    for (std::uint32_t c = p.c0;; ++c) {
      if (!sh.hidden_cols.contains(c)) {
        const float* w = sh.widths.get(c);
        float width = w ? sane(*w, DEFAULT_WIDTH) : DEFAULT_WIDTH;
        cols.emplace_back(c, width);
        total_w += width;
      }
      if (c == p.c1) break;
    }
    for (std::uint32_t r = p.r0;; ++r) {
      if (!sh.hidden_rows.contains(r)) {
        const float* h = sh.heights.get(r);
        rows.emplace_back(r, h ? sane(*h, DEFAULT_HEIGHT) : DEFAULT_HEIGHT);
      }
      if (r == p.r1) break;
    }

    float hw = 0, hh = 0;
    if (options.headings) {
      hw = width(std::to_string(std::uint64_t{p.r1} + 1), false, 10).points + 10;
      hh = 18;
    }
    double t = total_w + hw;
    float scale = options.fit_width && cw < t ? static_cast<float>(cw / t) : 1.0f;
    float avail = ch / scale - hh;

    std::uint32_t limit = p.r0 > std::numeric_limits<std::uint32_t>::max() - options.repeat_rows
                              ? std::numeric_limits<std::uint32_t>::max()
                              : p.r0 + options.repeat_rows;
    std::size_t nrep = 0;
    double rep_h = 0;
    while (nrep < rows.size() && rows[nrep].first < limit) rep_h += rows[nrep++].second;
    if (nrep == rows.size() || rep_h > 0.5 * avail) {
      nrep = 0;
      rep_h = 0;
    }

    auto strips = chunks(cols, cw / scale - hw);
    auto body = std::span(rows).subspan(nrep);
    auto row_chunks = chunks(body, static_cast<float>(avail - rep_h));

    // Refuse before building anything that could not be written in reasonable room.
    std::uint64_t page_count = std::uint64_t{strips.size()} * row_chunks.size();
    std::uint64_t cells = std::uint64_t{cols.size()} * (body.size() + nrep * row_chunks.size());
    if (page_count > MAX_PAGES || cells > MAX_PAGE_CELLS) return tl::unexpected(too_large());

    std::vector<std::uint32_t> rep;
    for (std::size_t i = 0; i < nrep; ++i) rep.push_back(rows[i].first);
    for (const auto& strip : strips) {
      for (const auto& chunk : row_chunks) {
        GridPage g;
        g.rows.reserve(rep.size() + chunk.size());
        g.rows = rep;
        g.rows.insert(g.rows.end(), chunk.begin(), chunk.end());
        g.cols = strip;
        g.heading_w = hw;
        g.heading_h = hh;
        g.scale = scale;
        g.sheet = sheet_index;
        pages.emplace_back(std::move(g));
      }
    }
  }

  if (!area && !sh.charts.empty()) {
    std::vector<std::pair<std::uint32_t, float>> heights;
    for (std::size_t i = 0; i < sh.charts.size(); ++i) {
      auto [w, h] = chart_size(sh.charts[i]);
      heights.emplace_back(static_cast<std::uint32_t>(i), h * chart_fit(frame, w, h) + 16);
    }
    if (pages.size() + heights.size() > MAX_PAGES) return tl::unexpected(too_large());
    for (auto& c : chunks(heights, ch)) pages.emplace_back(ChartPage{std::move(c), sheet_index});
  }
  return pages;
}

plattform::Result<std::string> sheet(const Workbook& wb, const Calc& calc,
                                         std::size_t sheet_index, std::optional<Area> area,
                                         const PrintOptions& options,
                                         const OverlaySource& overlays) {
  // Memory running out on a large export fails the export, not the program.
  try {
    auto pages = plan(wb, calc, sheet_index, area, options);
    if (!pages) return tl::unexpected(pages.error());
    if (pages->empty()) pages->emplace_back(BlankPage{sheet_index});
    return render(wb, calc, options, *pages, overlays);
  } catch (const std::bad_alloc&) {
    return tl::unexpected(too_large());
  }
}

}  // namespace cellaro::kern::pdf
