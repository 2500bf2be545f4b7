// The outline's texts and levels.
#include "slidora/doc/outline.h"

#include <algorithm>

#include "slidora/doc/edit.h"

namespace slidora::doc {

namespace {

using slidora::model::PhKind;

bool is_title(PhKind k) { return k == PhKind::Title || k == PhKind::CenterTitle; }
bool is_body(PhKind k) { return k == PhKind::Subtitle || k == PhKind::Body; }

std::optional<OutlineText> text_of(const slidora::model::Shape& s) {
  if (!s.text) return std::nullopt;
  return OutlineText{s.id, s.text->plain()};
}

slidora::model::Shape* find_mut(std::vector<slidora::model::Shape>& shapes, std::uint64_t id) {
  for (slidora::model::Shape& s : shapes) {
    if (s.id == id) return &s;
    if (auto* g = s.group())
      if (slidora::model::Shape* found = find_mut(g->members, id)) return found;
  }
  return nullptr;
}

slidora::model::TextBody* body_of(Doc& doc, std::size_t slide, std::uint64_t shape) {
  if (slide >= doc.deck.slides.size()) return nullptr;
  slidora::model::Shape* s = find_mut(doc.deck.slides[slide].shapes, shape);
  return s != nullptr && s->text ? &*s->text : nullptr;
}

}  // namespace

OutlineRow outline_row(const slidora::model::Slide& slide) {
  OutlineRow row;
  bool title_seen = false, body_seen = false;
  for (const slidora::model::Shape& s : slide.shapes) {
    if (!s.placeholder) continue;
    const PhKind k = s.placeholder->kind;
    if (is_title(k) && !title_seen) {
      title_seen = true;
      row.title = text_of(s);
    } else if (is_body(k) && !body_seen) {
      body_seen = true;
      row.body = text_of(s);
    }
  }
  return row;
}

bool set_outline_text(Doc& doc, std::size_t slide, std::uint64_t shape, std::string_view text) {
  slidora::model::TextBody* body = body_of(doc, slide, shape);
  if (body == nullptr) {
    doc.touch();
    return false;
  }
  if (body->plain() == text) return true;
  doc.snapshot_typing(shape);
  // The snapshot copied the deck; the pointer still points into the live one.
  body->set_plain(text);
  return true;
}

std::size_t para_at(std::string_view plain, std::size_t byte) {
  const std::string_view before = plain.substr(0, std::min(byte, plain.size()));
  return static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
}

bool shift_outline_level(Doc& doc, std::size_t slide, std::uint64_t shape, std::size_t para, bool deeper) {
  slidora::model::TextBody* body = body_of(doc, slide, shape);
  if (body == nullptr || para >= body->paras.size()) return false;
  slidora::model::Para changed = body->paras[para];
  (deeper ? level_up() : level_down())(changed);
  if (changed == body->paras[para]) return false;
  // A level step is its own undo step, not part of the typing around it.
  doc.typing.reset();
  doc.snapshot();
  body->paras[para] = std::move(changed);
  return true;
}

}  // namespace slidora::doc
