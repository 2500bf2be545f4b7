#include "slidora/ui/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "plattform/text/layout.h"
#include "slidora/ui/doc_fonts.h"
#include "slidora/ui/painter.h"

namespace slidora::paint {

namespace {

namespace text = plattform::text;

constexpr double TAU = 2 * std::numbers::pi;

bool is_pie(const slidora::model::Chart& c) { return c.kind == slidora::model::ChartKind::Pie || c.kind == slidora::model::ChartKind::Doughnut; }

// One line of chart text, placed by an anchor: fx and fy are 0, 0.5 or 1 of its width and
// height (left, centre, right; top, middle, bottom).
struct Writer {
  Paint& p;
  float alpha;

  void operator()(std::string_view s, float size, gui::Vec2 at, float fx, float fy, slidora::model::Color::Rgb c) const {
    if (s.empty() || !p.library || !p.atlas) return;
    text::TextFormat f;
    const std::string& family = p.deck.theme.body_font;
    if (p.fonts) {
      const slidora::ui::fonts::Family got = p.fonts->family(*p.library, p.frame, family, false, false);
      f.family = got.name;
      f.italic = got.slant;
    } else {
      f.family = family;
    }
    f.size = std::max(size * p.zoom, 0.5f);
    const float a = std::clamp(static_cast<float>(c.a) * alpha, 0.0f, 255.0f);
    f.color = {c.r, c.g, c.b, static_cast<std::uint8_t>(std::lround(a))};
    const auto galley = text::layout(*p.library, text::LayoutJob::simple(s, f));
    draw_galley_turned(p, *galley, {at.x - fx * galley->width, at.y - fy * galley->height}, 0);
  }
};

gui::Color times(slidora::model::Color::Rgb c, float alpha) { return premultiplied(c, alpha); }

void pies(Paint& p, const slidora::model::Chart& c, const gui::Rect& inner, const Writer& write, float alpha) {
  const auto slices = pie_slices(c);
  if (slices.empty()) return;
  const gui::Vec2 centre{(inner.min.x + inner.max.x) / 2, (inner.min.y + inner.max.y) / 2};
  const float r = std::min(inner.width(), inner.height()) / 2;
  if (!(r > 0)) return;
  const bool doughnut = c.kind == slidora::model::ChartKind::Doughnut;
  const float hole = doughnut ? 0.55f * r : 0;
  for (const Slice& s : slices) {
    const int m = std::max(static_cast<int>(std::floor(s.sweep * 20)), 2);
    gui::Triangles strip;
    for (int k = 0; k <= m; ++k) {
      const double a = s.start + s.sweep * k / m;
      const auto ca = static_cast<float>(std::cos(a)), sa = static_cast<float>(std::sin(a));
      strip.vertices.push_back({centre.x + hole * ca, centre.y + hole * sa});
      strip.vertices.push_back({centre.x + r * ca, centre.y + r * sa});
      if (k > 0) {
        const auto i = static_cast<std::uint32_t>(2 * k);
        strip.indices.insert(strip.indices.end(), {i - 2, i - 1, i + 1, i - 2, i + 1, i});
      }
    }
    p.painter.fill_triangles(strip, times(item_color(p.deck.theme, s.index, true), alpha));
  }
  if (!c.labels) return;
  const float at = (doughnut ? 0.78f : 0.62f) * r;
  for (const Slice& s : slices) {
    const double mid = s.start + s.sweep / 2;
    const gui::Vec2 pos{centre.x + at * static_cast<float>(std::cos(mid)), centre.y + at * static_cast<float>(std::sin(mid))};
    write(number_text(value_at(c.series.front(), s.index), p.lang), 10, pos, 0.5f, 0.5f, {255, 255, 255, 255});
  }
}

void axes(Paint& p, const slidora::model::Chart& c, const gui::Rect& plot, const Writer& write, slidora::model::Color::Rgb ink,
          float alpha) {
  const ValueAxis axis = value_axis(c);
  const bool bar = c.kind == slidora::model::ChartKind::Bar;
  const bool stacked = stacks(c);
  const float left = plot.min.x, right = plot.max.x, top = plot.min.y, bottom = plot.max.y;
  auto map = [&](double v) {
    const auto t = static_cast<float>((v - axis.min) / std::max(axis.max - axis.min, 1e-9));
    return bar ? left + (right - left) * t : bottom - (bottom - top) * t;
  };
  const float zoom = p.zoom;

  const gui::Color grid = times(ink, alpha).multiply(0.18f);
  for (double v : axis_ticks(axis)) {
    const float at = map(v);
    if (bar) {
      p.painter.line({at, top}, {at, bottom}, grid, 0.7f);
      write(number_text(v, p.lang), 10, {at, bottom + 2}, 0.5f, 0, ink);
    } else {
      p.painter.line({left, at}, {right, at}, grid, 0.7f);
      write(number_text(v, p.lang), 10, {left - 4, at}, 1, 0.5f, ink);
    }
  }

  const std::size_t n = slot_count(c);
  const float slot = (bar ? bottom - top : right - left) / static_cast<float>(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view name = i < c.categories.size() ? std::string_view(c.categories[i]) : std::string_view();
    const float mid = (static_cast<float>(i) + 0.5f) * slot;
    if (bar)
      write(name, 10, {left - 4, top + mid}, 1, 0.5f, ink);
    else
      write(name, 10, {left + mid, bottom + 3}, 0.5f, 0, ink);
  }

  auto colour_of = [&](std::size_t s) {
    const auto& series = c.series[s];
    return series.color ? series.color->resolve(p.deck.theme) : item_color(p.deck.theme, s, false);
  };
  const std::size_t count = c.series.size();
  if (c.kind == slidora::model::ChartKind::Column || bar) {
    const float w = 0.7f * slot / static_cast<float>(std::max<std::size_t>(count, 1));
    for (std::size_t i = 0; i < n; ++i) {
      double running = 0;
      for (std::size_t s = 0; s < count; ++s) {
        const double v = value_at(c.series[s], i);
        double base = std::max(axis.min, 0.0), tip = v;
        float from = 0.15f * slot + static_cast<float>(s) * w, to = from + 0.92f * w;
        if (stacked) {
          base = running;
          tip = base + v;
          running = tip;
          from = 0.2f * slot;
          to = from + 0.92f * 0.6f * slot;
        }
        const float start = static_cast<float>(i) * slot;
        const float a = map(base), b = map(tip);
        gui::Rect r = bar ? gui::Rect{{std::min(a, b), top + start + from}, {std::max(a, b), top + start + to}}
                          : gui::Rect{{left + start + from, std::min(a, b)}, {left + start + to, std::max(a, b)}};
        p.painter.rect_filled(r, times(colour_of(s), alpha));
        if (!c.labels) continue;
        if (bar)
          write(number_text(v, p.lang), 10, {r.max.x + 2, (r.min.y + r.max.y) / 2}, 0, 0.5f, ink);
        else
          write(number_text(v, p.lang), 10, {(r.min.x + r.max.x) / 2, r.min.y - 1}, 0.5f, 1, ink);
      }
    }
  } else {
    std::vector<double> running(n, 0.0);
    const bool area = c.kind == slidora::model::ChartKind::Area;
    for (std::size_t s = 0; s < count; ++s) {
      const slidora::model::Color::Rgb colour = colour_of(s);
      std::vector<gui::Vec2> points;
      for (std::size_t i = 0; i < n; ++i) {
        const double v = value_at(c.series[s], i) + (stacked ? running[i] : 0);
        points.push_back({left + (static_cast<float>(i) + 0.5f) * slot, map(v)});
      }
      if (area && points.size() >= 2) {
        gui::Triangles band;
        for (std::size_t i = 0; i < n; ++i) {
          const float base = stacked ? map(running[i]) : map(std::max(axis.min, 0.0));
          band.vertices.push_back(points[i]);
          band.vertices.push_back({points[i].x, base});
          if (i > 0) {
            const auto k = static_cast<std::uint32_t>(2 * i);
            band.indices.insert(band.indices.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
          }
        }
        p.painter.fill_triangles(band, times(colour, 0.75f * alpha));
      }
      if (c.kind != slidora::model::ChartKind::Scatter && points.size() >= 2) {
        gui::Stroke stroke;
        stroke.width = std::max(zoom, 0.5f) * 2.2f;
        p.painter.polyline(gui::Polyline{points, false}, times(colour, alpha), stroke);
      }
      if (!area)
        for (const gui::Vec2& pt : points) p.painter.circle_filled(pt, std::max(zoom, 0.4f) * 3.2f, times(colour, alpha));
      if (c.labels)
        for (std::size_t i = 0; i < n; ++i)
          write(number_text(value_at(c.series[s], i), p.lang), 10, {points[i].x, points[i].y - 5}, 0.5f, 1, ink);
      if (stacked)
        for (std::size_t i = 0; i < n; ++i) running[i] += value_at(c.series[s], i);
    }
  }

  const gui::Color axis_ink = times(ink, alpha).multiply(0.5f);
  if (bar)
    p.painter.line({left, top}, {left, bottom}, axis_ink, 1);
  else
    p.painter.line({left, bottom}, {right, bottom}, axis_ink, 1);
}

struct LegendEntry {
  std::string_view name;
  slidora::model::Color::Rgb colour;
};

}  // namespace

std::size_t slot_count(const slidora::model::Chart& chart) {
  std::size_t n = chart.categories.size();
  for (const auto& s : chart.series) n = std::max(n, s.values.size());
  return std::max<std::size_t>(n, 1);
}

double value_at(const slidora::model::Series& series, std::size_t i) {
  // A value that is no finite number draws as 0 rather than as points at infinity.
  return i < series.values.size() && std::isfinite(series.values[i]) ? series.values[i] : 0;
}

bool stacks(const slidora::model::Chart& chart) {
  return chart.stacked && (chart.kind == slidora::model::ChartKind::Column || chart.kind == slidora::model::ChartKind::Bar ||
                           chart.kind == slidora::model::ChartKind::Area);
}

ValueAxis value_axis(const slidora::model::Chart& chart) {
  ValueAxis a;
  const std::size_t n = slot_count(chart);
  if (stacks(chart)) {
    for (std::size_t i = 0; i < n; ++i) {
      double sum = 0;
      for (const auto& s : chart.series) {
        const double v = value_at(s, i);
        if (v > 0) sum += v;
      }
      a.hi = std::max(a.hi, sum);
    }
  } else {
    for (const auto& s : chart.series)
      for (std::size_t i = 0; i < n; ++i) {
        const double v = value_at(s, i);
        a.lo = std::min(a.lo, v);
        a.hi = std::max(a.hi, v);
      }
  }
  const double rough = std::max(a.hi - a.lo, 1e-9) / 5;
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  const double f = rough / magnitude;
  a.step = magnitude * (f <= 1 ? 1 : f <= 2 ? 2 : f <= 2.5 ? 2.5 : f <= 5 ? 5 : 10);
  a.max = std::ceil(a.hi / a.step) * a.step;
  a.min = std::floor(a.lo / a.step) * a.step;
  return a;
}

std::vector<double> axis_ticks(const ValueAxis& axis) {
  std::vector<double> out;
  if (!(axis.step > 0)) return out;
  for (int k = 0; k < 1000; ++k) {
    const double v = axis.min + k * axis.step;
    if (!(v <= axis.max + 0.01 * axis.step)) break;
    out.push_back(v);
  }
  return out;
}

std::string number_text(double v, plattform::Lang lang) {
  const double whole = std::round(v);
  char buf[64];
  if (std::abs(v - whole) <= 1e-9 && std::abs(whole) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", whole == 0 ? 0.0 : whole);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.1f", v);
  std::string s = buf;
  if (lang != plattform::Lang::En) std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

std::vector<Slice> pie_slices(const slidora::model::Chart& chart) {
  std::vector<Slice> out;
  if (chart.series.empty()) return out;
  const auto& values = chart.series.front().values;
  double total = 0;
  for (double v : values)
    if (v > 0) total += v;
  if (!(total > 0) || !std::isfinite(total)) return out;
  double at = -std::numbers::pi / 2;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double sweep = (values[i] > 0 ? values[i] : 0) / total * TAU;
    out.push_back({at, sweep, i});
    at += sweep;
  }
  return out;
}

slidora::model::Color::Rgb item_color(const slidora::model::Theme& theme, std::size_t i, bool pie) {
  const auto slot = static_cast<slidora::model::Slot>(static_cast<std::size_t>(slidora::model::Slot::Accent1) + i % 6);
  slidora::model::Color::Rgb c = slidora::model::Color(slidora::model::Color::Theme{slot, 0, 255}).resolve(theme);
  if (i < 6) return c;
  if (!pie) return slidora::model::Color(slidora::model::Color::Theme{slot, -0.3f, 255}).resolve(theme);
  auto dark = [](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * 0.7)); };
  return {dark(c.r), dark(c.g), dark(c.b), 255};
}

slidora::model::Color::Rgb chart_ink(const slidora::model::Deck& deck, slidora::model::Slot text_slot) {
  slidora::model::Color::Rgb ink = slidora::model::Color(slidora::model::Color::Theme{text_slot, 0, 255}).resolve(deck.theme);
  ink.a = 255;
  return ink;
}

ChartBoxes chart_boxes(const slidora::model::Chart& chart, const slidora::model::Rect& frame, gui::Vec2 origin, float zoom) {
  ChartBoxes b;
  b.outer = {{frame.x * zoom + origin.x, frame.y * zoom + origin.y},
             {(frame.x + frame.w) * zoom + origin.x, (frame.y + frame.h) * zoom + origin.y}};
  b.inner = b.outer.expand(-6 * zoom);
  if (chart.title) b.inner.min.y += 22 * zoom;
  if (chart.legend) b.inner.max.y -= 18 * zoom;
  b.plot = b.inner;
  b.plot.min.x += 28 * zoom;
  b.plot.max.y -= 14 * zoom;
  return b;
}

void chart(Paint& p, const slidora::model::Shape& shape, float alpha) {
  const auto* c = std::get_if<slidora::model::Chart>(&shape.kind.v);
  if (!c || !paintable(shape.frame)) return;
  const float zoom = p.zoom;
  const Writer write{p, alpha};
  slidora::model::Color::Rgb ink = chart_ink(p.deck, p.text_slot);
  const ChartBoxes boxes = chart_boxes(*c, shape.frame, p.origin, zoom);
  gui::Rect inner = boxes.outer.expand(-6 * zoom);
  if (c->title) write(*c->title, 14, {(inner.min.x + inner.max.x) / 2, inner.min.y}, 0.5f, 0, ink);

  if (c->legend) {
    std::vector<LegendEntry> entries;
    if (is_pie(*c)) {
      for (std::size_t i = 0; i < c->categories.size(); ++i)
        entries.push_back({c->categories[i], item_color(p.deck.theme, i, true)});
    } else {
      for (std::size_t s = 0; s < c->series.size(); ++s) {
        const auto& series = c->series[s];
        entries.push_back(
            {series.name, series.color ? series.color->resolve(p.deck.theme) : item_color(p.deck.theme, s, false)});
      }
    }
    const float slot = boxes.inner.width() / static_cast<float>(std::max<std::size_t>(entries.size(), 1));
    const float y = boxes.inner.max.y + 18 * zoom - 6 * zoom;
    for (std::size_t j = 0; j < entries.size(); ++j) {
      const float centre = boxes.inner.min.x + (static_cast<float>(j) + 0.5f) * slot;
      write(entries[j].name, 10, {centre, y}, 0.5f, 0.5f, ink);
      const float sx = centre - (static_cast<float>(entries[j].name.size()) * 2.6f * zoom + 4 * zoom);
      const float half = 3.5f * zoom;
      p.painter.rect_filled({{sx - half, y - half}, {sx + half, y + half}}, times(entries[j].colour, alpha), 1);
    }
  }

  if (is_pie(*c))
    pies(p, *c, boxes.inner, write, alpha);
  else
    axes(p, *c, boxes.plot, write, ink, alpha);
}

}  // namespace slidora::paint
