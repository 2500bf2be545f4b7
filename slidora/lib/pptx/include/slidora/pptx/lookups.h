// Names of PresentationML and DrawingML turned into the model's kinds, and the content types
// that mark a package's main presentation part.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "slidora/model/deck.h"
#include "slidora/model/shape.h"

namespace slidora::pptx::read {

// The transition element's local name ("fade"); nothing for effects the model lacks.
std::optional<slidora::model::TransitionKind> transition_kind(std::string_view name);
slidora::model::Dash dash_kind(std::string_view value);
slidora::model::PhKind ph_kind(const std::string* type);
// The entries whose content type is a presentation-kind main part (macro-enabled ones are
// not: their type lacks "presentationml"). In the map's order.
std::vector<const std::pair<const std::string, std::string>*> main_part_candidates(
    const std::map<std::string, std::string>& content_types);

}  // namespace slidora::pptx::read
