// The chart card, its handles, and the layout of a plot: title, legend, the message for
// charts without numbers, the value axis with gridlines and the category or x axis.
#include "chart/chart.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>

#include "chart/plot_internal.h"
#include "i18n/i18n.h"
#include "cellaro/kern/numfmt.h"

namespace chart {

namespace gui = plattform::gui;
using cellaro::kern::ChartKind;

namespace {

constexpr std::size_t LEGEND_ENTRIES = 12;  // a legend names no more

// A one-line text placed by an anchor: ax, ay 0 left/top, 0.5 centre, 1 right/bottom.
void label(gui::Painter& p, gui::Vec2 at, std::string_view text, float size, theme::Family family,
           theme::Color c, float ax, float ay) {
  float w = text_width(text, size, family);
  p.text({at.x - ax * w, at.y - ay * size}, c, text, size, theme::font(family, size));
}

// The same, kept inside [left, right]: moved in from an edge, and cut with "…" when it is
// wider than the room, so that no glyph is clipped half-way at the card's edge.
void label_in(gui::Painter& p, gui::Vec2 at, std::string text, float size, theme::Family family,
              theme::Color c, float ax, float ay, float left, float right) {
  const float room = std::max(0.0f, right - left);
  float w = text_width(text, size, family);
  if (w > room) {
    const std::string dots = "\xE2\x80\xA6";
    while (!text.empty() && text_width(text + dots, size, family) > room) {
      std::size_t cut = text.size() - 1;
      while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
      text.resize(cut);
    }
    text = text.empty() ? std::string() : text + dots;
    w = text_width(text, size, family);
  }
  float x = at.x - ax * w;
  x = std::min(x, right - w);
  x = std::max(x, left);
  p.text({x, at.y - ay * size}, c, text, size, theme::font(family, size));
}

std::string tick_text(double v, const std::optional<std::string>& code) {
  return cellaro::kern::numfmt::show(cellaro::kern::Value::number(v),
                            code ? std::optional<std::string_view>(*code) : std::nullopt)
      .text;
}

// P's legend row; P's bottom moves up to make room.
void draw_legend(gui::Painter& p, gui::Rect& r, const std::vector<std::pair<std::string, std::size_t>>& entries,
                 float z, const look::Palette& pal) {
  r.max.y -= 22 * z;
  const float y0 = r.max.y + 8 * z;
  std::vector<float> widths;
  for (std::size_t i = 0; i < std::min<std::size_t>(entries.size(), LEGEND_ENTRIES); ++i)
    widths.push_back(text_width(entries[i].first, 11 * z) + 22 * z);
  const std::vector<float> xs = detail::legend_row(widths, r.min.x, r.max.x);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const float x = xs[i];
    p.rect_filled({{x, y0 + 3 * z}, {x + 9 * z, y0 + 12 * z}}, series_color(entries[i].second), 2);
    label(p, {x + 14 * z, y0 + 7.5f * z}, entries[i].first, 11 * z, theme::Family::Regular, pal.muted, 0,
          0.5f);
  }
}

}  // namespace

std::vector<float> detail::legend_row(const std::vector<float>& widths, float left, float right) {
  const std::size_t count = std::min(widths.size(), LEGEND_ENTRIES);
  float sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += widths[i];
  float x = (left + right) / 2 - std::min(sum, right - left) / 2;
  std::vector<float> out;
  for (std::size_t i = 0; i < count; ++i) {
    if (x + widths[i] > right) break;
    out.push_back(x);
    x += widths[i];
  }
  return out;
}

float detail::Frame::value_y(double v) const {
  return q.max.y - static_cast<float>(values.at(v)) * (q.max.y - q.min.y);
}
float detail::Frame::value_x(double v) const {
  return q.min.x + static_cast<float>(values.at(v)) * (q.max.x - q.min.x);
}
float detail::Frame::x_at(double x) const {
  return q.min.x + static_cast<float>(xs.at(x)) * (q.max.x - q.min.x);
}

void card(gui::Painter& p, gui::Rect r, const cellaro::kern::Chart& c, const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc,
          std::size_t sheet, float zoom, const look::Palette& pal, bool selected) {
  p.rect_filled(r, pal.canvas, 8);
  if (selected) p.rect_stroke(r, pal.accent, 8, 2);
  else p.rect_stroke(r, pal.line, 8, 0.5f);
  plot(p, r.expand(-12 * zoom), c, book, calc, sheet, zoom, pal);
  if (selected) handles(p, r, pal);
}

void handles(gui::Painter& p, gui::Rect r, const look::Palette& pal) {
  for (gui::Vec2 at : {r.min, gui::Vec2{r.max.x, r.min.y}, gui::Vec2{r.min.x, r.max.y}, r.max}) {
    p.circle_filled(at, 4.5f, pal.canvas);
    p.circle_stroke(at, 4.5f, pal.accent, 1.5f);
  }
}

void plot(gui::Painter& p, gui::Rect r, const cellaro::kern::Chart& c, const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc,
          std::size_t sheet, const look::Palette& pal) {
  plot(p, r, c, book, calc, sheet, 1.0f, pal);
}

void plot(gui::Painter& p, gui::Rect P, const cellaro::kern::Chart& c, const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc,
          std::size_t sheet, float z, const look::Palette& pal) {
  if (!(z > 0) || !std::isfinite(z)) z = 1;
  gui::Rect clip = P.expand(2);
  p.list()->PushClipRect(clip.min, clip.max, true);
  struct Pop {
    gui::Painter& p;
    ~Pop() { p.list()->PopClipRect(); }
  } pop{p};

  if (!(P.width() > 0) || !(P.height() > 0)) return;
  const Data d = data(c, book, calc, sheet);

  if (std::string title = title_of(c, d); !title.empty()) {
    label(p, {(P.min.x + P.max.x) / 2, P.min.y}, title, 13 * z, theme::Family::Semibold, pal.text, 0.5f, 0);
    P.min.y += 24 * z;
  }
  auto entries = legend_entries(c.kind, d);
  if (legend_shown(c, entries.size())) draw_legend(p, P, entries, z, pal);

  if (d.series.empty() || d.categories.empty()) {
    label(p, {(P.min.x + P.max.x) / 2, (P.min.y + P.max.y) / 2}, i18n::t("No numbers in the range"), 12 * z,
          theme::Family::Regular, pal.faint, 0.5f, 0.5f);
    return;
  }

  detail::Frame f;
  f.p = &p;
  f.z = z;
  f.palette = &pal;
  if (c.kind == ChartKind::Pie || c.kind == ChartKind::Donut) {
    f.q = P;
    detail::draw_series(f, c.kind, d);
    return;
  }

  const bool bar = c.kind == ChartKind::Bar;
  const bool scatter = c.kind == ChartKind::Scatter;
  auto [lo, hi] = value_range(c.kind, d);
  f.values = nice_scale(lo, hi);
  const auto code = axis_format(d.format ? std::optional<std::string_view>(*d.format) : std::nullopt);
  const float axis = 10.5f * z;

  std::vector<std::string> ticks;
  float tick_w = 0;
  for (std::uint32_t i = 0; i <= f.values.n; ++i) {
    ticks.push_back(tick_text(f.values.tick(i), code));
    tick_w = std::max(tick_w, text_width(ticks.back(), axis));
  }
  float cat_w = 0;
  for (const std::string& s : d.categories) cat_w = std::max(cat_w, text_width(s, axis));

  const float W = P.width();
  gui::Rect& Q = f.q;
  if (bar) Q = {{P.min.x + std::min(cat_w, 0.3f * W) + 8 * z, P.min.y + 4 * z}, {P.max.x - 8 * z, P.max.y - 18 * z}};
  else Q = {{P.min.x + tick_w + 8 * z, P.min.y + 6 * z}, {P.max.x - 4 * z, P.max.y - 18 * z}};

  if (!(Q.width() > 0) || !(Q.height() > 0)) return;  // too small for axes
  for (std::uint32_t i = 0; i <= f.values.n; ++i) {
    double v = f.values.tick(i);
    if (bar) {
      float x = f.value_x(v);
      p.line({x, Q.min.y}, {x, Q.max.y}, pal.grid, 0.6f);
      label_in(p, {x, Q.max.y + 4 * z}, ticks[i], axis, theme::Family::Regular, pal.muted, 0.5f, 0,
               P.min.x, P.max.x);
    } else {
      float y = f.value_y(v);
      if (v == 0) p.line({Q.min.x, y}, {Q.max.x, y}, pal.line, 1);
      else p.line({Q.min.x, y}, {Q.max.x, y}, pal.grid, 0.6f);
      label(p, {Q.min.x - 6 * z, y}, ticks[i], axis, theme::Family::Regular, pal.muted, 1, 0.5f);
    }
  }

  if (!scatter) {
    const std::size_t n = d.categories.size();
    const float band = (bar ? Q.height() : Q.width()) / static_cast<float>(n);
    const std::size_t k = label_step(bar ? 14 * z : cat_w + 8 * z, band);
    for (std::size_t i = 0; i < n; i += k) {
      float mid = (bar ? Q.min.y : Q.min.x) + (static_cast<float>(i) + 0.5f) * band;
      if (bar)
        label_in(p, {Q.min.x - 6 * z, mid}, d.categories[i], axis, theme::Family::Regular, pal.muted, 1, 0.5f,
                 P.min.x, Q.min.x - 6 * z);
      else {
        // Centred under its band: cut to the room between its neighbours and the card's edges.
        const float half = std::min({0.5f * static_cast<float>(k) * band - 2 * z, mid - P.min.x, P.max.x - mid});
        label_in(p, {mid, Q.max.y + 4 * z}, d.categories[i], axis, theme::Family::Regular, pal.muted, 0.5f,
                 0, mid - std::max(0.0f, half), mid + std::max(0.0f, half));
      }
      if (n - i <= k) break;  // no overflow past the last category
    }
  } else {
    double xlo = std::numeric_limits<double>::infinity(), xhi = -xlo;
    for (const auto& x : d.xs)
      if (x) xlo = std::min(xlo, *x), xhi = std::max(xhi, *x);
    f.xs = nice_scale(xlo, xhi);
    for (std::uint32_t i = 0; i <= f.xs.n; ++i) {
      double x = f.xs.tick(i);
      label_in(p, {f.x_at(x), Q.max.y + 4 * z}, tick_text(x, code), axis, theme::Family::Regular,
               pal.muted, 0.5f, 0, P.min.x, P.max.x);
    }
  }

  detail::draw_series(f, c.kind, d);
}

}  // namespace chart
