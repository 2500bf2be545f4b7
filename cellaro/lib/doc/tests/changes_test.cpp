// The change catalogue: bounds of bulk edits, the selection after edits, names, links,
// merging, borders, tables and the Ctrl+arrow jump over the edited sheet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cellaro/doc/changes.h"
#include "cellaro/doc/doc.h"
#include "cellaro/kern/edit.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/tools.h"

namespace cellaro::doc {
namespace {

using cellaro::kern::addr::LAST_COL;
using cellaro::kern::addr::LAST_ROW;

Doc blank() { return Doc::new_(Workbook::new_()); }

void type(Doc& d, std::uint32_t r, std::uint32_t c, std::string_view text) {
  d.book.sheets[d.sheet].set_input(r, c, cellaro::kern::input::parse(text, 2024)->input);
}

TEST(DocChanges, InsertingIsBounded) {
  struct Case { Area sel; bool rows; std::uint32_t want; };
  const Case cases[] = {{{0, 0, 4999, 0}, true, 1000}, {{0, 0, 2, 0}, true, 3},
                        {{0, 0, 0, 299}, false, 100}, {{0, 3, 0, 4}, false, 2}};
  for (const auto& c : cases) {
    Doc d = blank();
    type(d, 0, 0, "x");
    d.change(c.rows ? act::insert_rows(c.sel, false) : act::insert_cols(c.sel, false));
    const auto& cells = d.current().cells;
    ASSERT_EQ(cells.size(), 1u);
    cellaro::kern::Pos at = *cells.first_key();
    if (c.rows) {
      EXPECT_EQ(at.row, c.sel.r0 == 0 ? c.want : 0u);
    } else {
      EXPECT_EQ(at.col, c.sel.c0 == 0 ? c.want : 0u);
    }
  }
}

TEST(DocChanges, DeletingRowsPlacesTheSelection) {
  Doc d = blank();
  d.change(act::delete_rows({5, 0, 7, LAST_COL}, 9));
  EXPECT_EQ(d.sel, (Sel{{5, 0}, {5, 0}}));
  d.change(act::delete_rows({5, 2, 7, 4}, 3));
  EXPECT_EQ(d.sel, (Sel{{5, 3}, {5, 3}}));
  d.change(act::delete_cols({0, 2, LAST_ROW, 2}, 8));
  EXPECT_EQ(d.sel, (Sel{{0, 2}, {0, 2}}));
}

TEST(DocChanges, AssistantHidesAtMostTenThousandAndOneRows) {
  Doc d = blank();
  d.change(act::rows_cols_tool(0, true, 1, 20000, "ausblenden"));
  EXPECT_EQ(d.current().hidden_rows.size(), 10001u);
  EXPECT_TRUE(d.current().hidden_rows.contains(10001));
  EXPECT_FALSE(d.current().hidden_rows.contains(10002));
  d.change(act::rows_cols_tool(0, true, 1, 20000, "einblenden"));
  EXPECT_TRUE(d.current().hidden_rows.empty());
}

TEST(DocChanges, FormatToolWidths) {
  for (const char* w : {"0", "abc", "-3", ""}) {
    Doc d = blank();
    d.change(act::format_tool(0, {0, 0, 0, 3}, [](cellaro::kern::Style& s) { s.bold = true; }, w));
    EXPECT_TRUE(d.current().widths.empty()) << w;
    EXPECT_TRUE(d.current().style(0, 0).bold);
  }
  Doc d = blank();
  d.change(act::format_tool(0, {0, 0, 0, 500}, [](cellaro::kern::Style&) {}, std::string("120")));
  EXPECT_EQ(d.current().widths.size(), 201u);
  EXPECT_EQ(d.current().widths.get_or(200, 0), 120.0f);
}

TEST(DocChanges, NamesReplaceIgnoringCaseButDeleteExactly) {
  Doc d = blank();
  auto f = cellaro::kern::Formula::parse("=1", false);
  ASSERT_TRUE(f);
  d.change(act::define_name("TOTAL", *f));
  d.change(act::define_name("Total", *f));
  ASSERT_EQ(d.book.names.size(), 1u);
  EXPECT_EQ(d.book.names[0].first, "Total");
  d.change(act::define_name("Other", *f));
  d.change(act::delete_name("OTHER"));
  EXPECT_EQ(d.book.names.size(), 2u);
  d.change(act::delete_name("Other"));
  EXPECT_EQ(d.book.names.size(), 1u);
}

TEST(DocChanges, MailLinksWriteTheAddressIntoEmptyCellsOnly) {
  Doc d = blank();
  type(d, 1, 0, "kept");
  d.change(act::link({0, 0}, "mailto:a@b.de"));
  d.change(act::link({1, 0}, "https://x.de"));
  EXPECT_EQ(std::get<cellaro::kern::Value>(d.current().input(0, 0)), cellaro::kern::Value::text("a@b.de"));
  EXPECT_EQ(std::get<cellaro::kern::Value>(d.current().input(1, 0)), cellaro::kern::Value::text("kept"));
  EXPECT_EQ(d.current().links.size(), 2u);
  d.change(act::link({0, 0}, ""));
  EXPECT_EQ(d.current().links.size(), 1u);
}

TEST(DocChanges, MergeTogglesAndNoOpsStillLeaveAStep) {
  Doc d = blank();
  d.change(act::merge({0, 0, 0, 0}));
  EXPECT_TRUE(d.current().merges.empty());
  EXPECT_EQ(d.undo.size(), 1u);
  d.change(act::merge({0, 0, 1, 1}));
  ASSERT_EQ(d.current().merges.size(), 1u);
  d.change(act::merge({1, 1, 5, 5}));  // intersects: unmerge
  EXPECT_TRUE(d.current().merges.empty());
}

TEST(DocChanges, BordersOutsideAndWholeColumns) {
  Doc d = blank();
  cellaro::kern::BorderLine thin{0, {}};
  d.change(act::borders({1, 1, 3, 3}, "outside", thin));
  EXPECT_EQ(d.current().style(1, 1).borders.top.kind, 0);
  EXPECT_EQ(d.current().style(1, 1).borders.left.kind, 0);
  EXPECT_EQ(d.current().style(1, 1).borders.bottom.kind, cellaro::kern::BorderLine::NONE);
  EXPECT_EQ(d.current().cell(2, 2), nullptr);  // the inside stays untouched
  EXPECT_EQ(d.current().style(3, 3).borders.right.kind, 0);
  d.change(act::border_preset({1, 1, 3, 3}, 3, thin));
  EXPECT_TRUE(d.current().cells.empty());
  // Whole columns are cut to the used area instead of 17 billion cells.
  type(d, 9, 0, "x");
  d.change(act::borders({0, 0, LAST_ROW, LAST_COL}, "all", thin));
  EXPECT_EQ(d.current().cells.size(), 10u);
}

TEST(DocChanges, InsertTableSelectsItsFirstDataCell) {
  Doc d = blank();
  d.change(act::insert_table({2, 1, 5, 3}));
  ASSERT_EQ(d.current().tables.size(), 1u);
  EXPECT_EQ(d.sel, (Sel{{3, 1}, {3, 1}}));
  d.change(act::insert_table({0, 0, 0, 0}));  // a single cell: a new 6 x 4 table below
  ASSERT_EQ(d.current().tables.size(), 2u);
  const Area a = d.current().tables[1].area;
  EXPECT_EQ(a.c0, 0u);
  EXPECT_EQ(d.sel.anchor, (cellaro::kern::Pos{a.r0 + 1, 0}));
}

TEST(DocChanges, ChartsAnchorRightOfTheirData) {
  Doc d = blank();
  d.change(act::add_chart(cellaro::kern::ChartKind::Line, {0, 0, 5, 2}));
  d.change(act::add_chart(cellaro::kern::ChartKind::Pie, {0, LAST_COL - 1, 5, LAST_COL}));
  const auto& charts = d.current().charts;
  ASSERT_EQ(charts.size(), 2u);
  EXPECT_EQ(charts[0].anchor, (cellaro::kern::Pos{0, 4}));
  EXPECT_EQ(charts[1].anchor.col, LAST_COL);
  EXPECT_EQ(charts[0].size, (cellaro::kern::Point{420, 280}));
  // A second chart of the same data goes below the first instead of onto it.
  d.change(act::add_chart(cellaro::kern::ChartKind::Column, {0, 0, 5, 2}));
  ASSERT_EQ(charts.size(), 3u);
  EXPECT_EQ(charts[2].anchor.col, 4u);
  EXPECT_GE(charts[2].anchor.row * cellaro::kern::DEFAULT_HEIGHT, charts[0].size.y);
  d.change(act::delete_object(PickChart{2}));
  d.change(act::delete_object(PickChart{7}));  // stale index: nothing
  EXPECT_EQ(charts.size(), 2u);
  d.change(act::delete_object(PickChart{0}));
  EXPECT_EQ(d.current().charts.size(), 1u);
}

// A new chart keeps clear of the cells beside its data: it goes right of them, not over them.
TEST(DocChanges, ANewChartDoesNotCoverCellData) {
  Doc d = blank();
  d.change([](Doc& x) {
    x.current().set_input(2, 5, cellaro::kern::Input{cellaro::kern::Value::number(7)});   // F3
    x.current().set_input(9, 6, cellaro::kern::Input{cellaro::kern::Value::text("Notiz")});  // G10
    x.current().set_input(40, 20, cellaro::kern::Input{cellaro::kern::Value::number(1)});  // far below: no matter
  });
  d.change(act::add_chart(cellaro::kern::ChartKind::Column, {0, 0, 5, 2}));
  ASSERT_EQ(d.current().charts.size(), 1u);
  EXPECT_EQ(d.current().charts[0].anchor, (cellaro::kern::Pos{0, 8}));
}

TEST(DocChanges, FilterHidesChosenValuesAndShowsThemAgain) {
  cellaro::kern::LangScope en(cellaro::kern::Lang::En);
  Doc d = blank();
  type(d, 0, 0, "Kind");
  type(d, 1, 0, "a");
  type(d, 2, 0, "b");
  type(d, 3, 0, "a");
  d.recalc();
  d.change(act::filter_toggle({0, 0, 3, 0}, d.calc));
  d.change(act::filter_choose(0, {cellaro::kern::Text("a")}, d.calc));
  EXPECT_TRUE(d.current().hidden_rows.contains(1));
  EXPECT_FALSE(d.current().hidden_rows.contains(2));
  EXPECT_TRUE(d.current().hidden_rows.contains(3));
  d.change(act::filter_clear(d.calc));
  EXPECT_TRUE(d.current().hidden_rows.empty());
  d.change(act::filter_choose(0, {cellaro::kern::Text("b")}, d.calc));
  d.change(act::filter_toggle({0, 0, 3, 0}, d.calc));  // off: every row shows again
  EXPECT_FALSE(d.current().filter);
  EXPECT_TRUE(d.current().hidden_rows.empty());
}

// ---- Content edits, sorting: table of cases ---------------------------------------------

// Typed texts of the top-left 8 x 6 cells: fields joined by ",", trailing empty fields and
// rows left out.
std::string grid(const Doc& d) {
  std::string out;
  std::string pending;  // empty rows held back until a later row has content
  for (std::uint32_t r = 0; r < 8; ++r) {
    std::string line;
    std::size_t keep = 0;
    for (std::uint32_t c = 0; c < 6; ++c) {
      if (c) line += ',';
      const std::string t = cellaro::kern::tools::typed(d.book, d.sheet, r, c);
      line += t;
      if (!t.empty()) keep = line.size();
    }
    line.resize(keep);
    pending += line;
    pending += '\n';
    if (keep) {
      out += pending;
      pending.clear();
    }
  }
  return out;
}

struct Typed {
  std::uint32_t row, col;
  const char* text;
};

// The "Kind" table: a header row and five data rows, used by several cases.
const std::vector<Typed> KINDS = {{0, 0, "Kind"}, {0, 1, "N"},  {1, 0, "b"},  {1, 1, "3"},
                                 {2, 0, "a"},    {2, 1, "1"},  {3, 0, "B"},  {3, 1, "3"},
                                 {4, 0, "c"},    {4, 1, "2"},  {5, 0, "a"},  {5, 1, "5"}};

struct ContentCase {
  const char* name;
  std::vector<Typed> cells;
  std::function<Action(Doc&)> action;
  const char* want;                // grid after the action
  std::optional<Sel> sel = {};     // selection after it, when the action sets one
};

TEST(DocChanges, ContentEditsAreOneUndoStepEach) {
  cellaro::kern::LangScope en(cellaro::kern::Lang::En);
  using cellaro::kern::edit::PasteMode;
  const Sel unmoved{{7, 7}, {7, 7}};
  const std::vector<ContentCase> cases = {
      {"fill down continues numbers", {{0, 0, "1"}, {1, 0, "2"}},
       [](Doc&) { return act::fill({0, 0, 1, 0}, {0, 0, 4, 0}); }, "1\n2\n3\n4\n5\n"},
      {"fill right continues a numbered text", {{0, 0, "Item1"}},
       [](Doc&) { return act::fill({0, 0, 0, 0}, {0, 0, 0, 2}); }, "Item1,Item2,Item3\n", unmoved},
      {"fill moves formulas", {{0, 0, "1"}, {1, 0, "2"}, {0, 1, "=A1*2"}},
       [](Doc&) { return act::fill({0, 1, 0, 1}, {0, 1, 1, 1}); }, "1,=A1*2\n2,=A2*2\n"},
      {"fill upwards from reversed corners", {{3, 0, "7"}},
       [](Doc&) { return act::fill({3, 0, 3, 0}, {3, 0, 1, 0}); }, "\n7\n7\n7\n"},
      {"fill handle selects the target", {{0, 0, "Montag"}},
       [](Doc&) { return act::fill_drag({0, 0, 0, 0}, {0, 0, 2, 0}); }, "Montag\nDienstag\nMittwoch\n",
       Sel{{0, 0}, {2, 0}}},
      {"paste of a copy moves its formulas", {{0, 0, "1"}, {0, 1, "=A1+1"}},
       [](Doc& d) {
         act::Pasted p;
         p.clip = cellaro::kern::edit::copy(d.book, 0, {0, 0, 0, 1}, d.calc);
         return act::paste({2, 2, 2, 2}, p, 2024);
       },
       "1,=A1+1\n\n,,1,=C3+1\n", Sel{{2, 2}, {2, 3}}},
      {"paste of a copy repeats over a multiple", {{0, 0, "x"}},
       [](Doc& d) {
         act::Pasted p;
         p.clip = cellaro::kern::edit::copy(d.book, 0, {0, 0, 0, 0}, d.calc);
         return act::paste({1, 1, 2, 2}, p, 2024);
       },
       "x\n,x,x\n,x,x\n", Sel{{1, 1}, {2, 2}}},
      {"paste of a cut empties the source", {{0, 0, "5"}, {0, 1, "=A1"}},
       [](Doc& d) {
         act::Pasted p;
         p.clip = cellaro::kern::edit::copy(d.book, 0, {0, 0, 0, 0}, d.calc);
         p.clip->cut = true;
         return act::paste({3, 0, 3, 0}, p, 2024);
       },
       ",=A4\n\n\n5\n", Sel{{3, 0}, {3, 0}}},
      {"paste of text recognises its fields", {},
       [](Doc&) {
         act::Pasted p;
         p.text = "a\tb\n1\t=1+1\n";
         return act::paste({1, 1, 1, 1}, p, 2024);
       },
       "\n,a,b\n,1,=1+1\n", Sel{{1, 1}, {2, 2}}},
      {"transposed text: shorter rows bring empty texts", {{1, 1, "old"}, {2, 1, "old"}},
       [](Doc&) {
         act::Pasted p;
         p.text = "a\tb\tc\n1";
         p.mode = PasteMode::Transpose;
         return act::paste({0, 0, 0, 0}, p, 2024);
       },
       "a,1\nb\nc\n", Sel{{0, 0}, {2, 1}}},
      {"replace ignoring case, each cell once", {{0, 0, "apple"}, {1, 0, "Apple pie"}, {2, 0, "pear"}},
       [](Doc&) { return act::replace({{0, 0, 1, 0}, {0, 0, 5, 5}}, "APPLE", "apple apple", false, 2024); },
       "apple apple\napple apple pie\npear\n"},
      {"replace matching case", {{0, 0, "apple"}, {1, 0, "Apple"}},
       [](Doc&) { return act::replace({{0, 0, LAST_ROW, LAST_COL}}, "Apple", "Pear", true, 2024); },
       "apple\nPear\n"},
      {"replace with an empty search changes nothing", {{0, 0, "ab"}},
       [](Doc&) { return act::replace({{0, 0, 0, 0}}, "", "x", false, 2024); }, "ab\n"},
      {"replace only inside the areas", {{0, 0, "a"}, {0, 2, "a"}},
       [](Doc&) { return act::replace({{0, 0, 3, 1}}, "a", "1", false, 2024); }, "1,,a\n"},
      {"text to columns", {{0, 0, "a; b;c"}, {1, 0, "1;2"}, {2, 0, "x"}},
       [](Doc&) { return act::text_to_columns({0, 0, 2, 0}, U';', 2024); }, "a,b,c\n1,2\nx\n"},
      {"duplicates over whole rows", KINDS,
       [](Doc&) { return act::remove_duplicates({0, 0, 5, 1}, {}, true); },
       "Kind,N\nb,3\na,1\nc,2\na,5\n"},
      {"duplicates in a chosen column", KINDS,
       [](Doc&) { return act::remove_duplicates({0, 0, 5, 1}, {0, 9}, true); },
       "Kind,N\nb,3\na,1\nc,2\n"},
      {"duplicates without a header", {{0, 0, "a"}, {1, 0, "A"}, {0, 1, "1"}, {1, 1, "2"}},
       [](Doc&) { return act::remove_duplicates({0, 0, 1, 1}, {0}, false); }, "a,1\n"},
      {"duplicates: formulas move with their rows",
       {{0, 0, "a"}, {1, 0, "a"}, {2, 0, "b"}, {0, 2, "=B1*10"}, {1, 2, "=B2*10"}, {2, 2, "=B3*10"},
        {4, 0, "below"}},
       [](Doc&) { return act::remove_duplicates({0, 0, 2, 2}, {0}, false); },
       "a,,=B1*10\nb,,=B2*10\n\n\nbelow\n"},
      {"sort the block around one cell with its header", KINDS,
       [](Doc& d) { return act::sort(Sel{{3, 1}, {3, 1}}, true, d.calc); },
       "Kind,N\na,1\nc,2\nb,3\nB,3\na,5\n"},
      {"sort descending by the cursor's column", KINDS,
       [](Doc& d) { return act::sort(Sel{{2, 0}, {2, 0}}, false, d.calc); },
       "Kind,N\nc,2\nb,3\nB,3\na,1\na,5\n"},
      {"sort a selection without header", {{0, 0, "3"}, {1, 0, "1"}, {2, 0, "2"}, {3, 0, "0"}},
       [](Doc& d) { return act::sort(Sel{{0, 0}, {2, 0}}, true, d.calc); }, "1\n2\n3\n0\n"},
      {"sort the table under the cursor without its footer",
       {{0, 0, "N"}, {1, 0, "3"}, {2, 0, "1"}, {3, 0, "2"}, {4, 0, "Sum"}},
       [](Doc& d) {
         cellaro::kern::Table t;
         t.area = {0, 0, 4, 0};
         t.footer_rows = 1;
         d.current().tables.push_back(t);
         return act::sort(Sel{{2, 0}, {3, 0}}, true, d.calc);
       },
       "N\n1\n2\n3\nSum\n"},
      {"sort from a filter popup", KINDS,
       [](Doc& d) {
         d.current().filter = cellaro::kern::Filter{{}, {0, 0, 5, 1}};
         return act::sort_filter(1, false, d.calc);
       },
       "Kind,N\na,5\nb,3\nB,3\nc,2\na,1\n"},
      {"assistant sorts descending with a header", KINDS,
       [](Doc& d) { return act::sort_tool(0, {0, 0, 5, 1}, 0, "absteigend", true, d.calc); },
       "Kind,N\nc,2\nb,3\nB,3\na,1\na,5\n"},
      {"assistant sorts ascending otherwise, whole columns", {{0, 0, "b"}, {1, 0, "a"}},
       [](Doc& d) { return act::sort_tool(0, {0, 0, LAST_ROW, 0}, 0, "aufsteigend", false, d.calc); },
       "a\nb\n"},
      {"assistant sort on a missing sheet", {{0, 0, "b"}, {1, 0, "a"}},
       [](Doc& d) { return act::sort_tool(3, {0, 0, 1, 0}, 0, "", false, d.calc); }, "b\na\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Doc d = blank();
    for (const Typed& cell : c.cells) {
      auto typed = cellaro::kern::input::parse(cell.text, 2024);
      ASSERT_TRUE(typed) << cell.text;
      d.current().set_input(cell.row, cell.col, typed->input);
    }
    d.sel = unmoved;
    d.recalc();
    const std::string before = grid(d);
    Action action = c.action(d);
    d.change(action);
    EXPECT_EQ(grid(d), c.want);
    EXPECT_EQ(d.sel, c.sel.value_or(unmoved));
    EXPECT_EQ(d.undo.size(), 1u);
    EXPECT_TRUE(d.dirty);
    d.undo_step();
    EXPECT_EQ(grid(d), before);
    EXPECT_EQ(d.sel, unmoved);
    d.redo_step();
    EXPECT_EQ(grid(d), c.want);
  }
}

TEST(DocChanges, CountsAndRefusalsGoBackToTheCaller) {
  Doc d = blank();
  type(d, 0, 0, "aa");
  type(d, 1, 0, "ba");
  type(d, 2, 0, "c");
  std::size_t replaced = 99;
  d.change(act::replace({{0, 0, 2, 0}}, "a", "x", false, 2024, &replaced));
  EXPECT_EQ(replaced, 2u);
  d.change(act::replace({{0, 0, 2, 0}}, "zz", "x", false, 2024, &replaced));
  EXPECT_EQ(replaced, 0u);
  EXPECT_EQ(d.undo.size(), 2u);  // no match still leaves a step

  std::size_t removed = 99;
  type(d, 3, 0, "C");
  d.recalc();
  d.change(act::remove_duplicates({0, 0, 3, 0}, {}, false, &removed));
  EXPECT_EQ(removed, 1u);

  // A split past the last column and a cut past the last row change nothing.
  Doc e = blank();
  type(e, 0, LAST_COL - 1, "a;b;c");
  const auto before = e.current().cells;
  std::string refused;
  e.change(act::text_to_columns({0, LAST_COL - 1, 0, LAST_COL - 1}, U';', 2024, &refused));
  EXPECT_FALSE(refused.empty());
  EXPECT_EQ(cellaro::kern::tools::typed(e.book, 0, 0, LAST_COL), "");
  act::Pasted cut;
  cut.clip = cellaro::kern::edit::copy(e.book, 0, {0, LAST_COL - 1, 1, LAST_COL - 1}, e.calc);
  cut.clip->cut = true;
  refused.clear();
  e.change(act::paste({LAST_ROW, 0, LAST_ROW, 0}, cut, 2024, &refused));
  EXPECT_FALSE(refused.empty());
  EXPECT_EQ(cellaro::kern::tools::typed(e.book, 0, 0, LAST_COL - 1), "a;b;c");
  EXPECT_EQ(e.sel, (Sel{}));
  // A copy from a sheet that was removed since.
  cut.clip_sheet = 5;
  refused.clear();
  e.change(act::paste({0, 0, 0, 0}, cut, 2024, &refused));
  EXPECT_FALSE(refused.empty());
}

TEST(DocChanges, TransposingAHostileTextStaysSmall) {
  // One row of a hundred thousand fields among twenty thousand short rows: the turned
  // block is 100,000 x 16,384 cells, of which only the fields with text are entered.
  std::string text(100'000, '\t');
  text.insert(0, "x");
  text += "y\n";
  for (int i = 0; i < 20'000; ++i) text += "z\n";
  Doc d = blank();
  act::Pasted p;
  p.text = text;
  p.mode = cellaro::kern::edit::PasteMode::Transpose;
  d.change(act::paste({0, 0, 0, 0}, p, 2024));
  EXPECT_EQ(d.sel, (Sel{{0, 0}, {100'000, LAST_COL}}));
  EXPECT_EQ(d.current().cells.size(), 2u + 16'383u);
  EXPECT_EQ(cellaro::kern::tools::typed(d.book, 0, 100'000, 0), "y");
}

TEST(DocChanges, ChooseClearAndClearAll) {
  cellaro::kern::LangScope en(cellaro::kern::Lang::En);
  Doc d = blank();
  d.change(act::choose({0, 0}, "12%", 2024));
  EXPECT_EQ(d.current().style(0, 0).format, cellaro::kern::Text("0%"));
  d.change(act::choose({0, 0}, "=1+", 2024));  // refused: the cell stays
  EXPECT_EQ(cellaro::kern::tools::typed(d.book, 0, 0, 0), "0.12");
  EXPECT_EQ(d.undo.size(), 2u);
  type(d, 2, 2, "x");
  d.change(act::clear_contents({2, 2, 0, 0}));  // corners in any order
  EXPECT_EQ(d.current().cells.size(), 1u);
  EXPECT_EQ(d.current().style(0, 0).format, cellaro::kern::Text("0%"));
  EXPECT_EQ(cellaro::kern::tools::typed(d.book, 0, 0, 0), "");
  d.change(act::clear_all({0, 0, LAST_ROW, LAST_COL}));
  EXPECT_TRUE(d.current().cells.empty());
}

TEST(DocChanges, SortingUnderAFilterHidesTheSameValues) {
  cellaro::kern::LangScope en(cellaro::kern::Lang::En);
  Doc d = blank();
  for (const Typed& t : KINDS) type(d, t.row, t.col, t.text);
  d.recalc();
  d.change(act::filter_toggle({0, 0, 5, 1}, d.calc));
  d.change(act::filter_choose(0, {cellaro::kern::Text("a")}, d.calc));
  ASSERT_TRUE(d.current().hidden_rows.contains(2));
  d.change(act::sort_filter(1, true, d.calc));  // a,1 c,2 b,3 B,3 a,5
  EXPECT_EQ(cellaro::kern::tools::typed(d.book, 0, 1, 0), "a");
  std::vector<std::uint32_t> hidden;
  for (std::uint32_t r : d.current().hidden_rows) hidden.push_back(r);
  EXPECT_EQ(hidden, (std::vector<std::uint32_t>{1, 5}));
}

TEST(DocChanges, SortRowsAndFilledBlocks) {
  Doc d = blank();
  for (std::uint32_t r = 2; r <= 6; ++r) type(d, r, 1, "x");
  type(d, 7, 2, "diagonal");
  type(d, 2, 4, "apart");
  EXPECT_EQ(act::filled_block(d.current(), {4, 1}), (Area{2, 1, 7, 2}));
  EXPECT_EQ(act::filled_block(d.current(), {0, 0}), (Area{0, 0, 0, 0}));
  EXPECT_EQ(act::filled_block(d.current(), {1, 2}), (Area{1, 1, 7, 2}));  // empty, touching
  using R = act::SortRows;
  EXPECT_EQ(act::sort_rows(d.current(), Sel{{4, 1}, {4, 1}}), (R{{2, 1, 7, 2}, true}));
  EXPECT_EQ(act::sort_rows(d.current(), Sel{{0, 5}, {0, 5}}), std::nullopt);
  EXPECT_EQ(act::sort_rows(d.current(), Sel{{0, 0}, {9, 0}}), (R{{0, 0, 9, 0}, false}));
  EXPECT_EQ(act::sort_rows(d.current(), Sel{{0, 0}, {0, LAST_COL}}), std::nullopt);
  EXPECT_EQ(act::sort_rows(d.current(), Sel{{0, 0}, {LAST_ROW, 0}}), (R{{0, 0, 7, 0}, false}));
  cellaro::kern::Table t;
  t.area = {10, 0, 15, 2};
  t.header_rows = 2;
  t.footer_rows = 1;
  d.current().tables.push_back(t);
  EXPECT_EQ(act::sort_rows(d.current(), Sel{{12, 1}, {12, 1}}), (R{{11, 0, 14, 2}, true}));
  d.current().tables[0].footer_rows = 6;
  EXPECT_EQ(act::sort_rows(d.current(), Sel{{12, 1}, {12, 1}}), std::nullopt);
  d.current().tables[0].footer_rows = 0;
  d.current().tables[0].header_rows = 0;
  EXPECT_EQ(act::sort_rows(d.current(), Sel{{12, 1}, {12, 1}}), (R{{10, 0, 15, 2}, false}));
}

// ---- Ctrl+arrow ---------------------------------------------------------------------------

TEST(DocJump, EdgesOfBlocksAndTheUsedArea) {
  Doc d = blank();
  using P = std::pair<std::uint32_t, std::uint32_t>;
  EXPECT_EQ(d.jump(0, 0, 1, 0), (P{2, 0}));  // empty sheet: A1 to A3
  for (std::uint32_t r = 2; r <= 5; ++r) type(d, r, 0, "x");
  type(d, 9, 1, "y");  // the used area ends on row 9
  EXPECT_EQ(d.jump(0, 0, 1, 0), (P{2, 0}));   // to the next filled cell
  EXPECT_EQ(d.jump(2, 0, 1, 0), (P{5, 0}));   // inside a block: its last cell
  EXPECT_EQ(d.jump(5, 0, 1, 0), (P{11, 0}));  // below the data: past the used area
  EXPECT_EQ(d.jump(9, 1, 1, 0), (P{11, 1}));  // from the last used row: two below
  EXPECT_EQ(d.jump(11, 0, 1, 0), (P{12, 0}));
  EXPECT_EQ(d.jump(50, 3, -1, 0), (P{0, 3}));  // up an empty column: row 0
  EXPECT_EQ(d.jump(0, 5, 0, -1), (P{0, 0}));
  EXPECT_EQ(d.jump(0, 0, 0, -1), (P{0, 0}));  // Ctrl+Left from column A stays
  for (std::uint32_t c = 0; c <= 4; ++c) type(d, 20, c, "r");
  EXPECT_EQ(d.jump(20, 0, 0, 1), (P{20, 4}));
  EXPECT_EQ(d.jump(LAST_ROW, 0, 1, 0), (P{LAST_ROW, 0}));
  EXPECT_EQ(d.jump(3, 0, 25, 0), (P{28, 0}));  // 25-row step from inside: next is empty
  cellaro::kern::Style bold;
  bold.bold = true;
  d.current().put(7, 7, cellaro::kern::Cell{cellaro::kern::Value(), bold});  // a stored empty value is not filled
  EXPECT_EQ(d.jump(7, 6, 0, 1), (P{7, 9}));
  // Below the used area (rows to 20) Ctrl+Right moves one cell, as Ctrl+Down does there.
  EXPECT_EQ(d.jump(30, 0, 0, 1), (P{30, 1}));
  EXPECT_EQ(d.jump(21, 0, 0, 1), (P{21, 9}));  // the row just below still runs to the bound
}

TEST(DocJump, RightOnAnEmptySheet) {
  Doc d = blank();
  using P = std::pair<std::uint32_t, std::uint32_t>;
  EXPECT_EQ(d.jump(0, 0, 0, 1), (P{0, 2}));  // A1 to C1, as Ctrl+Down gives A3
  EXPECT_EQ(d.jump(5, 0, 0, 1), (P{5, 1}));  // a row past row 2: one cell
}

}  // namespace
}  // namespace cellaro::doc

namespace cellaro::doc {
namespace {

// Editing the options of a block the view shows makes that one block a table, under a name
// no other table has; a table of the sheet is edited in place.
TEST(DocChanges, EditingABlockMakesOnlyThatBlockATable) {
  Doc d = blank();
  d.book.sheets.emplace_back(cellaro::kern::Text("Two"));
  d.book.add_table(1, {0, 0, 3, 1}, 0);  // takes the first free name
  const std::string taken = d.book.sheets[1].tables[0].name.str();
  cellaro::kern::Table block;
  block.name = cellaro::kern::Text(taken);
  block.area = {4, 0, 8, 2};
  block.banded = false;
  act::edit_table(0, block)(d);
  ASSERT_EQ(d.current().tables.size(), 1u);
  EXPECT_EQ(d.current().tables[0].area, (Area{4, 0, 8, 2}));
  EXPECT_FALSE(d.current().tables[0].banded);
  EXPECT_NE(d.current().tables[0].name.str(), taken);
  block.banded = true;
  act::edit_table(0, block)(d);
  ASSERT_EQ(d.current().tables.size(), 1u);
  EXPECT_TRUE(d.current().tables[0].banded);
  EXPECT_EQ(d.current().tables[0].name.str(), taken);  // a table of the sheet takes the edit as it is
}

}  // namespace
}  // namespace cellaro::doc
