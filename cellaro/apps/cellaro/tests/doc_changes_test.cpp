// The change catalogue: bounds of bulk edits, the selection after edits, names, links,
// merging, borders, tables and the Ctrl+arrow jump over the edited sheet.
#include <gtest/gtest.h>

#include "doc/changes.h"
#include "doc/doc.h"
#include "kern/input.h"
#include "kern/lang.h"

namespace doc {
namespace {

using kern::addr::LAST_COL;
using kern::addr::LAST_ROW;

Doc blank() { return Doc::new_(Workbook::new_()); }

void type(Doc& d, std::uint32_t r, std::uint32_t c, std::string_view text) {
  d.book.sheets[d.sheet].set_input(r, c, kern::input::parse(text, 2024)->input);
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
    kern::Pos at = *cells.first_key();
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
    d.change(act::format_tool(0, {0, 0, 0, 3}, [](kern::Style& s) { s.bold = true; }, w));
    EXPECT_TRUE(d.current().widths.empty()) << w;
    EXPECT_TRUE(d.current().style(0, 0).bold);
  }
  Doc d = blank();
  d.change(act::format_tool(0, {0, 0, 0, 500}, [](kern::Style&) {}, std::string("120")));
  EXPECT_EQ(d.current().widths.size(), 201u);
  EXPECT_EQ(d.current().widths.get_or(200, 0), 120.0f);
}

TEST(DocChanges, NamesReplaceIgnoringCaseButDeleteExactly) {
  Doc d = blank();
  auto f = kern::Formula::parse("=1", false);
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
  EXPECT_EQ(std::get<kern::Value>(d.current().input(0, 0)), kern::Value::text("a@b.de"));
  EXPECT_EQ(std::get<kern::Value>(d.current().input(1, 0)), kern::Value::text("kept"));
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
  kern::BorderLine thin{0, {}};
  d.change(act::borders({1, 1, 3, 3}, "outside", thin));
  EXPECT_EQ(d.current().style(1, 1).borders.top.kind, 0);
  EXPECT_EQ(d.current().style(1, 1).borders.left.kind, 0);
  EXPECT_EQ(d.current().style(1, 1).borders.bottom.kind, kern::BorderLine::NONE);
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
  EXPECT_EQ(d.sel.anchor, (kern::Pos{a.r0 + 1, 0}));
}

TEST(DocChanges, ChartsAnchorRightOfTheirData) {
  Doc d = blank();
  d.change(act::add_chart(kern::ChartKind::Line, {0, 0, 5, 2}));
  d.change(act::add_chart(kern::ChartKind::Pie, {0, LAST_COL - 1, 5, LAST_COL}));
  const auto& charts = d.current().charts;
  ASSERT_EQ(charts.size(), 2u);
  EXPECT_EQ(charts[0].anchor, (kern::Pos{0, 4}));
  EXPECT_EQ(charts[1].anchor.col, LAST_COL);
  EXPECT_EQ(charts[0].size, (kern::Point{420, 280}));
  d.change(act::delete_object(PickChart{7}));  // stale index: nothing
  EXPECT_EQ(charts.size(), 2u);
  d.change(act::delete_object(PickChart{0}));
  EXPECT_EQ(d.current().charts.size(), 1u);
}

TEST(DocChanges, EnterAllMovesFormulas) {
  kern::LangScope en(kern::Lang::En);
  Doc d = blank();
  d.change(act::enter_all({0, 1, 2, 1}, "=A1*2", 2024));
  const auto* f = std::get_if<kern::Formula>(&d.current().input(2, 1));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->text, "A3*2");
  d.change(act::enter_all({0, 2, 1, 2}, "12%", 2024));
  EXPECT_EQ(d.current().style(1, 2).format, kern::Text("0%"));
}

TEST(DocChanges, FilterHidesChosenValuesAndShowsThemAgain) {
  kern::LangScope en(kern::Lang::En);
  Doc d = blank();
  type(d, 0, 0, "Kind");
  type(d, 1, 0, "a");
  type(d, 2, 0, "b");
  type(d, 3, 0, "a");
  d.recalc();
  d.change(act::filter_toggle({0, 0, 3, 0}, d.calc));
  d.change(act::filter_choose(0, {kern::Text("a")}, d.calc));
  EXPECT_TRUE(d.current().hidden_rows.contains(1));
  EXPECT_FALSE(d.current().hidden_rows.contains(2));
  EXPECT_TRUE(d.current().hidden_rows.contains(3));
  d.change(act::filter_clear(d.calc));
  EXPECT_TRUE(d.current().hidden_rows.empty());
  d.change(act::filter_choose(0, {kern::Text("b")}, d.calc));
  d.change(act::filter_toggle({0, 0, 3, 0}, d.calc));  // off: every row shows again
  EXPECT_FALSE(d.current().filter);
  EXPECT_TRUE(d.current().hidden_rows.empty());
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
  kern::Style bold;
  bold.bold = true;
  d.current().put(7, 7, kern::Cell{kern::Value(), bold});  // a stored empty value is not filled
  EXPECT_EQ(d.jump(7, 6, 0, 1), (P{7, 9}));
}

}  // namespace
}  // namespace doc
