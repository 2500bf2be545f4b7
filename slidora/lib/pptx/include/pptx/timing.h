// The slide's timing tree as the model's flat list of whole-shape animations of the main
// sequence; what is dropped or simplified is counted.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "model/deck.h"
#include "pptx/scan.h"
#include "pptx/shapes.h"

namespace pptx::read {

std::vector<model::Anim> timing(const xml::El& slide_root, const IdMap& ids,
                                const std::unordered_set<std::uint64_t>& shown, Tally& tally);

}  // namespace pptx::read
