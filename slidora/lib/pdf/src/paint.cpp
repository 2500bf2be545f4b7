// Paths, fills (solid, gradient, picture), strokes with dashes and arrow heads, and the small
// drawing operations that tables and charts use.
#include <algorithm>
#include <cmath>
#include <limits>

#include "slidora/model/preset.h"
#include "slidora/pdf/draw.h"

namespace slidora::pdf {

namespace {

void set_rgb(cairo_t* cr, slidora::model::Color::Rgb c, float opacity) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, opacity);
}

slidora::model::Color::Rgb unpack(std::uint32_t rgba) {
  return {static_cast<std::uint8_t>(rgba & 0xFF), static_cast<std::uint8_t>(rgba >> 8 & 0xFF),
          static_cast<std::uint8_t>(rgba >> 16 & 0xFF), static_cast<std::uint8_t>(rgba >> 24)};
}

const slidora::model::Theme& theme_of(const DrawCtx& ctx) { return ctx.deck->theme; }

}  // namespace

std::uint32_t pack(slidora::model::Color::Rgb c) {
  return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
         static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24;
}

// [SECTION] Paths

std::optional<std::vector<slidora::model::Seg>> segs_path(const std::vector<slidora::model::Seg>& segs) {
  using slidora::model::Seg;
  std::vector<Seg> out;
  slidora::model::Point pending{0, 0};  // a move not yet followed by a drawing segment
  bool has_pending = false;
  slidora::model::Point start{0, 0};  // of the current or previous sub-path
  bool open = false;         // a sub-path is being drawn
  bool drawable = false;
  auto begin = [&] {
    if (has_pending) {
      start = pending;
      has_pending = false;
    }
    if (!open) {
      out.push_back(Seg{Seg::Move{start.x, start.y}});
      open = true;
    }
  };
  for (const Seg& s : segs) {
    if (auto* m = std::get_if<Seg::Move>(&s.v)) {
      pending = slidora::model::Point{m->x, m->y};
      has_pending = true;
      open = false;
    } else if (std::holds_alternative<Seg::Close>(s.v)) {
      if (open) {
        out.push_back(s);
        open = false;
      }
    } else {
      begin();
      out.push_back(s);
      drawable = true;
    }
  }
  if (!drawable) return std::nullopt;
  return out;
}

std::optional<std::vector<slidora::model::Seg>> polygon_path(const std::vector<slidora::model::Point>& points, bool closed) {
  if (points.empty()) return std::nullopt;
  std::vector<slidora::model::Seg> out;
  out.push_back(slidora::model::Seg{slidora::model::Seg::Move{points[0].x, points[0].y}});
  for (std::size_t i = 1; i < points.size(); ++i) out.push_back(slidora::model::Seg{slidora::model::Seg::Line{points[i].x, points[i].y}});
  if (closed) out.push_back(slidora::model::Seg{slidora::model::Seg::Close{}});
  return out;
}

void emit_path(cairo_t* cr, const std::vector<slidora::model::Seg>& path) {
  using slidora::model::Seg;
  // cairo keeps coordinates in 24.8 fixed point; NaN and huge values are pinned so that a
  // broken number bends one path rather than the page.
  auto pin = [](float v) { return std::isfinite(v) ? std::clamp(v, -1e6f, 1e6f) : 0.0f; };
  cairo_new_path(cr);
  for (const Seg& s : path) {
    if (auto* m = std::get_if<Seg::Move>(&s.v))
      cairo_move_to(cr, pin(m->x), pin(m->y));
    else if (auto* l = std::get_if<Seg::Line>(&s.v))
      cairo_line_to(cr, pin(l->x), pin(l->y));
    else if (auto* c = std::get_if<Seg::Cubic>(&s.v))
      cairo_curve_to(cr, pin(c->x1), pin(c->y1), pin(c->x2), pin(c->y2), pin(c->x), pin(c->y));
    else
      cairo_close_path(cr);
  }
}

void arc_to(std::vector<slidora::model::Seg>& path, float cx, float cy, float r, float start, float sweep) {
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 90.0f)));
  for (int i = 0; i < n; ++i) {
    const double a0 = (start + i * sweep / n) * M_PI / 180, a1 = (start + (i + 1) * sweep / n) * M_PI / 180;
    const double k = 4.0 / 3.0 * std::tan((a1 - a0) / 4);
    path.push_back(slidora::model::Seg{slidora::model::Seg::Cubic{static_cast<float>(cx + r * (std::cos(a0) - k * std::sin(a0))),
                                                static_cast<float>(cy + r * (std::sin(a0) + k * std::cos(a0))),
                                                static_cast<float>(cx + r * (std::cos(a1) + k * std::sin(a1))),
                                                static_cast<float>(cy + r * (std::sin(a1) - k * std::cos(a1))),
                                                static_cast<float>(cx + r * std::cos(a1)),
                                                static_cast<float>(cy + r * std::sin(a1))}});
  }
}

// [SECTION] Fills

void draw_fill(DrawCtx& ctx, cairo_t* cr, const std::vector<slidora::model::Seg>& path, const slidora::model::Fill& fill, float w,
               float h) {
  if (auto* solid = std::get_if<slidora::model::Fill::Solid>(&fill.v)) {
    const auto c = solid->color.resolve(theme_of(ctx));
    emit_path(cr, path);
    set_rgb(cr, c, paint_opacity(ctx, c.a));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
  } else if (auto* g = std::get_if<slidora::model::Gradient>(&fill.v)) {
    std::vector<std::pair<float, slidora::model::Color::Rgb>> stops;
    for (const auto& [pos, color] : g->stops)
      if (std::isfinite(pos)) stops.emplace_back(std::clamp(pos, 0.0f, 1.0f), color.resolve(theme_of(ctx)));
    std::stable_sort(stops.begin(), stops.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    if (stops.empty()) return;
    if (stops.size() == 1) {
      emit_path(cr, path);
      set_rgb(cr, stops[0].second, paint_opacity(ctx, stops[0].second.a));
      cairo_fill(cr);
      return;
    }
    cairo_pattern_t* pat = nullptr;
    if (g->radial) {
      const double r = std::sqrt(double(w) * w + double(h) * h) / 2;
      pat = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, std::isfinite(r) ? r : 0);
    } else {
      const double t = std::isfinite(g->angle) ? g->angle * M_PI / 180 : 0;
      const double L = (w * std::fabs(std::cos(t)) + h * std::fabs(std::sin(t))) / 2;
      pat = cairo_pattern_create_linear(w / 2.0 - L * std::cos(t), h / 2.0 - L * std::sin(t), w / 2.0 + L * std::cos(t),
                                        h / 2.0 + L * std::sin(t));
    }
    for (const auto& [pos, c] : stops)
      cairo_pattern_add_color_stop_rgba(pat, pos, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
    cairo_save(cr);
    emit_path(cr, path);
    cairo_clip(cr);
    cairo_set_source(cr, pat);
    cairo_paint_with_alpha(cr, clamp_opacity(ctx.opacity));
    cairo_restore(cr);
    cairo_pattern_destroy(pat);
  } else if (auto* pic = std::get_if<slidora::model::Fill::Picture>(&fill.v)) {
    // Tiles are drawn at the picture's own size, so they keep all its samples.
    const SharedImage image = pic->tile ? cached_image(ctx, pic->media, slidora::model::Adjust{}, 0, 0)
                                        : cached_image(ctx, pic->media, slidora::model::Adjust{}, w, h);
    if (!image) return;
    cairo_save(cr);
    emit_path(cr, path);
    cairo_clip(cr);
    const float tw = image->width * 0.75f, th = image->height * 0.75f;
    auto count = [](double v) {
      if (!(v > 0)) return std::uint64_t{0};
      return v >= 4294967295.0 ? std::uint64_t{4294967295} : static_cast<std::uint64_t>(v);
    };
    const std::uint64_t cols = count(std::ceil(w / tw)), rows = count(std::ceil(h / th));
    if (pic->tile && cols * rows <= 4096) {
      for (std::uint64_t r = 0; r < rows; ++r)
        for (std::uint64_t c = 0; c < cols; ++c)
          draw_image(cr, *image, slidora::model::Rect{c * tw, r * th, tw, th}, ctx.opacity);
    } else {
      draw_image(cr, *image, slidora::model::Rect{0, 0, w, h}, ctx.opacity);
    }
    cairo_restore(cr);
  }
}

// [SECTION] Lines

std::optional<Stroke> line_stroke(const slidora::model::Line& line, const slidora::model::Theme& theme, bool with_dash, float opacity) {
  if (!line.color || !std::isfinite(line.width) || !(line.width > 0)) return std::nullopt;
  Stroke s;
  s.rgb = line.color->resolve(theme);
  s.width = line.width;
  s.opacity = clamp_opacity(s.rgb.a / 255.0f * opacity);
  if (with_dash) {
    std::vector<double> pattern;
    switch (line.dash) {
      case slidora::model::Dash::Solid:
        break;
      case slidora::model::Dash::Dot:
        pattern = {1, 1};
        break;
      case slidora::model::Dash::Dash:
        pattern = {4, 3};
        break;
      case slidora::model::Dash::DashDot:
        pattern = {4, 3, 1, 3};
        break;
      case slidora::model::Dash::LongDash:
        pattern = {8, 3};
        break;
    }
    for (double& d : pattern) d *= line.width;
    s.dash = std::move(pattern);
  }
  return s;
}

void stroke_path(cairo_t* cr, const std::vector<slidora::model::Seg>& path, const Stroke& s) {
  emit_path(cr, path);
  set_rgb(cr, s.rgb, s.opacity);
  cairo_set_line_width(cr, s.width);
  cairo_set_dash(cr, s.dash.data(), static_cast<int>(s.dash.size()), 0);
  cairo_set_miter_limit(cr, s.miter);
  cairo_set_line_cap(cr, s.cap);
  cairo_set_line_join(cr, s.join);
  cairo_stroke(cr);
}

void draw_paths(DrawCtx& ctx, cairo_t* cr, const std::vector<slidora::model::Path>& paths, const slidora::model::Fill& fill,
                const slidora::model::Line& line, float w, float h, bool no_fill) {
  for (const slidora::model::Path& p : paths) {
    const auto path = segs_path(p.segs);
    if (!path) continue;
    if (!no_fill && p.fill && !std::holds_alternative<slidora::model::Fill::None>(fill.v)) draw_fill(ctx, cr, *path, fill, w, h);
    if (!p.stroke) continue;
    const auto stroke = line_stroke(line, theme_of(ctx), true, ctx.opacity);
    if (!stroke) continue;
    stroke_path(cr, *path, *stroke);
    if (line.head == slidora::model::Arrow::None && line.tail == slidora::model::Arrow::None) continue;
    const auto polys = p.flatten(16);
    if (polys.empty() || polys.front().closed || polys.back().closed) continue;
    std::vector<slidora::model::Path> heads;
    const auto& first = polys.front().points;
    const auto& last = polys.back().points;
    if (first.size() >= 2)
      if (auto a = slidora::model::geom::arrow_head(line.head, first[0], first[1], line.width)) heads.push_back(*a);
    if (last.size() >= 2)
      if (auto a = slidora::model::geom::arrow_head(line.tail, last.back(), last[last.size() - 2], line.width))
        heads.push_back(*a);
    Stroke plain = *stroke;
    plain.dash.clear();
    for (const slidora::model::Path& head : heads) {
      const auto hp = segs_path(head.segs);
      if (!hp) continue;
      if (head.fill) {
        emit_path(cr, *hp);
        set_rgb(cr, stroke->rgb, stroke->opacity);
        cairo_fill(cr);
      } else {
        stroke_path(cr, *hp, plain);
      }
    }
  }
}

void fill_rect(cairo_t* cr, const slidora::model::Rect& r, std::uint32_t rgba, float opacity) {
  const auto c = unpack(rgba);
  if (auto path = polygon_path({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}, true)) {
    emit_path(cr, *path);
    set_rgb(cr, c, clamp_opacity(c.a / 255.0f * opacity));
    cairo_fill(cr);
  }
}

void stroke_polyline(cairo_t* cr, const std::vector<slidora::model::Point>& points, std::uint32_t rgba, float opacity,
                     float width) {
  const auto path = polygon_path(points, false);
  if (!path) return;
  Stroke s;
  s.rgb = unpack(rgba);
  s.width = width;
  s.join = CAIRO_LINE_JOIN_ROUND;
  s.opacity = clamp_opacity(s.rgb.a / 255.0f * opacity);
  stroke_path(cr, *path, s);
}

}  // namespace slidora::pdf
