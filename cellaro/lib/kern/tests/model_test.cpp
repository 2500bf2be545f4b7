// The workbook model: storing cells, the used area, tables under a cell, sheet lookup,
// new workbooks, copies that share their maps, and offsets along an axis.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/model.h"

namespace cellaro::kern {
namespace {

Formula formula(std::string_view text) { return Formula::parse(text, false).value(); }

Style bold() {
  Style s;
  s.bold = true;
  return s;
}

TEST(ModelWorkbook, NewInEveryLanguage) {
  const std::pair<Lang, std::string_view> cases[] = {
      {Lang::De, "Blatt 1"}, {Lang::En, "Sheet 1"}, {Lang::Tr, "Sayfa 1"}, {Lang::Pl, "Arkusz 1"}};
  for (auto [l, name] : cases) {
    LangScope scope(l);
    Workbook wb = Workbook::new_();
    ASSERT_EQ(wb.sheets.size(), 1u);
    const Sheet& s = wb.sheets[0];
    EXPECT_EQ(s.name, name);
    EXPECT_TRUE(wb.names.empty());
    EXPECT_TRUE(wb.unkept.empty());
    EXPECT_TRUE(s.gridlines);
    EXPECT_FALSE(s.right_to_left);
    EXPECT_EQ(s.frozen_rows, 0u);
    EXPECT_EQ(s.frozen_cols, 0u);
    EXPECT_FALSE(s.filter);
    EXPECT_TRUE(s.cells.empty());
  }
}

TEST(ModelSheet, PutKeepsOnlyCellsThatAreNotEmptyAndPlain) {
  Style border_colour_only;
  border_colour_only.borders.left.color = Rgb{255, 0, 0};  // kind stays 255: no line
  Style thin_border;
  thin_border.borders.top.kind = 0;
  Style empty_format;
  empty_format.format = Text("");

  struct Case {
    const char* what;
    Cell cell;
    bool stored;
  };
  const Case cases[] = {
      {"plain and empty", Cell{EMPTY, PLAIN}, false},
      {"colour in an edge without line", Cell{EMPTY, border_colour_only}, false},
      {"edge with a line", Cell{EMPTY, thin_border}, true},
      {"empty text", Cell{Value::text(""), PLAIN}, true},
      {"number", Cell{Value::number(0), PLAIN}, true},
      {"bold", Cell{EMPTY, bold()}, true},
      {"empty format code is still a format", Cell{EMPTY, empty_format}, true},
      {"formula", Cell{formula("1"), PLAIN}, true},
  };
  for (const Case& c : cases) {
    Sheet s;
    s.put(2, 3, Cell{Value::number(5), bold()});
    s.put(2, 3, c.cell);
    EXPECT_EQ(s.cells.contains({2, 3}), c.stored) << c.what;
  }
}

TEST(ModelSheet, SetInputAndSetStyleKeepTheOtherHalf) {
  Sheet s;
  s.set_style(0, 0, bold());
  s.set_input(0, 0, EMPTY);
  ASSERT_TRUE(s.cells.contains({0, 0}));  // still bold
  EXPECT_TRUE(s.style(0, 0).bold);

  s.set_input(1, 1, Value::number(7));
  s.set_style(1, 1, bold());
  EXPECT_EQ(std::get<Value>(s.input(1, 1)), Value::number(7));
  s.set_style(1, 1, PLAIN);
  EXPECT_TRUE(s.cells.contains({1, 1}));
  s.set_input(1, 1, EMPTY);
  EXPECT_FALSE(s.cells.contains({1, 1}));
  s.set_style(0, 0, PLAIN);
  EXPECT_TRUE(s.cells.empty());
}

TEST(ModelCell, InputAndStyleShareTheCellWithoutTouchingEachOther) {
  // The style lies in the input's tail padding: every way of changing one half of a cell
  // must leave the other as it was.
  const Input inputs[] = {EMPTY, Input(Value::number(-2.5)), Input(Value::text("a text longer than a few bytes")),
                          Input(Value::boolean(true)), Input(Value::error(CellError::NA)), Input(formula("=A1+1"))};
  Style money;
  money.format = Text("#,##0.00");
  for (const Input& from : inputs)
    for (const Input& to : inputs) {
      Cell c{from, money};
      c.input = to;
      EXPECT_TRUE(c.style == money);
      Cell moved{Input(from), bold()};
      moved.input = Input(to);
      EXPECT_TRUE(moved.style->bold);
      Cell other{to, PLAIN};
      c = other;
      EXPECT_TRUE(c.style == PLAIN);
      c.style = money;
      EXPECT_TRUE(c.input == to);
      c.input.emplace<Value>(Value::number(1));
      EXPECT_TRUE(c.style == money);
    }
}

TEST(ModelSheet, NothingIsStoredOutsideTheSheet) {
  Sheet s;
  s.put(addr::ROWS, 0, Cell{Value::number(1), PLAIN});
  s.put(0, addr::COLS, Cell{Value::number(1), PLAIN});
  s.set_style(addr::ROWS + 5, 3, bold());
  EXPECT_TRUE(s.cells.empty());
  s.put(addr::LAST_ROW, addr::LAST_COL, Cell{Value::number(1), PLAIN});
  EXPECT_EQ(s.cells.size(), 1u);
}

TEST(ModelSheet, ReadsOfMissingCells) {
  Sheet s;
  EXPECT_TRUE(std::get<Value>(s.input(9, 9)).is_empty());
  EXPECT_EQ(&s.style(9, 9), &PLAIN);
  EXPECT_EQ(&s.input(9, 9), &EMPTY);
}

TEST(ModelSheet, Used) {
  Sheet s;
  EXPECT_FALSE(s.used());
  s.set_style(4, 2, bold());  // styled empty cell at C5
  EXPECT_EQ(s.used(), (Area{4, 2, 4, 2}));

  Sheet t;
  t.set_input(9, 0, Value::number(1));   // A10
  t.set_input(0, 25, Value::number(1));  // Z1
  EXPECT_EQ(t.used(), (Area{0, 0, 9, 25}));
}

TEST(ModelSheet, TableAt) {
  Sheet s;
  s.tables.push_back(Table{.name = Text("A"), .area = {1, 1, 4, 3}});
  s.tables.push_back(Table{.name = Text("B"), .area = {0, 0, 9, 9}});
  EXPECT_EQ(s.table_at(2, 2), 0u);  // covered by both: the first
  EXPECT_EQ(s.table_at(1, 1), 0u);  // corners count
  EXPECT_EQ(s.table_at(4, 3), 0u);
  EXPECT_EQ(s.table_at(5, 3), 1u);
  EXPECT_EQ(s.table_at(10, 0), std::nullopt);
}

TEST(ModelWorkbook, SheetIndexIgnoresCase) {
  Workbook wb;
  wb.sheets.emplace_back(Text("Umsatz"));
  wb.sheets.emplace_back(Text("Ärger"));
  wb.sheets.emplace_back(Text("umsatz"));
  EXPECT_EQ(wb.sheet_index("UMSATZ"), 0u);  // the first match wins
  EXPECT_EQ(wb.sheet_index("ärger"), 1u);   // full lower-case forms
  EXPECT_EQ(wb.sheet_index("ÄRGER"), 1u);
  EXPECT_EQ(wb.sheet_index("Umsatz "), std::nullopt);
  EXPECT_EQ(wb.sheet_index(""), std::nullopt);
}

TEST(ModelWorkbook, CopiesShareMapsAndTextsAndStayIndependent) {
  LangScope en(Lang::En);
  Workbook a = Workbook::new_();
  Sheet& s = a.sheets[0];
  for (std::uint32_t r = 0; r < 1000; ++r) s.set_input(r, r % 7, Value::text("row"));
  s.notes.set({1, 1}, Text("note"));
  s.heights.set(3, 40.0f);
  Style fmt;
  fmt.format = Text("0.00%");
  s.set_style(5, 5, fmt);

  Workbook b = a;
  const Sheet& t = b.sheets[0];
  EXPECT_TRUE(same_root(s.cells, t.cells));
  EXPECT_TRUE(same_root(s.notes, t.notes));
  EXPECT_TRUE(same_root(s.heights, t.heights));
  EXPECT_TRUE(s.name.shares(t.name));
  EXPECT_TRUE(s.style(5, 5).format->shares(*t.style(5, 5).format));

  b.sheets[0].set_input(0, 0, Value::number(1));
  b.sheets[0].name = Text("other");
  EXPECT_EQ(std::get<Value>(a.sheets[0].input(0, 0)), Value::text("row"));
  EXPECT_EQ(a.sheets[0].name, "Sheet 1") << "copy edits never reach the original";
  EXPECT_FALSE(same_root(a.sheets[0].cells, b.sheets[0].cells));
}

TEST(ModelRecords, ListsCompareFieldByField) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<Chart> a{Chart{.title = Text("x")}};
  std::vector<Chart> b{Chart{.title = Text("x")}};
  EXPECT_EQ(a, b);
  b[0].size.x = 1;
  EXPECT_NE(a, b);
  std::vector<TextBox> n{TextBox{.width = nan}};
  EXPECT_NE(n, n) << "NaN never equals anything";
  std::vector<Table> one{Table{}}, two{Table{}, Table{}};
  EXPECT_NE(one, two);
}

// ---- Offsets along an axis ----

TEST(ModelAxis, Start) {
  const float d = 84;
  Sizes none;
  Indices hidden1{1};
  EXPECT_EQ(model::start(none, {}, 0, d), 0);
  EXPECT_EQ(model::start(none, {}, 3, d), 3 * d);
  EXPECT_EQ(model::start(none, hidden1, 3, d), 2 * d);

  Sizes sizes{{1, 200.0f}, {5, 10.0f}};
  EXPECT_EQ(model::start(sizes, {}, 1, d), d);
  EXPECT_EQ(model::start(sizes, {}, 2, d), d + 200);
  EXPECT_EQ(model::start(sizes, hidden1, 2, d), d);  // hidden with its own size
  EXPECT_EQ(model::start(sizes, {}, 6, d), 4 * d + 200 + 10);
}

TEST(ModelAxis, IndexAt) {
  const float d = 84;
  Sizes col2{{2, 200.0f}};
  struct Case {
    Sizes sizes;
    Indices hidden;
    float x;
    std::uint32_t want;
  };
  const Case cases[] = {
      {{}, {}, 0, 0},
      {{}, {}, 83.9f, 0},
      {{}, {}, 84, 1},  // a boundary belongs to the later index
      {{}, {}, 1000, 11},
      {col2, {}, 168, 2},
      {col2, {}, 367, 2},
      {col2, {}, 368, 3},
      {col2, {}, 368 + 84, 4},
      {{}, {0}, -5, 0},  // a negative offset gives 0, even when 0 is hidden
      {{}, {0}, 0, 1},
      {{}, {0, 1}, 0, 2},
      {col2, {2}, 168, 3},  // hidden with a size takes no space
      {{}, {}, 1e12f, std::numeric_limits<std::uint32_t>::max()},
      {{}, {0}, std::numeric_limits<float>::quiet_NaN(), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(model::index_at(c.sizes, c.hidden, d, c.x), c.want) << "x = " << c.x;
  }
}

TEST(ModelAxis, IndexAtInvertsStartWithManySpecialIndices) {
  const float d = 22;
  Sizes sizes;
  Indices hidden;
  for (std::uint32_t i = 0; i < 100; i += 3) sizes.set(i, 10.0f + static_cast<float>(i));
  for (std::uint32_t i = 1; i < 100; i += 7) hidden.insert(i);
  for (std::uint32_t i = 0; i < 120; ++i) {
    if (hidden.contains(i)) continue;
    float at = model::start(sizes, hidden, i, d);
    EXPECT_EQ(model::index_at(sizes, hidden, d, at + 0.5f), i) << i;
  }
}

}  // namespace
}  // namespace cellaro::kern
