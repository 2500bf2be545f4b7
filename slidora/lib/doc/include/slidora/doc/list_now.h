// Which list the text at hand is: the paragraph at the caret, else the first paragraph of the
// first selected shape. The list buttons toggle from it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "slidora/doc/edit.h"
#include "slidora/model/deck.h"

namespace slidora::doc {

enum class ListKind : std::uint8_t { None, Bullets, Numbers };

ListKind list_now(const slidora::model::Slide& slide, const std::optional<TextEdit>& edit, const std::vector<std::uint64_t>& selection);

}  // namespace slidora::doc
