// The slide's timing tree as the model's flat list of whole-shape animations of the main
// sequence; what is dropped or simplified is counted.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "slidora/model/deck.h"
#include "slidora/pptx/scan.h"
#include "slidora/pptx/shapes.h"

namespace slidora::pptx::read {

std::vector<slidora::model::Anim> timing(const xml::El& slide_root, const IdMap& ids,
                                const std::unordered_set<std::uint64_t>& shown, Tally& tally);

}  // namespace slidora::pptx::read
