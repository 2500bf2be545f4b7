// The canvas page without a window: blocks of filled cells, the tables made of them, where
// tables, charts and text boxes are placed, and the rectangles of cells.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "canvas/layout.h"
#include "i18n/i18n.h"

namespace canvas {
namespace {

using cellaro::kern::Area;

cellaro::kern::Cell value_cell(cellaro::kern::Value v) {
  cellaro::kern::Cell c;
  c.input = cellaro::kern::Input{std::move(v)};
  return c;
}
cellaro::kern::Cell num_cell(double x) { return value_cell(cellaro::kern::Value::number(x)); }
cellaro::kern::Cell text_cell(const char* s) { return value_cell(cellaro::kern::Value::text(std::string(s))); }
cellaro::kern::Cell formula_cell(const char* s) {
  cellaro::kern::Cell c;
  c.input = cellaro::kern::Input{*cellaro::kern::Formula::parse(s, false)};
  return c;
}

// Cells from an A1 area filled with numbers.
void fill_area(cellaro::kern::Sheet& s, const char* a1) {
  Area a = *Area::parse(a1);
  for (cellaro::kern::Pos p : a.iter()) s.put(p.row, p.col, num_cell(1));
}

cellaro::kern::Sheet sheet_with(std::initializer_list<const char*> areas) {
  cellaro::kern::Sheet s(cellaro::kern::Text("Umsatz"));
  for (const char* a : areas) fill_area(s, a);
  return s;
}

std::vector<std::string> a1s(const std::vector<Area>& areas) {
  std::vector<std::string> out;
  for (const Area& a : areas) out.push_back(a.a1());
  return out;
}

cellaro::kern::Chart chart_of(const char* data, float w = 400, float h = 260) {
  cellaro::kern::Chart c;
  c.data = *Area::parse(data);
  c.size = {w, h};
  return c;
}

cellaro::kern::Table own_table(const char* area, const char* name) {
  cellaro::kern::Table t;
  t.area = *Area::parse(area);
  t.name = cellaro::kern::Text(name);
  return t;
}

std::string str(const Rect& r) {
  return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")-(" + std::to_string(r.max.x) + ", " +
         std::to_string(r.max.y) + ")";
}
std::string str(plattform::gui::Vec2 v) { return std::to_string(v.x) + ", " + std::to_string(v.y); }

constexpr float INF = std::numeric_limits<float>::infinity();

TEST(CanvasRuns, SortsRemovesDuplicatesAndJoinsNeighbours) {
  EXPECT_EQ(runs({5, 3, 4, 9, 9, 1}), (std::vector<canvas::Run>{{1, 1}, {3, 5}, {9, 9}}));
  EXPECT_EQ(runs({}), std::vector<canvas::Run>{});
  EXPECT_EQ(runs({4294967295u, 4294967294u}), (std::vector<canvas::Run>{{4294967294u, 4294967295u}}));
}

TEST(CanvasBlocks, CutsBandsThenColumnGroups) {
  struct Case {
    std::initializer_list<const char*> filled;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {{}, {}},
      {{"A1:B3", "D1:D2"}, {"A1:B3", "D1:D2"}},  // column C empty in the band
      {{"A1:A2", "A4"}, {"A1:A2", "A4"}},        // row 3 empty
      {{"A1", "B2"}, {"A1:B2"}},                 // diagonal neighbours
      {{"C5:D6", "A1:B1", "F5"}, {"A1:B1", "C5:D6", "F5"}},
      // Two levels only: rows filled in one group stay inside the other group's block.
      {{"A1", "A4", "C1:C4"}, {"A1:A4", "C1:C4"}},
  };
  for (const Case& c : cases) EXPECT_EQ(a1s(blocks(sheet_with(c.filled))), c.want);
}

TEST(CanvasBlocks, OnlyCellsWithInputCount) {
  cellaro::kern::Sheet s = sheet_with({"B2"});
  cellaro::kern::Cell styled;
  styled.style.change([](cellaro::kern::Style& st) { st.bold = true; });
  s.put(2, 1, styled);           // B3: style only
  s.put(3, 1, text_cell(""));          // B4: an empty text is input
  s.put(0, 5, formula_cell("1+1"));   // F1: a formula
  // Rows 1 and 2 make one band, cut into the groups B and F.
  EXPECT_EQ(a1s(blocks(s)), (std::vector<std::string>{"B2", "F1", "B4"}));
}

TEST(CanvasTables, NamesFollowTheSheetOrTheNumberPattern) {
  cellaro::kern::Sheet one = sheet_with({"A1:C5"});
  ASSERT_EQ(tables(one).size(), 1u);
  EXPECT_EQ(tables(one)[0].name, "Umsatz");

  cellaro::kern::Sheet two = sheet_with({"A1:C5", "A8:B9"});
  auto t2 = tables(two);
  ASSERT_EQ(t2.size(), 2u);
  EXPECT_EQ(t2[0].name, "Tabelle 1");
  EXPECT_EQ(t2[1].name, "Tabelle 2");

  cellaro::kern::Sheet own = sheet_with({"A1:C5", "A8:B9", "E12:F13"});
  own.tables.push_back(own_table("A8:B9", "Eigen"));
  auto t3 = tables(own);
  ASSERT_EQ(t3.size(), 3u);
  EXPECT_EQ(t3[0].name, "Eigen");
  EXPECT_EQ(t3[1].name, "Tabelle 2");
  EXPECT_EQ(t3[2].name, "Tabelle 3");
  EXPECT_EQ(t3[2].area.a1(), "E12:F13");
  EXPECT_TRUE(t3[1].banded);
  EXPECT_TRUE(t3[1].title);
  EXPECT_FALSE(t3[1].at);
}

// No filled cell goes unseen on the canvas: what lies outside the own tables becomes tables
// of its own, also where it touches or wraps around an own table.
TEST(CanvasTables, CellsOutsideTheOwnTablesAlwaysShow) {
  struct Case {
    const char* what;
    std::vector<const char*> filled;
    const char* own;
    std::vector<std::string> want;  // the added tables' areas
  };
  const Case cases[] = {
      {"a block touching the table in one cell", {"A1:C5"}, "C5:D9", {"A1:C4", "A5:B5"}},
      {"a total row right below", {"A1:C5", "A6:C6"}, "A1:C5", {"A6:C6"}},
      {"a column right beside", {"A1:C5", "D1:D5"}, "A1:C5", {"D1:D5"}},
      {"wrapped around", {"A1:D4"}, "A1:C3", {"D1:D3", "A4:D4"}},
      {"inside the table only", {"A1:C5"}, "A1:C5", {}},
      {"apart from the table", {"A1:C5", "F1:F2"}, "A1:C5", {"F1:F2"}},
  };
  for (const Case& c : cases) {
    cellaro::kern::Sheet s(cellaro::kern::Text("Blatt"));
    for (const char* a : c.filled) fill_area(s, a);
    s.tables.push_back(own_table(c.own, "Eigen"));
    auto t = tables(s);
    ASSERT_GE(t.size(), 1u) << c.what;
    EXPECT_EQ(t[0].name, "Eigen") << c.what;
    std::vector<std::string> got;
    for (std::size_t i = 1; i < t.size(); ++i) got.push_back(t[i].area.a1());
    std::sort(got.begin(), got.end());
    std::vector<std::string> want = c.want;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.what;
  }
}

TEST(CanvasTables, HeaderRowFromTheFirstRow) {
  struct Case {
    const char* what;
    std::vector<cellaro::kern::Cell> first;  // A1, B1, C1
    bool one_row;
    std::uint32_t want;
  };
  cellaro::kern::Cell none;
  const Case cases[] = {
      {"texts", {text_cell("Monat"), text_cell("Umsatz"), text_cell("Kosten")}, false, 1},
      {"gap in the header", {text_cell("Monat"), none, text_cell("Kosten")}, false, 1},
      {"a number", {text_cell("Monat"), num_cell(2024), text_cell("Kosten")}, false, 0},
      {"a formula", {text_cell("Monat"), formula_cell("1+1"), text_cell("Kosten")}, false, 0},
      {"a boolean", {value_cell(cellaro::kern::Value::boolean(true)), text_cell("a"), text_cell("b")}, false, 0},
      {"one row", {text_cell("Monat"), text_cell("Umsatz"), text_cell("Kosten")}, true, 0},
  };
  for (const Case& c : cases) {
    cellaro::kern::Sheet s(cellaro::kern::Text("Blatt"));
    for (std::uint32_t col = 0; col < 3; ++col) s.put(0, col, c.first[col]);
    if (!c.one_row) fill_area(s, "A2:C4");
    auto t = tables(s);
    ASSERT_EQ(t.size(), 1u) << c.what;
    EXPECT_EQ(t[0].header_rows, c.want) << c.what;
  }
}

TEST(CanvasTables, AnEmptySheetKeepsItsOwnTables) {
  cellaro::kern::Sheet s(cellaro::kern::Text("Leer"));
  EXPECT_TRUE(tables(s).empty());
  s.tables.push_back(own_table("B2:C3", "Eigen"));
  auto t = tables(s);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].name, "Eigen");
  EXPECT_EQ(bottom(cellaro::kern::Sheet(cellaro::kern::Text("x"))), 48.0f);
}

TEST(CanvasLayout, TablesStackWithCaptionAndGap) {
  cellaro::kern::Sheet s = sheet_with({"A1:C5", "A8:B9"});
  s.widths.set(1, 100);  // column B
  auto t = tables(s);
  t[1].title = false;
  auto placed = layout(s, t, INF);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].kind, Kind::Table);
  EXPECT_EQ(str(placed[0].rect), str(Rect{{48, 48}, {48 + 84 + 100 + 84, 48 + 34 + 5 * 22}}));
  EXPECT_EQ(str(placed[0].body), str(Rect{{48, 48 + 34}, {48 + 268, 48 + 34 + 110}}));
  const float y = 48 + 34 + 110 + 44;
  EXPECT_EQ(str(placed[1].rect), str(Rect{{48, y}, {48 + 184, y + 16 + 44}}));
  EXPECT_EQ(placed[1].body.min.y, y + 16);
}

TEST(CanvasLayout, ChartsGoBesideTheirTableWhenThePageIsWideElseBelow) {
  cellaro::kern::Sheet s = sheet_with({"A1:C5"});
  s.charts.push_back(chart_of("B2:C5", 300, 200));
  s.charts.push_back(chart_of("A1:A3", 300, 100));
  auto t = tables(s);
  const float right = 48 + 252 + 44;  // table right edge plus gap
  const float body_bottom = 48 + 34 + 110;

  // Wide enough: right edge 644 <= width - 24.
  auto wide = layout(s, t, right + 300 + 24);
  ASSERT_EQ(wide.size(), 3u);
  EXPECT_EQ(wide[1].kind, Kind::Chart);
  EXPECT_EQ(str(wide[1].rect), str(Rect{{right, 48}, {right + 300, 248}}));
  EXPECT_EQ(str(wide[2].rect), str(Rect{{right, 248 + 44}, {right + 300, 248 + 44 + 100}}));

  // One point too narrow: both under the table, one below the other.
  auto narrow = layout(s, t, right + 300 + 23);
  EXPECT_EQ(str(narrow[1].rect), str(Rect{{48, body_bottom + 44}, {348, body_bottom + 44 + 200}}));
  EXPECT_EQ(narrow[2].rect.min.y, body_bottom + 44 + 200 + 44);

  // The next item goes below the lowest of table and charts.
  s.texts.push_back(cellaro::kern::TextBox{cellaro::kern::Text("x"), {10, 20}, 100, 10, false});
  EXPECT_EQ(bottom(s), std::max(248 + 44 + 100.0f, body_bottom));
}

TEST(CanvasLayout, FixedItemsStayAndDoNotPullTheCursorUp) {
  cellaro::kern::Sheet s = sheet_with({"A1:B2", "A5:B6", "A9:B10"});
  s.charts.push_back(chart_of("X100:Y101", 200, 150));  // belongs to no table
  cellaro::kern::Chart fixed = chart_of("A1:B2", 200, 150);
  fixed.at = cellaro::kern::Point{600, 10};
  s.charts.push_back(fixed);
  auto t = tables(s);
  const float h = 34 + 44;  // two rows and the caption
  t[1].at = cellaro::kern::Point{400, 30};                       // above the cursor: no effect on it
  auto placed = layout(s, t, INF);
  EXPECT_EQ(placed[0].rect.min.y, 48);
  EXPECT_EQ(str(placed[1].rect.min), str(plattform::gui::Vec2{400, 30}));
  EXPECT_EQ(placed[2].rect.min.y, 48 + h + 44);         // follows the first table
  // Free chart after the tables; the fixed one where it was put.
  ASSERT_EQ(placed.size(), 5u);
  EXPECT_EQ(placed[3].index, 0u);
  EXPECT_EQ(str(placed[3].rect.min), str(plattform::gui::Vec2{48, 48 + 2 * (h + 44)}));
  EXPECT_EQ(placed[4].index, 1u);
  EXPECT_EQ(str(placed[4].rect.min), str(plattform::gui::Vec2{600, 10}));

  // A fixed table reaching below the cursor pushes what follows.
  t[1].at = cellaro::kern::Point{400, 500};
  auto pushed = layout(s, t, INF);
  EXPECT_EQ(pushed[2].rect.min.y, 500 + h + 44);
}

TEST(CanvasLayout, TextBoxHeightsCountLines) {
  struct Case {
    const char* text;
    float lines;
  };
  const Case cases[] = {{"", 1}, {"Wort", 1}, {"Wort\n", 1}, {"zwei\nWorte", 2}, {"a\n\nb\n", 3}};
  for (const Case& c : cases) {
    cellaro::kern::Sheet s(cellaro::kern::Text("T"));
    s.texts.push_back(cellaro::kern::TextBox{cellaro::kern::Text(c.text), {30, 40}, 250, 20, false});
    auto placed = layout(s, {}, INF);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].kind, Kind::Text);
    EXPECT_FLOAT_EQ(placed[0].rect.height(), c.lines * 20 * 1.6f) << c.text;
    EXPECT_EQ(str(placed[0].rect.min), str(plattform::gui::Vec2{30, 40}));
    EXPECT_EQ(placed[0].rect.width(), 250);
  }
}

TEST(CanvasLayout, OrderIsTablesThenChartsThenTextBoxes) {
  cellaro::kern::Sheet s = sheet_with({"A1:B2"});
  s.texts.push_back(cellaro::kern::TextBox{cellaro::kern::Text("t"), {0, 0}, 10, 10, false});
  s.charts.push_back(chart_of("Z1:Z2"));
  s.charts.push_back(chart_of("A1:A2"));
  auto placed = layout(s, tables(s), INF);
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_EQ(placed[0].kind, Kind::Table);
  EXPECT_EQ(placed[1].kind, Kind::Chart);
  EXPECT_EQ(placed[1].index, 1u);  // beside the table first
  EXPECT_EQ(placed[2].index, 0u);
  EXPECT_EQ(placed[3].kind, Kind::Text);
}

TEST(CanvasLayout, HiddenRowsAndColumnsTakeNoRoom) {
  cellaro::kern::Sheet s = sheet_with({"A1:C4"});
  s.hidden_cols.insert(1);
  s.hidden_rows.insert(2);
  auto placed = layout(s, tables(s), INF);
  EXPECT_EQ(placed[0].body.width(), 2 * 84.0f);
  EXPECT_EQ(placed[0].body.height(), 3 * 22.0f);
}

TEST(CanvasCellRect, ScalesSkipsHiddenAndSpansMerges) {
  cellaro::kern::Sheet s = sheet_with({"B2:E6"});
  s.widths.set(2, 50);  // C
  s.hidden_rows.insert(3);
  s.merges.push_back(*Area::parse("C5:D6"));
  // B2 is the table's first cell, placed at (100, 200), zoom 2.
  EXPECT_EQ(str(cell_rect(s, 1, 1, 1, 1, 100, 200, 2)), str(Rect{{100, 200}, {268, 244}}));
  EXPECT_EQ(str(cell_rect(s, 1, 1, 2, 2, 100, 200, 2)), str(Rect{{268, 244}, {368, 288}}));
  // Row 4 is hidden: zero high.
  Rect hidden = cell_rect(s, 1, 1, 3, 1, 100, 200, 2);
  EXPECT_EQ(hidden.height(), 0);
  // Merged top-left cell covers C5:D6; the other merged cells keep their own rectangle.
  Rect merged = cell_rect(s, 1, 1, 4, 2, 100, 200, 2);
  EXPECT_EQ(str(merged), str(Rect{{268, 288}, {268 + 100 + 168, 288 + 88}}));
  EXPECT_EQ(str(cell_rect(s, 1, 1, 5, 3, 100, 200, 2)), str(Rect{{368, 332}, {536, 376}}));
}

TEST(CanvasBlockAt, FindsTheBlockAroundACell) {
  cellaro::kern::Sheet s = sheet_with({"A1:B3", "D1:D2"});
  EXPECT_EQ(block_at(s, 2, 1), Area::parse("A1:B3"));
  EXPECT_EQ(block_at(s, 0, 3), Area::parse("D1:D2"));
  EXPECT_EQ(block_at(s, 0, 2), std::nullopt);
  EXPECT_EQ(block_at(s, 5, 0), std::nullopt);
}

TEST(CanvasLayout, NaNSizesDoNotPoisonTheBottom) {
  cellaro::kern::Sheet s = sheet_with({"A1:B2"});
  s.charts.push_back(chart_of("A1:A2", NAN, NAN));
  EXPECT_FALSE(std::isnan(bottom(s)));
  EXPECT_EQ(bottom(s), 48 + 34 + 44.0f);
}

}  // namespace
}  // namespace canvas
