// Applying a layout to a slide and changing the slide size.
#include "slidora/doc/cmd_layout.h"

#include <algorithm>
#include <cmath>

namespace slidora::doc {

namespace {

bool has_content(const slidora::model::Shape& s) {
  if (std::holds_alternative<slidora::model::Kind::Picture>(s.kind.v)) return true;
  if (!s.text) return false;
  return std::ranges::any_of(s.text->paras, [](const slidora::model::Para& p) {
    return std::ranges::any_of(p.runs, [](const slidora::model::Run& r) { return !r.text.empty(); });
  });
}

void scale_sizes(slidora::model::Style& style, float s) {
  if (style->size) style.change([&](slidora::model::RunStyle& st) { *st.size *= s; });
}

}  // namespace

void set_layout(Doc& d, std::size_t slide, std::uint64_t layout) {
  if (slide >= d.deck.slides.size()) return;
  d.typing.reset();
  d.snapshot();
  slidora::model::Deck& deck = d.deck;
  std::vector<slidora::model::Shape> places;
  for (const auto& l : deck.layouts)
    if (l.id == layout) {
      for (const auto& s : l.shapes)
        if (s.placeholder) places.push_back(s);
      break;
    }
  slidora::model::Slide& s = deck.slides[slide];
  s.layout = layout;
  std::vector<slidora::model::Shape> out;
  for (auto& sh : s.shapes) {
    if (!sh.placeholder) {
      out.push_back(std::move(sh));
      continue;
    }
    if (!has_content(sh)) continue;
    const auto match = std::ranges::find_if(places, [&](const slidora::model::Shape& p) {
      return p.placeholder->kind == sh.placeholder->kind || p.placeholder->idx == sh.placeholder->idx;
    });
    if (match != places.end()) sh.frame = match->frame;
    out.push_back(std::move(sh));
  }
  const std::size_t kept = out.size();
  for (auto& p : places) {
    const bool present = std::any_of(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(kept), [&](const slidora::model::Shape& o) {
      return o.placeholder && *o.placeholder == *p.placeholder;
    });
    if (present) continue;
    p.id = ++deck.next_id;
    out.push_back(std::move(p));
  }
  s.shapes = std::move(out);
}

void reset_slide(Doc& d, std::size_t slide) {
  if (slide >= d.deck.slides.size()) return;
  set_layout(d, slide, d.deck.slides[slide].layout);
}

bool resize_deck(Doc& d, float width, float height) {
  if (!std::isfinite(width) || !std::isfinite(height) || width < 1 || height < 1) return false;
  slidora::model::Deck& deck = d.deck;
  if (width == deck.width && height == deck.height) return false;
  if (!(deck.width > 0)) return false;
  d.typing.reset();
  d.snapshot();
  const float s = width / deck.width;
  const float dy = (height - deck.height * s) * 0.5f;
  const auto rescale = [&](slidora::model::Shape& sh) {
    const slidora::model::Rect f = sh.frame;
    sh.set_frame({f.x * s, f.y * s + dy, f.w * s, f.h * s});
    if (!sh.text) return;
    for (auto& p : sh.text->paras) {
      for (auto& r : p.runs) scale_sizes(r.style, s);
      scale_sizes(p.end, s);
    }
  };
  for (auto& l : deck.layouts)
    for (auto& sh : l.shapes) rescale(sh);
  for (auto& sl : deck.slides)
    for (auto& sh : sl.shapes) rescale(sh);
  deck.width = width;
  deck.height = height;
  return true;
}

}  // namespace slidora::doc
