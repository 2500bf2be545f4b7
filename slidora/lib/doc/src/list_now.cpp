#include "slidora/doc/list_now.h"

#include <algorithm>
#include <variant>

namespace slidora::doc {

namespace {

ListKind kind_of(const slidora::model::Para& p) {
  if (std::holds_alternative<slidora::model::Bullet::Char>(p.bullet().v)) return ListKind::Bullets;
  if (std::holds_alternative<slidora::model::Bullet::Number>(p.bullet().v)) return ListKind::Numbers;
  return ListKind::None;
}

}  // namespace

ListKind list_now(const slidora::model::Slide& slide, const std::optional<TextEdit>& edit, const std::vector<std::uint64_t>& selection) {
  if (edit) {
    const slidora::model::TextBody* body = edit_body(slide, *edit);
    if (body == nullptr || body->paras.empty()) return ListKind::None;
    const std::size_t para = body->locate(edit->lo()).first;
    return kind_of(body->paras[std::min(para, body->paras.size() - 1)]);
  }
  if (selection.empty()) return ListKind::None;
  const slidora::model::Shape* shape = slide.shape(selection.front());
  if (shape == nullptr || !shape->text || shape->text->paras.empty()) return ListKind::None;
  return kind_of(shape->text->paras.front());
}

}  // namespace slidora::doc
