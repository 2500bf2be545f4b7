// Chart parts: kind, categories, series with values and colours, title, legend, labels and
// stacking, with the program's own exact series where they still agree with the part.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "slidora/model/shape.h"
#include "slidora/pptx/color.h"
#include "slidora/pptx/xml.h"

namespace plattform {
class ReadBudget;
}

namespace slidora::pptx::read {

// Series and points are charged to `budget` as they are built; nothing once it is over.
std::optional<slidora::model::Chart> chart(const xml::El& root, const ColorCtx& colors, plattform::ReadBudget* budget = nullptr);
std::vector<std::string> chart_points(const xml::El* e);
// Equal length, each pair within a tolerance scaled by `scale_by`'s values.
bool same_values(const std::vector<double>& a, const std::vector<double>& scale_by);

}  // namespace slidora::pptx::read
