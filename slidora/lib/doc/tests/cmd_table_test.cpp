// Table commands: merging and splitting texts and spans, inserting and deleting next to the
// range, distributing, table styles, ranges past the table, and the frame following the
// table as one undo step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slidora/doc/cmd_table.h"

namespace {

using slidora::doc::CellRange;
using slidora::doc::TableAct;
using slidora::doc::TableOp;

slidora::model::Fill solid(std::uint8_t r) { return slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(r, 0, 0)}}; }

// rows x cols cells holding "a", "b", … row by row, each with its own fill.
slidora::model::Table letters(std::size_t rows, std::size_t cols) {
  slidora::model::Table t;
  t.cols.assign(cols, 50);
  char next = 'a';
  for (std::size_t i = 0; i < rows; ++i) {
    slidora::model::Row row{.height = 20, .cells = {}};
    for (std::size_t j = 0; j < cols; ++j) {
      slidora::model::RunStyle bold;
      bold.bold = true;
      row.cells.push_back({.text = slidora::model::TextBody::plain_text(std::string(1, next), bold), .fill = solid(static_cast<std::uint8_t>(next))});
      ++next;
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

std::string text(const slidora::model::Table& t, std::size_t i, std::size_t j) { return t.rows[i].cells[j].text.plain(); }

TEST(TableCommand, MergeJoinsTextsAndCoversTheRest) {
  slidora::model::Table t = letters(3, 3);
  slidora::doc::table_command(t, {.act = TableAct::Merge}, {0, 1, 0, 1});
  EXPECT_EQ(text(t, 0, 0), "a\nb\nd\ne");
  EXPECT_EQ(t.rows[0].cells[0].row_span, 2);
  EXPECT_EQ(t.rows[0].cells[0].col_span, 2);
  EXPECT_EQ(t.rows[0].cells[0].text.style_at(3).bold, true);
  for (auto [i, j, s] : std::vector<std::tuple<int, int, const char*>>{{0, 1, "b"}, {1, 0, "d"}, {1, 1, "e"}}) {
    EXPECT_EQ(t.rows[i].cells[j].row_span, 0);
    EXPECT_EQ(t.rows[i].cells[j].col_span, 0);
    EXPECT_EQ(text(t, i, j), s);
  }
  EXPECT_EQ(t.rows[2].cells[2].row_span, 1);

  // Splitting it gives four plain cells: the merged text stays, the others are blank.
  slidora::doc::table_command(t, {.act = TableAct::Split}, {0, 0, 0, 0});
  EXPECT_EQ(text(t, 0, 0), "a\nb\nd\ne");
  for (auto [i, j] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {1, 1}}) {
    EXPECT_EQ(t.rows[i].cells[j].row_span, 1);
    EXPECT_EQ(t.rows[i].cells[j].col_span, 1);
    EXPECT_EQ(text(t, i, j), "");
  }
  EXPECT_EQ(t.rows[1].cells[1].fill, solid('e'));
}

TEST(TableCommand, MergingBlanksLeavesAnEmptyCell) {
  slidora::model::Table t = letters(2, 2);
  t.rows[0].cells[0].text.set_plain("  ");
  t.rows[0].cells[1].text.set_plain("\t");
  slidora::doc::table_command(t, {.act = TableAct::Merge}, {0, 0, 0, 1});
  EXPECT_EQ(text(t, 0, 0), "");
}

TEST(TableCommand, InsertAndDeleteNextToTheRange) {
  struct Case {
    TableOp op;
    CellRange range;
    std::size_t rows, cols;
    std::vector<float> widths;
  };
  const std::vector<Case> cases = {
      {{.act = TableAct::Insert, .rows = true, .after = true}, {2, 2, 2, 2}, 4, 3, {50, 50, 30}},
      {{.act = TableAct::Insert, .rows = false, .after = false}, {2, 2, 2, 2}, 3, 4, {50, 50, 30, 30}},
      {{.act = TableAct::Delete, .rows = true}, {0, 2, 0, 0}, 3, 3, {50, 50, 30}},
      {{.act = TableAct::Delete, .rows = true}, {1, 1, 0, 0}, 2, 3, {50, 50, 30}},
      {{.act = TableAct::Delete, .rows = false}, {0, 0, 1, 2}, 3, 1, {50}},
      {{.act = TableAct::Delete, .rows = false}, {0, 0, 0, 9}, 3, 3, {50, 50, 30}},
      // A stale range reaching past the table is held within it.
      {{.act = TableAct::Insert, .rows = true, .after = true}, {7, 9, 7, 9}, 4, 3, {50, 50, 30}},
  };
  for (const Case& c : cases) {
    slidora::model::Table t = letters(3, 3);
    t.cols[2] = 30;
    slidora::doc::table_command(t, c.op, c.range);
    EXPECT_EQ(t.rows.size(), c.rows);
    EXPECT_EQ(t.cols, c.widths);
    for (const auto& row : t.rows) EXPECT_EQ(row.cells.size(), c.cols);
  }
  // The new row below the last is a blank copy of it, with its fills.
  slidora::model::Table t = letters(3, 3);
  slidora::doc::table_command(t, {.act = TableAct::Insert, .rows = true, .after = true}, {2, 2, 2, 2});
  EXPECT_EQ(text(t, 3, 0), "");
  EXPECT_EQ(t.rows[3].cells[0].fill, solid('g'));
  EXPECT_EQ(text(t, 2, 0), "g");
  // A new column left of the last stands just before it.
  slidora::doc::table_command(t, {.act = TableAct::Insert, .rows = false, .after = false}, {0, 0, 2, 2});
  EXPECT_EQ(text(t, 0, 2), "");
  EXPECT_EQ(text(t, 0, 3), "c");
}

TEST(TableCommand, DistributeKeepsTheTotal) {
  slidora::model::Table t = letters(3, 2);
  t.rows[0].height = 20;
  t.rows[1].height = 40;
  t.rows[2].height = 60;
  t.cols = {10, 30};
  slidora::doc::table_command(t, {.act = TableAct::DistributeRows}, {});
  slidora::doc::table_command(t, {.act = TableAct::DistributeColumns}, {});
  for (const auto& r : t.rows) EXPECT_FLOAT_EQ(r.height, 40);
  EXPECT_EQ(t.cols, (std::vector<float>{20, 20}));
  slidora::model::Table empty;
  slidora::doc::table_command(empty, {.act = TableAct::DistributeRows}, {});
  slidora::doc::table_command(empty, {.act = TableAct::Merge}, {0, 1, 0, 1});
  EXPECT_TRUE(empty.rows.empty());
}

// A row added to a banded table (Tab in its last cell adds one below) takes the band of its
// place, not the fill of the row above; the rows after it keep alternating. Fills of the user's
// own stay as they were.
TEST(TableCommand, AnAddedRowTakesTheBandOfItsPlace) {
  const auto bright = [](const slidora::model::Table& t, std::size_t i, std::size_t j) {
    return std::get<slidora::model::Color::Theme>(std::get<slidora::model::Fill::Solid>(t.rows[i].cells[j].fill.v).color.v).bright;
  };
  const struct {
    const char* what;
    CellRange at;
    bool after;
  } cases[] = {{"below the last", {2, 2, 1, 1}, true}, {"below the first body row", {1, 1, 0, 0}, true},
               {"above the first body row", {1, 1, 0, 0}, false}};
  for (const auto& c : cases) {
    slidora::model::Table t = letters(3, 2);
    t.header = t.banded = true;
    slidora::doc::table_command(t, {.act = TableAct::Style, .style = 3}, {});
    slidora::doc::table_command(t, {.act = TableAct::Insert, .rows = true, .after = c.after}, c.at);
    ASSERT_EQ(t.rows.size(), 4u) << c.what;
    for (std::size_t i = 1; i < 4; ++i)
      for (std::size_t j = 0; j < 2; ++j) EXPECT_FLOAT_EQ(bright(t, i, j), i % 2 == 1 ? 0.8f : 0.92f) << c.what << " row " << i;
  }
  // Each cell its own colour: the new row copies the one it was made from.
  slidora::model::Table own = letters(4, 2);
  own.header = own.banded = true;
  slidora::doc::table_command(own, {.act = TableAct::Insert, .rows = true, .after = true}, {3, 3, 0, 0});
  EXPECT_EQ(own.rows[4].cells[0].fill, solid('g'));
  EXPECT_EQ(own.rows[1].cells[0].fill, solid('c'));
}

TEST(TableCommand, StylesFillByRowAndSetTheText) {
  struct Case {
    unsigned style;
    float head;
    slidora::model::Slot head_text;
  };
  for (const Case c : {Case{3, 0.0f, slidora::model::Slot::Lt1}, Case{10, 0.6f, slidora::model::Slot::Dk1}}) {
    slidora::model::Table t = letters(3, 2);
    t.header = t.banded = true;
    slidora::doc::table_command(t, {.act = TableAct::Style, .style = c.style}, {});
    const auto fill = [&](std::size_t i) {
      const auto* s = std::get_if<slidora::model::Fill::Solid>(&t.rows[i].cells[0].fill.v);
      EXPECT_NE(s, nullptr);
      return std::get<slidora::model::Color::Theme>(s->color.v);
    };
    EXPECT_EQ(fill(0).slot, slidora::model::Slot::Accent4);
    EXPECT_FLOAT_EQ(fill(0).bright, c.head);
    EXPECT_FLOAT_EQ(fill(1).bright, 0.8f);
    EXPECT_FLOAT_EQ(fill(2).bright, 0.92f);
    const slidora::model::RunStyle head = t.rows[0].cells[1].text.style_at(0);
    EXPECT_EQ(head.bold, true);
    EXPECT_EQ(std::get<slidora::model::Color::Theme>(head.color->v).slot, c.head_text);
    const slidora::model::RunStyle body = t.rows[1].cells[1].text.style_at(0);
    EXPECT_EQ(body.bold, false);
    EXPECT_EQ(std::get<slidora::model::Color::Theme>(body.color->v).slot, slidora::model::Slot::Dk1);
  }
}

TEST(TableEdit, TheFrameFollowsTheTableInOneStep) {
  slidora::model::Deck deck;
  deck.slides.emplace_back();
  slidora::model::Shape s = slidora::model::Shape::geom(5, "Tabelle", {10, 10, 150, 60}, "rect");
  s.kind.v = letters(3, 3);
  deck.slides[0].shapes.push_back(s);
  slidora::doc::Doc d{deck};
  slidora::doc::table_edit(d, 0, 5, {.act = TableAct::Insert, .rows = false, .after = true}, {0, 0, 2, 2});
  EXPECT_EQ(d.undo.size(), 1u);
  EXPECT_FLOAT_EQ(d.deck.slides[0].shapes[0].frame.w, 200);
  slidora::doc::table_edit(d, 0, 5, {.act = TableAct::Delete, .rows = true}, {1, 1, 0, 0});
  EXPECT_FLOAT_EQ(d.deck.slides[0].shapes[0].frame.h, 40);
  // A missing shape, a shape that is no table and a stale slide leave the history alone.
  d.deck.slides[0].shapes.push_back(slidora::model::Shape::geom(6, "Rechteck", {0, 0, 10, 10}, "rect"));
  slidora::doc::table_edit(d, 0, 99, {.act = TableAct::Merge}, {});
  slidora::doc::table_edit(d, 0, 6, {.act = TableAct::Merge}, {});
  slidora::doc::table_edit(d, 4, 5, {.act = TableAct::Merge}, {});
  EXPECT_EQ(d.undo.size(), 2u);
  // Columns of width 0 from a file still leave a visible frame.
  std::get<slidora::model::Table>(d.deck.slides[0].shapes[0].kind.v).cols.assign(4, 0);
  slidora::doc::table_edit(d, 0, 5, {.act = TableAct::DistributeColumns}, {});
  EXPECT_FLOAT_EQ(d.deck.slides[0].shapes[0].frame.w, 1);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(d.undo_step());
  EXPECT_FLOAT_EQ(d.deck.slides[0].shapes[0].frame.h, 60);
  EXPECT_FLOAT_EQ(d.deck.slides[0].shapes[0].frame.w, 200);
  ASSERT_TRUE(d.undo_step());
  EXPECT_FLOAT_EQ(d.deck.slides[0].shapes[0].frame.w, 150);
  EXPECT_FALSE(d.undo_step());
}

}  // namespace
