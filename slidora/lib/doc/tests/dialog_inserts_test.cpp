// The table and symbol box the insert dialogs add: size, place, one undo step each.
#include <gtest/gtest.h>

#include <numeric>
#include <variant>

#include "slidora/doc/dialog_inserts.h"

namespace {

slidora::doc::Doc blank() {
  slidora::model::Deck deck;
  deck.slides.emplace_back();
  deck.next_id = 20;
  return slidora::doc::Doc(std::move(deck));
}

TEST(DialogInserts, ATableIsCentredAndAtMost140PointsAColumn) {
  const struct {
    std::size_t rows, columns;
    float width;
  } cases[] = {{2, 3, 420}, {5, 8, 0.75f * 960}, {1, 1, 140}};
  for (const auto& c : cases) {
    slidora::doc::Doc d = blank();
    const slidora::doc::Selection s = slidora::doc::insert_table(d, 0, c.rows, c.columns);
    ASSERT_EQ(s, slidora::doc::Selection{21});
    ASSERT_EQ(d.undo.size(), 1u);
    const slidora::model::Shape& shape = d.deck.slides[0].shapes.at(0);
    const auto& table = std::get<slidora::model::Table>(shape.kind.v);
    EXPECT_EQ(table.rows.size(), c.rows);
    EXPECT_FLOAT_EQ(shape.frame.w, c.width);
    EXPECT_FLOAT_EQ(std::accumulate(table.cols.begin(), table.cols.end(), 0.0f), c.width);
    EXPECT_FLOAT_EQ(shape.frame.x + shape.frame.w / 2, d.deck.width / 2);
    EXPECT_FLOAT_EQ(shape.frame.y + shape.frame.h / 2, d.deck.height / 2);
    EXPECT_EQ(table.rows.back().cells.at(0).text.paras.at(0).end->size, slidora::doc::NEW_TABLE_TEXT);
  }
}

TEST(DialogInserts, NothingForNoSlideOrNoCells) {
  slidora::doc::Doc d = blank();
  EXPECT_TRUE(slidora::doc::insert_table(d, 1, 2, 2).empty());
  EXPECT_TRUE(slidora::doc::insert_table(d, 0, 0, 2).empty());
  EXPECT_TRUE(slidora::doc::insert_table(d, 0, 2, 0).empty());
  EXPECT_TRUE(slidora::doc::insert_text_box(d, 3, "x").empty());
  EXPECT_TRUE(d.undo.empty());
  EXPECT_TRUE(d.deck.slides[0].shapes.empty());
}

TEST(DialogInserts, ASymbolBoxHoldsTheCharacter) {
  slidora::doc::Doc d = blank();
  EXPECT_EQ(slidora::doc::insert_text_box(d, 0, "€"), slidora::doc::Selection{21});
  const slidora::model::Shape& box = d.deck.slides[0].shapes.at(0);
  EXPECT_EQ(box.text->plain(), "€");
  EXPECT_FLOAT_EQ(box.frame.w, slidora::doc::SYMBOL_BOX_W);
  EXPECT_FLOAT_EQ(box.frame.h, slidora::doc::SYMBOL_BOX_H);
  EXPECT_EQ(d.undo.size(), 1u);
}

}  // namespace
