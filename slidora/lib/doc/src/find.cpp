// Find and replace across the deck's texts.
#include "slidora/doc/find.h"

#include <algorithm>
#include <variant>

namespace slidora::doc {

namespace {

void collect(const slidora::model::Shape& shape, std::size_t slide, std::vector<FindTarget>& out) {
  if (const auto* table = std::get_if<slidora::model::Kind::Table>(&shape.kind.v)) {
    // The table shape's own body is not searched.
    for (std::size_t r = 0; r < table->rows.size(); ++r)
      for (std::size_t c = 0; c < table->rows[r].cells.size(); ++c)
        out.push_back({slide, shape.id, CellTarget{static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c)}});
    return;
  }
  if (shape.text) out.push_back({slide, shape.id, BodyTarget{}});
  if (const slidora::model::Kind::Group* g = shape.group())
    for (const slidora::model::Shape& m : g->members) collect(m, slide, out);
}

TextEdit as_edit(const FindTarget& t) {
  TextEdit e;
  e.shape = t.shape;
  e.target = t.target;
  return e;
}

}  // namespace

std::vector<FindTarget> find_targets(const slidora::model::Deck& deck) {
  std::vector<FindTarget> out;
  for (std::size_t i = 0; i < deck.slides.size(); ++i)
    for (const slidora::model::Shape& s : deck.slides[i].shapes) collect(s, i, out);
  return out;
}

const slidora::model::TextBody* target_body(const slidora::model::Deck& deck, const FindTarget& t) {
  if (t.slide >= deck.slides.size()) return nullptr;
  return edit_body(deck.slides[t.slide], as_edit(t));
}

slidora::model::TextBody* target_body_mut(slidora::model::Deck& deck, const FindTarget& t) {
  if (t.slide >= deck.slides.size()) return nullptr;
  return edit_body_mut(deck.slides[t.slide], as_edit(t));
}

std::optional<Match> find_next(const slidora::model::Deck& deck, std::string_view needle, const FindFrom& from) {
  const std::vector<FindTarget> targets = find_targets(deck);
  if (targets.empty() || needle.empty()) return std::nullopt;

  std::size_t first = targets.size();
  std::size_t pos = 0;
  if (from.edit) {
    for (std::size_t i = 0; i < targets.size(); ++i)
      if (targets[i].slide == from.slide && targets[i].shape == from.edit->shape && targets[i].target == from.edit->target) {
        first = i;
        pos = from.edit->hi();
        break;
      }
  }
  if (first == targets.size()) {
    pos = 0;
    const auto on_or_after = std::find_if(targets.begin(), targets.end(), [&](const FindTarget& t) { return t.slide >= from.slide; });
    first = on_or_after == targets.end() ? 0 : static_cast<std::size_t>(on_or_after - targets.begin());
  }

  // The starting text from the caret, then every text once, ending with the starting one again.
  for (std::size_t step = 0; step <= targets.size(); ++step) {
    const FindTarget& t = targets[(first + step) % targets.size()];
    const slidora::model::TextBody* body = target_body(deck, t);
    if (body == nullptr) continue;
    if (auto span = body->find(needle, step == 0 ? pos : 0)) return Match{t, *span};
  }
  return std::nullopt;
}

std::size_t replace_all(Doc& doc, std::string_view needle, std::string_view replacement) {
  if (needle.empty()) return 0;
  const std::vector<FindTarget> targets = find_targets(doc.deck);
  doc.typing.reset();
  doc.snapshot();
  std::size_t count = 0;
  for (const FindTarget& t : targets) {
    slidora::model::TextBody* body = target_body_mut(doc.deck, t);
    if (body == nullptr) continue;
    std::size_t pos = 0;
    while (auto span = body->find(needle, pos)) {
      const slidora::model::RunStyle style = body->style_at(span->first + 1);
      pos = body->replace(span->first, span->second, replacement, style);
      ++count;
    }
  }
  return count;
}

}  // namespace slidora::doc
