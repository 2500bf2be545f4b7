#include "slidora/doc/shape_insert.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "slidora/model/layout.h"
#include "slidora/model/shape.h"

namespace slidora::doc {

bool is_line_preset(std::string_view preset) {
  // The model's own list, so the size given here and the style new_shape gives agree.
  return slidora::model::Shape::geom(0, "", {}, std::string(preset)).is_line();
}

slidora::model::Color new_text_colour(const slidora::model::Deck& deck, std::size_t slide) {
  const slidora::model::Slot slot = slide < deck.slides.size() ? deck.text_slot(deck.slides[slide]) : slidora::model::Slot::Dk1;
  return slidora::model::Color(slidora::model::Color::Theme{slot, 0, 255});
}

void take_new_text_colour(const slidora::model::Deck& deck, std::size_t slide, slidora::model::TextBody& body) {
  const slidora::model::Color colour = new_text_colour(deck, slide);
  for (slidora::model::Para& p : body.paras) {
    for (slidora::model::Run& r : p.runs) r.style.change([&](slidora::model::RunStyle& st) { st.color = colour; });
    p.end.change([&](slidora::model::RunStyle& st) { st.color = colour; });
  }
}

Selection place_new_shape(Doc& doc, std::size_t slide, slidora::model::Shape shape) {
  if (slide >= doc.deck.slides.size()) return {};
  const float w = shape.frame.w, h = shape.frame.h;
  const float x = (doc.deck.width - w) * 0.5f;
  auto& shapes = doc.deck.slides[slide].shapes;
  // Exact equality on purpose: only what an earlier insert put there counts as taken.
  const auto taken = std::count_if(shapes.begin(), shapes.end(), [x](const slidora::model::Shape& s) { return s.frame.x == x; });
  const float y = std::min(static_cast<float>(taken) * NEW_SHAPE_STEP + (doc.deck.height - h) * 0.5f, doc.deck.height - h);
  shape.frame.x = x;
  shape.frame.y = y;
  const std::uint64_t id = shape.id;
  doc.typing.reset();
  doc.snapshot();
  shapes.push_back(std::move(shape));
  return {id};
}

namespace {

// A placeholder for the slide's content that holds no text yet: not a title, subtitle, date,
// footer or number, nor a body of a line or two (a section's text, a comparison's heading).
bool empty_placeholder(const slidora::model::Shape& s) {
  if (!s.placeholder) return false;
  if (!s.text) return true;
  for (const auto& para : s.text->paras)
    for (const auto& run : para.runs)
      if (!run.text.empty()) return false;
  return true;
}

bool empty_content_placeholder(const slidora::model::Shape& s, float slide_height) {
  if (!s.placeholder || (s.placeholder->kind != slidora::model::PhKind::Body && s.placeholder->kind != slidora::model::PhKind::Other)) return false;
  return s.frame.h >= CONTENT_SHARE * slide_height && empty_placeholder(s);
}

bool overlaps(const slidora::model::Rect& a, const slidora::model::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// What a new object must not cover: the slide's content. A placeholder still empty shows only its
// prompt, and earlier new objects in the middle column are stepped over on purpose.
bool blocks(const slidora::model::Shape& s, float cascade_x) { return !s.hidden && !empty_placeholder(s) && s.frame.x != cascade_x; }

bool free_at(const std::vector<slidora::model::Shape>& shapes, const slidora::model::Rect& r, float cascade_x) {
  return std::none_of(shapes.begin(), shapes.end(), [&](const slidora::model::Shape& s) { return blocks(s, cascade_x) && overlaps(s.frame, r); });
}

// The free place of that size nearest to `from`, on the grid and inside the margins.
std::optional<slidora::model::Rect> free_place(const std::vector<slidora::model::Shape>& shapes, float w, float h, float W, float H,
                                      slidora::model::Rect from) {
  // Beside the middle column, earlier new objects there block like anything else.
  constexpr float NONE = -1e30f;
  std::optional<slidora::model::Rect> best;
  float nearest = 0;
  for (float y = NEW_SHAPE_STEP; y + h <= H - NEW_SHAPE_STEP; y += NEW_SHAPE_STEP)
    for (float x = NEW_SHAPE_STEP; x + w <= W - NEW_SHAPE_STEP; x += NEW_SHAPE_STEP) {
      const slidora::model::Rect r{x, y, w, h};
      const float cx = x + w / 2 - (from.x + from.w / 2), cy = y + h / 2 - (from.y + from.h / 2);
      const float d = cx * cx + cy * cy;
      if ((!best || d < nearest) && free_at(shapes, r, NONE)) {
        nearest = d;
        best = r;
      }
    }
  return best;
}

}  // namespace

Selection place_new_object(Doc& doc, std::size_t slide, slidora::model::Shape shape, bool into_content) {
  if (slide >= doc.deck.slides.size()) return {};
  auto& shapes = doc.deck.slides[slide].shapes;
  const float H = doc.deck.height;
  const auto holder = into_content ? std::find_if(shapes.begin(), shapes.end(), [H](const slidora::model::Shape& s) { return empty_content_placeholder(s, H); })
                                   : shapes.end();
  if (holder != shapes.end()) {
    const slidora::model::Rect f = holder->frame;
    if (std::holds_alternative<slidora::model::Kind::Picture>(shape.kind.v) && shape.frame.w > 0 && shape.frame.h > 0) {
      const float scale = std::min({1.0f, f.w / shape.frame.w, f.h / shape.frame.h});
      const float w = shape.frame.w * scale, h = shape.frame.h * scale;
      shape.frame = {f.x + (f.w - w) / 2, f.y + (f.h - h) / 2, w, h};
    } else if (auto* table = std::get_if<slidora::model::Table>(&shape.kind.v); table != nullptr && shape.frame.w > 0) {
      // A table keeps its rows' height and spreads its columns over the placeholder's width.
      for (float& c : table->cols) c *= f.w / shape.frame.w;
      shape.frame = {f.x, f.y, f.w, shape.frame.h};
    } else {
      shape.frame = f;
    }
    const std::uint64_t id = shape.id;
    const auto at = holder - shapes.begin();
    doc.typing.reset();
    doc.snapshot();
    doc.deck.slides[slide].shapes[static_cast<std::size_t>(at)] = std::move(shape);
    return {id};
  }
  // Where the plain placing puts it, else the free place nearest to that, the object made
  // smaller (down to 40 %) when only a smaller one finds room.
  const float w = shape.frame.w, h = shape.frame.h, W = doc.deck.width;
  const float x0 = (W - w) * 0.5f;
  const auto taken = std::count_if(shapes.begin(), shapes.end(), [x0](const slidora::model::Shape& s) { return s.frame.x == x0; });
  const float y0 = std::min(static_cast<float>(taken) * NEW_SHAPE_STEP + (H - h) * 0.5f, H - h);
  slidora::model::Rect best{x0, y0, w, h};
  if (!free_at(shapes, best, x0))
    for (const float scale : {1.0f, 0.8f, 0.65f, 0.5f, 0.4f})
      if (const auto place = free_place(shapes, w * scale, h * scale, W, H, best)) {
        best = *place;
        break;
      }
  shape.frame = best;
  const std::uint64_t id = shape.id;
  doc.typing.reset();
  doc.snapshot();
  doc.deck.slides[slide].shapes.push_back(std::move(shape));
  return {id};
}

Selection insert_preset(Doc& doc, std::size_t slide, std::string_view preset, std::string_view name) {
  if (slide >= doc.deck.slides.size() || preset.empty()) return {};
  const bool line = is_line_preset(preset);
  const float w = line ? NEW_LINE_W : NEW_SHAPE_W;
  const float h = line ? 0 : NEW_SHAPE_H;
  // The design's shape style: accent fill and outline (lines: an accent stroke), text in light.
  slidora::model::Shape s = slidora::model::templates::new_shape(doc.deck, {0, 0, w, h}, preset);
  s.name = std::string(name) + ' ' + std::to_string(s.id);
  return place_new_object(doc, slide, std::move(s), false);
}

}  // namespace slidora::doc
