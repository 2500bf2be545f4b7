// Inserting and deleting rows and columns: cells, per-line settings, objects, frozen panes,
// the filter, formulas on every sheet, validation sources and defined names.
#include <gtest/gtest.h>

#include "cellaro/kern/edit.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/model.h"

namespace cellaro::kern {
namespace {

constexpr bool ROWS = true;
constexpr bool COLS = false;
constexpr std::uint32_t L = addr::ROWS;

Formula shift_formula(std::string_view text) { return Formula::parse(text, false).value(); }

Workbook two_sheets() {
  LangScope en(Lang::En);
  Workbook wb = Workbook::new_();
  wb.add_sheet(1);
  return wb;  // Sheet 1, Sheet 2
}

std::string text_at(const Sheet& s, std::uint32_t r, std::uint32_t c) {
  const Input& in = s.input(r, c);
  if (const Formula* fo = std::get_if<Formula>(&in)) return "=" + fo->text.str();
  const Value& v = std::get<Value>(in);
  if (v.is_empty()) return "";
  if (v.is_number()) return std::to_string(static_cast<long long>(v.num()));
  return v.as_text().str();
}

TEST(EditShiftRules, IndexSpanAnchor) {
  struct Case {
    std::uint32_t first;
    std::int64_t by;
    std::uint32_t s, e;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> span;
  };
  // A table over rows 2 to 10.
  const Case cases[] = {
      {2, 3, 2, 10, std::pair{5u, 13u}},     // inserted at its first row: moves
      {5, 3, 2, 10, std::pair{2u, 13u}},     // inside: grows
      {11, 3, 2, 10, std::pair{2u, 10u}},    // just after: unchanged
      {0, -4, 2, 10, std::pair{0u, 6u}},     // rows 0 to 3 deleted
      {2, -9, 2, 10, std::nullopt},          // rows 2 to 10 deleted: gone
      {8, -5, 2, 10, std::pair{2u, 7u}},     // rows 8 to 12 deleted
      {0, -11, 2, 10, std::nullopt},         // first 0, end inside: e' is -1
      {5, 10, 2, L - 3, std::pair{2u, L - 1}},  // pushed to the end: clamped
      {0, 0, 2, 10, std::pair{2u, 10u}},
  };
  for (const Case& c : cases) {
    edit::Shift s(ROWS, c.first, c.by);
    EXPECT_EQ(s.span(c.s, c.e), c.span) << c.first << " " << c.by;
  }

  edit::Shift ins(ROWS, 4, 2);
  EXPECT_EQ(ins.index(3), 3u);
  EXPECT_EQ(ins.index(4), 6u);
  EXPECT_EQ(ins.index(L - 3), L - 1);
  EXPECT_EQ(ins.index(L - 2), std::nullopt);
  EXPECT_EQ(ins.anchor(L - 2), 4u) << "an anchor pushed out goes to first";
  edit::Shift del(ROWS, 4, -3);
  EXPECT_EQ(del.index(5), std::nullopt);
  EXPECT_EQ(del.index(7), 4u);
  EXPECT_EQ(del.anchor(6), 4u);
  EXPECT_EQ(del.anchor(9), 6u);
  edit::Shift huge(ROWS, 3, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(huge.index(2), 2u);
  EXPECT_EQ(huge.index(L - 1), std::nullopt);
}

TEST(EditShift, MovesCellsAndLineSettings) {
  Workbook wb = two_sheets();
  Sheet& s = wb.sheets[0];
  for (std::uint32_t r = 0; r < 10; ++r) s.set_input(r, 0, Value::number(r));
  s.heights.set(5, 30.0f);
  s.heights.set(L - 1, 40.0f);  // would move past the last row: dropped
  s.auto_rows.insert(5);
  s.hidden_rows.insert(6);
  s.widths.set(0, 50.0f);
  s.notes.set({5, 0}, Text("n"));
  s.links.set({4, 1}, Text("https://example.org"));

  ASSERT_TRUE(wb.shift(0, ROWS, 5, 2));
  EXPECT_EQ(text_at(s, 4, 0), "4");
  EXPECT_EQ(text_at(s, 5, 0), "");
  EXPECT_EQ(text_at(s, 6, 0), "");
  EXPECT_EQ(text_at(s, 7, 0), "5");
  EXPECT_EQ(text_at(s, 11, 0), "9");
  EXPECT_EQ(s.cells.size(), 10u);
  EXPECT_EQ(s.heights, (Sizes{{7, 30.0f}}));
  EXPECT_EQ(s.auto_rows, (Indices{7}));
  EXPECT_EQ(s.hidden_rows, (Indices{8}));
  EXPECT_EQ(s.widths, (Sizes{{0, 50.0f}})) << "the other axis stays";
  EXPECT_TRUE(s.notes.contains({7, 0}));
  EXPECT_TRUE(s.links.contains({4, 1}));

  ASSERT_TRUE(wb.shift(0, ROWS, 3, -3));  // rows 3, 4, 5 (after the insertion above)
  EXPECT_EQ(text_at(s, 2, 0), "2");
  EXPECT_EQ(text_at(s, 3, 0), "");        // was row 6, empty
  EXPECT_EQ(text_at(s, 4, 0), "5");       // was row 7
  EXPECT_EQ(s.cells.size(), 8u);
  EXPECT_FALSE(s.links.contains({4, 1}));  // row 4 was deleted
  EXPECT_TRUE(s.notes.contains({4, 0}));
}

TEST(EditShift, ColumnsMoveColumnKeys) {
  Workbook wb = two_sheets();
  Sheet& s = wb.sheets[0];
  for (std::uint32_t c = 0; c < 5; ++c) s.set_input(1, c, Value::number(c));
  s.widths.set(3, 10.0f);
  s.hidden_cols.insert(4);
  ASSERT_TRUE(wb.shift(0, COLS, 2, -2));
  EXPECT_EQ(text_at(s, 1, 1), "1");
  EXPECT_EQ(text_at(s, 1, 2), "4");
  EXPECT_EQ(s.cells.size(), 3u);
  EXPECT_TRUE(s.widths.empty());
  EXPECT_EQ(s.hidden_cols, (Indices{2}));
}

TEST(EditShift, RefusesToPushContentPastTheEnd) {
  struct Case {
    bool rows;
    Pos at;
    const char* kind;  // which map holds the content
  };
  const Case cases[] = {
      {ROWS, {L - 1, 0}, "cell"},
      {ROWS, {L - 2, 3}, "note"},
      {COLS, {0, addr::LAST_COL}, "link"},
      {COLS, {7, addr::LAST_COL - 1}, "cell"},
  };
  for (const Case& c : cases) {
    LangScope en(Lang::En);
    Workbook wb = two_sheets();
    Sheet& s = wb.sheets[0];
    std::string kind = c.kind;
    if (kind == "cell") s.set_input(c.at.row, c.at.col, Value::number(1));
    if (kind == "note") s.notes.set(c.at, Text("n"));
    if (kind == "link") s.links.set(c.at, Text("l"));
    s.set_input(0, 0, shift_formula("A2"));
    s.tables.push_back(Table{.name = Text("T"), .area = {0, 0, 3, 3}});
    const Workbook before = wb;
    auto r = wb.shift(0, c.rows, 0, 2);
    ASSERT_FALSE(r) << kind;
    EXPECT_NE(r.error().message.find(c.rows ? "last row" : "last column"), std::string::npos) << r.error().message;
    EXPECT_TRUE(same_root(s.cells, before.sheets[0].cells)) << "nothing changed";
    EXPECT_EQ(s.tables, before.sheets[0].tables);

    // Inserting after the content is fine, and so is inserting one line less far.
    EXPECT_TRUE(wb.shift(0, c.rows, (c.rows ? c.at.row : c.at.col) + 1, 2)) << kind;
  }
  LangScope de(Lang::De);
  Workbook wb = two_sheets();
  wb.sheets[0].set_input(L - 1, 0, Value::number(1));
  EXPECT_EQ(wb.shift(0, ROWS, 0, 1).error().message,
            "Die Zeilen können nicht eingefügt werden, weil Inhalte sonst über die letzte Zeile "
            "hinausgeschoben würden.");
}

TEST(EditShift, TablesMergesChartsValidationsRules) {
  Workbook wb = two_sheets();
  Sheet& s = wb.sheets[0];
  s.tables = {Table{.name = Text("A"), .area = {2, 0, 10, 2}}, Table{.name = Text("B"), .area = {4, 4, 6, 5}},
              Table{.name = Text("C"), .area = {5, 0, L - 1, 0}}};
  s.merges = {Area{0, 0, 1, 0}, Area{3, 1, 7, 1}};
  s.charts = {Chart{.data = {4, 0, 6, 1}, .anchor = {5, 3}}, Chart{.data = {0, 0, 9, 1}, .anchor = {12, 0}}};
  s.validations = {Validation{.values = {Text("a")}, .area = {4, 0, 6, 0}}};
  s.rules = {Rule{rule::DataBar{Rgb{1, 2, 3}}, Area{3, 0, 8, 0}}};

  ASSERT_TRUE(wb.shift(0, ROWS, 1, -1));  // deletes row 1: A1:A2 becomes one cell
  EXPECT_EQ(s.merges, (std::vector<Area>{{2, 1, 6, 1}}));
  ASSERT_TRUE(wb.shift(0, ROWS, 3, -3));  // rows 3 to 5
  ASSERT_EQ(s.tables.size(), 2u);
  EXPECT_EQ(s.tables[0].area, (Area{1, 0, 6, 2}));
  EXPECT_EQ(s.tables[1].name, "C");
  EXPECT_EQ(s.tables[1].area, (Area{3, 0, L - 5, 0}));
  ASSERT_EQ(s.charts.size(), 1u) << "the chart over rows 3 to 5 vanished";
  EXPECT_EQ(s.charts[0].data, (Area{0, 0, 5, 1}));
  EXPECT_EQ(s.charts[0].anchor, (Pos{8, 0}));
  EXPECT_TRUE(s.validations.empty());
  EXPECT_EQ(s.rules[0].area, (Area{2, 0, 4, 0}));
  EXPECT_EQ(std::get<rule::DataBar>(s.rules[0].kind).color, (Rgb{1, 2, 3}));

  s.charts[0].anchor = {4, 0};
  ASSERT_TRUE(wb.shift(0, ROWS, 3, -2));  // the anchor lies in the deleted rows
  EXPECT_EQ(s.charts[0].anchor, (Pos{3, 0}));
  s.charts[0].anchor = {L - 2, 0};
  ASSERT_TRUE(wb.shift(0, ROWS, 10, 10));  // pushed past the end: the anchor goes to first
  EXPECT_EQ(s.charts[0].anchor, (Pos{10, 0}));
  EXPECT_EQ(s.tables[1].area.r1, L - 1) << "a table reaching the last row is clamped, not dropped";
}

TEST(EditShift, FrozenPanes) {
  struct Case {
    std::uint32_t first;
    std::int64_t by;
    std::uint32_t want;
  };
  const Case cases[] = {{3, 1, 3}, {1, 2, 5}, {2, -4, 2}, {1, -2, 1}, {0, -1, 2}, {5, -2, 3}};
  for (const Case& c : cases) {
    Workbook wb = two_sheets();
    wb.sheets[0].frozen_rows = 3;
    wb.sheets[0].frozen_cols = 3;
    ASSERT_TRUE(wb.shift(0, ROWS, c.first, c.by));
    EXPECT_EQ(wb.sheets[0].frozen_rows, c.want) << c.first << " " << c.by;
    EXPECT_EQ(wb.sheets[0].frozen_cols, 3u);
  }
}

TEST(EditShift, FilterFollowsColumns) {
  Workbook wb = two_sheets();
  Sheet& s = wb.sheets[0];
  // Columns B to E, criteria for C and E.
  s.filter = Filter{{{1, {Text("x")}}, {3, {Text("y")}}}, Area{0, 1, 20, 4}};
  ASSERT_TRUE(wb.shift(0, COLS, 2, -1));
  ASSERT_TRUE(s.filter);
  EXPECT_EQ(s.filter->area, (Area{0, 1, 20, 3}));
  ASSERT_EQ(s.filter->criteria.size(), 1u);
  EXPECT_EQ(s.filter->criteria[0].first, 2u);
  EXPECT_EQ(s.filter->criteria[0].second[0], "y");

  ASSERT_TRUE(wb.shift(0, COLS, 0, -1));  // deleting column A moves everything left
  EXPECT_EQ(s.filter->area, (Area{0, 0, 20, 2}));
  EXPECT_EQ(s.filter->criteria[0].first, 2u);

  ASSERT_TRUE(wb.shift(0, ROWS, 5, 2));
  EXPECT_EQ(s.filter->area, (Area{0, 0, 22, 2}));
  EXPECT_EQ(s.filter->criteria[0].first, 2u) << "a row shift keeps the criteria";

  ASSERT_TRUE(wb.shift(0, COLS, 0, -3));
  EXPECT_FALSE(s.filter);
}

TEST(EditShift, FormulasOnEverySheet) {
  struct Case {
    int sheet;
    const char* before;
    const char* after;
  };
  // Two rows inserted at row index 4 of Sheet 1.
  const Case cases[] = {
      {0, "A5", "A7"},
      {0, "A4", "A4"},
      {0, "SUM(A1:A10)", "SUM(A1:A12)"},
      {0, "SUM(A5:A10)", "SUM(A7:A12)"},
      {0, "SUM(A:A)+SUM(5:6)", "SUM(A:A)+SUM(7:8)"},
      {0, "'Sheet 2'!A5+A5", "'Sheet 2'!A5+A7"},
      {1, "A5", "A5"},
      {1, "'sheet 1'!A9", "'sheet 1'!A11"},
      {1, "SUM('Sheet 1'!A1:B10)", "SUM('Sheet 1'!A1:B12)"},
  };
  Workbook wb = two_sheets();
  for (std::uint32_t i = 0; i < std::size(cases); ++i) {
    wb.sheets[cases[i].sheet].set_input(20 + i, 7, shift_formula(cases[i].before));
  }
  ASSERT_TRUE(wb.shift(0, ROWS, 4, 2));
  for (std::uint32_t i = 0; i < std::size(cases); ++i) {
    std::uint32_t row = 20 + i + (cases[i].sheet == 0 ? 2 : 0);
    EXPECT_EQ(text_at(wb.sheets[cases[i].sheet], row, 7), std::string("=") + cases[i].after)
        << cases[i].before;
  }
}

TEST(EditShift, DeletedReferencesBecomeRefErrors) {
  Workbook wb = two_sheets();
  Sheet& s = wb.sheets[0];
  s.set_input(0, 5, shift_formula("A6*2"));
  s.set_input(1, 5, shift_formula("SUM(A5:A7)"));
  s.set_input(2, 5, shift_formula("SUM(A2:A6)"));
  s.set_input(3, 5, shift_formula("A8"));
  ASSERT_TRUE(wb.shift(0, ROWS, 4, -3));
  EXPECT_EQ(text_at(s, 0, 5), "=#REF!*2");
  EXPECT_EQ(text_at(s, 1, 5), "=SUM(#REF!)");
  EXPECT_EQ(text_at(s, 2, 5), "=SUM(A2:A4)");
  EXPECT_EQ(text_at(s, 3, 5), "=A5");
}

TEST(EditShift, UnchangedFormulasStayShared) {
  Workbook wb = two_sheets();
  wb.sheets[0].set_input(0, 0, shift_formula("B1+1"));      // above the insertion
  wb.sheets[0].set_input(9, 0, shift_formula("B10+1"));     // moves and changes
  wb.sheets[1].set_input(0, 0, shift_formula("A100"));      // own sheet only
  wb.sheets[1].set_input(1, 0, shift_formula("'Sheet 1'!A1"));
  const Workbook before = wb;

  ASSERT_TRUE(wb.shift(0, ROWS, 5, 1));
  auto formula_at = [](const Workbook& w, int sheet, std::uint32_t r) {
    return std::get<Formula>(w.sheets[sheet].input(r, 0));
  };
  EXPECT_EQ(formula_at(wb, 0, 0).expr.get(), formula_at(before, 0, 0).expr.get());
  EXPECT_TRUE(formula_at(wb, 0, 0).text.shares(formula_at(before, 0, 0).text));
  EXPECT_EQ(formula_at(wb, 1, 0).expr.get(), formula_at(before, 1, 0).expr.get());
  EXPECT_EQ(formula_at(wb, 1, 1).expr.get(), formula_at(before, 1, 1).expr.get());
  EXPECT_TRUE(same_root(wb.sheets[1].cells, before.sheets[1].cells))
      << "a sheet without changed formulas keeps its whole map";
  EXPECT_EQ(formula_at(wb, 0, 10).text, "B11+1");
  EXPECT_EQ(formula_at(before, 0, 9).text, "B10+1") << "the snapshot is untouched";
}

TEST(EditShift, ValidationSourcesAndNames) {
  LangScope de(Lang::De);
  Workbook wb = two_sheets();
  wb.sheets[0].validations = {Validation{.source = Text("=$A$5:$A$9"), .area = {0, 3, 0, 3}},
                              Validation{.source = Text("$A$5:$A$9"), .area = {0, 4, 0, 4}},
                              Validation{.source = Text("=SUMME(A1;2,5"), .area = {0, 5, 0, 5}},
                              Validation{.source = Text("=$A$1:$A$2"), .area = {0, 6, 0, 6}}};
  wb.sheets[1].validations = {Validation{.source = Text("='Sheet 1'!$A$5:$A$9"), .area = {0, 0, 0, 0}}};
  wb.names = {{Text("Liste"), shift_formula("'Sheet 1'!$B$5:$B$9")}, {Text("Fest"), shift_formula("'Sheet 2'!A5")}};
  const Formula fest = wb.names[1].second;

  ASSERT_TRUE(wb.shift(0, ROWS, 2, 3));
  const auto& v = wb.sheets[0].validations;
  EXPECT_EQ(*v[0].source, "=$A$8:$A$12");
  EXPECT_EQ(*v[1].source, "$A$8:$A$12") << "no = added";
  EXPECT_EQ(*v[2].source, "=SUMME(A1;2,5") << "a source that does not parse stays";
  EXPECT_EQ(*v[3].source, "=$A$1:$A$2");
  EXPECT_EQ(*wb.sheets[1].validations[0].source, "='Sheet 1'!$A$8:$A$12");
  EXPECT_EQ(wb.names[0].second.text, "'Sheet 1'!$B$8:$B$12");
  EXPECT_EQ(wb.names[1].second.text, "'Sheet 2'!A5");

  const Formula liste = wb.names[0].second;
  ASSERT_TRUE(wb.shift(0, ROWS, 0, 0));
  EXPECT_EQ(wb.names[0].second.text, liste.text);
  EXPECT_NE(wb.names[0].second.expr.get(), liste.expr.get()) << "every name is rebuilt";
  (void)fest;
}

TEST(EditShift, ByZeroMovesNothing) {
  Workbook wb = two_sheets();
  Sheet& s = wb.sheets[0];
  s.set_input(3, 3, shift_formula("A1"));
  s.merges = {Area{0, 0, 1, 1}};
  const Workbook before = wb;
  ASSERT_TRUE(wb.shift(0, COLS, 0, 0));
  EXPECT_TRUE(same_root(s.cells, before.sheets[0].cells));
  EXPECT_EQ(s.merges, before.sheets[0].merges);
}

TEST(EditShift, InsertionPushesReferencesToTheLastRow) {
  Workbook wb = two_sheets();
  wb.sheets[1].set_input(0, 0, shift_formula("'Sheet 1'!A1048570"));
  ASSERT_TRUE(wb.shift(0, ROWS, 10, 100));
  EXPECT_EQ(text_at(wb.sheets[1], 0, 0), "='Sheet 1'!A1048576");
}

}  // namespace
}  // namespace cellaro::kern
