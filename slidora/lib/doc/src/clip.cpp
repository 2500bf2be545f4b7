// Paste from the pasteboard and new pictures on a slide.
#include "slidora/doc/clip.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "slidora/doc/shape_insert.h"
#include "slidora/model/exchange_clipboard.h"

namespace slidora::doc {

Selection paste_shapes(Doc& doc, std::size_t slide, const slidora::model::exchange::Pasted& pasted) {
  if (pasted.shapes.empty()) return {};
  return paste_shapes(doc, slide, pasted.media, pasted.shapes);
}

namespace {

bool empty_picture_placeholder(const slidora::model::Shape& s) {
  if (!s.placeholder || s.placeholder->kind != slidora::model::PhKind::Picture) return false;
  if (!s.text) return true;
  for (const auto& para : s.text->paras)
    for (const auto& run : para.runs)
      if (!run.text.empty()) return false;
  return true;
}

// The smaller ratio, or the other one when one is not a number.
float ratio(float a, float b) {
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return std::min(a, b);
}

}  // namespace

Selection picture_shape(Doc& doc, std::size_t slide, const std::string& media, float width, float height) {
  if (slide >= doc.deck.slides.size()) return {};
  const float scale = std::min(ratio(0.6f * doc.deck.width / width, 0.6f * doc.deck.height / height), 1.f);
  const float w = width * scale, h = height * scale;
  const std::uint64_t id = ++doc.deck.next_id;
  slidora::model::Shape pic = slidora::model::Shape::geom(id, "Bild " + std::to_string(id), {0, 0, w, h}, "rect");
  pic.kind.v = slidora::model::Kind::Picture{media, {}};
  const auto& before = doc.deck.slides[slide].shapes;
  if (std::none_of(before.begin(), before.end(), empty_picture_placeholder)) return place_new_object(doc, slide, std::move(pic), true);
  doc.typing.reset();
  doc.snapshot();
  auto& shapes = doc.deck.slides[slide].shapes;
  if (const auto holder = std::find_if(shapes.begin(), shapes.end(), empty_picture_placeholder); holder != shapes.end()) {
    const slidora::model::Rect f = holder->frame;
    float cover = f.w / w;
    if (const float other = f.h / h; !std::isnan(other)) cover = std::isnan(cover) ? other : std::max(cover, other);
    const float cw = w * cover, ch = h * cover;
    const float fx = cw > 0 ? std::max((cw - f.w) / cw, 0.f) : 0, fy = ch > 0 ? std::max((ch - f.h) / ch, 0.f) : 0;
    std::get<slidora::model::Kind::Picture>(pic.kind.v).crop = {fx / 2, fy / 2, fx / 2, fy / 2};
    pic.frame = f;
    pic.placeholder = holder->placeholder;
    *holder = std::move(pic);
  }
  return {id};
}

std::optional<slidora::model::exchange::Pasted> pasted_for(std::string_view pasteboard_text) {
  const auto payload = slidora::model::exchange::payload_for(pasteboard_text);
  if (!payload) return std::nullopt;
  return slidora::model::exchange::read_payload(*payload);
}

}  // namespace slidora::doc
