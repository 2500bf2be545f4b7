// Text bodies of shapes and table cells: body properties from the inherited and own "bodyPr",
// paragraphs styled by a chain of list styles with their own properties laid over it.
#pragma once

#include <cstdint>
#include <vector>

#include "slidora/model/text.h"
#include "slidora/pptx/levels.h"
#include "slidora/pptx/xml.h"

namespace plattform {
class ReadBudget;
}

namespace slidora::pptx::read {

// `chain` runs from the most general list style to the most specific; `body_props` the same.
slidora::model::TextBody text_body(const xml::El::List& children, const std::vector<const Levels*>& chain,
                          const Ctx& ctx, const std::vector<const xml::El*>& body_props);
slidora::model::Para para_from_level(const Lvl& style, std::uint8_t level, float size);
// Charges the body's text as what laying it out will take (a text of megabytes read in a
// moment grows tenfold and more in glyphs and lines); false once the budget is over.
bool charge_text(plattform::ReadBudget& budget, const slidora::model::TextBody& body);

}  // namespace slidora::pptx::read
