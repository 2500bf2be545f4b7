// Built-in layouts and new objects: identifiers handed out in order, the placeholder table at
// two slide sizes, decorations and backgrounds by scheme, new slides, text boxes and shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slidora/model/layout.h"

namespace slidora::model::templates {
namespace {

Color slot(Slot s, float bright = 0) { return Color{Color::Theme{s, bright, 255}}; }

const Layout* layout_named(const Deck& deck, std::string_view name) {
  for (const Layout& l : deck.layouts)
    if (l.name == name) return &l;
  return nullptr;
}

TEST(NewDeck, IdsAndFields) {
  const Deck deck = new_deck("Orbela", "Ada", "2026-12-17T10:00:00");
  std::vector<std::uint64_t> ids;
  for (const Layout& l : deck.layouts) ids.push_back(l.id);
  EXPECT_EQ(ids, (std::vector<std::uint64_t>{3, 7, 10, 15, 22, 25, 26, 31, 34}));
  EXPECT_EQ(deck.next_id, 38u);
  ASSERT_EQ(deck.slides.size(), 1u);
  const Slide& s = deck.slides[0];
  EXPECT_EQ(s.id, 36u);
  EXPECT_EQ(s.layout, 3u);
  ASSERT_EQ(s.shapes.size(), 2u);
  EXPECT_EQ(s.shapes[0].name, "Titel 0");
  EXPECT_EQ(s.shapes[0].id, 37u);
  EXPECT_EQ(s.shapes[1].name, "Untertitel 1");
  EXPECT_EQ(s.shapes[1].id, 38u);
  EXPECT_EQ(deck.width, 960);
  EXPECT_EQ(deck.height, 540);
  EXPECT_EQ(deck.theme, theme(design("Orbela")));
  EXPECT_EQ(deck.props, (Props{"", "Ada", "2026-12-17T10:00:00", "2026-12-17T10:00:00"}));
  EXPECT_EQ(deck.show, (ShowSetup{false, false}));
  EXPECT_TRUE(deck.sections.empty() && deck.media.empty());
  EXPECT_EQ(s.transition, (Transition{TransitionKind::None, Dir::Left, 0.7f, true, std::nullopt}));
  EXPECT_TRUE(s.notes.empty() && s.anims.empty() && s.comments.empty() && !s.hidden && !s.background);

  // Every shape and layout of a new deck has its own id.
  std::vector<std::uint64_t> all;
  for (const Layout& l : deck.layouts) {
    all.push_back(l.id);
    for (const Shape& sh : l.shapes) all.push_back(sh.id);
  }
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all.size(), 34u);
  EXPECT_EQ(all.front(), 1u);
  EXPECT_EQ(all.back(), 34u);
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

TEST(NewDeck, SchemesWithTitleDecorationsTakeThirtyEightIds) {
  for (const char* name : {"Klassisch", "Papier"}) {
    const Deck deck = new_deck(name, "", "");
    EXPECT_EQ(deck.layouts.back().id, 38u) << name;
    EXPECT_EQ(deck.slides[0].id, 40u) << name;
    EXPECT_EQ(deck.next_id, 42u) << name;
  }
  // The dark designs leave the line off the blank and quote layouts: two fewer.
  const Deck night = new_deck("Nacht", "", "");
  EXPECT_EQ(night.layouts.back().id, 36u);
  EXPECT_EQ(night.slides[0].id, 38u);
  EXPECT_EQ(night.next_id, 40u);
}

// Order of identifiers within a layout: placeholders, decoration, layout.
TEST(Layouts, IdOrderWithinALayout) {
  std::uint64_t counter = 100;
  const std::vector<Layout> ls = layouts(design("Orbela"), counter, 960, 540);
  const Layout& pic = ls[7];
  ASSERT_EQ(pic.name, "Bild mit Überschrift");
  ASSERT_EQ(pic.shapes.size(), 4u);
  EXPECT_EQ(pic.shapes[0].name, "Linie");
  EXPECT_EQ(pic.shapes[0].id, 100u + 30);
  EXPECT_EQ(pic.shapes[1].name, "Titel");
  EXPECT_EQ(pic.shapes[1].id, 100u + 27);
  EXPECT_EQ(pic.shapes[2].name, "Bild 1");
  EXPECT_EQ(pic.shapes[2].id, 100u + 28);
  EXPECT_EQ(pic.shapes[3].name, "Inhalt 2");
  EXPECT_EQ(pic.shapes[3].id, 100u + 29);
  EXPECT_EQ(pic.id, 100u + 31);
  EXPECT_EQ(counter, 134u);
}

struct PhRow {
  std::string layout, name;
  PhKind kind;
  std::uint32_t idx;
  Rect frame;
  Anchor anchor;
  bool list;
  Align align;
  std::string font;
  float size;
  std::optional<bool> bold, italic;
  Color color;
};

std::vector<PhRow> rows_for(float k, float h, Slot heading, Slot body) {
  using enum PhKind;
  const auto c = [&](Slot s) { return slot(s); };
  const std::optional<bool> no;
  return {
      {"Titelfolie", "Titel 0", CenterTitle, 0, {60 * k, 150 * k, 840 * k, 140 * k}, Anchor::Bottom, false,
       Align::Left, "+mj-lt", 54 * k, true, no, c(heading)},
      {"Titelfolie", "Untertitel 1", Subtitle, 1, {60 * k, 316 * k, 840 * k, 80 * k}, Anchor::Top, false, Align::Left,
       "+mn-lt", 24 * k, no, no, c(body)},
      {"Titel und Inhalt", "Titel 0", Title, 0, {60 * k, 40 * k, 840 * k, 84 * k}, Anchor::Bottom, false, Align::Left,
       "+mj-lt", 36 * k, true, no, c(heading)},
      {"Titel und Inhalt", "Inhalt 1", Body, 1, {60 * k, 150 * k, 840 * k, h - 200 * k}, Anchor::Top, true,
       Align::Left, "+mn-lt", 22 * k, no, no, c(body)},
      {"Abschnittsüberschrift", "Titel 0", Title, 0, {60 * k, 170 * k, 840 * k, 120 * k}, Anchor::Bottom, false,
       Align::Left, "+mj-lt", 44 * k, true, no, c(heading)},
      {"Abschnittsüberschrift", "Inhalt 1", Body, 1, {60 * k, 300 * k, 840 * k, 70 * k}, Anchor::Top, false,
       Align::Left, "+mn-lt", 22 * k, no, no, c(body)},
      {"Zwei Inhalte", "Titel 0", Title, 0, {60 * k, 40 * k, 840 * k, 84 * k}, Anchor::Bottom, false, Align::Left,
       "+mj-lt", 36 * k, true, no, c(heading)},
      {"Zwei Inhalte", "Inhalt 1", Body, 1, {60 * k, 150 * k, 405 * k, h - 200 * k}, Anchor::Top, true, Align::Left,
       "+mn-lt", 20 * k, no, no, c(body)},
      {"Zwei Inhalte", "Inhalt 2", Body, 2, {495 * k, 150 * k, 405 * k, h - 200 * k}, Anchor::Top, true, Align::Left,
       "+mn-lt", 20 * k, no, no, c(body)},
      {"Vergleich", "Titel 0", Title, 0, {60 * k, 40 * k, 840 * k, 84 * k}, Anchor::Bottom, false, Align::Left,
       "+mj-lt", 36 * k, true, no, c(heading)},
      {"Vergleich", "Inhalt 1", Body, 1, {60 * k, 150 * k, 405 * k, 44 * k}, Anchor::Bottom, false, Align::Left,
       "+mj-lt", 22 * k, true, no, c(heading)},
      {"Vergleich", "Inhalt 2", Body, 2, {60 * k, 204 * k, 405 * k, h - 254 * k}, Anchor::Top, true, Align::Left,
       "+mn-lt", 18 * k, no, no, c(body)},
      {"Vergleich", "Inhalt 3", Body, 3, {495 * k, 150 * k, 405 * k, 44 * k}, Anchor::Bottom, false, Align::Left,
       "+mj-lt", 22 * k, true, no, c(heading)},
      {"Vergleich", "Inhalt 4", Body, 4, {495 * k, 204 * k, 405 * k, h - 254 * k}, Anchor::Top, true, Align::Left,
       "+mn-lt", 18 * k, no, no, c(body)},
      {"Nur Titel", "Titel 0", Title, 0, {60 * k, 40 * k, 840 * k, 84 * k}, Anchor::Bottom, false, Align::Left,
       "+mj-lt", 36 * k, true, no, c(heading)},
      {"Bild mit Überschrift", "Titel", Title, 0, {60 * k, 60 * k, 300 * k, 120 * k}, Anchor::Bottom, false,
       Align::Left, "+mj-lt", 30 * k, true, no, c(heading)},
      {"Bild mit Überschrift", "Bild 1", Picture, 1, {400 * k, 60 * k, 500 * k, h - 120 * k}, Anchor::Middle, false,
       Align::Center, "+mn-lt", 18 * k, no, no, c(body)},
      {"Bild mit Überschrift", "Inhalt 2", Body, 2, {60 * k, 196 * k, 300 * k, h - 260 * k}, Anchor::Top, false,
       Align::Left, "+mn-lt", 16 * k, no, no, c(body)},
      {"Zitat", "Inhalt 1", Body, 1, {120 * k, 120 * k, 720 * k, 220 * k}, Anchor::Bottom, false, Align::Center,
       "+mj-lt", 36 * k, false, true, c(heading)},
      {"Zitat", "Inhalt 2", Body, 2, {120 * k, 356 * k, 720 * k, 50 * k}, Anchor::Top, false, Align::Center, "+mn-lt",
       20 * k, no, no, c(Slot::Accent1)},
  };
}

void check_placeholders(const std::vector<Layout>& ls, const std::vector<PhRow>& rows, const std::string& what) {
  std::vector<std::string> names;
  for (const Layout& l : ls) names.push_back(l.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Titelfolie", "Titel und Inhalt", "Abschnittsüberschrift",
                                             "Zwei Inhalte", "Vergleich", "Nur Titel", "Leer",
                                             "Bild mit Überschrift", "Zitat"}));
  std::vector<const Shape*> got;
  std::vector<std::string> owner;
  for (const Layout& l : ls)
    for (const Shape& s : l.shapes)
      if (s.placeholder) {
        got.push_back(&s);
        owner.push_back(l.name);
      }
  ASSERT_EQ(got.size(), rows.size()) << what;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PhRow& r = rows[i];
    const Shape& s = *got[i];
    const std::string at = what + " " + r.layout + "/" + r.name;
    EXPECT_EQ(owner[i], r.layout) << at;
    EXPECT_EQ(s.name, r.name) << at;
    EXPECT_EQ(*s.placeholder, (Placeholder{r.kind, r.idx})) << at;
    EXPECT_EQ(s.frame, r.frame) << at;
    EXPECT_EQ(s.kind, (Kind{Kind::Geom{"rect", {}}})) << at;
    EXPECT_EQ(s.fill, Fill{Fill::None{}}) << at;
    EXPECT_EQ(s.line, (Line{std::nullopt, 1, Dash::Solid, Arrow::None, Arrow::None})) << at;
    ASSERT_TRUE(s.text) << at;
    EXPECT_EQ(s.text->anchor(), r.anchor) << at;
    ASSERT_EQ(s.text->paras.size(), 1u) << at;
    const Para& p = s.text->paras[0];
    EXPECT_TRUE(p.runs.empty()) << at;
    RunStyle want;
    want.font = r.font;
    want.size = r.size;
    want.bold = r.bold;
    want.italic = r.italic;
    want.color = r.color;
    EXPECT_EQ(p.end, want) << at;
    if (r.list) {
      EXPECT_EQ(p.align(), Align::Left) << at;
      EXPECT_EQ(p.bullet(), Bullet{Bullet::Char{U'•'}}) << at;
      EXPECT_EQ(p.margin(), 22) << at;
      EXPECT_EQ(p.indent(), -22) << at;
      EXPECT_EQ(p.space_before(), 8) << at;
      EXPECT_EQ(p.line_spacing(), 1) << at;
    } else {
      EXPECT_EQ(p.align(), r.align) << at;
      EXPECT_EQ(p.bullet(), Bullet{}) << at;
      EXPECT_EQ(p.margin(), 0) << at;
      EXPECT_EQ(p.indent(), 0) << at;
      EXPECT_EQ(p.space_before(), 0) << at;
      EXPECT_EQ(p.line_spacing(), 0.9f) << at;
    }
  }
}

TEST(Layouts, PlaceholderTable) {
  std::uint64_t counter = 0;
  check_placeholders(layouts(design("Orbela"), counter, 960, 540), rows_for(1, 540, Slot::Dk1, Slot::Dk2), "960");
  counter = 0;
  const std::vector<Layout> big = layouts(design("Klar"), counter, 1920, 1080);
  check_placeholders(big, rows_for(2, 1080, Slot::Dk1, Slot::Dk2), "1920");
  EXPECT_EQ(big[1].shapes[2].frame.h, 680);
  counter = 0;
  check_placeholders(layouts(design("Nacht"), counter, 960, 540), rows_for(1, 540, Slot::Lt1, Slot::Lt2), "Nacht");
}

TEST(Layouts, DecorationsAndBackgrounds) {
  struct Case {
    std::string design;
    Fill background;
    std::optional<std::pair<std::string, Rect>> title_deco, content_deco;
  };
  const Rect line_low{67.2f, 300, 64, 4}, line_high{67.2f, 128, 64, 4};
  const Rect band{0, 0, 28, 540}, bar{0, 530, 960, 10};
  const Fill gradient{Gradient{{{0.0f, slot(Slot::Lt1)}, {1.0f, slot(Slot::Lt2)}}, 90, false}};
  const std::vector<Case> cases = {
      {"Orbela", Fill{Fill::Solid{slot(Slot::Lt1)}}, std::nullopt, std::pair{"Linie", line_high}},
      {"Klar", Fill{Fill::Solid{slot(Slot::Lt1)}}, std::nullopt, std::pair{"Linie", line_high}},
      {"Klassisch", Fill{Fill::Solid{slot(Slot::Lt1)}}, std::pair{"Band", band}, std::pair{"Leiste", bar}},
      {"Wald", Fill{Fill::Solid{slot(Slot::Lt1)}}, std::pair{"Band", band}, std::pair{"Leiste", bar}},
      {"Nacht", Fill{Fill::Solid{slot(Slot::Dk2)}}, std::pair{"Linie", line_low}, std::pair{"Linie", line_high}},
      {"Schiefer", Fill{Fill::Solid{slot(Slot::Dk2)}}, std::pair{"Linie", line_low}, std::pair{"Linie", line_high}},
      {"Papier", gradient, std::pair{"Leiste", bar}, std::pair{"Leiste", bar}},
      {"Bernstein", gradient, std::pair{"Leiste", bar}, std::pair{"Leiste", bar}},
  };
  const std::vector<bool> title_layout = {true, false, true, false, false, false, true, false, true};
  for (const Case& c : cases) {
    std::uint64_t counter = 0;
    const std::vector<Layout> ls = layouts(design(c.design), counter, 960, 540);
    ASSERT_EQ(ls.size(), 9u);
    for (std::size_t i = 0; i < ls.size(); ++i) {
      const std::string at = c.design + "/" + ls[i].name;
      EXPECT_EQ(ls[i].background, c.background) << at;
      // On the dark designs the low accent line underlines a title: the blank and quote layouts,
      // which have none, go without it.
      const bool untitled = ls[i].name == "Leer" || ls[i].name == "Zitat";
      const auto& want = title_layout[i] ? (untitled && c.design == "Nacht") || (untitled && c.design == "Schiefer")
                                               ? std::optional<std::pair<std::string, Rect>>{}
                                               : c.title_deco
                                         : c.content_deco;
      const bool has = !ls[i].shapes.empty() && !ls[i].shapes.front().placeholder;
      ASSERT_EQ(has, want.has_value()) << at;
      if (!want) continue;
      Shape deco = Shape::geom(ls[i].shapes.front().id, want->first, want->second, "rect");
      deco.fill.v = Fill::Solid{slot(Slot::Accent1)};
      EXPECT_EQ(ls[i].shapes.front(), deco) << at;
      for (std::size_t j = 1; j < ls[i].shapes.size(); ++j) EXPECT_TRUE(ls[i].shapes[j].placeholder) << at;
    }
  }
  // Decorations scale with the width; the band stands the full height.
  std::uint64_t counter = 0;
  const std::vector<Layout> big = layouts(design("Klassisch"), counter, 1920, 1080);
  EXPECT_EQ(big[0].shapes[0].frame, (Rect{0, 0, 56, 1080}));
  EXPECT_EQ(big[1].shapes[0].frame, (Rect{0, 1060, 1920, 20}));
}

TEST(AddSlide, PositionsAndLayouts) {
  Deck deck = new_deck("Orbela", "", "");
  add_slide(deck, 7, 1);
  add_slide(deck, 7, 2);
  ASSERT_EQ(deck.slides.size(), 3u);
  const std::uint64_t before = deck.next_id;
  EXPECT_EQ(add_slide(deck, 3, 99), 3u);
  EXPECT_EQ(deck.slides[3].id, before + 1);
  // No layout of that id: empty, keeping the id.
  EXPECT_EQ(add_slide(deck, 9999, 0), 0u);
  EXPECT_TRUE(deck.slides[0].shapes.empty());
  EXPECT_EQ(deck.slides[0].layout, 9999u);
  // "Vergleich": the slide and five placeholders, the decoration is not copied.
  const std::uint64_t at = deck.next_id;
  add_slide(deck, layout_named(deck, "Vergleich")->id, 1);
  EXPECT_EQ(deck.next_id, at + 6);
  const Slide& s = deck.slides[1];
  EXPECT_EQ(s.id, at + 1);
  ASSERT_EQ(s.shapes.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(s.shapes[i].id, at + 2 + i);
    Shape model = layout_named(deck, "Vergleich")->shapes[i + 1];
    model.id = s.shapes[i].id;
    EXPECT_EQ(s.shapes[i], model);
  }
}

TEST(TextBox, Defaults) {
  Deck deck = new_deck("Orbela", "", "");
  const std::uint64_t n = deck.next_id + 1;
  const Shape s = text_box(deck, Rect{10, 20, 300, 40}, "eins\nzwei");
  EXPECT_EQ(deck.next_id, n);
  EXPECT_EQ(s.id, n);
  EXPECT_EQ(s.name, "Textfeld " + std::to_string(n));
  EXPECT_EQ(s.frame, (Rect{10, 20, 300, 40}));
  EXPECT_EQ(s.kind, (Kind{Kind::Geom{"rect", {}}}));
  EXPECT_EQ(s.fill, Fill{Fill::None{}});
  EXPECT_EQ(s.line, (Line{std::nullopt, 1, Dash::Solid, Arrow::None, Arrow::None}));
  ASSERT_TRUE(s.text);
  EXPECT_EQ(s.text->autofit(), Autofit::Resize);
  EXPECT_EQ(s.text->anchor(), Anchor::Top);
  ASSERT_EQ(s.text->paras.size(), 2u);
  EXPECT_EQ(s.text->paras[1].runs.size(), 1u);
  EXPECT_EQ(s.text->paras[1].runs[0].text, "zwei");
  EXPECT_EQ(s.text->paras[0].runs[0].style, body_style(slot(Slot::Dk1), 18));
  deck.width = 1920;
  EXPECT_EQ(text_box(deck, Rect{}, "x").text->paras[0].runs[0].style->size, 36);
}

TEST(NewShape, NamesAndStyles) {
  struct Case {
    std::string preset, name;
    bool line;
    Arrow tail;
  };
  const std::vector<Case> cases = {
      {"line", "Linie", true, Arrow::None},
      {"straightConnector1", "Pfeil", true, Arrow::Triangle},
      {"bentConnector2", "Form", true, Arrow::Triangle},
      {"bentConnector3", "Gewinkelte Verbindung", true, Arrow::Triangle},
      {"curvedConnector3", "Gebogene Verbindung", true, Arrow::Triangle},
      {"arc", "Bogen", true, Arrow::Triangle},
      {"rect", "Rechteck", false, Arrow::None},
      {"cube", "Würfel", false, Arrow::None},
      {"pentagon", "Fünfeck", false, Arrow::None},
      {"flowChartMagneticDisk", "Datenbank", false, Arrow::None},
      {"wedgeEllipseCallout", "Ovale Legende", false, Arrow::None},
      {"star10", "Form", false, Arrow::None},
      {"foo", "Form", false, Arrow::None},
      {"Rect", "Form", false, Arrow::None},
  };
  Deck deck = new_deck("Orbela", "", "");
  for (const Case& c : cases) {
    const std::uint64_t n = deck.next_id + 1;
    const Shape s = new_shape(deck, Rect{1, 2, 3, 4}, c.preset);
    EXPECT_EQ(deck.next_id, n);
    EXPECT_EQ(s.name, c.name + " " + std::to_string(n)) << c.preset;
    EXPECT_EQ(s.kind, (Kind{Kind::Geom{c.preset, {}}})) << c.preset;
    EXPECT_EQ(s.frame, (Rect{1, 2, 3, 4}));
    if (c.line) {
      EXPECT_EQ(s.fill, Fill{Fill::None{}}) << c.preset;
      EXPECT_EQ(s.line, (Line{slot(Slot::Accent1), 2, Dash::Solid, Arrow::None, c.tail})) << c.preset;
      EXPECT_FALSE(s.text) << c.preset;
    } else {
      EXPECT_EQ(s.fill, Fill{Fill::Solid{slot(Slot::Accent1)}}) << c.preset;
      EXPECT_EQ(s.line, (Line{slot(Slot::Accent1, -0.25f), 1, Dash::Solid, Arrow::None, Arrow::None})) << c.preset;
      ASSERT_TRUE(s.text) << c.preset;
      EXPECT_EQ(s.text->anchor(), Anchor::Middle);
      ASSERT_EQ(s.text->paras.size(), 1u);
      EXPECT_EQ(s.text->paras[0].align(), Align::Center);
      ASSERT_EQ(s.text->paras[0].runs.size(), 1u);
      EXPECT_EQ(s.text->paras[0].runs[0], (slidora::model::Run{"", body_style(slot(Slot::Lt1), 18)}));
    }
  }
}

}  // namespace
}  // namespace slidora::model::templates
