// What the model cannot keep, counted per kind: a second walk over shape trees and text
// bodies that changes nothing but the tally.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "slidora/pptx/package.h"
#include "slidora/pptx/xml.h"

namespace slidora::pptx::read {

using Tally = std::map<Loss, std::uint64_t>;

void scan_shapes(const xml::El& tree, const Package& pkg, const Rels& rels, bool skip_placeholders, Tally& tally,
                 int depth = 0);
void scan_text(const xml::El& body, const Rels& rels, Tally& tally);
void scan_links(const xml::El::List& elements, const Rels& rels, Tally& tally);
bool chart_extra_shown(const xml::El& e);
std::optional<std::string> border_key(const xml::El& outline);
bool cell_shown(const xml::El& cell);

}  // namespace slidora::pptx::read
