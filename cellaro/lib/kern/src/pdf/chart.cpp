// Chart pages: the boxes of the charts on a page, their data read from the sheet, round
// axis ticks, and the eight kinds drawn with the page canvas.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/words.h"
#include "pdf/pdf_internal.h"

namespace cellaro::kern::pdf {
namespace {

constexpr Rgb PALETTE[8] = {{47, 122, 79},  {42, 95, 158},  {196, 114, 26}, {142, 75, 142},
                            {42, 140, 140}, {192, 69, 62},  {122, 139, 47}, {91, 107, 122}};
constexpr std::string_view SERIES = "Series";

// Chart data from a file is held to this many cells, and values to this size, so that
// sums stay finite and a whole-column chart cannot stall the export.
constexpr std::uint64_t MAX_DATA_CELLS = 1'000'000;
constexpr double MAX_VALUE = 1e300;

Rgb colour(std::size_t i) { return PALETTE[i % 8]; }

std::string shown(const Workbook& wb, const Calc& calc, std::size_t si, Pos p) {
  const Style& st = wb.sheets[si].style(p.row, p.col);
  Value v = Calc::value(calc, wb, si, p.row, p.col);
  return numfmt::show(v, st.format ? std::optional<std::string_view>(st.format->view())
                                   : std::nullopt)
      .text;
}

// The values' own format (its currency sign and all, as the screen shows it), without
// decimals when every tick is whole.
std::string tick_text(double v, bool whole, const std::optional<std::string>& format) {
  if (format) {
    std::string code = whole ? numfmt::without_decimals(*format) : *format;
    return numfmt::show(Value::number(v), std::optional<std::string_view>(code)).text;
  }
  return numfmt::show(Value::number(v), whole ? std::optional<std::string_view>("#,##0")
                                              : std::nullopt)
      .text;
}

bool all_whole(const std::vector<double>& ts) {
  return std::all_of(ts.begin(), ts.end(), [](double t) { return t == std::floor(t); });
}

float fwidth7(std::string_view s) { return width(s, false, 7).points; }

void draw_chart(Canvas& cv, const Workbook& wb, const Calc& calc, std::size_t si,
                const Chart& chart, R box) {
  cv.boxes(std::span<const R>(&box, 1), LINE, 0.5f);
  float ix = box.x + 12, iy = box.y + 10;
  float iw = std::max(0.0f, box.w - 24), ih = std::max(0.0f, box.h - 20);
  const Data d = data(wb, calc, si, chart);
  const bool round = chart.kind == ChartKind::Pie || chart.kind == ChartKind::Donut;

  std::string title = chart.title.str();
  if (title.empty() && d.series.size() == 1) title = d.series[0].first;
  if (!title.empty()) {
    cv.text(2, 11, BLACK, ix + (iw - width(title, true, 11).points) / 2, iy + 10, title);
    iy += 20;
    ih = std::max(0.0f, ih - 20);
  }

  if (chart.legend) {
    ih = std::max(0.0f, ih - 18);
    std::vector<std::string> labels;
    if (round) labels = d.categories;
    else
      for (const auto& s : d.series) labels.push_back(s.first);
    float total = 0;
    std::vector<float> ws;
    for (const std::string& l : labels) {
      ws.push_back(width(l, false, 8).points + 22);
      total += ws.back();
    }
    float x = ix + std::max(0.0f, (iw - total) / 2);
    const float bottom = iy + ih;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      cv.fill(colour(i), R{x, bottom + 8, 7, 7});
      cv.text(1, 8, GREY, x + 10, bottom + 14.5f, labels[i]);
      x += ws[i];
    }
  }

  const std::size_t ncat = d.categories.size(), nser = d.series.size();
  if (nser == 0 || ncat == 0) return;

  if (round) {
    const auto& vals = d.series[0].second;
    double total = 0;
    for (const auto& v : vals)
      if (v && *v > 0) total += *v;
    const float cx = ix + iw / 2, cy = iy + ih / 2, r = std::min(iw, ih) / 2;
    double a = -std::numbers::pi / 2;
    for (std::size_t i = 0; i < vals.size(); ++i) {
      if (!vals[i] || *vals[i] <= 0) continue;
      double sweep = *vals[i] / total * 2 * std::numbers::pi;
      cv.wedge(cx, cy, colour(i), r, static_cast<float>(a), static_cast<float>(a + sweep));
      a += sweep;
    }
    if (chart.kind == ChartKind::Donut) cv.wedge(cx, cy, WHITE, 0.55f * r, 0, 2 * std::numbers::pi);
    return;
  }

  const bool bar = chart.kind == ChartKind::Bar;
  const bool scatter = chart.kind == ChartKind::Scatter;
  const bool stacked = chart.kind == ChartKind::StackedColumn;

  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  if (chart.kind != ChartKind::Line && !scatter) lo = hi = 0;
  if (stacked) {
    for (std::size_t c = 0; c < ncat; ++c) {
      double pos = 0, neg = 0;
      for (const auto& s : d.series)
        if (s.second[c]) (*s.second[c] < 0 ? neg : pos) += *s.second[c];
      lo = std::min({lo, neg, pos});
      hi = std::max({hi, neg, pos});
    }
  } else {
    for (const auto& s : d.series)
      for (const auto& v : s.second)
        if (v) {
          lo = std::min(lo, *v);
          hi = std::max(hi, *v);
        }
  }
  const std::vector<double> ts = ticks(lo, hi);
  const double first = ts.front(), last = ts.back();
  const bool whole = all_whole(ts);
  std::vector<std::string> labels;
  float widest = 0;
  for (double t : ts) {
    labels.push_back(tick_text(t, whole, d.format));
    widest = std::max(widest, fwidth7(labels.back()));
  }

  const float left = bar ? 0.2f * iw : widest + 6;
  const float pl = ix + left, pt = iy;
  const float pw = std::max(0.0f, iw - left), ph = std::max(0.0f, ih - 12);
  const float pb = pt + ph;
  auto frac = [&](double v) { return static_cast<float>((v - first) / (last - first)); };
  auto vy = [&](double v) { return pb - frac(v) * ph; };
  auto vx = [&](double v) { return pl + frac(v) * pw; };

  for (std::size_t i = 0; i < ts.size(); ++i) {
    bool zero = ts[i] == 0;
    Rgb c = zero ? GREY : LINE;
    float w = zero ? 0.6f : 0.3f;
    if (bar) {
      float x = vx(ts[i]);
      cv.line(c, w, "", x, pt, x, pb);
    } else {
      float y = vy(ts[i]);
      cv.line(c, w, "", pl, y, pl + pw, y);
    }
  }
  for (std::size_t i = 0; i < ts.size(); ++i) {
    float tw = fwidth7(labels[i]);
    if (bar) cv.text(1, 7, GREY, vx(ts[i]) - tw / 2, pb + 9, labels[i]);
    else cv.text(1, 7, GREY, pl - 4 - tw, vy(ts[i]) + 2.5f, labels[i]);
  }

  const float slot = (bar ? ph : pw) / static_cast<float>(ncat);
  const float start = bar ? pt : pl;
  if (!scatter) {
    float need = 9;
    if (!bar) {
      float cw = 0;
      for (const std::string& c : d.categories) cw = std::max(cw, fwidth7(c));
      need = cw + 6;
    }
    std::size_t k = 1;
    if (slot > 0) {
      float q = std::ceil(need / slot);
      k = q >= 1 ? (q < 1e9f ? static_cast<std::size_t>(q) : ncat) : 1;
    } else {
      k = ncat;
    }
    for (std::size_t i = 0; i < ncat; i += k) {
      float mid = start + (static_cast<float>(i) + 0.5f) * slot;
      const std::string& name = d.categories[i];
      float tw = fwidth7(name);
      if (bar) cv.text(1, 7, GREY, pl - 4 - tw, mid + 2.5f, name);
      else cv.text(1, 7, GREY, mid - tw / 2, pb + 9, name);
    }
  }

  // Scatter's x axis: the ticks of the x values.
  std::vector<double> xt;
  if (scatter) {
    double xlo = std::numeric_limits<double>::infinity(), xhi = -xlo;
    for (const auto& x : d.xs)
      if (x) {
        xlo = std::min(xlo, *x);
        xhi = std::max(xhi, *x);
      }
    xt = ticks(xlo, xhi);
    bool xwhole = all_whole(xt);
    for (double t : xt) {
      std::string s = tick_text(t, xwhole, std::nullopt);
      float x = pl + pw * static_cast<float>((t - xt.front()) / (xt.back() - xt.front()));
      cv.text(1, 7, GREY, x - fwidth7(s) / 2, pb + 9, s);
    }
  }

  for (std::size_t j = 0; j < nser; ++j) {
    const Rgb c = colour(j);
    const auto& vals = d.series[j].second;
    switch (chart.kind) {
      case ChartKind::Column:
      case ChartKind::Bar: {
        const float g = 0.72f * slot / static_cast<float>(nser);
        for (std::size_t i = 0; i < ncat; ++i) {
          if (!vals[i]) continue;
          float along = start + static_cast<float>(i) * slot + 0.14f * slot +
                        static_cast<float>(j) * g + 0.08f * g;
          if (bar) {
            float x0 = vx(0), x1 = vx(*vals[i]);
            cv.fill(c, R{std::min(x0, x1), along, std::abs(x1 - x0), 0.84f * g});
          } else {
            float y0 = vy(0), y1 = vy(*vals[i]);
            cv.fill(c, R{along, std::min(y0, y1), 0.84f * g, std::abs(y1 - y0)});
          }
        }
        break;
      }
      case ChartKind::StackedColumn: {
        for (std::size_t i = 0; i < ncat; ++i) {
          if (!vals[i]) continue;
          const double v = *vals[i];
          double base = 0;
          for (std::size_t e = 0; e < j; ++e) {
            const auto& ev = d.series[e].second[i];
            if (ev && ((*ev < 0) == (v < 0))) base += *ev;
          }
          float y0 = vy(base), y1 = vy(base + v);
          cv.fill(c, R{start + (static_cast<float>(i) + 0.2f) * slot, std::min(y0, y1),
                       0.6f * slot, std::abs(y1 - y0)});
        }
        break;
      }
      case ChartKind::Line:
      case ChartKind::Area: {
        std::string path;
        float fx = 0, lx = 0;
        bool any = false;
        for (std::size_t i = 0; i < ncat; ++i) {
          if (!vals[i]) continue;
          float x = start + (static_cast<float>(i) + 0.5f) * slot;
          cv.point(path, x, vy(*vals[i]), !any);
          if (!any) fx = x;
          lx = x;
          any = true;
        }
        if (!any) break;
        if (chart.kind == ChartKind::Area)
          cv.fill_down(lighter(c, 0.25f), path, lx, vy(std::clamp(0.0, first, last)), fx);
        cv.stroke_polyline(c, path);
        break;
      }
      case ChartKind::Scatter: {
        for (std::size_t i = 0; i < ncat; ++i) {
          if (!vals[i] || !d.xs[i]) continue;
          float x = pl + pw * static_cast<float>((*d.xs[i] - xt.front()) / (xt.back() - xt.front()));
          cv.wedge(x, vy(*vals[i]), c, 2.5f, 0, 2 * std::numbers::pi);
        }
        break;
      }
      default: break;
    }
  }
}

}  // namespace

std::pair<float, float> chart_size(const Chart& c) noexcept {
  return {std::max(sane(c.size.x, 0), 120.0f), std::max(sane(c.size.y, 0), 90.0f)};
}

float chart_fit(const PageFrame& frame, float w, float h) noexcept {
  float a = frame.cw() / w, b = (frame.ch() - 16) / h;
  float fit = std::isfinite(a) ? (std::isfinite(b) ? std::min(a, b) : a) : b;
  if (!std::isfinite(fit)) fit = 1;
  return std::min(fit, 1.0f);
}

void draw_charts(Canvas& cv, const Workbook& wb, const Calc& calc, const PageFrame& frame,
                 const ChartPage& page) {
  if (page.sheet >= wb.sheets.size()) return;
  const Sheet& sh = wb.sheets[page.sheet];
  float top = frame.m + 16;
  for (std::uint32_t i : page.charts) {
    if (i >= sh.charts.size()) continue;
    auto [w, h] = chart_size(sh.charts[i]);
    float fit = chart_fit(frame, w, h);
    R box{0, top, w * fit, h * fit};
    box.x = frame.m + (frame.cw() - box.w) / 2;
    draw_chart(cv, wb, calc, page.sheet, sh.charts[i], box);
    top += box.h + 16;
  }
}

std::vector<double> ticks(double min, double max) {
  if (!std::isfinite(min) || !std::isfinite(max)) {
    min = 0;
    max = 1;
  }
  min = std::clamp(min, -MAX_VALUE, MAX_VALUE);
  max = std::clamp(max, -MAX_VALUE, MAX_VALUE);
  if (min >= max) {
    double lo = min - 1, hi = min + 1;
    if (!(hi > lo)) {  // too large for ±1 to show
      lo = min - std::abs(min) * 0.01;
      hi = min + std::abs(min) * 0.01;
    }
    min = lo;
    max = hi;
  }
  double raw = (max - min) / 5;
  double mag = std::pow(10.0, std::floor(std::log10(raw)));
  double target = raw * 0.999;
  double step = mag >= target ? mag : 2 * mag >= target ? 2 * mag : 5 * mag >= target ? 5 * mag : 10 * mag;
  if (!(step > 0) || !std::isfinite(step)) return {min, max};
  double start = std::floor(min / step) * step;
  double n = std::clamp(std::ceil((max - start) / step), 1.0, 20.0);
  std::vector<double> out;
  for (int i = 0; i <= static_cast<int>(n); ++i) out.push_back(start + i * step);
  return out;
}

Data data(const Workbook& wb, const Calc& calc, std::size_t si, const Chart& chart) {
  Data d;
  if (si >= wb.sheets.size()) return d;
  Area a = chart.data;
  if (a.r0 > a.r1) std::swap(a.r0, a.r1);
  if (a.c0 > a.c1) std::swap(a.c0, a.c1);
  a.r1 = std::min(a.r1, addr::LAST_ROW);
  a.c1 = std::min(a.c1, addr::LAST_COL);
  if (a.r0 > a.r1 || a.c0 > a.c1) return d;
  if (a.whole_cols() || a.whole_rows()) {
    // Whole columns or rows: only their part within the sheet's content.
    auto u = used(wb, calc, si);
    if (!u) return d;
    Area b{std::max(a.r0, u->r0), std::max(a.c0, u->c0), std::min(a.r1, u->r1),
           std::min(a.c1, u->c1)};
    if (b.r0 > b.r1 || b.c0 > b.c1) return d;
    a = b;
  }
  const bool by_rows = chart.by_rows;
  const std::uint64_t nrows = std::uint64_t{a.r1} - a.r0 + 1, ncols = std::uint64_t{a.c1} - a.c0 + 1;
  std::uint64_t n_major = by_rows ? ncols : nrows;  // categories run this way
  const std::uint64_t n_minor = by_rows ? nrows : ncols;
  if (n_minor > MAX_DATA_CELLS) return d;
  n_major = std::min(n_major, std::max<std::uint64_t>(1, MAX_DATA_CELLS / n_minor));

  auto at = [&](std::uint64_t major, std::uint64_t minor) {
    return by_rows ? Pos{static_cast<std::uint32_t>(a.r0 + minor), static_cast<std::uint32_t>(a.c0 + major)}
                   : Pos{static_cast<std::uint32_t>(a.r0 + major), static_cast<std::uint32_t>(a.c0 + minor)};
  };
  auto value = [&](Pos p) { return Calc::value(calc, wb, si, p.row, p.col); };

  bool header = false, label = false;
  if (nrows >= 2 && ncols >= 2) {
    for (std::uint64_t b = 1; b < n_minor && !header; ++b) header = value(at(0, b)).is_text();
  }
  if (n_minor >= 2) {
    Value corner = value(at(0, 0));
    label = corner.is_empty() || corner.is_text();
    for (std::uint64_t m = 1; m < n_major && !label; ++m) label = value(at(m, 0)).is_text();
  }
  const std::uint64_t h0 = header ? 1 : 0, l0 = label ? 1 : 0;

  for (std::uint64_t m = h0; m < n_major; ++m) {
    std::uint64_t i = m - h0 + 1;
    if (label) {
      d.categories.push_back(shown(wb, calc, si, at(m, 0)));
      Value v = value(at(m, 0));
      d.xs.push_back(v.is_number() && std::isfinite(v.num())
                         ? std::optional<double>(std::clamp(v.num(), -MAX_VALUE, MAX_VALUE))
                         : std::nullopt);
    } else {
      d.categories.push_back(std::to_string(i));
      d.xs.push_back(static_cast<double>(i));
    }
  }
  for (std::uint64_t b = l0; b < n_minor; ++b) {
    std::string name = header ? shown(wb, calc, si, at(0, b))
                              : std::string(engine_text(SERIES)) + ' ' + std::to_string(b - l0 + 1);
    std::vector<std::optional<double>> vals;
    vals.reserve(d.categories.size());
    for (std::uint64_t m = h0; m < n_major; ++m) {
      Value v = value(at(m, b));
      // Values that are not finite are left out rather than drawn.
      if (v.is_number() && std::isfinite(v.num()))
        vals.emplace_back(std::clamp(v.num(), -MAX_VALUE, MAX_VALUE));
      else
        vals.emplace_back(std::nullopt);
    }
    d.series.emplace_back(std::move(name), std::move(vals));
  }
  if (h0 < n_major && l0 < n_minor) {
    const Pos first = at(h0, l0);
    const Style& st = wb.sheets[si].style(first.row, first.col);
    if (st.format) d.format = st.format->str();
  }
  return d;
}

}  // namespace cellaro::kern::pdf
