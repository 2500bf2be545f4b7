// Find and replace over shape bodies, group members and table cells on every slide.
#include "slidora/doc/find.h"

#include <gtest/gtest.h>

#include <string>

#include "slidora/model/shape.h"

namespace {

slidora::model::Shape find_box(std::uint64_t id, std::string_view text) {
  slidora::model::Shape s = slidora::model::Shape::geom(id, "Text", {0, 0, 100, 40}, "rect");
  s.text = slidora::model::TextBody::plain_text(text, slidora::model::RunStyle{});
  return s;
}

slidora::model::Shape find_table(std::uint64_t id, std::string_view a, std::string_view b, std::string_view c) {
  slidora::model::Shape s = slidora::model::Shape::geom(id, "Tabelle", {0, 0, 200, 68}, "rect");
  slidora::model::Table t;
  t.cols = {100, 100};
  slidora::model::Row r1, r2;
  r1.cells.resize(2);
  r2.cells.resize(1);
  r1.cells[0].text = slidora::model::TextBody::plain_text(a, {});
  r1.cells[1].text = slidora::model::TextBody::plain_text(b, {});
  r2.cells[0].text = slidora::model::TextBody::plain_text(c, {});
  t.rows = {r1, r2};
  s.kind.v = t;
  s.text = slidora::model::TextBody::plain_text("nicht gesucht", {});  // a table's own body is skipped
  return s;
}

slidora::model::Shape find_group(std::uint64_t id, std::vector<slidora::model::Shape> members) {
  slidora::model::Shape g = slidora::model::Shape::geom(id, "Gruppe", {0, 0, 300, 300}, "rect");
  g.kind.v = slidora::model::Kind::Group{std::move(members)};
  return g;
}

// Slide 0: box 1, table 2; slide 1: group 3 (box 4, group 5 (box 6)), box 7.
slidora::model::Deck find_deck() {
  slidora::model::Deck d;
  d.slides.resize(2);
  d.slides[0].shapes = {find_box(1, "Äpfel und Birnen"), find_table(2, "Apfel", "", "Banane")};
  d.slides[1].shapes = {find_group(3, {find_box(4, "apfelbaum"), find_group(5, {find_box(6, "Birne")})}), find_box(7, "zwei\nÄPFEL")};
  return d;
}

slidora::doc::FindTarget at_body(std::size_t slide, std::uint64_t id) { return {slide, id, slidora::doc::BodyTarget{}}; }
slidora::doc::FindTarget at_cell(std::size_t slide, std::uint64_t id, std::uint32_t r, std::uint32_t c) {
  return {slide, id, slidora::doc::CellTarget{r, c}};
}

TEST(Find, TargetsRunSlidesShapesCellsAndGroupMembersInOrder) {
  const std::vector<slidora::doc::FindTarget> want{at_body(0, 1), at_cell(0, 2, 0, 0), at_cell(0, 2, 0, 1), at_cell(0, 2, 1, 0),
                                          at_body(1, 4), at_body(1, 6), at_body(1, 7)};
  EXPECT_EQ(slidora::doc::find_targets(find_deck()), want);
}

TEST(Find, NextWrapsAroundTheDeckAndSkipsTheSelection) {
  const slidora::model::Deck d = find_deck();
  auto edit_at = [](std::uint64_t shape, slidora::doc::EditTarget t, std::size_t caret, std::size_t anchor) {
    slidora::doc::TextEdit e;
    e.shape = shape;
    e.target = t;
    e.caret = caret;
    e.anchor = anchor;
    return e;
  };
  struct Case {
    const char* needle;
    slidora::doc::FindFrom from;
    std::optional<slidora::doc::Match> want;
  };
  const Case cases[] = {
      {"äpfel", {0, {}}, slidora::doc::Match{at_body(0, 1), {0, 5}}},
      {"apfel", {0, {}}, slidora::doc::Match{at_cell(0, 2, 0, 0), {0, 5}}},
      {"apfel", {1, {}}, slidora::doc::Match{at_body(1, 4), {0, 5}}},
      // after the selected match in the cell, on to the next slide
      {"apfel", {0, edit_at(2, slidora::doc::CellTarget{0, 0}, 5, 0)}, slidora::doc::Match{at_body(1, 4), {0, 5}}},
      // the last text: wraps to the first slide
      {"birne", {1, edit_at(7, slidora::doc::BodyTarget{}, 2, 2)}, slidora::doc::Match{at_body(0, 1), {10, 15}}},
      // an occurrence before the caret in the starting text is found last
      {"zwei", {1, edit_at(7, slidora::doc::BodyTarget{}, 10, 10)}, slidora::doc::Match{at_body(1, 7), {0, 4}}},
      {"n", {0, edit_at(1, slidora::doc::BodyTarget{}, 16, 16)}, slidora::doc::Match{at_cell(0, 2, 1, 0), {2, 3}}},
      {"wei\näp", {0, {}}, slidora::doc::Match{at_body(1, 7), {1, 7}}},
      {"", {0, {}}, std::nullopt},
      {"kirsche", {0, {}}, std::nullopt},
      {"gesucht", {0, {}}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(slidora::doc::find_next(d, c.needle, c.from), c.want) << c.needle;
}

TEST(Find, ReplaceAllIsOneUndoStepAndNeverSearchesInsertedText) {
  slidora::doc::Doc d;
  d.deck.slides.resize(1);
  d.deck.slides[0].shapes = {find_box(1, "banana")};
  EXPECT_EQ(slidora::doc::replace_all(d, "a", "aa"), 3u);
  EXPECT_EQ(d.deck.slides[0].shapes[0].text->plain(), "baanaanaa");
  EXPECT_EQ(d.undo.size(), 1u);
  ASSERT_TRUE(d.undo_step());
  EXPECT_EQ(d.deck.slides[0].shapes[0].text->plain(), "banana");
}

TEST(Find, ReplaceAllReachesEveryTextKeepsTheMatchStyleAndTakesAStepEvenForNothing) {
  slidora::doc::Doc d(find_deck());
  slidora::model::RunStyle bold;
  bold.bold = true;
  slidora::model::TextBody& first = *d.deck.slides[0].shapes[0].text;
  first.paras[0].runs = {slidora::model::Run{"Äpfel", bold}, slidora::model::Run{" und Birnen", {}}};
  EXPECT_EQ(slidora::doc::replace_all(d, "ÄPFEL", "Kirschen"), 2u);
  EXPECT_EQ(slidora::doc::replace_all(d, "apfel", "Kirsche"), 2u);
  EXPECT_EQ(first.plain(), "Kirschen und Birnen");
  EXPECT_EQ(first.paras[0].runs.front().text, "Kirschen");
  EXPECT_EQ(first.paras[0].runs.front().style->bold, std::optional<bool>(true));
  const auto& t = std::get<slidora::model::Kind::Table>(d.deck.slides[0].shapes[1].kind.v);
  EXPECT_EQ(t.rows[0].cells[0].text.plain(), "Kirsche");
  EXPECT_EQ(d.deck.slides[1].shapes[0].group()->members[0].text->plain(), "Kirschebaum");
  EXPECT_EQ(d.deck.slides[1].shapes[1].text->plain(), "zwei\nKirschen");
  EXPECT_EQ(d.deck.slides[0].shapes[1].text->plain(), "nicht gesucht");

  EXPECT_EQ(slidora::doc::replace_all(d, "nirgends", "x"), 0u);
  EXPECT_EQ(d.undo.size(), 3u);
  EXPECT_EQ(slidora::doc::replace_all(d, "", "x"), 0u);
  EXPECT_EQ(d.undo.size(), 3u);
}

}  // namespace
