// Move, resize, turn and marquee on a slide's shapes.
#include "slidora/doc/gesture.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace slidora::doc {

namespace {

constexpr float DEG = 57.29578f;

float safe_zoom(float zoom) { return std::max(zoom, 0.01f); }

slidora::model::Point centre(const slidora::model::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

slidora::model::Point turn(slidora::model::Point d, float degrees) {
  const float rad = degrees / DEG;
  return {d.x * std::cos(rad) - d.y * std::sin(rad), d.x * std::sin(rad) + d.y * std::cos(rad)};
}

float dist(slidora::model::Point a, slidora::model::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Nearest integer, halves away from zero.
float nearest(float v) { return std::round(v); }

float wrap_degrees(float a) {
  float n = std::fmod(a, 360.f);
  if (n < 0) n += 360;
  return n;
}

// The point in the shape's unturned box: (0, 0) its top-left corner.
slidora::model::Point to_local(const slidora::model::Shape& shape, slidora::model::Point p) {
  const slidora::model::Point c = centre(shape.frame);
  const slidora::model::Point d = turn({p.x - c.x, p.y - c.y}, -shape.rot);
  return {d.x + shape.frame.w / 2, d.y + shape.frame.h / 2};
}

void start_step(Doc& doc) {
  doc.typing.reset();
  doc.snapshot();
}

slidora::model::Shape* shape_on(Doc& doc, std::size_t slide, std::uint64_t id) {
  if (slide >= doc.deck.slides.size()) return nullptr;
  return slidora::model::find_shape_mut(doc.deck.slides[slide].shapes, id);
}

// Each copy goes directly beneath the shape it was made from (a member's copy to the bottom).
void duplicate_items(Doc& doc, std::size_t slide, const std::vector<MoveItem>& items) {
  auto& shapes = doc.deck.slides[slide].shapes;
  for (const MoveItem& item : items) {
    const slidora::model::Shape* source = doc.deck.slides[slide].shape(item.id);
    if (source == nullptr) continue;
    slidora::model::Shape copy = *source;
    renumber_shape(copy, doc.deck.next_id);
    const auto top = std::find_if(shapes.begin(), shapes.end(), [&](const slidora::model::Shape& s) { return s.id == item.id; });
    const auto at = top == shapes.end() ? 0 : top - shapes.begin();
    shapes.insert(shapes.begin() + at, std::move(copy));
  }
}

}  // namespace

slidora::model::Point handle_point(const slidora::model::Shape& shape, float hx, float hy) {
  const slidora::model::Point c = centre(shape.frame);
  const slidora::model::Point d = turn({(hx - 0.5f) * shape.frame.w, (hy - 0.5f) * shape.frame.h}, shape.rot);
  return {c.x + d.x, c.y + d.y};
}

slidora::model::Point rotate_handle_point(const slidora::model::Shape& shape, float zoom) {
  const slidora::model::Point c = centre(shape.frame);
  const float rad = shape.rot / DEG;
  const float reach = shape.frame.h / 2 + ROTATE_HANDLE_OFFSET / safe_zoom(zoom);
  return {c.x + reach * std::sin(rad), c.y - reach * std::cos(rad)};
}

bool turnable(const slidora::model::Shape& shape) {
  return !shape.is_line() && !std::holds_alternative<slidora::model::Kind::Table>(shape.kind.v) &&
         !std::holds_alternative<slidora::model::Kind::Chart>(shape.kind.v);
}

std::pair<slidora::model::Point, slidora::model::Point> line_ends(const slidora::model::Shape& line) {
  const slidora::model::Rect& f = line.frame;
  const slidora::model::Point start{line.flip_h ? f.x + f.w : f.x, line.flip_v ? f.y + f.h : f.y};
  const slidora::model::Point end{line.flip_h ? f.x : f.x + f.w, line.flip_v ? f.y : f.y + f.h};
  return {start, end};
}

std::optional<Gesture> handle_press(const slidora::model::Slide& slide, const Selection& selection, slidora::model::Point point, float zoom) {
  if (selection.size() != 1) return std::nullopt;
  const slidora::model::Shape* shape = slide.shape(selection.front());
  if (shape == nullptr || shape->locked) return std::nullopt;
  const float z = safe_zoom(zoom);
  if (shape->is_line()) {
    const auto [start, end] = line_ends(*shape);
    if (dist(point, start) * z < LINE_END_PIXELS) return LineEndGesture{shape->id, end, false};
    if (dist(point, end) * z < LINE_END_PIXELS) return LineEndGesture{shape->id, start, false};
    return std::nullopt;
  }
  if (turnable(*shape) && dist(point, rotate_handle_point(*shape, zoom)) * z < ROTATE_HANDLE_PIXELS) {
    const slidora::model::Point c = centre(shape->frame);
    return RotateGesture{shape->id, std::atan2(point.y - c.y, point.x - c.x) * DEG, shape->rot, false};
  }
  for (const auto& h : HANDLES)
    if (dist(point, handle_point(*shape, h[0], h[1])) * z < RESIZE_HANDLE_PIXELS)
      return ResizeGesture{*shape, h[0], h[1], false};
  return std::nullopt;
}

std::optional<std::size_t> resize_handle_at(const slidora::model::Slide& slide, const Selection& selection, slidora::model::Point point,
                                            float zoom) {
  if (selection.size() != 1) return std::nullopt;
  const slidora::model::Shape* shape = slide.shape(selection.front());
  if (shape == nullptr || shape->is_line()) return std::nullopt;
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < std::size(HANDLES); ++i)
    if (dist(point, handle_point(*shape, HANDLES[i][0], HANDLES[i][1])) * safe_zoom(zoom) < RESIZE_HANDLE_PIXELS) found = i;
  return found;
}

MoveGesture begin_move(const slidora::model::Slide& slide, const Selection& selection, slidora::model::Point start, bool duplicate) {
  MoveGesture g;
  g.start = start;
  g.duplicate = duplicate;
  for (const slidora::model::Shape* s : selected_shapes(slide, selection))
    if (!s->locked) g.items.push_back({s->id, s->frame});
  return g;
}

std::pair<slidora::model::Point, std::vector<GuideLine>> snap_guides(const slidora::model::Deck& deck, const slidora::model::Slide& slide,
                                                            const std::vector<std::uint64_t>& moving,
                                                            slidora::model::Rect moved, float tolerance) {
  std::vector<float> xs{0, deck.width / 2, deck.width};
  std::vector<float> ys{0, deck.height / 2, deck.height};
  for (const slidora::model::Shape& s : slide.shapes) {
    if (s.hidden || std::find(moving.begin(), moving.end(), s.id) != moving.end()) continue;
    xs.insert(xs.end(), {s.frame.x, s.frame.x + s.frame.w / 2, s.frame.x + s.frame.w});
    ys.insert(ys.end(), {s.frame.y, s.frame.y + s.frame.h / 2, s.frame.y + s.frame.h});
  }
  const auto best = [tolerance](const std::vector<float>& targets, float edge, float size) {
    std::optional<std::pair<float, float>> found;  // correction, target
    for (const float cand : {edge, edge + size / 2, edge + size})
      for (const float t : targets) {
        const float d = t - cand;
        if (std::fabs(d) <= tolerance && (!found || std::fabs(d) < std::fabs(found->first))) found = std::pair{d, t};
      }
    return found;
  };
  slidora::model::Point fix;
  std::vector<GuideLine> lines;
  if (const auto x = best(xs, moved.x, moved.w)) {
    fix.x = x->first;
    lines.push_back({true, x->second});
  }
  if (const auto y = best(ys, moved.y, moved.h)) {
    fix.y = y->first;
    lines.push_back({false, y->second});
  }
  return {fix, lines};
}

std::vector<GuideLine> move_step(Doc& doc, std::size_t slide, MoveGesture& g, slidora::model::Point point, float zoom,
                                 Modifiers mods, Snapping snapping) {
  if (slide >= doc.deck.slides.size()) return {};
  const float z = safe_zoom(zoom);
  slidora::model::Point d{point.x - g.start.x, point.y - g.start.y};
  if (!g.started) {
    if (std::fabs(d.x) < DRAG_START_PIXELS / z && std::fabs(d.y) < DRAG_START_PIXELS / z) return {};
    g.started = true;
    start_step(doc);
    if (g.duplicate) duplicate_items(doc, slide, g.items);
  }
  if (mods.shift) (std::fabs(d.y) < std::fabs(d.x) ? d.y : d.x) = 0;
  std::vector<GuideLine> lines;
  if (!g.items.empty()) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    std::vector<std::uint64_t> ids;
    for (const MoveItem& it : g.items) {
      ids.push_back(it.id);
      x0 = std::min(x0, it.frame.x), y0 = std::min(y0, it.frame.y);
      x1 = std::max(x1, it.frame.x + it.frame.w), y1 = std::max(y1, it.frame.y + it.frame.h);
    }
    if (!mods.command && snapping.guides) {
      auto [fix, found] = snap_guides(doc.deck, doc.deck.slides[slide], ids, {x0 + d.x, y0 + d.y, x1 - x0, y1 - y0},
                                      GUIDE_PIXELS / z);
      d.x += fix.x, d.y += fix.y;
      lines = std::move(found);
    }
    if (!mods.command && snapping.grid) {
      const slidora::model::Point q{x0 + d.x, y0 + d.y};
      d.x += GRID_POINTS * nearest(q.x / GRID_POINTS) - q.x;
      d.y += GRID_POINTS * nearest(q.y / GRID_POINTS) - q.y;
    }
  }
  for (const MoveItem& it : g.items)
    if (slidora::model::Shape* s = shape_on(doc, slide, it.id))
      offset_shape(*s, it.frame.x + d.x - s->frame.x, it.frame.y + d.y - s->frame.y);
  doc.touch();
  return lines;
}

void resize_step(Doc& doc, std::size_t slide, ResizeGesture& g, slidora::model::Point point, float zoom, bool shift) {
  const float z = safe_zoom(zoom);
  const slidora::model::Point l = to_local(g.before, point);
  const float w0 = g.before.frame.w, h0 = g.before.frame.h;
  if (!g.started) {
    if (std::fabs(l.x - g.hx * w0) < DRAG_START_PIXELS / z && std::fabs(l.y - g.hy * h0) < DRAG_START_PIXELS / z) return;
    if (shape_on(doc, slide, g.before.id) == nullptr) return;
    g.started = true;
    start_step(doc);
  }
  const auto span = [](float h, float at, float size0) -> std::pair<float, float> {
    if (h == 0) return {at, size0};
    if (h == 1) return {0, at};
    return {0, size0};
  };
  auto [ax, bx] = span(g.hx, l.x, w0);
  auto [ay, by] = span(g.hy, l.y, h0);
  const bool corner = g.hx != 0.5f && g.hy != 0.5f;
  const bool picture = std::holds_alternative<slidora::model::Kind::Picture>(g.before.kind.v);
  if (corner && (picture != shift) && w0 > 0 && h0 > 0) {
    const float s = std::max(std::fabs(bx - ax) / w0, std::fabs(by - ay) / h0);
    if (!std::isnan(s)) {
      std::tie(ax, bx) = g.hx == 0 ? std::pair{w0 - s * w0, w0} : std::pair{0.f, s * w0};
      std::tie(ay, by) = g.hy == 0 ? std::pair{h0 - s * h0, h0} : std::pair{0.f, s * h0};
    }
  }
  const slidora::model::Point m = turn({(ax + bx) / 2 - w0 / 2, (ay + by) / 2 - h0 / 2}, g.before.rot);
  const slidora::model::Point c0 = centre(g.before.frame);
  const float w = std::max(std::fabs(bx - ax), MIN_RESIZED), h = std::max(std::fabs(by - ay), MIN_RESIZED);
  slidora::model::Shape next = g.before;
  next.set_frame({c0.x + m.x - w / 2, c0.y + m.y - h / 2, w, h});
  if (slidora::model::Shape* s = shape_on(doc, slide, g.before.id)) *s = std::move(next);
  doc.touch();
}

float snap_rotation(float a, bool shift) {
  if (shift) return 15 * nearest(a / 15);
  for (const float right : {0.f, 90.f, 180.f, 270.f, 360.f})
    if (std::fabs(wrap_degrees(a) - right) < 3) a = right;
  return a;
}

void rotate_step(Doc& doc, std::size_t slide, RotateGesture& g, slidora::model::Point point, bool shift) {
  slidora::model::Shape* s = shape_on(doc, slide, g.id);
  if (s == nullptr) return;
  const slidora::model::Point c = centre(s->frame);
  const float a = std::atan2(point.y - c.y, point.x - c.x) * DEG + g.start_rot - g.start_angle;
  if (!g.started) {
    g.started = true;
    start_step(doc);
    s = shape_on(doc, slide, g.id);
  }
  s->rot = wrap_degrees(snap_rotation(a, shift));
  doc.touch();
}

void line_end_step(Doc& doc, std::size_t slide, LineEndGesture& g, slidora::model::Point point, bool shift) {
  if (shape_on(doc, slide, g.id) == nullptr) return;
  if (!g.started) {
    g.started = true;
    start_step(doc);
  }
  slidora::model::Shape* s = shape_on(doc, slide, g.id);
  slidora::model::Point m = point;
  if (shift) {
    const float r = dist(m, g.fixed);
    const float phi = 45 * nearest(std::atan2(m.y - g.fixed.y, m.x - g.fixed.x) * DEG / 45) / DEG;
    m = {g.fixed.x + r * std::cos(phi), g.fixed.y + r * std::sin(phi)};
  }
  // The fixed point is the line's end when the start is dragged.
  const bool moving_start = g.fixed == line_ends(*s).second;
  const slidora::model::Point start = moving_start ? m : g.fixed, end = moving_start ? g.fixed : m;
  s->rot = 0;
  s->frame = {std::min(start.x, end.x), std::min(start.y, end.y), std::fabs(end.x - start.x), std::fabs(end.y - start.y)};
  s->flip_h = start.x > end.x;
  s->flip_v = start.y > end.y;
  doc.touch();
}

Selection marquee_selection(const slidora::model::Slide& slide, const MarqueeGesture& g, slidora::model::Point point) {
  const float x0 = std::min(g.start.x, point.x), x1 = std::max(g.start.x, point.x);
  const float y0 = std::min(g.start.y, point.y), y1 = std::max(g.start.y, point.y);
  Selection out = g.base;
  for (const slidora::model::Shape& s : slide.shapes) {
    if (s.hidden || std::find(out.begin(), out.end(), s.id) != out.end()) continue;
    const slidora::model::Rect& f = s.frame;
    if (f.x >= x0 && f.y >= y0 && f.x + f.w <= x1 && f.y + f.h <= y1) out.push_back(s.id);
  }
  return out;
}

}  // namespace slidora::doc
