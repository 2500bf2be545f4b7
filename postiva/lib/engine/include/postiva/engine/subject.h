// The subject line of a new mail that answers or forwards another, with the German prefixes
// "AW: " and "WG: "; an existing reply or forward prefix is not doubled.
#pragma once

#include <string>
#include <string_view>

#include "postiva/engine/model.h"

namespace postiva::demo {

std::string subject_for(model::ReferenceKind kind, std::string_view subject);

}  // namespace postiva::demo
