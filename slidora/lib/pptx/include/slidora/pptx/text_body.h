// Text bodies of shapes and table cells: body properties from the inherited and own "bodyPr",
// paragraphs styled by a chain of list styles with their own properties laid over it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "slidora/model/text.h"
#include "slidora/pptx/levels.h"
#include "slidora/pptx/xml.h"

namespace plattform {
class ReadBudget;
}

namespace slidora::pptx::read {

// The styles, paragraph formats and body formats the bodies of one read interned last. Bodies
// mostly repeat those of the bodies before them (each table cell is a body of its own), and a
// value found here is not looked up in the process's table again. Holds references to at most
// a few entries per kind; values are compared whole, so what it gives is what interning gives.
template <class V>
class RecentShared {
 public:
  static constexpr std::size_t kKept = 8;
  slidora::model::Shared<V> get(const V& value) {
    // The value found last comes back most often: it is tried first.
    if (used_ > 0 && kept_[last_] == value) return kept_[last_];
    for (std::size_t i = 0; i < used_; ++i)
      if (i != last_ && kept_[i] == value) {
        last_ = i;
        return kept_[i];
      }
    last_ = next_;
    kept_[next_] = slidora::model::Shared<V>(value);
    next_ = (next_ + 1) % kKept;
    if (used_ < kKept) ++used_;
    return kept_[last_];
  }

 private:
  std::array<slidora::model::Shared<V>, kKept> kept_{};
  std::size_t used_ = 0;
  std::size_t next_ = 0;  // the slot the next new value takes
  std::size_t last_ = 0;  // the slot of the value given last
};

struct TextMemo {
  RecentShared<slidora::model::RunStyle> styles;
  RecentShared<slidora::model::ParaFormat> formats;
  RecentShared<slidora::model::BodyFormat> bodies;
};

// The levels of one chain of list styles, each merged when a body first uses it: bodies on the
// same chain (the cells of a table) share them. Valid only while the chain's list styles live.
using ChainLevels = std::array<std::optional<Lvl>, 9>;

// `chain` runs from the most general list style to the most specific; `body_props` the same.
slidora::model::TextBody text_body(const xml::El::List& children, const std::vector<const Levels*>& chain,
                          const Ctx& ctx, const std::vector<const xml::El*>& body_props,
                          TextMemo* memo = nullptr, ChainLevels* merged = nullptr);
slidora::model::Para para_from_level(const Lvl& style, std::uint8_t level, float size);
// Charges the body's text as what laying it out will take (a text of megabytes read in a
// moment grows tenfold and more in glyphs and lines); false once the budget is over.
bool charge_text(plattform::ReadBudget& budget, const slidora::model::TextBody& body);

}  // namespace slidora::pptx::read
