#include "menu/shapes.h"

#include <array>
#include <utility>
#include <vector>

#include "command/command.h"

namespace menu {

namespace {

using Shape = std::pair<const char*, const char*>;

constexpr std::array<Shape, 5> LINES{{{"line", "Linie"},
                                      {"straightConnector1", "Pfeil"},
                                      {"bentConnector3", "Gewinkelte Verbindung"},
                                      {"curvedConnector3", "Gebogene Verbindung"},
                                      {"arc", "Bogen"}}};
constexpr std::array<Shape, 22> BASIC{{{"rect", "Rechteck"},
                                       {"roundRect", "Abgerundetes Rechteck"},
                                       {"snip1Rect", "Abgeschnittenes Rechteck"},
                                       {"ellipse", "Ellipse"},
                                       {"triangle", "Dreieck"},
                                       {"rtTriangle", "Rechtwinkliges Dreieck"},
                                       {"diamond", "Raute"},
                                       {"parallelogram", "Parallelogramm"},
                                       {"trapezoid", "Trapez"},
                                       {"pentagon", "Fünfeck"},
                                       {"hexagon", "Sechseck"},
                                       {"octagon", "Achteck"},
                                       {"plus", "Kreuz"},
                                       {"donut", "Ring"},
                                       {"frame", "Rahmen"},
                                       {"can", "Zylinder"},
                                       {"cube", "Würfel"},
                                       {"heart", "Herz"},
                                       {"lightningBolt", "Blitz"},
                                       {"sun", "Sonne"},
                                       {"moon", "Mond"},
                                       {"cloud", "Wolke"}}};
constexpr std::array<Shape, 8> ARROWS{{{"rightArrow", "Pfeil nach rechts"},
                                       {"leftArrow", "Pfeil nach links"},
                                       {"upArrow", "Pfeil nach oben"},
                                       {"downArrow", "Pfeil nach unten"},
                                       {"leftRightArrow", "Doppelpfeil"},
                                       {"upDownArrow", "Doppelpfeil senkrecht"},
                                       {"chevron", "Chevron"},
                                       {"homePlate", "Richtungspfeil"}}};
constexpr std::array<Shape, 5> STARS{{{"star4", "Stern mit 4 Zacken"},
                                      {"star5", "Stern mit 5 Zacken"},
                                      {"star6", "Stern mit 6 Zacken"},
                                      {"star8", "Stern mit 8 Zacken"},
                                      {"star12", "Stern mit 12 Zacken"}}};
constexpr std::array<Shape, 3> CALLOUTS{{{"wedgeRectCallout", "Rechteckige Legende"},
                                         {"wedgeRoundRectCallout", "Abgerundete Legende"},
                                         {"wedgeEllipseCallout", "Ovale Legende"}}};
constexpr std::array<Shape, 9> FLOW{{{"flowChartProcess", "Prozess"},
                                     {"flowChartAlternateProcess", "Alternativer Prozess"},
                                     {"flowChartDecision", "Verzweigung"},
                                     {"flowChartData", "Daten"},
                                     {"flowChartPredefinedProcess", "Vordefinierter Prozess"},
                                     {"flowChartDocument", "Dokument"},
                                     {"flowChartTerminator", "Grenzstelle"},
                                     {"flowChartConnector", "Verbindungsstelle"},
                                     {"flowChartMagneticDisk", "Datenbank"}}};

const std::array<ShapeGroup, 6> GROUPS{{{"Linien", LINES},
                                        {"Grundformen", BASIC},
                                        {"Blockpfeile", ARROWS},
                                        {"Sterne", STARS},
                                        {"Legenden", CALLOUTS},
                                        {"Flussdiagramm", FLOW}}};

}  // namespace

std::span<const ShapeGroup> shape_groups() { return GROUPS; }

std::span<const ShapeEntry> shape_entries() {
  // A function-local static: built once, under the language's initialisation guard.
  static const std::vector<ShapeEntry> entries = [] {
    std::vector<ShapeEntry> out;
    for (const ShapeGroup& g : GROUPS)
      for (const auto& [preset, label] : g.shapes) out.push_back({commands::with_arg(command::INSERT_SHAPE, preset), preset, label});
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
