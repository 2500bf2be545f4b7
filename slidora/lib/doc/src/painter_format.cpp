#include "slidora/doc/painter_format.h"

namespace slidora::doc {

std::optional<CopiedFormat> copy_format(const slidora::model::Slide& slide, std::uint64_t shape) {
  const slidora::model::Shape* s = nullptr;
  for (const auto& top : slide.shapes) slidora::model::find_shape(top, shape, s);
  if (s == nullptr) return std::nullopt;
  CopiedFormat out{.fill = s->fill, .line = s->line, .shadow = s->shadow, .opacity = s->opacity, .text = std::nullopt};
  if (s->text) out.text = s->text->style_at(0);
  return out;
}

bool apply_format(Doc& d, std::size_t slide, std::uint64_t shape, const CopiedFormat& format) {
  if (slide >= d.deck.slides.size()) return false;
  const slidora::model::Shape* found = nullptr;
  for (const auto& top : d.deck.slides[slide].shapes) slidora::model::find_shape(top, shape, found);
  if (found == nullptr) return false;
  slidora::model::Shape changed = *found;
  changed.fill = format.fill;
  changed.line = format.line;
  changed.shadow = format.shadow;
  changed.opacity = format.opacity;
  if (format.text && changed.text)
    for (auto& para : changed.text->paras) {
      for (auto& run : para.runs) run.style = *format.text;
      para.end = *format.text;
    }
  if (changed == *found) return false;
  d.typing.reset();
  d.snapshot();
  *slidora::model::find_shape_mut(d.deck.slides[slide].shapes, shape) = std::move(changed);
  return true;
}

}  // namespace slidora::doc
