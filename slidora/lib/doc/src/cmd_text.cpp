// Change case on the edited text's selection.
#include "slidora/doc/cmd_text.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "plattform/chars.h"

namespace slidora::doc {

namespace {

std::u32string map_one(char32_t c, bool upper) {
  const std::u32string one(1, c);
  return upper ? plattform::to_upper(one) : plattform::to_lower(one);
}

}  // namespace

void change_case(Doc& d, std::size_t slide, std::optional<TextEdit>& edit) {
  if (!edit || slide >= d.deck.slides.size()) return;
  const slidora::model::TextBody* seen = edit_body(d.deck.slides[slide], *edit);
  if (seen == nullptr) return;
  const std::size_t lo = edit->lo(), hi = std::min(edit->hi(), last_position(*seen));
  const std::string text = seen->slice(lo, hi);
  const std::string upper = plattform::to_upper(text);
  const std::string lower = plattform::to_lower(text);
  const bool cased = upper != lower;
  const bool all_upper = cased && upper == text;
  const bool all_lower = lower == text;

  d.typing.reset();
  d.snapshot();
  slidora::model::TextBody* body = edit_body_mut(d.deck.slides[slide], *edit);
  if (body == nullptr) return;
  slidora::model::Flat flat = body->flatten();
  std::vector<slidora::model::Ch> out;
  out.reserve(flat.list.size() + 8);
  std::size_t grown = 0;
  for (std::size_t i = 0; i < flat.list.size(); ++i) {
    auto* ch = std::get_if<slidora::model::Ch::Char>(&flat.list[i].v);
    if (ch == nullptr || i < lo || i >= hi) {
      out.push_back(std::move(flat.list[i]));
      continue;
    }
    bool make_upper = !all_upper;
    if (!all_upper && all_lower) {
      const auto* before = i == 0 ? nullptr : std::get_if<slidora::model::Ch::Char>(&flat.list[i - 1].v);
      const bool word_start = i == 0 || before == nullptr || plattform::is_space(before->c, plattform::Space::unicode);
      if (!word_start) {
        out.push_back(std::move(flat.list[i]));
        continue;
      }
    }
    std::u32string mapped = map_one(ch->c, make_upper);
    if (mapped.empty()) mapped = std::u32string(1, ch->c);
    for (const char32_t c : mapped) out.push_back({slidora::model::Ch::Char{c, ch->style}});
    grown += mapped.size() - 1;
  }
  body->rebuild(out, flat.trailing);
  // The selection keeps its start and covers the changed characters.
  (edit->caret >= edit->anchor ? edit->caret : edit->anchor) = hi + grown;
}

}  // namespace slidora::doc
