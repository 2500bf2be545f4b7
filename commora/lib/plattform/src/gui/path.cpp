// Path building, curve flattening, dashes and stroke outlines.
#include "plattform/gui/path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plattform::gui {

namespace {

Vec2 add(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 sub(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 mul(Vec2 a, float s) { return {a.x * s, a.y * s}; }
float len(Vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

constexpr int max_curve_steps = 1024;

}  // namespace

// [SECTION] Building

Path& Path::move_to(Vec2 p) {
  segments_.push_back({Op::move, {p, {}, {}}});
  return *this;
}
Path& Path::line_to(Vec2 p) {
  segments_.push_back({Op::line, {p, {}, {}}});
  return *this;
}
Path& Path::cubic_to(Vec2 c1, Vec2 c2, Vec2 p) {
  segments_.push_back({Op::cubic, {c1, c2, p}});
  return *this;
}
Path& Path::close() {
  segments_.push_back({Op::close, {}});
  return *this;
}

Path& Path::rect(Rect r) {
  return move_to(r.min).line_to({r.max.x, r.min.y}).line_to(r.max).line_to({r.min.x, r.max.y}).close();
}

Path& Path::ellipse(Vec2 c, Vec2 r) {
  constexpr float k = 0.5522847498f;  // cubic approximation of a quarter circle
  move_to({c.x + r.x, c.y});
  cubic_to({c.x + r.x, c.y + k * r.y}, {c.x + k * r.x, c.y + r.y}, {c.x, c.y + r.y});
  cubic_to({c.x - k * r.x, c.y + r.y}, {c.x - r.x, c.y + k * r.y}, {c.x - r.x, c.y});
  cubic_to({c.x - r.x, c.y - k * r.y}, {c.x - k * r.x, c.y - r.y}, {c.x, c.y - r.y});
  cubic_to({c.x + k * r.x, c.y - r.y}, {c.x + r.x, c.y - k * r.y}, {c.x + r.x, c.y});
  return close();
}

// [SECTION] Flattening

int cubic_steps(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tolerance) {
  float d1 = len(add(sub(p0, mul(p1, 2)), p2));
  float d2 = len(add(sub(p1, mul(p2, 2)), p3));
  float m = std::max(d1, d2);
  if (!(tolerance > 0) || !std::isfinite(m)) return 1;
  float n = std::ceil(std::sqrt(0.75f * m / tolerance));
  return std::clamp(static_cast<int>(n), 1, max_curve_steps);
}

std::vector<Polyline> Path::flatten(float tolerance) const {
  std::vector<Polyline> out;
  Polyline cur;
  Vec2 start{0, 0}, last{0, 0};
  auto flush = [&](bool closed) {
    if (cur.points.size() >= 2) {
      cur.closed = closed;
      out.push_back(std::move(cur));
    }
    cur = Polyline{};
  };
  auto ensure_started = [&] {
    if (cur.points.empty()) cur.points.push_back(last);
  };
  for (const Segment& s : segments_) {
    switch (s.op) {
      case Op::move:
        flush(false);
        start = last = s.p[0];
        cur.points.push_back(last);
        break;
      case Op::line:
        ensure_started();
        last = s.p[0];
        cur.points.push_back(last);
        break;
      case Op::cubic: {
        ensure_started();
        int n = cubic_steps(last, s.p[0], s.p[1], s.p[2], tolerance);
        for (int i = 1; i <= n; ++i) {
          float t = static_cast<float>(i) / n, u = 1 - t;
          float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
          cur.points.push_back({a * last.x + b * s.p[0].x + c * s.p[1].x + d * s.p[2].x,
                                a * last.y + b * s.p[0].y + c * s.p[1].y + d * s.p[2].y});
        }
        last = s.p[2];
        break;
      }
      case Op::close:
        if (cur.points.size() >= 2 && cur.points.back().x == start.x && cur.points.back().y == start.y)
          cur.points.pop_back();
        flush(true);
        last = start;
        break;
    }
  }
  flush(false);
  return out;
}

namespace {

float area_of(const Vec2* poly, size_t n) {
  double a = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2& p = poly[i];
    const Vec2& q = poly[(i + 1) % n];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return static_cast<float>(a / 2);
}

}  // namespace

float signed_area(const std::vector<Vec2>& poly) { return area_of(poly.data(), poly.size()); }

// [SECTION] Dashes

bool dash_each(const Polyline& line, const std::vector<float>& pattern, float offset,
               const std::function<void(const Polyline&)>& piece) {
  double total = 0;
  bool valid = pattern.size() >= 1;
  for (float d : pattern) {
    if (!(d >= 0) || !std::isfinite(d)) valid = false;
    total += d;
  }
  if (!valid || total <= 1e-3) {
    piece(line);
    return false;
  }
  // Odd lists repeat: on and off swap on the second round.
  const size_t period = pattern.size() % 2 == 1 ? 2 * pattern.size() : pattern.size();
  auto length = [&](size_t i) { return pattern[i % pattern.size()]; };

  const std::vector<Vec2>& given = line.points;
  const size_t count = given.size() + (line.closed && !given.empty() ? 1 : 0);
  auto point = [&](size_t i) { return i < given.size() ? given[i] : given.front(); };

  // Where in the pattern the line starts.
  double phase = std::fmod(static_cast<double>(offset), total);
  if (phase < 0) phase += total;
  size_t idx = 0;
  double remaining = length(0);
  while (phase > 0) {
    if (phase < remaining) {
      remaining -= phase;
      phase = 0;
    } else {
      phase -= remaining;
      idx = (idx + 1) % period;
      remaining = length(idx);
    }
  }

  // One buffer for every dash; on a closed line that starts on a dash, the first dash waits
  // for the last, which may run on into it.
  Polyline cur;
  Polyline first;
  bool have_first = false;
  bool on = idx % 2 == 0;
  const bool hold_first = line.closed && on;
  auto finish = [&] {
    if (cur.points.size() >= 2) {
      if (hold_first && !have_first) {
        first.points = cur.points;
        have_first = true;
      } else {
        piece(cur);
      }
    }
    cur.points.clear();
  };
  if (on && count > 0) cur.points.push_back(point(0));
  for (size_t i = 0; i + 1 < count; ++i) {
    Vec2 a = point(i), b = point(i + 1);
    double seg = len(sub(b, a));
    double pos = 0;
    while (seg - pos > remaining) {
      pos += remaining;
      Vec2 p = lerp(a, b, static_cast<float>(pos / seg));
      cur.points.push_back(p);
      if (on) finish();
      on = !on;
      idx = (idx + 1) % period;
      remaining = length(idx);
    }
    remaining -= seg - pos;
    if (on) cur.points.push_back(b);
  }
  const bool ends_on = on && cur.points.size() >= 2;
  if (ends_on) {
    // A dash running through the starting point of a closed line is one dash, not two.
    if (have_first) cur.points.insert(cur.points.end(), first.points.begin() + 1, first.points.end());
    piece(cur);
    return false;
  }
  if (have_first) piece(first);
  return have_first;
}

std::vector<Polyline> dash(const Polyline& line, const std::vector<float>& pattern, float offset) {
  std::vector<Polyline> out;
  const bool first_last = dash_each(line, pattern, offset, [&](const Polyline& piece) { out.push_back(piece); });
  if (first_last) std::rotate(out.begin(), out.end() - 1, out.end());
  return out;
}

// [SECTION] Stroke outlines

namespace {

// The outline of one segment, counter-clockwise.
std::array<Vec2, 4> segment_quad(Vec2 a, Vec2 b, float hw) {
  Vec2 d = sub(b, a);
  d = mul(d, 1.0f / len(d));
  const Vec2 nn = mul(Vec2(-d.y, d.x), hw);
  std::array<Vec2, 4> q = {add(a, nn), add(b, nn), sub(b, nn), sub(a, nn)};
  if (area_of(q.data(), q.size()) < 0) std::reverse(q.begin(), q.end());
  return q;
}

void push_ccw(std::vector<Polyline>& out, std::vector<Vec2> poly) {
  if (poly.size() < 3) return;
  if (signed_area(poly) < 0) std::reverse(poly.begin(), poly.end());
  out.push_back({std::move(poly), true});
}

std::vector<Vec2> circle_polygon(Vec2 c, float r, float tolerance) {
  // Chord error r(1 - cos(pi/n)) <= tolerance.
  int n = 8;
  if (r > tolerance) n = std::clamp(static_cast<int>(std::ceil(std::numbers::pi / std::acos(1 - tolerance / r))), 8, 256);
  std::vector<Vec2> pts;
  for (int i = 0; i < n; ++i) {
    double a = 2 * std::numbers::pi * i / n;
    pts.push_back({c.x + r * static_cast<float>(std::cos(a)), c.y + r * static_cast<float>(std::sin(a))});
  }
  return pts;
}

}  // namespace

std::vector<Polyline> stroke_outline(const Polyline& line, const Stroke& stroke, float tolerance) {
  std::vector<Polyline> out;
  float hw = stroke.width / 2;
  if (!(hw > 0) || !std::isfinite(hw)) return out;
  // Drop repeated points: they have no direction.
  std::vector<Vec2> pts;
  pts.reserve(line.points.size());
  for (const Vec2& p : line.points)
    if (pts.empty() || len(sub(p, pts.back())) > 1e-4f) pts.push_back(p);
  bool closed = line.closed && pts.size() >= 3;
  if (closed && len(sub(pts.front(), pts.back())) <= 1e-4f) pts.pop_back();
  if (pts.size() == 1) {
    if (stroke.cap == LineCap::round) push_ccw(out, circle_polygon(pts[0], hw, tolerance));
    if (stroke.cap == LineCap::square)
      push_ccw(out, {{pts[0].x - hw, pts[0].y - hw}, {pts[0].x + hw, pts[0].y - hw},
                     {pts[0].x + hw, pts[0].y + hw}, {pts[0].x - hw, pts[0].y + hw}});
    return out;
  }
  if (pts.size() < 2) return out;

  size_t n = pts.size();
  size_t segs = closed ? n : n - 1;
  auto dir = [&](size_t i) {
    Vec2 d = sub(pts[(i + 1) % n], pts[i]);
    return mul(d, 1.0f / len(d));
  };
  auto normal = [](Vec2 d) { return Vec2(-d.y, d.x); };

  for (size_t i = 0; i < segs; ++i) {
    const std::array<Vec2, 4> q = segment_quad(pts[i], pts[(i + 1) % n], hw);
    out.push_back({{q.begin(), q.end()}, true});
  }

  // Joins at every vertex between two segments.
  size_t first_join = closed ? 0 : 1;
  size_t last_join = closed ? n : n - 1;
  for (size_t v = first_join; v < last_join; ++v) {
    Vec2 p = pts[v];
    Vec2 d0 = dir((v + n - 1) % n), d1 = dir(v % n);
    float turn = cross(d0, d1);
    if (std::abs(turn) < 1e-6f && d0.x * d1.x + d0.y * d1.y > 0) continue;  // straight on
    if (stroke.join == LineJoin::round) {
      push_ccw(out, circle_polygon(p, hw, tolerance));
      continue;
    }
    // The outer side is where the line turns away from.
    float side = turn > 0 ? -1.0f : 1.0f;
    Vec2 o0 = add(p, mul(normal(d0), hw * side));
    Vec2 o1 = add(p, mul(normal(d1), hw * side));
    if (stroke.join == LineJoin::miter) {
      Vec2 bis = add(normal(d0), normal(d1));
      float bl = len(bis);
      float cos_half = bl / 2;  // cosine of half the angle between the normals
      if (cos_half > 1e-4f && 1.0f / cos_half <= stroke.miter_limit) {
        Vec2 tip = add(p, mul(bis, hw * side / (bl * cos_half)));
        push_ccw(out, {p, o0, tip, o1});
        continue;
      }
    }
    push_ccw(out, {p, o0, o1});
  }

  if (!closed) {
    auto cap = [&](Vec2 p, Vec2 d) {  // d points out of the line
      if (stroke.cap == LineCap::round) {
        push_ccw(out, circle_polygon(p, hw, tolerance));
      } else if (stroke.cap == LineCap::square) {
        Vec2 nn = mul(normal(d), hw), e = mul(d, hw);
        push_ccw(out, {add(p, nn), add(add(p, nn), e), add(sub(p, nn), e), sub(p, nn)});
      }
    };
    cap(pts[0], mul(dir(0), -1));
    cap(pts[n - 1], dir(n - 2));
  }
  return out;
}

tl::expected<Triangles, Error> stroke_triangles(const Polyline& line, const Stroke& stroke, float tolerance) {
  std::vector<Polyline> polys;
  if (stroke.dashes.empty()) {
    polys = stroke_outline(line, stroke, tolerance);
  } else {
    for (const Polyline& piece : dash(line, stroke.dashes, stroke.dash_offset)) {
      auto o = stroke_outline(piece, stroke, tolerance);
      polys.insert(polys.end(), std::make_move_iterator(o.begin()), std::make_move_iterator(o.end()));
    }
  }
  if (polys.empty()) return Triangles{};
  return tessellate(polys, FillRule::non_zero);
}

std::optional<std::array<Vec2, 4>> straight_quad(const Polyline& line, const Stroke& stroke) {
  const float hw = stroke.width / 2;
  if (line.points.size() != 2 || stroke.cap != LineCap::butt || !stroke.dashes.empty()) return std::nullopt;
  if (!(hw > 0) || !std::isfinite(hw)) return std::nullopt;
  const Vec2 a = line.points[0], b = line.points[1];
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return std::nullopt;
  if (!(len(sub(b, a)) > 1e-4f)) return std::nullopt;
  const std::array<Vec2, 4> q = segment_quad(a, b, hw);
  // Too thin for its place to turn the same way at every corner: the tessellator decides.
  for (size_t i = 0; i < 4; ++i) {
    const Vec2 p = q[i], r = q[(i + 1) % 4], s = q[(i + 2) % 4];
    const double cross = (double{r.x} - p.x) * (double{s.y} - r.y) - (double{r.y} - p.y) * (double{s.x} - r.x);
    if (!(cross > 0)) return std::nullopt;
  }
  return q;
}

}  // namespace plattform::gui
