// Free-form outlines: the shape guides evaluated, path commands walked, arcs and quadratic
// curves turned into cubic pieces, every point a fraction of its path's box.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "slidora/model/shape.h"
#include "slidora/pptx/xml.h"

namespace plattform {
class ReadBudget;
}

namespace slidora::pptx::read {

using Guides = std::map<std::string, double, std::less<>>;

// Paths with a point that is not finite are refused. Each evaluation of the guides is charged
// to `budget`; once it is over, the paths read so far.
std::vector<slidora::model::Path> cust_geom(const xml::El& geom, double width, double height,
                                   plattform::ReadBudget* budget = nullptr);
double guide_value(std::string_view token, const Guides& guides, double w, double h);
std::optional<double> builtin_guide(std::string_view name, double w, double h);
double guide_formula(std::string_view formula, const Guides& guides, double w, double h);

}  // namespace slidora::pptx::read
