// Fill, alignment, shadow and crop to shape on the selected shapes.
#include "slidora/doc/cmd_shapes_format.h"

#include <functional>

namespace slidora::doc {

namespace {

// The undo step, then the change on every selected shape found.
void each_selected(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids,
                   const std::function<void(slidora::model::Shape&)>& change) {
  if (slide >= d.deck.slides.size()) return;
  d.typing.reset();
  d.snapshot();
  auto& shapes = d.deck.slides[slide].shapes;
  for (const std::uint64_t id : ids)
    if (slidora::model::Shape* s = slidora::model::find_shape_mut(shapes, id)) change(*s);
}

void each_leaf(slidora::model::Shape& s, const std::function<void(slidora::model::Shape&)>& change) {
  if (auto* g = s.group()) {
    for (auto& m : g->members) each_leaf(m, change);
    return;
  }
  change(s);
}

}  // namespace

void set_fill(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids, const slidora::model::Fill& fill) {
  each_selected(d, slide, ids, [&](slidora::model::Shape& s) { s.fill = fill; });
}

void align_shapes(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids, const slidora::model::Rect& to, AlignTo how) {
  each_selected(d, slide, ids, [&](slidora::model::Shape& s) {
    const slidora::model::Rect& f = s.frame;
    float dx = 0, dy = 0;
    switch (how) {
      case AlignTo::Left: dx = to.x - f.x; break;
      case AlignTo::Centre: dx = to.x + to.w / 2 - (f.x + f.w / 2); break;
      case AlignTo::Right: dx = to.x + to.w - (f.x + f.w); break;
      case AlignTo::Top: dy = to.y - f.y; break;
      case AlignTo::Middle: dy = to.y + to.h / 2 - (f.y + f.h / 2); break;
      case AlignTo::Bottom: dy = to.y + to.h - (f.y + f.h); break;
    }
    slidora::model::offset_shape(s, dx, dy);
  });
}

void set_shadow(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids, bool on) {
  const std::optional<slidora::model::Shadow> shadow =
      on ? std::optional{slidora::model::Shadow{.color = slidora::model::Color::rgb(0, 0, 0, 90), .blur = 8, .distance = 3, .angle = 90}}
         : std::nullopt;
  each_selected(d, slide, ids, [&](slidora::model::Shape& s) { each_leaf(s, [&](slidora::model::Shape& leaf) { leaf.shadow = shadow; }); });
}

void crop_to_shape(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids, const std::string& preset) {
  each_selected(d, slide, ids, [&](slidora::model::Shape& s) {
    const auto* picture = std::get_if<slidora::model::Kind::Picture>(&s.kind.v);
    if (picture == nullptr) return;
    s.fill.v = slidora::model::Fill::Picture{.media = picture->media, .tile = false};
    s.kind.v = slidora::model::Kind::Geom{.preset = preset, .adj = {}};
  });
}

}  // namespace slidora::doc
