#include "slidora/assist/catalogue.h"

#include <string>

namespace slidora::ki {

namespace {

constexpr std::string_view SLIDE = "Slide number, 1 = first";
constexpr std::string_view SHAPE = "Shape id from inspect_slide";
constexpr std::string_view COLOUR =
    "Colour: #RRGGBB, or accent1..accent6, dark1, light1, dark2, light2 (theme colours follow the design)";
constexpr std::string_view LAYOUTS =
    "Titelfolie, Titel und Inhalt, Abschnittsüberschrift, Zwei Inhalte, Vergleich, Nur Titel, Leer, "
    "Bild mit Überschrift, Zitat (or the deck's own layout names from inspect_document)";
constexpr std::string_view DESIGNS[] = {"Orbela", "Klar", "Klassisch", "Nacht", "Papier", "Wald", "Schiefer", "Bernstein"};

Json boolean() { return Json{{"type", "boolean"}}; }

Json string_list() { return Json{{"type", "array"}, {"items", Json{{"type", "string"}}}}; }

Json string_list(std::string_view d) {
  Json j = string_list();
  j["description"] = d;
  return j;
}

// "x", "y", "w" and, when asked, "h" into the properties.
void frame(Json& p, bool height) {
  p["x"] = zahl("Left");
  p["y"] = zahl("Top");
  p["w"] = zahl("Width");
  if (height) p["h"] = zahl("Height");
}

Json rows() {
  return Json{{"type", "array"},
              {"items", Json{{"type", "array"}, {"items", Json{{"type", "string"}}}}},
              {"description", "Rows of cell texts"}};
}

Json series() {
  Json element{{"type", "object"},
               {"properties", Json{{"name", text("Series name")},
                                   {"values", Json{{"type", "array"}, {"items", Json{{"type", "number"}}}}}}},
               {"required", Json::array({"values"})}};
  return Json{{"type", "array"}, {"items", std::move(element)}};
}

std::string design_list() {
  std::string out = "Changes the design of the whole presentation: ";
  bool first = true;
  for (std::string_view d : DESIGNS) {
    if (!first) out += ", ";
    out += d;
    first = false;
  }
  return out + ".";
}

}  // namespace

Json zahl(std::string_view description) { return Json{{"type", "number"}, {"description", description}}; }

Json text(std::string_view description) { return Json{{"type", "string"}, {"description", description}}; }

Json werkzeug(std::string_view name, std::string_view description, const Json& properties,
              const std::vector<std::string_view>& required) {
  Json names = Json::array();
  for (std::string_view r : required) names.push_back(r);
  return Json{{"name", name},
              {"description", description},
              {"inputSchema", Json{{"type", "object"}, {"properties", properties}, {"required", std::move(names)}}}};
}

std::vector<Json> werkzeuge() {
  std::vector<Json> out;
  out.reserve(19);
  const Json slide = zahl(SLIDE);
  const Json shape = zahl(SHAPE);
  const Json colour = text(COLOUR);

  out.push_back(werkzeug("inspect_document",
                         "The presentation: size, design, layouts and every slide with its title and shapes.",
                         Json::object(), {}));
  out.push_back(werkzeug("inspect_slide",
                         "One slide in detail: every shape with id, kind, position and size in points, and its text.",
                         Json{{"slide", slide}}, {"slide"}));
  out.push_back(werkzeug("add_slide",
                         "Adds a slide. Layouts: " + std::string(LAYOUTS) + ". `body` lines become bullet points.",
                         Json{{"layout", text("Layout name")},
                              {"title", text("Title")},
                              {"body", string_list("Bullet points")},
                              {"at", zahl("Position, 1 = first (default: after the current slide)")},
                              {"notes", text("Speaker notes")}},
                         {}));
  out.push_back(werkzeug("delete_slide", "Deletes a slide.", Json{{"slide", slide}}, {"slide"}));
  out.push_back(werkzeug("move_slide", "Moves a slide to another position.",
                         Json{{"slide", slide}, {"to", zahl("New position, 1 = first")}}, {"slide", "to"}));
  out.push_back(werkzeug("go_to_slide", "Shows a slide in the window.", Json{{"slide", slide}}, {"slide"}));
  out.push_back(werkzeug("set_text",
                         "Replaces the text of a shape or placeholder; new lines start new paragraphs (bullets stay as "
                         "the placeholder has them).",
                         Json{{"slide", slide},
                              {"shape", shape},
                              {"placeholder", text("Instead of `shape`: title, subtitle or body")},
                              {"text", text("The new text")}},
                         {"slide", "text"}));
  {
    Json p{{"slide", slide}, {"text", text("Text")}, {"size", zahl("Font size in points")}};
    frame(p, false);
    out.push_back(werkzeug("add_text_box",
                           "Adds a text box. Positions and sizes in points; the slide is 960 x 540 (16:9) unless "
                           "inspect_document says otherwise.",
                           p, {"slide", "text"}));
  }
  {
    Json p{{"slide", slide}, {"shape", text("Preset name")}, {"text", text("Text inside")}, {"color", colour}};
    frame(p, true);
    out.push_back(werkzeug("add_shape",
                           "Adds a shape: rect, roundRect, ellipse, triangle, diamond, pentagon, hexagon, star5, "
                           "rightArrow, leftArrow, chevron, homePlate, heart, cloud, wedgeRectCallout, line, "
                           "straightConnector1 (arrow), flowChartProcess, flowChartDecision and other PowerPoint preset "
                           "names.",
                           p, {"slide", "shape"}));
  }
  {
    Json p{{"slide", slide}, {"shape", shape},   {"rotation", zahl("Degrees")},
           {"fill", colour}, {"line", colour},   {"opacity", zahl("0 to 1")}};
    frame(p, true);
    out.push_back(werkzeug("update_shape", "Moves, resizes, rotates or recolours a shape.", p, {"slide", "shape"}));
  }
  out.push_back(werkzeug("format_text", "Formats all text of a shape.",
                         Json{{"slide", slide},
                              {"shape", shape},
                              {"bold", boolean()},
                              {"italic", boolean()},
                              {"underline", boolean()},
                              {"size", zahl("Points")},
                              {"color", colour},
                              {"font", text("Font name")},
                              {"align", text("left, center, right or justify")}},
                         {"slide", "shape"}));
  out.push_back(werkzeug("delete_shape", "Deletes a shape.", Json{{"slide", slide}, {"shape", shape}}, {"slide", "shape"}));
  {
    Json p{{"slide", slide}, {"rows", rows()}};
    frame(p, false);
    out.push_back(werkzeug("insert_table", "Adds a table; the first row is the header.", p, {"slide", "rows"}));
  }
  {
    Json p{{"slide", slide},
           {"type", text("Chart type")},
           {"title", text("Title")},
           {"categories", string_list()},
           {"series", series()}};
    frame(p, true);
    out.push_back(werkzeug("insert_chart", "Adds a chart: column, bar, line, area, pie, doughnut or scatter.", p,
                           {"slide", "categories", "series"}));
  }
  out.push_back(werkzeug("set_notes", "Sets the speaker notes of a slide.", Json{{"slide", slide}, {"text", text("Notes")}},
                         {"slide", "text"}));
  out.push_back(werkzeug("set_design", design_list(), Json{{"name", text("Design name")}}, {"name"}));
  out.push_back(werkzeug("set_transition",
                         "Sets the transition into a slide (or all slides): none, fade, push, wipe, cover, reveal, "
                         "split, zoom, dissolve, flip, cut, flash, randombars, blinds, checker, comb, circle, diamond, "
                         "doors, window, gallery.",
                         Json{{"slide", zahl("Slide number; 0 = all slides")},
                              {"type", text("Transition")},
                              {"duration", zahl("Seconds")}},
                         {"slide", "type"}));
  out.push_back(werkzeug("add_animation",
                         "Animates a shape: entrance or exit effects appear, fade, fly, float, wipe, zoom, split, "
                         "bounce; emphasis effects pulse, spin, grow, teeter.",
                         Json{{"slide", slide},
                              {"shape", shape},
                              {"effect", text("Effect")},
                              {"class", text("entrance, emphasis or exit")},
                              {"start", text("click, with or after (the previous)")},
                              {"direction", text("left, right, up or down (where it comes from)")}},
                         {"slide", "shape", "effect"}));
  out.push_back(werkzeug("set_background", "Sets the background colour of a slide (0 = all slides).",
                         Json{{"slide", zahl("Slide number; 0 = all")}, {"color", colour}}, {"slide", "color"}));
  return out;
}

}  // namespace slidora::ki
