#include "slidora/ui/fill.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "slidora/model/preset.h"

namespace slidora::paint {

namespace {

gui::Color white(float alpha) {
  const auto a = static_cast<std::uint8_t>(std::clamp(std::lround(alpha * 255.0f), 0L, 255L));
  return gui::Color::premultiplied(a, a, a, a);
}

slidora::model::Color::Rgb straight_at(const Stops& stops, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  std::size_t hi = stops.size() - 1;
  for (std::size_t i = 0; i < stops.size(); ++i)
    if (stops[i].first >= t) {
      hi = i;
      break;
    }
  const std::size_t lo = hi == 0 ? 0 : hi - 1;
  const float p_lo = stops[lo].first, p_hi = stops[hi].first;
  const float f = p_hi > p_lo ? std::clamp((t - p_lo) / (p_hi - p_lo), 0.0f, 1.0f) : 1.0f;
  auto mix = [f](std::uint8_t a, std::uint8_t b) {
    const float v = std::round(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * f);
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
  };
  const auto& c0 = stops[lo].second;
  const auto& c1 = stops[hi].second;
  return {mix(c0.r, c1.r), mix(c0.g, c1.g), mix(c0.b, c1.b), mix(c0.a, c1.a)};
}

gui::Path to_gui_path(const slidora::model::Path& path) {
  gui::Path out;
  bool open = false;
  for (const slidora::model::Seg& seg : path.segs) {
    if (auto* m = std::get_if<slidora::model::Seg::Move>(&seg.v)) {
      if (open) out.close();
      out.move_to({m->x, m->y});
      open = true;
    } else if (auto* l = std::get_if<slidora::model::Seg::Line>(&seg.v)) {
      if (open) out.line_to({l->x, l->y});
    } else if (auto* c = std::get_if<slidora::model::Seg::Cubic>(&seg.v)) {
      if (open) out.cubic_to({c->x1, c->y1}, {c->x2, c->y2}, {c->x, c->y});
    } else if (open) {
      out.close();
      open = false;
    }
  }
  if (open) out.close();
  return out;
}

// The outline area of a shape: its own paths for preset and free shapes, else its frame.
std::vector<slidora::model::Path> outline_area(const slidora::model::Shape& shape) {
  if (auto* g = std::get_if<slidora::model::Kind::Geom>(&shape.kind.v))
    return slidora::model::geom::preset(g->preset, shape.frame.w, shape.frame.h, g->adj);
  if (auto* p = std::get_if<slidora::model::Kind::Path>(&shape.kind.v)) return p->paths;
  return slidora::model::geom::preset("rect", shape.frame.w, shape.frame.h);
}

}  // namespace

float fill_tolerance(float zoom) {
  if (!(zoom > 0)) return 2.0f;
  return std::clamp(0.3f / zoom, 0.01f, 2.0f);
}

unsigned curve_steps(float w, float h, float zoom) {
  const float n = std::floor(std::max(w, h) * zoom / 6.0f);
  if (!(n >= 6)) return 6;  // also for NaN
  return static_cast<unsigned>(std::min(n, 32.0f));
}

float stroke_width(float width_points, float zoom) {
  const float sw = width_points * zoom;
  return sw > 0.6f ? sw : 0.6f;
}

std::vector<float> dash_pattern(slidora::model::Dash dash) {
  switch (dash) {
    case slidora::model::Dash::Solid: return {};
    case slidora::model::Dash::Dot: return {1, 1};
    case slidora::model::Dash::Dash: return {4, 3};
    case slidora::model::Dash::DashDot: return {4, 3, 1, 3};
    case slidora::model::Dash::LongDash: return {8, 3};
  }
  return {};
}

std::vector<gui::Polyline> fill_contours(std::span<const slidora::model::Path> paths, float tolerance) {
  std::vector<gui::Polyline> out;
  for (const slidora::model::Path& path : paths) {
    auto lines = to_gui_path(path).flatten(tolerance);
    for (auto& l : lines) {
      if (l.points.size() < 3) continue;
      l.closed = true;
      out.push_back(std::move(l));
    }
  }
  return out;
}

Stops resolve_stops(const slidora::model::Gradient& g, const slidora::model::Theme& theme) {
  Stops out;
  out.reserve(g.stops.size());
  for (const auto& [pos, color] : g.stops) out.emplace_back(pos, color.resolve(theme));
  return out;
}

gui::Color gradient_at(const Stops& stops, float t) {
  if (stops.empty()) return gui::Color::transparent();
  return premultiplied(straight_at(stops, t), 1.0f);
}

std::uint64_t gradient_key(const Stops& stops, bool radial) {
  // FNV-1a with its fixed basis: equal gradients give equal keys in every run.
  std::uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](std::uint8_t b) {
    h ^= b;
    h *= 0x100000001b3ull;
  };
  mix(radial ? 1 : 0);
  for (const auto& [pos, c] : stops) {
    const auto bits = std::bit_cast<std::uint32_t>(pos);
    for (int i = 0; i < 4; ++i) mix(static_cast<std::uint8_t>(bits >> (8 * i)));
    mix(c.r), mix(c.g), mix(c.b), mix(c.a);
  }
  return h;
}

gui::Image gradient_image(const Stops& stops, bool radial) {
  const int w = radial ? 96 : 256, h = radial ? 96 : 1;
  gui::Image img = gui::Image::filled(w, h, 0, 0, 0, 0);
  if (stops.empty()) return img;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      float t = 0;
      if (radial) {
        const float dx = i / 95.0f - 0.5f, dy = j / 95.0f - 0.5f;
        t = std::sqrt(dx * dx + dy * dy) / 0.70710677f;
      } else {
        t = i / 255.0f;
      }
      const auto c = straight_at(stops, t);
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(j) * w + i) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  return img;
}

gui::Vec2 gradient_uv(float x, float y, float w, float h, float angle, bool radial) {
  const float W = std::max(w, 0.01f), H = std::max(h, 0.01f);
  if (radial) return {x / W, y / H};
  const double g = angle * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(g)), s = static_cast<float>(std::sin(g));
  const float span = std::max(std::abs(W * c) + std::abs(H * s), 0.01f);
  return {((x - W / 2) * c + (y - H / 2) * s) / span + 0.5f, 0.5f};
}

gui::Color premultiplied(slidora::model::Color::Rgb c, float alpha) {
  if (c.a == 0) return gui::Color::transparent();
  return gui::Color::unmultiplied(c.r, c.g, c.b, c.a).multiply(alpha);
}

void fill(Paint& p, std::span<const slidora::model::Path> paths, const Transform& t, const slidora::model::Fill& f, float alpha) {
  if (paths.empty() || std::holds_alternative<slidora::model::Fill::None>(f.v)) return;
  auto contours = fill_contours(paths, fill_tolerance(t.zoom));
  auto tris = gui::tessellate(contours, gui::FillRule::non_zero);
  if (!tris || tris->indices.empty()) return;
  const float w = t.frame.w, h = t.frame.h;
  const float W = std::max(w, 0.01f), H = std::max(h, 0.01f);

  if (auto* solid = std::get_if<slidora::model::Fill::Solid>(&f.v)) {
    const gui::Color c = premultiplied(solid->color.resolve(p.deck.theme), alpha);
    for (gui::Vec2& v : tris->vertices) v = t.map(v.x, v.y);
    p.painter.fill_triangles(*tris, c);
    return;
  }

  std::optional<ImTextureID> texture;
  std::function<gui::Vec2(float, float)> uv;
  if (auto* g = std::get_if<slidora::model::Gradient>(&f.v)) {
    Stops stops = resolve_stops(*g, p.deck.theme);
    if (stops.empty()) return;
    texture = p.images.gradient(gradient_key(stops, g->radial), [&] { return gradient_image(stops, g->radial); });
    const float angle = g->angle;
    const bool radial = g->radial;
    uv = [=](float x, float y) { return gradient_uv(x, y, w, h, angle, radial); };
  } else if (auto* pic = std::get_if<slidora::model::Fill::Picture>(&f.v)) {
    auto got = p.images.picture_with(p.deck, pic->media, slidora::model::Adjust{});
    if (!got) return;
    texture = got->texture;
    if (pic->tile) {
      // One picture pixel covers three quarters of a point, and the picture repeats.
      const float pw = static_cast<float>(got->width) * 0.75f, ph = static_cast<float>(got->height) * 0.75f;
      uv = [=](float x, float y) { return gui::Vec2{x / pw, y / ph}; };
    } else {
      uv = [=](float x, float y) { return gui::Vec2{x / W, y / H}; };
    }
  }
  if (!texture || !uv) return;

  gui::Mesh mesh;
  mesh.vertices.reserve(std::max<std::size_t>(tris->vertices.size(), 512));
  const ImU32 col = white(alpha).to_im();
  for (const gui::Vec2& v : tris->vertices) mesh.vertices.push_back({t.map(v.x, v.y), uv(v.x, v.y), col});
  mesh.indices = std::move(tris->indices);
  p.painter.mesh(mesh, *texture);
}

void outline(Paint& p, std::span<const slidora::model::Path> paths, const Transform& t, const slidora::model::Line& line, bool arrows,
             float alpha) {
  if (paths.empty() || !line.color || !(line.width > 0)) return;
  const gui::Color color = premultiplied(line.color->resolve(p.deck.theme), alpha);
  const float sw = stroke_width(line.width, t.zoom);
  const unsigned n = curve_steps(t.frame.w, t.frame.h, t.zoom);
  std::vector<float> pattern = dash_pattern(line.dash);
  for (float& d : pattern) d *= sw;
  gui::Stroke stroke;
  stroke.width = sw;

  std::vector<slidora::model::Path> heads;
  for (const slidora::model::Path& path : paths) {
    if (!path.stroke) continue;
    for (const slidora::model::Polyline& pl : path.flatten(n)) {
      const auto& pts = pl.points;
      if (arrows && !pl.closed && pts.size() >= 2) {
        if (auto head = slidora::model::geom::arrow_head(line.head, pts[0], pts[1], line.width)) heads.push_back(*head);
        if (auto tail = slidora::model::geom::arrow_head(line.tail, pts.back(), pts[pts.size() - 2], line.width))
          heads.push_back(*tail);
      }
      gui::Polyline screen;
      screen.points.reserve(pts.size() + 1);
      for (const slidora::model::Point& q : pts) screen.points.push_back(t.map(q.x, q.y));
      if (pattern.empty()) {
        screen.closed = pl.closed;
        p.painter.polyline(screen, color, stroke);
        continue;
      }
      // A closed outline runs its pattern on across the closing corner.
      if (pl.closed && !screen.points.empty()) screen.points.push_back(screen.points.front());
      for (const gui::Polyline& piece : gui::dash(screen, pattern, 0)) p.painter.polyline(piece, color, stroke);
    }
  }

  std::vector<slidora::model::Path> filled, open;
  for (auto& h : heads) (h.fill ? filled : open).push_back(std::move(h));
  fill(p, filled, t, slidora::model::Fill{slidora::model::Fill::Solid{*line.color}}, alpha);
  if (open.empty()) return;
  slidora::model::Line plain{line.color, line.width, slidora::model::Dash::Solid, slidora::model::Arrow::None, slidora::model::Arrow::None};
  outline(p, open, t, plain, false, alpha);
}

ShadowCopies shadow_copies(float blur) {
  if (!(blur > 1)) return {{0.0f}, 1.0f};
  ShadowCopies c;
  for (int j = 0; j < 5; ++j) c.offsets.push_back((0.25f * j - 0.5f) * 0.35f * blur);
  c.alpha = 1.6f / 5.0f;
  return c;
}

void shadow(Paint& p, const slidora::model::Shape& shape, const Transform& t, float alpha) {
  if (!shape.shadow) return;
  const slidora::model::Shadow& s = *shape.shadow;
  const double a = s.angle * std::numbers::pi / 180.0;
  const gui::Vec2 off{static_cast<float>(std::cos(a) * s.distance), static_cast<float>(std::sin(a) * s.distance)};
  std::vector<slidora::model::Path> area = outline_area(shape);
  const ShadowCopies copies = shadow_copies(s.blur);
  const slidora::model::Fill solid{slidora::model::Fill::Solid{s.color}};
  for (float e : copies.offsets) {
    Transform moved = t;
    moved.shift = {t.shift.x + off.x + e, t.shift.y + off.y + e};
    fill(p, area, moved, solid, alpha * copies.alpha);
  }
}

gui::Mesh picture_quad(const Transform& t, const std::array<float, 4>& crop, float alpha) {
  const float w = t.frame.w, h = t.frame.h;
  const auto [l, top, r, b] = crop;
  const ImU32 col = white(alpha).to_im();
  gui::Mesh m;
  m.vertices = {{t.map(0, 0), {l, top}, col},
                {t.map(w, 0), {1 - r, top}, col},
                {t.map(w, h), {1 - r, 1 - b}, col},
                {t.map(0, h), {l, 1 - b}, col}};
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

void picture(Paint& p, const Transform& t, std::string_view media, const std::array<float, 4>& crop,
             const slidora::model::Adjust& adjust, float alpha) {
  auto pic = p.images.picture_with(p.deck, media, adjust, metafile_size(t.frame.w, t.frame.h));
  if (!pic) {
    auto box = slidora::model::geom::preset("rect", t.frame.w, t.frame.h);
    fill(p, box, t, slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(220, 222, 226)}}, alpha);
    return;
  }
  p.painter.mesh(picture_quad(t, crop, alpha), pic->texture);
}

}  // namespace slidora::paint
