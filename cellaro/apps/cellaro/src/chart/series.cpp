// The series of the eight chart kinds drawn over the laid-out axes: grouped and stacked
// columns, bars, lines, areas, scatter points, pies and donuts.
#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/plot_internal.h"
#include "cellaro/kern/value.h"

namespace chart::detail {

namespace gui = plattform::gui;
using cellaro::kern::ChartKind;

namespace {

// Lines of more points than this go straight to the draw list: tessellating round joins
// of a whole-column series every frame would stall the window.
constexpr std::size_t SMOOTH_POINTS = 2000;

theme::Color wash(theme::Color c) {
  auto ch = [](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::clamp(std::floor(v * 0.28 + 0.5), 0.0, 255.0));
  };
  return theme::Color::premultiplied(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

void marker(gui::Painter& p, gui::Vec2 at, float radius, theme::Color fill, const look::Palette& pal) {
  p.circle_filled(at, radius, fill);
  p.circle_stroke(at, radius, pal.canvas, 1);
}

void stacked(const Frame& f, const Data& d) {
  const std::size_t n = d.categories.size();
  const float band = f.q.width() / static_cast<float>(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float mid = f.q.min.x + (static_cast<float>(i) + 0.5f) * band;
    const float x0 = mid - 0.3f * band, x1 = mid + 0.3f * band;
    double pos = 0, neg = 0;
    for (std::size_t s = 0; s < d.series.size(); ++s) {
      const auto& v = d.series[s].second[i];
      if (!v) continue;
      double from = *v >= 0 ? pos : neg;
      double to = from + *v;
      (*v >= 0 ? pos : neg) = to;
      float ya = f.value_y(from), yb = f.value_y(to);
      gui::Rect r{{x0, std::min(ya, yb)}, {x1, std::max(ya, yb)}};
      f.p->rect_filled(r, series_color(s));
      f.p->line({x0, r.min.y}, {x1, r.min.y}, f.palette->canvas, 1);
    }
  }
}

std::vector<gui::Vec2> points(const Frame& f, ChartKind kind, const Data& d, std::size_t s) {
  const std::size_t n = d.categories.size();
  const float band = f.q.width() / static_cast<float>(n);
  std::vector<gui::Vec2> out;
  for (std::size_t i = 0; i < n; ++i) {
    const auto& v = d.series[s].second[i];
    if (!v) continue;
    float x = 0;
    if (kind == ChartKind::Scatter) {
      if (i >= d.xs.size() || !d.xs[i]) continue;
      x = f.x_at(*d.xs[i]);
    } else {
      x = f.q.min.x + (static_cast<float>(i) + 0.5f) * band;
    }
    out.push_back({x, f.value_y(*v)});
  }
  return out;
}

void lines(const Frame& f, ChartKind kind, const Data& d) {
  const look::Palette& pal = *f.palette;
  for (std::size_t s = d.series.size(); s-- > 0;) {
    const theme::Color c = series_color(s);
    std::vector<gui::Vec2> pts = points(f, kind, d, s);
    if (kind == ChartKind::Scatter) {
      for (gui::Vec2 pt : pts) marker(*f.p, pt, 3.5f * f.z, c, pal);
      continue;
    }
    if (kind == ChartKind::Area && pts.size() >= 2) {
      const float y0 = f.value_y(std::clamp(0.0, f.values.lo, f.values.hi));
      gui::Triangles t;
      auto quad = [&](gui::Vec2 a, gui::Vec2 b) {
        auto base = static_cast<std::uint32_t>(t.vertices.size());
        t.vertices.insert(t.vertices.end(), {a, b, {b.x, y0}, {a.x, y0}});
        t.indices.insert(t.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      };
      for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        gui::Vec2 a = pts[i], b = pts[i + 1];
        // A segment that crosses zero would make a crossed quadrilateral whose two
        // triangles overlap (and paint twice): split it where it meets the zero line.
        if ((a.y - y0) * (b.y - y0) < 0) {
          float t0 = (y0 - a.y) / (b.y - a.y);
          gui::Vec2 cross{a.x + t0 * (b.x - a.x), y0};
          quad(a, cross);
          quad(cross, b);
        } else {
          quad(a, b);
        }
      }
      f.p->fill_triangles(t, wash(c));
    }
    const float width = 2.2f * f.z;
    if (width > 0 && pts.size() >= 2) {
      if (pts.size() <= SMOOTH_POINTS) {
        gui::Stroke stroke;
        stroke.width = width;
        stroke.join = gui::LineJoin::round;
        stroke.cap = gui::LineCap::round;
        f.p->polyline(gui::Polyline{pts, false}, c, stroke);
      } else {
        f.p->list()->AddPolyline(pts.data(), static_cast<int>(pts.size()), c.to_im(), 0, width);
      }
    }
    if (pts.size() <= 40)
      for (gui::Vec2 pt : pts) marker(*f.p, pt, 2.6f * f.z, c, pal);
  }
}

void pie(const Frame& f, ChartKind kind, const Data& d) {
  const auto& values = d.series.front().second;
  std::vector<Slice> parts = slices(values);
  if (parts.empty()) return;
  const gui::Vec2 c{(f.q.min.x + f.q.max.x) / 2, (f.q.min.y + f.q.max.y) / 2};
  const float r = std::max(10.0f, std::min(f.q.width(), f.q.height()) / 2 - 18 * f.z);
  const bool donut = kind == ChartKind::Donut;
  const float inner = donut ? 0.58f * r : 0.0f;
  const float at_label = donut ? (r + inner) / 2 : 0.64f * r;
  auto point = [&](double a, float radius) {
    return gui::Vec2{c.x + static_cast<float>(std::cos(a)) * radius, c.y + static_cast<float>(std::sin(a)) * radius};
  };
  for (const Slice& s : parts) {
    const int m = std::max(2, static_cast<int>(std::ceil(s.sweep / 0.04)));
    gui::Triangles t;
    for (int j = 0; j <= m; ++j) {
      double a = s.start + s.sweep * j / m;
      t.vertices.push_back(point(a, r));
      t.vertices.push_back(point(a, inner));
      if (j > 0) {
        auto b = static_cast<std::uint32_t>(2 * j);
        t.indices.insert(t.indices.end(), {b - 2, b - 1, b, b - 1, b + 1, b});
      }
    }
    f.p->fill_triangles(t, series_color(s.index));
    f.p->line(point(s.start + s.sweep, inner), point(s.start + s.sweep, r), f.palette->canvas, 1.5f);
  }
  for (const Slice& s : parts) {
    if (s.fraction < 0.04) continue;
    gui::Vec2 at = point(s.start + s.sweep / 2, at_label);
    std::string text = share_text(s.fraction);
    float size = 11 * f.z;
    float w = text_width(text, size, theme::Family::Semibold);
    f.p->text({at.x - w / 2, at.y - size / 2}, theme::rgb(255, 255, 255), text, size,
              theme::font(theme::Family::Semibold, size));
  }
}

}  // namespace

std::vector<Bar> grouped_bars(const Frame& f, bool horizontal, const Data& d) {
  std::vector<Bar> out;
  const std::size_t n = d.categories.size(), count = d.series.size();
  if (n == 0 || count == 0) return out;
  const float band = (horizontal ? f.q.height() : f.q.width()) / static_cast<float>(n);
  const float group = 0.72f * band, w = group / static_cast<float>(count);
  const float zero = horizontal ? f.value_x(0) : f.value_y(0);
  for (std::size_t s = 0; s < count; ++s) {
    for (std::size_t i = 0; i < n; ++i) {
      const auto& v = d.series[s].second[i];
      if (!v) continue;
      float start = (horizontal ? f.q.min.y : f.q.min.x) + static_cast<float>(i) * band + band / 2 - group / 2 +
                    static_cast<float>(s) * w + 0.08f * w;
      float thick = 0.84f * w;
      float end = horizontal ? f.value_x(*v) : f.value_y(*v);
      float length = std::abs(end - zero);
      Bar b;
      b.series = s;
      b.radius = std::floor(std::min({thick / 3, length / 3, 3.0f}));
      b.round_high = *v >= 0;
      if (horizontal) b.r = {{std::min(zero, end), start}, {std::max(zero, end), start + thick}};
      else b.r = {{start, std::min(zero, end)}, {start + thick, std::max(zero, end)}};
      out.push_back(b);
    }
  }
  return out;
}

std::vector<Slice> slices(const std::vector<std::optional<double>>& values) {
  double total = 0;
  for (const auto& v : values)
    if (v) total += std::max(*v, 0.0);
  std::vector<Slice> out;
  if (!(total > 0) || !std::isfinite(total)) return out;
  double a = -std::numbers::pi / 2;
  for (std::size_t i = 0; i < values.size(); ++i) {
    double q = values[i] ? std::max(*values[i], 0.0) : 0.0;
    double sweep = q / total * 2 * std::numbers::pi;
    if (!(sweep > 0)) continue;
    out.push_back(Slice{a, sweep, q / total, i});
    a += sweep;
  }
  return out;
}

std::string share_text(double fraction) {
  double percent = std::round(fraction * 100);  // halves away from zero
  return cellaro::kern::value::general(percent, 3) + "%";
}

void draw_series(const Frame& f, ChartKind kind, const Data& d) {
  switch (kind) {
    case ChartKind::Column:
    case ChartKind::Bar: {
      const bool horizontal = kind == ChartKind::Bar;
      for (const Bar& b : grouped_bars(f, horizontal, d)) {
        ImDrawFlags corners = horizontal ? (b.round_high ? ImDrawFlags_RoundCornersRight : ImDrawFlags_RoundCornersLeft)
                                         : (b.round_high ? ImDrawFlags_RoundCornersTop : ImDrawFlags_RoundCornersBottom);
        if (b.radius <= 0) corners = ImDrawFlags_RoundCornersNone;
        f.p->list()->AddRectFilled(b.r.min, b.r.max, series_color(b.series).to_im(), b.radius, corners);
      }
      break;
    }
    case ChartKind::StackedColumn: stacked(f, d); break;
    case ChartKind::Line:
    case ChartKind::Area:
    case ChartKind::Scatter: lines(f, kind, d); break;
    case ChartKind::Pie:
    case ChartKind::Donut: pie(f, kind, d); break;
  }
}

}  // namespace chart::detail
