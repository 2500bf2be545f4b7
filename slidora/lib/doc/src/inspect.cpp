// The panel's edits of the selected shapes.
#include "slidora/doc/inspect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "slidora/doc/select.h"

namespace slidora::doc {

namespace {

void apply_each(slidora::model::Slide& slide, std::span<const std::uint64_t> ids, const ShapeChange& change) {
  // An id named twice changes its shape once: toggles must not undo themselves.
  std::vector<slidora::model::Shape*> done;
  for (const std::uint64_t id : ids) {
    slidora::model::Shape* s = slidora::model::find_shape_mut(slide.shapes, id);
    if (s == nullptr || std::find(done.begin(), done.end(), s) != done.end()) continue;
    done.push_back(s);
    change(*s);
  }
}

}  // namespace

void edit_selected(Doc& d, std::size_t slide, std::span<const std::uint64_t> ids, const ShapeChange& change) {
  if (ids.empty() || slide >= d.deck.slides.size()) return;
  d.typing.reset();
  d.snapshot();
  apply_each(d.deck.slides[slide], ids, change);
}

void edit_selected_live(Doc& d, std::size_t slide, std::span<const std::uint64_t> ids, std::uint64_t key,
                        bool gesture_goes_on, const ShapeChange& change) {
  if (ids.empty() || slide >= d.deck.slides.size()) return;
  live_snapshot(d, key, gesture_goes_on);
  apply_each(d.deck.slides[slide], ids, change);
}

void live_snapshot(Doc& d, std::uint64_t key, bool gesture_goes_on) {
  if (gesture_goes_on && d.typing && d.typing->first == key) {
    d.touch();
    d.typing->second = d.clock();
  } else {
    d.snapshot_typing(key);
  }
}

void live_step(Doc& d, std::uint64_t key, bool gesture_goes_on, const std::function<void()>& edit) {
  if (key == 0) {
    edit();
    return;
  }
  const bool merge = gesture_goes_on && d.typing && d.typing->first == key;
  const std::uint64_t changes = d.changes;
  edit();
  if (d.changes == changes) return;  // no step taken: nothing changed in the deck
  if (merge && !d.undo.empty()) d.undo.pop_back();
  d.typing = std::pair{key, d.clock()};
}

}  // namespace slidora::doc

namespace slidora::doc {

float aspect_ratio(const slidora::model::Rect& frame) { return frame.h > 0 ? frame.w / frame.h : 1; }

std::optional<Size> fields_size(Size typed, bool w_changed, bool h_changed, bool lock, float ratio) {
  if (!w_changed && !h_changed) return std::nullopt;
  const auto held = [](float v) { return std::isnan(v) ? 0 : std::clamp(v, 0.0f, MAX_SIZE); };
  Size out{held(typed.w), held(typed.h)};
  if (!lock) return out;
  if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1;
  if (h_changed) out.w = held(out.h * ratio);
  else out.h = held(out.w / ratio);
  return out;
}

ShapeChange set_size(Size size) {
  return [size](slidora::model::Shape& s) { s.set_frame({s.frame.x, s.frame.y, size.w, size.h}); };
}

ShapeChange set_size_fields(std::optional<float> w, std::optional<float> h, bool lock) {
  return [w, h, lock](slidora::model::Shape& s) {
    const float ratio = aspect_ratio(s.frame);
    Size size{w.value_or(s.frame.w), h.value_or(s.frame.h)};
    if (const auto locked = fields_size(size, w.has_value(), h.has_value(), lock, ratio)) size = *locked;
    s.set_frame({s.frame.x, s.frame.y, size.w, size.h});
  };
}

ShapeChange set_position_fields(std::optional<float> x, std::optional<float> y) {
  return [x, y](slidora::model::Shape& s) { slidora::model::offset_shape(s, x ? *x - s.frame.x : 0, y ? *y - s.frame.y : 0); };
}

float rotation_field(float typed) {
  if (!std::isfinite(typed)) return 0;
  return std::clamp(typed, 0.0f, MAX_ROTATION);
}

ShapeChange set_rotation(float degrees) {
  return [degrees](slidora::model::Shape& s) {
    float r = std::fmod(rotation_field(degrees), 360.0f);
    if (r < 0) r += 360;
    s.rot = r;
  };
}

ShapeChange flip_horizontal() {
  return [](slidora::model::Shape& s) { s.flip_h = !s.flip_h; };
}
ShapeChange flip_vertical() {
  return [](slidora::model::Shape& s) { s.flip_v = !s.flip_v; };
}
ShapeChange toggle_locked() {
  return [](slidora::model::Shape& s) { s.locked = !s.locked; };
}
ShapeChange set_name(std::string name) {
  return [name = std::move(name)](slidora::model::Shape& s) { s.name = name; };
}
ShapeChange set_alt(std::string alt) {
  return [alt = std::move(alt)](slidora::model::Shape& s) { s.alt = alt; };
}

std::optional<slidora::model::Rect> selection_bounds(const slidora::model::Slide& slide, std::span<const std::uint64_t> ids) {
  const std::vector<const slidora::model::Shape*> shapes = selected_shapes(slide, Selection(ids.begin(), ids.end()));
  if (shapes.empty()) return std::nullopt;
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  // fmin and fmax drop a NaN in favour of the other value.
  for (const slidora::model::Shape* s : shapes) {
    const slidora::model::Rect& f = s->frame;
    left = std::fmin(left, f.x);
    top = std::fmin(top, f.y);
    right = std::fmax(right, f.x + f.w);
    bottom = std::fmax(bottom, f.y + f.h);
  }
  return slidora::model::Rect{left, top, right - left, bottom - top};
}

void distribute(Doc& d, std::size_t slide, std::span<const std::uint64_t> ids, bool horizontal) {
  if (slide >= d.deck.slides.size()) return;
  std::vector<const slidora::model::Shape*> found = selected_shapes(d.deck.slides[slide], Selection(ids.begin(), ids.end()));
  // An id named twice is one shape.
  std::vector<const slidora::model::Shape*> shapes;
  for (const slidora::model::Shape* s : found)
    if (std::find(shapes.begin(), shapes.end(), s) == shapes.end()) shapes.push_back(s);
  if (shapes.size() < 3) return;
  struct Item {
    std::uint64_t id;
    float start, length;
  };
  std::vector<Item> items;
  for (const slidora::model::Shape* s : shapes)
    items.push_back({s->id, horizontal ? s->frame.x : s->frame.y, horizontal ? s->frame.w : s->frame.h});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
  float sum = 0;
  for (const Item& i : items) sum += i.length;
  const float span = items.back().start + items.back().length - items.front().start;
  const float gap = (span - sum) / static_cast<float>(items.size() - 1);
  d.typing.reset();
  d.snapshot();
  float p = items.front().start;
  for (const Item& i : items) {
    if (slidora::model::Shape* s = slidora::model::find_shape_mut(d.deck.slides[slide].shapes, i.id)) {
      const float by = p - i.start;
      slidora::model::offset_shape(*s, horizontal ? by : 0, horizontal ? 0 : by);
    }
    p += i.length + gap;
  }
}

std::string percent_text(plattform::Lang l, int value) {
  const std::string n = std::to_string(value);
  switch (l) {
    case plattform::Lang::Tr: return "%" + n;
    case plattform::Lang::De: return n + " %";
    default: return n + "%";
  }
}

}  // namespace slidora::doc
