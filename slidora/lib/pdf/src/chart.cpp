// Charts: background, title, legend, plot rectangle by kind, value scale and axes, category
// labels, then the series (slices, markers, columns and bars, lines and areas).
#include "slidora/pdf/chart.h"

#include <algorithm>
#include <cmath>

#include "slidora/model/preset.h"
#include "plattform/chars.h"

namespace slidora::pdf {

namespace {

using slidora::model::Align;
using slidora::model::ChartKind;

// Values far past any page are pinned so that the scale stays finite.
constexpr double VALUE_LIMIT = 1e300;
// Mapped coordinates are pinned too: a value a million times the plot still lands off the page.
constexpr double COORD_LIMIT = 1e6;

double pin(double v) { return std::clamp(v, -COORD_LIMIT, COORD_LIMIT); }

double value_at(const std::vector<double>& values, std::size_t i) {
  return i < values.size() && std::isfinite(values[i]) ? std::clamp(values[i], -VALUE_LIMIT, VALUE_LIMIT) : 0.0;
}

double map_t(const Scale& s, double v) { return (v - s.min) / (s.max - s.min); }
float map_v(const Scale& s, const slidora::model::Rect& p, double v) {
  return static_cast<float>(pin(p.y + p.h - map_t(s, v) * p.h));
}
float map_h(const Scale& s, const slidora::model::Rect& p, double v) { return static_cast<float>(pin(p.x + map_t(s, v) * p.w)); }

std::uint32_t theme_rgba(const DrawCtx& ctx, slidora::model::Slot slot, std::uint8_t alpha) {
  const auto& c = ctx.deck->theme.colors[static_cast<std::size_t>(slot)];
  return pack({c[0], c[1], c[2], alpha});
}

std::uint32_t accent(const DrawCtx& ctx, std::size_t i) {
  return theme_rgba(ctx, static_cast<slidora::model::Slot>(static_cast<std::size_t>(slidora::model::Slot::Accent1) + i % 6), 255);
}

float label_width(DrawCtx& ctx, const std::string& text) {
  float w = 0;
  for (const auto& line : layout_label(ctx, text, Align::Left, 10).lines) w = std::max(w, line.width);
  return w;
}

void fill_poly(DrawCtx& ctx, cairo_t* cr, const std::vector<slidora::model::Seg>& path, std::uint32_t rgba) {
  const std::uint8_t a = static_cast<std::uint8_t>(rgba >> 24);
  emit_path(cr, path);
  cairo_set_source_rgba(cr, (rgba & 0xFF) / 255.0, (rgba >> 8 & 0xFF) / 255.0, (rgba >> 16 & 0xFF) / 255.0,
                        paint_opacity(ctx, a));
  cairo_fill(cr);
}

void legend(DrawCtx& ctx, cairo_t* cr, const slidora::model::Chart& chart, float w, float h) {
  std::vector<std::pair<std::string, std::uint32_t>> entries;
  if (chart.kind == ChartKind::Pie || chart.kind == ChartKind::Doughnut) {
    for (std::size_t i = 0; i < chart.categories.size(); ++i) entries.emplace_back(chart.categories[i], accent(ctx, i));
  } else {
    const std::size_t first = chart.kind == ChartKind::Scatter && chart.series.size() > 1 ? 1 : 0;
    for (std::size_t i = first; i < chart.series.size(); ++i)
      entries.emplace_back(chart.series[i].name, series_color(ctx, chart, i));
  }
  if (entries.empty()) return;
  std::vector<float> widths;
  float total = -12;
  for (const auto& e : entries) {
    widths.push_back(label_width(ctx, e.first));
    total += widths.back() + 24;
  }
  float x = std::max(6.0f, (w - total) / 2);
  const float y = h - 6 - 12;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    fill_rect(cr, slidora::model::Rect{x, y + 2, 8, 8}, entries[i].second, ctx.opacity);
    draw_label(ctx, cr, entries[i].first, Align::Left, x + 12, y);
    x += widths[i] + 24;
  }
}

void pie(DrawCtx& ctx, cairo_t* cr, const slidora::model::Chart& chart, float pw, float ph, float top) {
  if (chart.series.empty()) return;
  std::vector<double> values;
  double total = 0;
  for (double v : chart.series[0].values) {
    values.push_back(std::isfinite(v) && v > 0 ? std::min(v, VALUE_LIMIT) : 0.0);
    total += values.back();
  }
  if (!(total > 0) || !std::isfinite(total)) return;
  const float r = std::min(pw, ph) / 2;
  const float ri = chart.kind == ChartKind::Doughnut ? r / 2 : 0;
  const float cx = 6 + pw / 2, cy = top + ph / 2;
  const auto lt1 = ctx.deck->theme.colors[static_cast<std::size_t>(slidora::model::Slot::Lt1)];
  float a = -90;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto sweep = static_cast<float>(values[i] / total * 360);
    if (sweep == 0) continue;
    const double a0 = a * M_PI / 180, a1 = (a + sweep) * M_PI / 180;
    std::vector<slidora::model::Seg> path{slidora::model::Seg{
        slidora::model::Seg::Move{static_cast<float>(cx + r * std::cos(a0)), static_cast<float>(cy + r * std::sin(a0))}}};
    arc_to(path, cx, cy, r, a, sweep);
    if (chart.kind == ChartKind::Doughnut) {
      path.push_back(slidora::model::Seg{
          slidora::model::Seg::Line{static_cast<float>(cx + ri * std::cos(a1)), static_cast<float>(cy + ri * std::sin(a1))}});
      arc_to(path, cx, cy, ri, a + sweep, -sweep);
    } else {
      path.push_back(slidora::model::Seg{slidora::model::Seg::Line{cx, cy}});
    }
    path.push_back(slidora::model::Seg{slidora::model::Seg::Close{}});
    fill_poly(ctx, cr, path, accent(ctx, i));
    Stroke s;
    s.rgb = {lt1[0], lt1[1], lt1[2], 255};
    s.width = 1;
    s.join = CAIRO_LINE_JOIN_ROUND;
    s.opacity = paint_opacity(ctx, 255);
    stroke_path(cr, path, s);
    if (chart.labels) {
      const double m = (a + sweep / 2) * M_PI / 180;
      const float lr = chart.kind == ChartKind::Doughnut ? (r + ri) / 2 : 0.65f * r;
      draw_label(ctx, cr, layout::number(values[i]), Align::Center, static_cast<float>(cx + lr * std::cos(m)),
                 static_cast<float>(cy + lr * std::sin(m)) - 6);
    }
    a += sweep;
  }
}

struct ScatterData {
  std::vector<double> xs;
  std::vector<std::size_t> ys;  // series indices
};

ScatterData scatter_data(const slidora::model::Chart& chart) {
  ScatterData d;
  if (chart.series.size() == 1) {
    for (std::size_t i = 0; i < chart.series[0].values.size(); ++i) d.xs.push_back(static_cast<double>(i + 1));
    d.ys = {0};
  } else if (chart.series.size() > 1) {
    d.xs = chart.series[0].values;
    for (std::size_t s = 1; s < chart.series.size(); ++s) d.ys.push_back(s);
  }
  return d;
}

Scale range_scale(const std::vector<const std::vector<double>*>& lists) {
  double lo = 0, hi = 0;
  for (const auto* l : lists)
    for (double v : *l)
      if (std::isfinite(v)) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
  return nice_scale(lo, hi);
}

void scatter(DrawCtx& ctx, cairo_t* cr, const slidora::model::Chart& chart, const slidora::model::Rect& inner) {
  const ScatterData d = scatter_data(chart);
  if (d.ys.empty()) return;
  std::vector<const std::vector<double>*> ylists;
  for (std::size_t s : d.ys) ylists.push_back(&chart.series[s].values);
  const Scale ys = range_scale(ylists), xs = range_scale({&d.xs});
  const float lw = value_label_width(ctx, ys) + 4;
  const slidora::model::Rect plot{6 + lw, inner.y, inner.w - lw - 10, inner.h - 14};
  if (!(plot.w > 0) || !(plot.h > 0)) return;
  draw_value_axis(ctx, cr, ys, plot, false);
  for (double t : ticks(xs))
    draw_label(ctx, cr, layout::number(t), Align::Center, map_h(xs, plot, t), plot.y + plot.h + 2);
  for (std::size_t s : d.ys) {
    const std::uint32_t color = series_color(ctx, chart, s);
    const auto& values = chart.series[s].values;
    for (std::size_t j = 0; j < std::min(values.size(), d.xs.size()); ++j) {
      if (!std::isfinite(d.xs[j]) || !std::isfinite(values[j])) continue;
      const float px = map_h(xs, plot, d.xs[j]), py = map_v(ys, plot, values[j]);
      draw_marker(ctx, cr, color, ctx.opacity, px, py);
      if (chart.labels) draw_label(ctx, cr, layout::number(values[j]), Align::Center, px, py - 14);
    }
  }
}

void bars(DrawCtx& ctx, cairo_t* cr, const slidora::model::Chart& chart, const Scale& scale, const slidora::model::Rect& plot,
          std::size_t n) {
  const bool bar = chart.kind == ChartKind::Bar;
  const float slot = (bar ? plot.h : plot.w) / static_cast<float>(n);
  const std::size_t S = chart.series.size();
  for (std::size_t i = 0; i < n; ++i) {
    double pos = 0, neg = 0;
    for (std::size_t s = 0; s < S; ++s) {
      const double v = value_at(chart.series[s].values, i);
      double base = 0, end = v;
      float thick = 0.75f * slot / static_cast<float>(S), offset = static_cast<float>(s) * thick + 0.125f * slot;
      if (chart.stacked) {
        double& run = v >= 0 ? pos : neg;
        base = run;
        end = base + v;
        run = end;
        thick = 0.6f * slot;
        offset = 0.2f * slot;
      }
      slidora::model::Rect r;
      float mb = 0, me = 0;
      if (bar) {
        mb = map_h(scale, plot, base);
        me = map_h(scale, plot, end);
        r = {std::min(mb, me), plot.y + static_cast<float>(i) * slot + offset, std::fabs(me - mb), thick};
      } else {
        mb = map_v(scale, plot, base);
        me = map_v(scale, plot, end);
        r = {plot.x + static_cast<float>(i) * slot + offset, std::min(mb, me), thick, std::fabs(mb - me)};
      }
      fill_rect(cr, r, series_color(ctx, chart, s), ctx.opacity);
      if (!chart.labels) continue;
      const std::string text = layout::number(v);
      if (chart.stacked)
        draw_label(ctx, cr, text, Align::Center, r.x + r.w / 2, r.y + r.h / 2 - 6);
      else if (bar && v >= 0)
        draw_label(ctx, cr, text, Align::Left, me + 3, r.y + r.h / 2 - 6);
      else if (bar)
        draw_label(ctx, cr, text, Align::Right, me - 3, r.y + r.h / 2 - 6);
      else
        draw_label(ctx, cr, text, Align::Center, r.x + r.w / 2, v >= 0 ? me - 12 : me);
    }
  }
}

void lines(DrawCtx& ctx, cairo_t* cr, const slidora::model::Chart& chart, const Scale& scale, const slidora::model::Rect& plot,
           std::size_t n) {
  const bool area = chart.kind == ChartKind::Area;
  const bool stacked = area && chart.stacked;
  const float slot = plot.w / static_cast<float>(n);
  std::vector<double> base;
  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    const auto& values = chart.series[s].values;
    const std::vector<double> cum = stack_values(values, stacked && s > 0 ? &base : nullptr, n);
    std::vector<slidora::model::Point> pts;
    for (std::size_t i = 0; i < n; ++i)
      pts.push_back({plot.x + (static_cast<float>(i) + 0.5f) * slot, map_v(scale, plot, cum[i])});
    const std::uint32_t color = series_color(ctx, chart, s);
    if (area) {
      std::vector<slidora::model::Point> poly = pts;
      for (std::size_t i = n; i-- > 0;)
        poly.push_back(
            {plot.x + (static_cast<float>(i) + 0.5f) * slot, map_v(scale, plot, stacked && s > 0 ? base[i] : 0.0)});
      if (auto path = polygon_path(poly, true)) fill_poly(ctx, cr, *path, color);
    } else {
      stroke_polyline(cr, pts, color, ctx.opacity, 2.25f);
      for (const auto& p : pts) draw_marker(ctx, cr, color, ctx.opacity, p.x, p.y);
    }
    if (chart.labels)
      for (std::size_t i = 0; i < n; ++i)
        draw_label(ctx, cr, layout::number(value_at(values, i)), Align::Center, pts[i].x, pts[i].y - 14);
    if (stacked) base = cum;
  }
}

}  // namespace

Scale nice_scale(double low, double high) {
  low = std::isfinite(low) ? std::clamp(low, -VALUE_LIMIT, VALUE_LIMIT) : 0;
  high = std::isfinite(high) ? std::clamp(high, -VALUE_LIMIT, VALUE_LIMIT) : 0;
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  if (high - low < 1e-12) high = low + 1;
  const double raw = (high - low) / 5;
  const double m = std::pow(10.0, std::floor(std::log10(raw)));
  double step = 10 * m;
  for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (f * m >= raw * 0.999) {
      step = f * m;
      break;
    }
  return Scale{std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

std::vector<double> ticks(const Scale& s) {
  const double count = std::round((s.max - s.min) / s.step);
  const int n = std::isfinite(count) ? static_cast<int>(std::clamp(count, 1.0, 20.0)) : 1;
  std::vector<double> out;
  for (int i = 0; i <= n; ++i) out.push_back(s.min + i * s.step);
  return out;
}

void draw_value_axis(DrawCtx& ctx, cairo_t* cr, const Scale& scale, const slidora::model::Rect& plot, bool horizontal) {
  for (double v : ticks(scale)) {
    const std::uint32_t color = theme_rgba(ctx, ctx.text_slot, v == 0 ? 0xFF : 0x30);
    const std::string text = layout::number(v);
    if (horizontal) {
      const float x = map_h(scale, plot, v);
      stroke_polyline(cr, {{x, plot.y}, {x, plot.y + plot.h}}, color, ctx.opacity, 0.5f);
      draw_label(ctx, cr, text, Align::Center, x, plot.y + plot.h + 2);
    } else {
      const float y = map_v(scale, plot, v);
      stroke_polyline(cr, {{plot.x, y}, {plot.x + plot.w, y}}, color, ctx.opacity, 0.5f);
      draw_label(ctx, cr, text, Align::Right, plot.x - 4, y - 6);
    }
  }
}

std::vector<float> label_widths(DrawCtx& ctx, const std::vector<std::string>& labels) {
  std::vector<float> out;
  for (const auto& l : labels) out.push_back(label_width(ctx, l));
  return out;
}

float value_label_width(DrawCtx& ctx, const Scale& scale) {
  float w = 0;
  for (double v : ticks(scale)) w = std::max(w, label_width(ctx, layout::number(v)));
  return w;
}

std::uint32_t series_color(DrawCtx& ctx, const slidora::model::Chart& chart, std::size_t index) {
  if (index < chart.series.size() && chart.series[index].color)
    return pack(chart.series[index].color->resolve(ctx.deck->theme));
  return accent(ctx, index);
}

std::vector<double> stack_values(const std::vector<double>& values, const std::vector<double>* base, std::size_t n) {
  std::vector<double> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = value_at(values, i) + (base && i < base->size() ? (*base)[i] : 0.0);
  return out;
}

void draw_marker(DrawCtx& ctx, cairo_t* cr, std::uint32_t rgba, float opacity, float x, float y) {
  const float r = 3, k = 3 * 0.5522847f;
  using slidora::model::Seg;
  const std::vector<Seg> path{Seg{Seg::Move{x + r, y}},
                              Seg{Seg::Cubic{x + r, y + k, x + k, y + r, x, y + r}},
                              Seg{Seg::Cubic{x - k, y + r, x - r, y + k, x - r, y}},
                              Seg{Seg::Cubic{x - r, y - k, x - k, y - r, x, y - r}},
                              Seg{Seg::Cubic{x + k, y - r, x + r, y - k, x + r, y}},
                              Seg{Seg::Close{}}};
  const float saved = ctx.opacity;
  ctx.opacity = opacity;
  fill_poly(ctx, cr, path, rgba);
  ctx.opacity = saved;
}

void draw_chart(DrawCtx& ctx, cairo_t* cr, const slidora::model::Shape& shape, const slidora::model::Chart& chart, float w, float h) {
  draw_paths(ctx, cr, slidora::model::geom::preset("rect", w, h), shape.fill, shape.line, w, h, false);
  float top = 6, bottom = h - 6;
  if (chart.title && !plattform::trim(*chart.title).empty()) {
    draw_label(ctx, cr, *chart.title, Align::Center, w / 2, 6);
    top = 24;
  }
  if (chart.legend) {
    const bool any = chart.kind == ChartKind::Pie || chart.kind == ChartKind::Doughnut ? !chart.categories.empty()
                                                                                       : !chart.series.empty();
    if (any) {
      legend(ctx, cr, chart, w, h);
      bottom -= 18;
    }
  }
  const float pw = std::max(w - 12, 0.0f), ph = std::max(bottom - top, 0.0f);
  const slidora::model::Rect inner{6, top, pw, ph};
  switch (chart.kind) {
    case ChartKind::Pie:
    case ChartKind::Doughnut:
      if (pw > 0 && ph > 0) pie(ctx, cr, chart, pw, ph, top);
      return;
    case ChartKind::Scatter:
      scatter(ctx, cr, chart, inner);
      return;
    default:
      break;
  }
  std::size_t n = chart.categories.size();
  for (const auto& s : chart.series) n = std::max(n, s.values.size());
  if (chart.series.empty() || n == 0) return;
  // The scale spans every value drawn: stacked sums for stacked kinds, the values otherwise.
  double lo = 0, hi = 0;
  const bool stacked = chart.stacked && chart.kind != ChartKind::Line;
  for (std::size_t i = 0; i < n; ++i) {
    double pos = 0, neg = 0;
    for (const auto& s : chart.series) {
      const double v = value_at(s.values, i);
      if (stacked && chart.kind != ChartKind::Area) {
        (v >= 0 ? pos : neg) += v;
        lo = std::min(lo, neg);
        hi = std::max(hi, pos);
      } else if (stacked) {
        pos += v;
        lo = std::min(lo, pos);
        hi = std::max(hi, pos);
      } else {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    }
  }
  const Scale scale = nice_scale(lo, hi);
  slidora::model::Rect plot;
  if (chart.kind == ChartKind::Bar) {
    std::vector<std::string> cats(n);
    for (std::size_t i = 0; i < n && i < chart.categories.size(); ++i) cats[i] = chart.categories[i];
    float lw = 0;
    for (float x : label_widths(ctx, cats)) lw = std::max(lw, x);
    lw += 4;
    plot = {6 + lw, top, pw - lw - 10, ph - 14};
  } else {
    const float lw = value_label_width(ctx, scale) + 4;
    const float e = chart.labels ? 12 : 0;
    plot = {6 + lw, top + e, pw - lw, ph - 14 - e};
  }
  if (!(plot.w > 0) || !(plot.h > 0)) return;
  const bool bar = chart.kind == ChartKind::Bar;
  draw_value_axis(ctx, cr, scale, plot, bar);
  const float slot = (bar ? plot.h : plot.w) / static_cast<float>(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string cat = i < chart.categories.size() ? chart.categories[i] : std::string();
    if (bar)
      draw_label(ctx, cr, cat, Align::Right, plot.x - 4, plot.y + (static_cast<float>(i) + 0.5f) * slot - 6);
    else
      draw_label(ctx, cr, cat, Align::Center, plot.x + (static_cast<float>(i) + 0.5f) * slot, plot.y + plot.h + 2);
  }
  if (chart.kind == ChartKind::Column || bar)
    bars(ctx, cr, chart, scale, plot, n);
  else
    lines(ctx, cr, chart, scale, plot, n);
}

}  // namespace slidora::pdf
