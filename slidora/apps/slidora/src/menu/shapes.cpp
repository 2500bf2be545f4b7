#include "menu/shapes.h"

#include <array>
#include <utility>
#include <vector>

#include "command/command.h"

namespace menu {

namespace {

using Shape = std::pair<const char*, const char*>;

constexpr std::array<Shape, 5> LINES{{{"line", "Line"},
                                      {"straightConnector1", "Arrow"},
                                      {"bentConnector3", "Elbow Connector"},
                                      {"curvedConnector3", "Curved Connector"},
                                      {"arc", "Arc"}}};
constexpr std::array<Shape, 22> BASIC{{{"rect", "Rectangle"},
                                       {"roundRect", "Rounded Rectangle"},
                                       {"snip1Rect", "Snipped Rectangle"},
                                       {"ellipse", "Oval"},
                                       {"triangle", "Triangle"},
                                       {"rtTriangle", "Right Triangle"},
                                       {"diamond", "Diamond"},
                                       {"parallelogram", "Parallelogram"},
                                       {"trapezoid", "Trapezium"},
                                       {"pentagon", "Pentagon"},
                                       {"hexagon", "Hexagon"},
                                       {"octagon", "Octagon"},
                                       {"plus", "Cross"},
                                       {"donut", "Donut"},
                                       {"frame", "Frame"},
                                       {"can", "Cylinder"},
                                       {"cube", "Cube"},
                                       {"heart", "Heart"},
                                       {"lightningBolt", "Lightning Bolt"},
                                       {"sun", "Sun"},
                                       {"moon", "Moon"},
                                       {"cloud", "Cloud"}}};
constexpr std::array<Shape, 8> ARROWS{{{"rightArrow", "Right Arrow"},
                                       {"leftArrow", "Left Arrow"},
                                       {"upArrow", "Up Arrow"},
                                       {"downArrow", "Down Arrow"},
                                       {"leftRightArrow", "Left-Right Arrow"},
                                       {"upDownArrow", "Up-Down Arrow"},
                                       {"chevron", "Chevron"},
                                       {"homePlate", "Pentagon Arrow"}}};
constexpr std::array<Shape, 5> STARS{{{"star4", "4-Point Star"},
                                      {"star5", "5-Point Star"},
                                      {"star6", "6-Point Star"},
                                      {"star8", "8-Point Star"},
                                      {"star12", "12-Point Star"}}};
constexpr std::array<Shape, 3> CALLOUTS{{{"wedgeRectCallout", "Rectangular Callout"},
                                         {"wedgeRoundRectCallout", "Rounded Rectangular Callout"},
                                         {"wedgeEllipseCallout", "Oval Callout"}}};
constexpr std::array<Shape, 9> FLOW{{{"flowChartProcess", "Process"},
                                     {"flowChartAlternateProcess", "Alternate Process"},
                                     {"flowChartDecision", "Decision"},
                                     {"flowChartData", "Data"},
                                     {"flowChartPredefinedProcess", "Predefined Process"},
                                     {"flowChartDocument", "Document"},
                                     {"flowChartTerminator", "Terminator"},
                                     {"flowChartConnector", "Connector"},
                                     {"flowChartMagneticDisk", "Magnetic Disk"}}};

const std::array<ShapeGroup, 6> GROUPS{{{"Lines", LINES},
                                        {"Basic Shapes", BASIC},
                                        {"Block Arrows", ARROWS},
                                        {"Stars", STARS},
                                        {"Callouts", CALLOUTS},
                                        {"Flowchart", FLOW}}};

}  // namespace

std::span<const ShapeGroup> shape_groups() { return GROUPS; }

std::span<const ShapeEntry> shape_entries() {
  // A function-local static: built once, under the language's initialisation guard.
  static const std::vector<ShapeEntry> entries = [] {
    std::vector<ShapeEntry> out;
    for (const ShapeGroup& g : GROUPS)
      for (const auto& [preset, label] : g.shapes) out.push_back({command::with_arg(command::INSERT_SHAPE, preset), preset, label});
    return out;
  }();
  return entries;
}

std::optional<std::string_view> shape_preset(std::string_view id) {
  for (const ShapeEntry& e : shape_entries())
    if (e.id == id) return e.preset;
  return std::nullopt;
}

}  // namespace menu
