// Built-in designs: the table, the lookup by name, themes made from designs, and applying a
// design to a deck with the placeholders re-styled after the new layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slidora/model/design.h"
#include "slidora/model/layout.h"

namespace slidora::model::templates {
namespace {

Color theme_slot(Slot s) { return Color{Color::Theme{s, 0, 255}}; }

std::array<std::uint8_t, 3> rgb_bytes(std::uint32_t v) {
  return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

TEST(Design, TableAndLookup) {
  struct Row {
    std::string name, heading, body;
    int decor;
  };
  const std::vector<Row> rows = {
      {"Orbela", "Helvetica Neue", "Helvetica Neue", 0}, {"Klar", "Arial", "Arial", 0},
      {"Klassisch", "Georgia", "Georgia", 1},            {"Nacht", "Helvetica Neue", "Helvetica Neue", 2},
      {"Papier", "Georgia", "Verdana", 3},               {"Wald", "Trebuchet MS", "Trebuchet MS", 1},
      {"Schiefer", "Avenir Next", "Avenir Next", 2},     {"Bernstein", "Gill Sans", "Gill Sans", 3},
  };
  ASSERT_EQ(designs().size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Design& d = designs()[i];
    EXPECT_EQ(d.name, rows[i].name);
    EXPECT_EQ(d.heading_font, rows[i].heading);
    EXPECT_EQ(d.body_font, rows[i].body);
    EXPECT_EQ(d.decor, rows[i].decor);
    EXPECT_EQ(&design(rows[i].name), &d);
  }
  for (const char* other : {"Orbela", "", "nacht", "Nacht ", "KLAR"}) EXPECT_EQ(design(other).name, "Orbela") << other;
}

TEST(Design, Themes) {
  const Theme nacht = theme(design("Nacht"));
  EXPECT_EQ(nacht.name, "Nacht");
  EXPECT_EQ(nacht.heading_font, "Helvetica Neue");
  EXPECT_EQ(nacht.body_font, "Helvetica Neue");
  const std::vector<std::uint32_t> want = {0x0E1117, 0xFFFFFF, 0x161B26, 0xC9D1E0, 0xF2A93B, 0x58A6FF,
                                           0x3FB950, 0xDB61A2, 0xF85149, 0xA371F7, 0x58A6FF, 0xA371F7};
  for (std::size_t i = 0; i < SLOT_COUNT; ++i) EXPECT_EQ(nacht.colors[i], rgb_bytes(want[i])) << i;
  const Theme papier = theme(design("Papier"));
  EXPECT_EQ(papier.heading_font, "Georgia");
  EXPECT_EQ(papier.body_font, "Verdana");
  EXPECT_EQ(papier.colors[1], rgb_bytes(0xFFFDF8));

  // Texts that do not read as a hexadecimal number give black.
  const Design odd{"Odd",
                   {"ZZ0000", "", "-", "+1", "1FFFFFFFFF", "0x12", "abcdef", "12", " 12345", "123456 ", "FF0000",
                    "00FF00"},
                   "A",
                   "B",
                   0};
  const Theme t = theme(odd);
  for (std::size_t i : {0, 1, 2, 3, 4, 5, 8, 9}) EXPECT_EQ(t.colors[i], rgb_bytes(0)) << odd.colors[i];
  EXPECT_EQ(t.colors[6], rgb_bytes(0xABCDEF));
  EXPECT_EQ(t.colors[7], rgb_bytes(0x12));
  EXPECT_EQ(t.colors[10], rgb_bytes(0xFF0000));
}

TEST(Design, BodyStyle) {
  RunStyle want;
  want.font = "+mn-lt";
  want.size = 12;
  want.color = theme_slot(Slot::Dk2);
  EXPECT_EQ(body_style(theme_slot(Slot::Dk2), 12), want);
}

TEST(ApplyDesign, NachtOnANewDeck) {
  Deck deck = new_deck("Orbela", "", "");
  const Slide before = deck.slides[0];
  apply_design(deck, "Nacht");
  EXPECT_EQ(deck.theme, theme(design("Nacht")));
  ASSERT_EQ(deck.layouts.size(), 9u);
  EXPECT_EQ(deck.layouts[0].background, Fill{Fill::Solid{theme_slot(Slot::Dk2)}});
  const Slide& s = deck.slides[0];
  EXPECT_EQ(s.layout, deck.layouts[0].id);
  ASSERT_EQ(s.shapes.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(s.shapes[i].frame, before.shapes[i].frame);
    EXPECT_EQ(s.shapes[i].text->paras[0].end->size, before.shapes[i].text->paras[0].end->size);
    EXPECT_EQ(s.shapes[i].text->paras[0].end->bold, before.shapes[i].text->paras[0].end->bold);
  }
  EXPECT_EQ(s.shapes[0].text->paras[0].end->color, theme_slot(Slot::Lt1));
  EXPECT_EQ(s.shapes[1].text->paras[0].end->color, theme_slot(Slot::Lt2));
}

TEST(ApplyDesign, IdsCountOnFromTheDeck) {
  Deck deck = new_deck("Orbela", "", "");
  deck.next_id = 42;
  apply_design(deck, "Klar");
  std::uint64_t low = UINT64_MAX, high = 0;
  for (const Layout& l : deck.layouts) {
    low = std::min(low, l.id);
    high = std::max(high, l.id);
    for (const Shape& s : l.shapes) {
      low = std::min(low, s.id);
      high = std::max(high, s.id);
    }
  }
  EXPECT_EQ(low, 43u);
  EXPECT_EQ(high, 42u + 34);
  EXPECT_EQ(deck.next_id, high + 1);
}

// Shapes move to the models of the new layout found by kind or index; others stay as they are.
TEST(ApplyDesign, PlaceholderModels) {
  Deck deck = new_deck("Orbela", "", "");
  Slide& s = deck.slides[0];
  s.layout = 12345;  // names no layout: ends on "Titel und Inhalt"
  Shape footer = Shape::geom(90, "Fußzeile", Rect{1, 2, 3, 4}, "rect");
  footer.placeholder = Placeholder{PhKind::Footer, 0};
  RunStyle mine;
  mine.font = "Courier";
  mine.color = Color::rgb(1, 2, 3);
  mine.size = 11;
  footer.text = TextBody::plain_text("unten", mine);
  Shape picture = footer;
  picture.id = 91;
  picture.placeholder = Placeholder{PhKind::Picture, 1};
  picture.text = TextBody::plain_text("a\nb", mine);
  picture.text->set_anchor(Anchor::Bottom);
  Shape plain = footer;
  plain.id = 92;
  plain.placeholder.reset();
  s.shapes = {footer, picture, plain};

  apply_design(deck, "Wald");
  const Layout& content = deck.layouts[1];
  ASSERT_EQ(content.name, "Titel und Inhalt");
  EXPECT_EQ(s.layout, content.id);
  EXPECT_EQ(s.shapes[0], footer);
  EXPECT_EQ(s.shapes[2], plain);
  const Shape& moved = s.shapes[1];
  const Shape& model = content.shapes[2];
  ASSERT_EQ(model.placeholder, (Placeholder{PhKind::Body, 1}));
  EXPECT_EQ(moved.frame, model.frame);
  EXPECT_EQ(moved.text->anchor(), Anchor::Top);
  for (const Para& p : moved.text->paras) {
    EXPECT_EQ(p.end->font, "+mn-lt");
    EXPECT_EQ(p.end->color, theme_slot(Slot::Dk2));
    EXPECT_EQ(p.end->size, 11);
    for (const slidora::model::Run& r : p.runs) {
      EXPECT_EQ(r.style->font, "+mn-lt");
      EXPECT_EQ(r.style->color, theme_slot(Slot::Dk2));
      EXPECT_EQ(r.style->size, 11);
    }
  }
}

// A slide keeps the layout of its name when the new design has it.
TEST(ApplyDesign, LayoutByName) {
  Deck deck = new_deck("Orbela", "", "");
  std::uint64_t quote = 0;
  for (const Layout& l : deck.layouts)
    if (l.name == "Zitat") quote = l.id;
  add_slide(deck, quote, 1);
  apply_design(deck, "Bernstein");
  EXPECT_EQ(deck.slides[1].layout, deck.layouts[8].id);
  EXPECT_EQ(deck.layouts[8].name, "Zitat");
  // A model matches by kind or index, the first one winning: the quote's second body text
  // meets the first body text before its own index.
  const Shape& second = deck.slides[1].shapes[1];
  EXPECT_EQ(second.frame, deck.layouts[8].shapes[1].frame);
  EXPECT_EQ(second.text->paras[0].end->color, theme_slot(Slot::Dk1));
  EXPECT_EQ(second.text->paras[0].end->size, 20);
}

}  // namespace
}  // namespace slidora::model::templates
