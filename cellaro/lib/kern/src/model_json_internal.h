// Readers of one record from JSON text, for the library and its tests: parse_strict
// followed by the reader of the value.
#pragma once

#include <string_view>

#include <tl/expected.hpp>

#include "cellaro/kern/model_json.h"

namespace cellaro::kern::model {

tl::expected<Table, plattform::Error> table_from_json(std::string_view text);
tl::expected<Chart, plattform::Error> chart_from_json(std::string_view text);
tl::expected<TextBox, plattform::Error> text_box_from_json(std::string_view text);

}  // namespace cellaro::kern::model
