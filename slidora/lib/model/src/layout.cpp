// The built-in layouts as one table of placeholders scaled with the slide width, decorations by
// the design's scheme, and the new deck, slide, text box and preset shape.
#include <algorithm>
#include <string>

#include "slidora/model/layout.h"

namespace slidora::model::templates {

namespace {

enum class Role : std::uint8_t { Heading, Body, Accent };
enum class Form : std::uint8_t { Plain, List };

// A frame height either fixed or the slide height less a margin.
struct Height {
  float value;
  bool from_slide = false;  // H − value
};

struct Ph {
  std::string_view name;  // empty: the kind word and the index
  PhKind kind;
  std::uint32_t idx;
  float x, y, w;
  Height h;
  Anchor anchor;
  Form form;
  Align align;
  bool heading_font;
  float size;
  std::optional<bool> bold;
  std::optional<bool> italic;
  Role role;
};

struct LayoutRow {
  std::string_view name;
  bool title_layout;
  std::vector<Ph> placeholders;
};

constexpr Height fixed(float v) { return Height{v, false}; }
constexpr Height less(float v) { return Height{v, true}; }

const std::vector<LayoutRow>& layout_table() {
  using enum PhKind;
  const auto title36 = Ph{{}, Title, 0, 60, 40, 840, fixed(84), Anchor::Bottom, Form::Plain, Align::Left, true, 36, true,
                          std::nullopt, Role::Heading};
  static const std::vector<LayoutRow> table = {
      {"Titelfolie",
       true,
       {{{}, CenterTitle, 0, 60, 150, 840, fixed(140), Anchor::Bottom, Form::Plain, Align::Left, true, 54, true,
         std::nullopt, Role::Heading},
        {{}, Subtitle, 1, 60, 316, 840, fixed(80), Anchor::Top, Form::Plain, Align::Left, false, 24, std::nullopt,
         std::nullopt, Role::Body}}},
      {"Titel und Inhalt",
       false,
       {title36, {{}, Body, 1, 60, 150, 840, less(200), Anchor::Top, Form::List, Align::Left, false, 22, std::nullopt,
                  std::nullopt, Role::Body}}},
      {"Abschnittsüberschrift",
       true,
       {{{}, Title, 0, 60, 170, 840, fixed(120), Anchor::Bottom, Form::Plain, Align::Left, true, 44, true, std::nullopt,
         Role::Heading},
        {{}, Body, 1, 60, 300, 840, fixed(70), Anchor::Top, Form::Plain, Align::Left, false, 22, std::nullopt,
         std::nullopt, Role::Body}}},
      {"Zwei Inhalte",
       false,
       {title36,
        {{}, Body, 1, 60, 150, 405, less(200), Anchor::Top, Form::List, Align::Left, false, 20, std::nullopt,
         std::nullopt, Role::Body},
        {{}, Body, 2, 495, 150, 405, less(200), Anchor::Top, Form::List, Align::Left, false, 20, std::nullopt,
         std::nullopt, Role::Body}}},
      {"Vergleich",
       false,
       {title36,
        {{}, Body, 1, 60, 150, 405, fixed(44), Anchor::Bottom, Form::Plain, Align::Left, true, 22, true, std::nullopt,
         Role::Heading},
        {{}, Body, 2, 60, 204, 405, less(254), Anchor::Top, Form::List, Align::Left, false, 18, std::nullopt,
         std::nullopt, Role::Body},
        {{}, Body, 3, 495, 150, 405, fixed(44), Anchor::Bottom, Form::Plain, Align::Left, true, 22, true,
         std::nullopt, Role::Heading},
        {{}, Body, 4, 495, 204, 405, less(254), Anchor::Top, Form::List, Align::Left, false, 18, std::nullopt,
         std::nullopt, Role::Body}}},
      {"Nur Titel", false, {title36}},
      {"Leer", true, {}},
      {"Bild mit Überschrift",
       false,
       {{"Titel", Title, 0, 60, 60, 300, fixed(120), Anchor::Bottom, Form::Plain, Align::Left, true, 30, true,
         std::nullopt, Role::Heading},
        {{}, Picture, 1, 400, 60, 500, less(120), Anchor::Middle, Form::Plain, Align::Center, false, 18, std::nullopt,
         std::nullopt, Role::Body},
        {{}, Body, 2, 60, 196, 300, less(260), Anchor::Top, Form::Plain, Align::Left, false, 16, std::nullopt,
         std::nullopt, Role::Body}}},
      {"Zitat",
       true,
       {{{}, Body, 1, 120, 120, 720, fixed(220), Anchor::Bottom, Form::Plain, Align::Center, true, 36, false, true,
         Role::Heading},
        {{}, Body, 2, 120, 356, 720, fixed(50), Anchor::Top, Form::Plain, Align::Center, false, 20, std::nullopt,
         std::nullopt, Role::Accent}}},
  };
  return table;
}

std::string_view kind_word(PhKind kind) {
  switch (kind) {
    case PhKind::Title:
    case PhKind::CenterTitle: return "Titel";
    case PhKind::Subtitle: return "Untertitel";
    case PhKind::Body: return "Inhalt";
    case PhKind::Picture: return "Bild";
    default: return "";
  }
}

Color theme_color(Slot slot, float bright = 0) { return Color{Color::Theme{slot, bright, 255}}; }

Shape placeholder(const Ph& ph, const Design& design, std::uint64_t id, float k, float height) {
  const std::string name =
      ph.name.empty() ? std::string(kind_word(ph.kind)) + " " + std::to_string(ph.idx) : std::string(ph.name);
  const float h = ph.h.from_slide ? height - ph.h.value * k : ph.h.value * k;
  Shape s = Shape::geom(id, name, Rect{ph.x * k, ph.y * k, ph.w * k, h}, "rect");
  s.placeholder = Placeholder{ph.kind, ph.idx};

  RunStyle style;
  style.font = ph.heading_font ? "+mj-lt" : "+mn-lt";
  style.size = ph.size * k;
  style.bold = ph.bold;
  style.italic = ph.italic;
  const bool dark = design.decor == 2;
  switch (ph.role) {
    case Role::Heading: style.color = theme_color(dark ? Slot::Lt1 : Slot::Dk1); break;
    case Role::Body: style.color = theme_color(dark ? Slot::Lt2 : Slot::Dk2); break;
    case Role::Accent: style.color = theme_color(Slot::Accent1); break;
  }

  Para p;
  if (ph.form == Form::List) {
    p.set_align(Align::Left);
    p.set_bullet(Bullet{Bullet::Char{U'•'}});
    p.set_margin(22);
    p.set_indent(-22);
    p.set_space_before(8);
    p.set_line_spacing(1);
  } else {
    p.set_align(ph.align);
    p.set_line_spacing(0.9f);
  }
  p.end = style;
  TextBody body;
  body.set_anchor(ph.anchor);
  body.paras = {p};
  s.text = std::move(body);
  return s;
}

Fill background_of(std::uint8_t decor) {
  switch (decor) {
    case 2: return Fill{Fill::Solid{theme_color(Slot::Dk2)}};
    case 3: return Fill{Gradient{{{0.0f, theme_color(Slot::Lt1)}, {1.0f, theme_color(Slot::Lt2)}}, 90, false}};
    default: return Fill{Fill::Solid{theme_color(Slot::Lt1)}};
  }
}

struct Decoration {
  std::string_view name;
  Rect frame;
};

std::optional<Decoration> decoration_of(std::uint8_t decor, bool title_layout, bool has_title, float k, float width,
                                        float height) {
  const Decoration line_low{"Linie", {67.2f * k, 300 * k, 64 * k, 4 * k}};
  const Decoration line_high{"Linie", {67.2f * k, 128 * k, 64 * k, 4 * k}};
  const Decoration band{"Band", {0, 0, 28 * k, height}};
  const Decoration bar{"Leiste", {0, height - 10 * k, width, 10 * k}};
  switch (decor) {
    case 0: return title_layout ? std::nullopt : std::optional(line_high);
    case 1: return title_layout ? band : bar;
    // The low line underlines a title; with none above it (blank, quote) it would stand alone.
    case 2: return !title_layout ? std::optional(line_high) : has_title ? std::optional(line_low) : std::nullopt;
    default: return bar;
  }
}


struct DisplayName {
  std::string_view preset, name;
};

constexpr DisplayName DISPLAY_NAMES[] = {
    {"line", "Linie"},
    {"straightConnector1", "Pfeil"},
    {"bentConnector3", "Gewinkelte Verbindung"},
    {"curvedConnector3", "Gebogene Verbindung"},
    {"arc", "Bogen"},
    {"rect", "Rechteck"},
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
    {"flowChartProcess", "Prozess"},
    {"flowChartAlternateProcess", "Alternativer Prozess"},
    {"flowChartDecision", "Verzweigung"},
    {"flowChartData", "Daten"},
    {"flowChartPredefinedProcess", "Vordefinierter Prozess"},
    {"cube", "Würfel"},
    {"heart", "Herz"},
    {"lightningBolt", "Blitz"},
    {"sun", "Sonne"},
    {"moon", "Mond"},
    {"cloud", "Wolke"},
    {"rightArrow", "Pfeil nach rechts"},
    {"leftArrow", "Pfeil nach links"},
    {"upArrow", "Pfeil nach oben"},
    {"downArrow", "Pfeil nach unten"},
    {"leftRightArrow", "Doppelpfeil"},
    {"upDownArrow", "Doppelpfeil senkrecht"},
    {"chevron", "Chevron"},
    {"homePlate", "Richtungspfeil"},
    {"star4", "Stern mit 4 Zacken"},
    {"star5", "Stern mit 5 Zacken"},
    {"star6", "Stern mit 6 Zacken"},
    {"star8", "Stern mit 8 Zacken"},
    {"star12", "Stern mit 12 Zacken"},
    {"wedgeRectCallout", "Rechteckige Legende"},
    {"wedgeRoundRectCallout", "Abgerundete Legende"},
    {"wedgeEllipseCallout", "Ovale Legende"},
    {"flowChartDocument", "Dokument"},
    {"flowChartTerminator", "Grenzstelle"},
    {"flowChartConnector", "Verbindungsstelle"},
    {"flowChartMagneticDisk", "Datenbank"},
};

std::string_view display_name(std::string_view preset) {
  for (const DisplayName& d : DISPLAY_NAMES)
    if (d.preset == preset) return d.name;
  return "Form";
}

}  // namespace

std::vector<Layout> layouts(const Design& design, std::uint64_t& counter, float width, float height) {
  const float k = width / 960;
  std::vector<Layout> out;
  for (const LayoutRow& row : layout_table()) {
    Layout layout;
    layout.name = std::string(row.name);
    layout.background = background_of(design.decor);
    for (const Ph& ph : row.placeholders) layout.shapes.push_back(placeholder(ph, design, ++counter, k, height));
    const bool has_title = std::any_of(row.placeholders.begin(), row.placeholders.end(), [](const Ph& ph) {
      return ph.kind == PhKind::Title || ph.kind == PhKind::CenterTitle;
    });
    if (const auto deco = decoration_of(design.decor, row.title_layout, has_title, k, width, height)) {
      Shape s = Shape::geom(++counter, std::string(deco->name), deco->frame, "rect");
      s.fill.v = Fill::Solid{theme_color(Slot::Accent1)};
      layout.shapes.insert(layout.shapes.begin(), std::move(s));
    }
    layout.id = ++counter;
    out.push_back(std::move(layout));
  }
  return out;
}

Deck new_deck(std::string_view design_name, std::string_view author, std::string_view date) {
  const Design& d = design(design_name);
  Deck deck;
  deck.width = 960;
  deck.height = 540;
  deck.theme = theme(d);
  std::uint64_t counter = 0;
  deck.layouts = layouts(d, counter, deck.width, deck.height);
  deck.props = Props{"", std::string(author), std::string(date), std::string(date)};
  deck.show = ShowSetup{false, false};
  std::uint64_t largest = 0;
  for (const Layout& l : deck.layouts) {
    largest = std::max(largest, l.id);
    for (const Shape& s : l.shapes) largest = std::max(largest, s.id);
  }
  deck.next_id = largest + 1;
  add_slide(deck, deck.layouts.front().id, 0);
  return deck;
}

std::size_t add_slide(Deck& deck, std::uint64_t layout, std::size_t position) {
  Slide slide;
  slide.id = ++deck.next_id;
  slide.layout = layout;
  for (const Layout& l : deck.layouts) {
    if (l.id != layout) continue;
    for (const Shape& s : l.shapes) {
      if (!s.placeholder) continue;
      Shape copy = s;
      copy.id = ++deck.next_id;
      slide.shapes.push_back(std::move(copy));
    }
    break;
  }
  slide.transition = Transition{TransitionKind::None, Dir::Left, 0.7f, true, std::nullopt};
  const std::size_t at = std::min(position, deck.slides.size());
  deck.slides.insert(deck.slides.begin() + std::ptrdiff_t(at), std::move(slide));
  return at;
}

Shape text_box(Deck& deck, Rect frame, std::string_view text) {
  const std::uint64_t id = ++deck.next_id;
  Shape s = Shape::geom(id, "Textfeld " + std::to_string(id), frame, "rect");
  s.text = TextBody::plain_text(text, body_style(theme_color(Slot::Dk1), deck.width * 18 / 960));
  s.text->set_autofit(Autofit::Resize);
  return s;
}

Shape new_shape(Deck& deck, Rect frame, std::string_view preset) {
  const std::uint64_t id = ++deck.next_id;
  Shape s = Shape::geom(id, std::string(display_name(preset)) + " " + std::to_string(id), frame, std::string(preset));
  if (s.is_line()) {
    s.fill.v = Fill::None{};
    s.line = Line{theme_color(Slot::Accent1), 2, Dash::Solid, Arrow::None,
                  preset == "line" ? Arrow::None : Arrow::Triangle};
    return s;
  }
  s.fill.v = Fill::Solid{theme_color(Slot::Accent1)};
  s.line = Line{theme_color(Slot::Accent1, -0.25f), 1, Dash::Solid, Arrow::None, Arrow::None};
  s.text = TextBody::plain_text("", body_style(theme_color(Slot::Lt1), deck.width * 18 / 960));
  s.text->set_anchor(Anchor::Middle);
  s.text->paras.front().set_align(Align::Center);
  return s;
}

}  // namespace slidora::model::templates
