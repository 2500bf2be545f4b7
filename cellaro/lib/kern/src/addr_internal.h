// Readers of the layout part's JSON forms from text, for the library and its tests.
#pragma once

#include <string_view>

#include <tl/expected.hpp>

#include "cellaro/kern/addr.h"

namespace cellaro::kern::addr {

tl::expected<Pos, plattform::Error> pos_from_json(std::string_view json_text);
tl::expected<Area, plattform::Error> area_from_json(std::string_view json_text);

}  // namespace cellaro::kern::addr
