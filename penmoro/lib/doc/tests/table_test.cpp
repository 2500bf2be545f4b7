// Tables as cell-tagged paragraphs: inserting, the row, column and table edits with their
// widths and caret, spans, and the Tab move between cells.
#include <gtest/gtest.h>

#include "penmoro/doc/model.h"
#include "support.h"

namespace penmoro::doc {
namespace {

using testing::doc_of;
using testing::texts;
using V = std::vector<std::string>;

std::vector<CellRef> cells(const Doc& d) {
  std::vector<CellRef> out;
  for (const Para& p : d.body)
    if (p.cell) out.push_back(*p.cell);
  return out;
}

// One paragraph of text per cell of a fresh rows x cols table after "Text", named r,c.
Doc grid(std::uint32_t rows, std::uint32_t cols) {
  Doc d = doc_of({"Text"});
  d.insert_table(0, 4, rows, cols);
  for (std::size_t i = 1; i <= rows * cols; ++i) {
    const CellRef c = *d.body[i].cell;
    d.insert(i, 0, std::to_string(c.row) + std::to_string(c.col), {});
  }
  return d;
}

TEST(InsertTable, InMiddleOfParagraph) {
  Doc d = doc_of({"abcd"});
  EXPECT_EQ(d.insert_table(0, 2, 2, 3), (Pos{1, 0}));
  EXPECT_EQ(texts(d), (V{"ab", "", "", "", "", "", "", "cd"}));
  const std::vector<CellRef> want = {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 1, 0}, {1, 1, 1}, {1, 1, 2}};
  EXPECT_EQ(cells(d), want);
  ASSERT_EQ(d.tables.size(), 1u);
  const float third = (d.page_width - d.margins[1] - d.margins[3]) / 3;
  EXPECT_EQ(d.tables[0].widths, (std::vector<float>{third, third, third}));
  EXPECT_EQ(d.body[1].space_after, 0.0f);
  EXPECT_EQ(d.body[1].line_spacing, 1.0f);
}

TEST(InsertTable, PlacesAroundText) {
  Doc end = doc_of({"abc"});
  end.insert_table(0, 3, 1, 1);
  EXPECT_EQ(texts(end), (V{"abc", "", ""}));  // an empty paragraph after the table
  EXPECT_FALSE(end.body[2].cell);

  Doc start = doc_of({"abc"});
  EXPECT_EQ(start.insert_table(0, 0, 1, 1), (Pos{0, 0}));
  EXPECT_EQ(texts(start), (V{"", "", "abc"}));  // the table, the empty half, the text
  EXPECT_TRUE(start.body[0].cell);
  EXPECT_FALSE(start.body[1].cell);

  Doc empty;
  empty.insert_table(0, 0, 1, 1);
  EXPECT_EQ(texts(empty), (V{"", ""}));  // no split: the table goes in before
  EXPECT_TRUE(empty.body[0].cell);
}

TEST(InsertTable, NotInsideATableAndIdsGrow) {
  Doc d = grid(1, 1);
  const Doc before = d;
  EXPECT_EQ(d.insert_table(1, 1, 2, 2), (Pos{1, 1}));
  EXPECT_EQ(d, before);
  d.insert_table(2, 0, 1, 1);
  EXPECT_EQ(d.tables.back().id, 2u);
}

TEST(TableEdit, ColumnWidthsKeepTotal) {
  Doc d = grid(2, 3);
  d.tables[0].widths = {100, 100, 100};
  d.table_edit(1, 0, table_op::COL_RIGHT);
  ASSERT_EQ(d.tables[0].widths.size(), 4u);
  for (float w : d.tables[0].widths) EXPECT_FLOAT_EQ(w, 75);
  const Pos at = d.table_edit(2, 0, table_op::DELETE_COL);  // the new column (0,1)
  ASSERT_EQ(d.tables[0].widths.size(), 3u);
  for (float w : d.tables[0].widths) EXPECT_FLOAT_EQ(w, 100);
  EXPECT_EQ(d.body[at.para].cell, (CellRef{1, 0, 0}));
}

TEST(TableEdit, RowAboveCopiesPropertiesNotText) {
  Doc d = grid(2, 2);
  d.body[4].align = Align::Center;  // cell 1,1
  d.body[4].style = Style::Quote;
  const Pos at = d.table_edit(4, 1, table_op::ROW_ABOVE);
  EXPECT_EQ(d.body[at.para].cell, (CellRef{1, 1, 1}));  // column kept, new row
  EXPECT_EQ(texts(d), (V{"Text", "00", "01", "", "", "10", "11", ""}));
  EXPECT_EQ(d.body[4].align, Align::Center);
  EXPECT_EQ(d.body[4].style, Style::Quote);
  EXPECT_EQ(d.body[6].cell, (CellRef{1, 2, 1}));
}

TEST(TableEdit, ColumnLeftAndRowBelow) {
  Doc d = grid(2, 2);
  Pos at = d.table_edit(2, 0, table_op::COL_LEFT);  // at cell 0,1
  EXPECT_EQ(d.body[at.para].cell, (CellRef{1, 0, 1}));
  EXPECT_EQ(texts(d), (V{"Text", "00", "", "01", "10", "", "11", ""}));
  at = d.table_edit(1, 0, table_op::ROW_BELOW);
  EXPECT_EQ(d.body[at.para].cell, (CellRef{1, 1, 0}));
  EXPECT_EQ(texts(d), (V{"Text", "00", "", "01", "", "", "", "10", "", "11", ""}));
}

TEST(TableEdit, RemovingEverythingRemovesRecord) {
  for (std::uint8_t op : {table_op::DELETE_TABLE, table_op::DELETE_ROW, table_op::DELETE_COL}) {
    Doc d = doc_of({"Text", "after"});
    d.insert_table(1, 0, 1, 1);  // a one-cell table before "after"
    ASSERT_EQ(texts(d), (V{"Text", "", "", "after"}));
    const Pos at = d.table_edit(1, 0, op);
    EXPECT_TRUE(d.tables.empty()) << int(op);
    EXPECT_EQ(texts(d), (V{"Text", "", "after"})) << int(op);
    EXPECT_EQ(at, (Pos{1, 0})) << int(op);
  }
}

TEST(TableEdit, DeleteRowMovesCaretToLastRemaining) {
  Doc d = grid(2, 2);
  const Pos at = d.table_edit(3, 0, table_op::DELETE_ROW);  // row 1
  EXPECT_EQ(d.body[at.para].cell, (CellRef{1, 0, 0}));
  EXPECT_EQ(texts(d), (V{"Text", "00", "01", ""}));
}

TEST(TableEdit, CellWithTwoParagraphsSurvivesEveryEdit) {
  for (std::uint8_t op = 0; op <= 5; ++op) {
    Doc d = grid(2, 2);
    d.split(4, 1);  // cell 1,1 now holds "1" and "1"
    const std::size_t target = op == table_op::DELETE_ROW || op == table_op::DELETE_COL ? 1 : 4;
    d.table_edit(target, 0, op);
    std::size_t in_cell = 0;
    for (const Para& p : d.body)
      if (p.cell && p.text() == "1") ++in_cell;
    EXPECT_EQ(in_cell, 2u) << int(op);
  }
}

TEST(TableEdit, OutsideTableChangesNothing) {
  Doc d = grid(1, 1);
  const Doc before = d;
  EXPECT_EQ(d.table_edit(0, 2, table_op::DELETE_TABLE), (Pos{0, 2}));
  EXPECT_EQ(d, before);
}

TEST(TableSpan, FirstRunOnly) {
  Doc d = grid(2, 1);
  EXPECT_EQ(d.table_span(1), (std::pair<std::size_t, std::size_t>{1, 3}));
  EXPECT_FALSE(d.table_span(7));
}

TEST(NextCell, ForwardSelectsWholeCellBackwardStopsAtFirst) {
  Doc d = grid(2, 2);
  d.split(2, 1);  // cell 0,1 holds "0" and "1"
  auto s = d.next_cell(1, 0, false);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->anchor, (Pos{2, 0}));
  EXPECT_EQ(s->caret, (Pos{3, 1}));
  EXPECT_FALSE(d.next_cell(1, 0, true));
  auto back = d.next_cell(4, 0, true);  // from 1,0 back to 0,1
  ASSERT_TRUE(back);
  EXPECT_EQ(back->anchor, (Pos{2, 0}));
  EXPECT_FALSE(d.next_cell(0, 0, false));  // not in a table
}

TEST(NextCell, ForwardFromLastCellAddsRow) {
  Doc d = grid(2, 2);
  auto s = d.next_cell(4, 2, false);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->collapsed());
  EXPECT_EQ(d.body[s->caret.para].cell, (CellRef{1, 2, 0}));
  EXPECT_EQ(s->caret.offset, 0u);
  EXPECT_EQ(cells(d).size(), 6u);
}

}  // namespace
}  // namespace penmoro::doc
