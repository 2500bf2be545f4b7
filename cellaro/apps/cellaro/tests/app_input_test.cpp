// Typing into cells without a window: the editable text of a cell, committing in the four
// languages, the walk inside a selection, point mode, F4 and the refused entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/start.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/tools.h"
#include "recorders.h"

namespace app {
namespace {

using cellaro::kern::Pos;

class Input : public testing::Test {
 protected:
  void SetUp() override {
    apply_lang(cellaro::kern::Lang::De);
    cellaro_test::record_alerts(alerts_);
  }
  void TearDown() override {
    set_alert(nullptr);
    apply_lang(cellaro::kern::Lang::De);
  }
  App blank() { return App::with_ctx(ctx_, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_())); }
  static void select(App& a, Pos anchor, Pos cursor) { a.doc.sel = {anchor, cursor}; }
  static void type(App& a, Pos at, std::string text) {
    select(a, at, at);
    a.start_edit(std::move(text), false);
    a.commit(1, 0);
  }
  static cellaro::kern::Value value(const App& a, Pos p) {
    return cellaro::kern::Calc::value(a.doc.calc, a.doc.book, a.doc.sheet, p.row, p.col);
  }
  static std::string shown(const App& a, Pos p) {
    return cellaro::kern::tools::shown(a.doc.book, a.doc.calc, a.doc.sheet, p.row, p.col);
  }

  plattform::gui::Context ctx_{[] {}};
  std::vector<std::string> alerts_;
};

struct Typed {
  cellaro::kern::Lang lang;
  std::string text;
  double number;
  std::string shown;  // empty: not checked
};

TEST_F(Input, TypingReadsNumbersDatesPercentagesAndFormulasInEachLanguage) {
  const std::vector<Typed> cases = {
      {cellaro::kern::Lang::De, "1.234,5", 1234.5, ""},
      {cellaro::kern::Lang::De, "25%", 0.25, "25%"},
      {cellaro::kern::Lang::De, "=SUMME(A1:A3;2)", 8, "8"},
      {cellaro::kern::Lang::De, "12.03.2024", 45363, "12.03.2024"},
      {cellaro::kern::Lang::En, "1,234.5", 1234.5, ""},
      {cellaro::kern::Lang::En, "=SUM(A1:A3,2)", 8, "8"},
      {cellaro::kern::Lang::En, "12.5%", 0.125, ""},
      {cellaro::kern::Lang::Tr, "1234,5", 1234.5, ""},
      {cellaro::kern::Lang::Tr, "=SUM(A1:A3;2)", 8, "8"},
      {cellaro::kern::Lang::Pl, "1234,5", 1234.5, ""},
      {cellaro::kern::Lang::Pl, "=SUM(A1:A3;2)", 8, "8"},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(c.text);
    apply_lang(c.lang);
    App a = blank();
    type(a, {0, 0}, "1");
    type(a, {1, 0}, "2");
    type(a, {2, 0}, "3");
    type(a, {4, 1}, c.text);
    EXPECT_TRUE(alerts_.empty()) << (alerts_.empty() ? "" : alerts_.back());
    cellaro::kern::Value v = value(a, {4, 1});
    ASSERT_TRUE(v.is_number());
    EXPECT_DOUBLE_EQ(v.num(), c.number);
    if (!c.shown.empty()) {
      EXPECT_EQ(shown(a, {4, 1}), c.shown);
    }
    EXPECT_EQ(a.doc.sel.cursor, (Pos{5, 1}));  // Enter moved down
  }
}

TEST_F(Input, FormulasAreOfferedInTheInterfaceNotation) {
  App a = blank();
  type(a, {0, 0}, "=SUMME(B1:B3;2)");
  EXPECT_EQ(a.edit_text(0, 0, 0), "=SUMME(B1:B3;2)");
  apply_lang(cellaro::kern::Lang::En);
  EXPECT_EQ(a.edit_text(0, 0, 0), "=SUM(B1:B3,2)");
  apply_lang(cellaro::kern::Lang::Pl);
  EXPECT_EQ(a.edit_text(0, 0, 0), "=SUM(B1:B3;2)");
}

TEST_F(Input, EditableTextsKeepWhatCommittingUnchangedWouldKeep) {
  App a = blank();
  type(a, {0, 0}, "'12");
  type(a, {1, 0}, "25%");
  type(a, {2, 0}, "Haus");
  EXPECT_EQ(a.edit_text(0, 0, 0), "'12");
  EXPECT_EQ(a.edit_text(0, 1, 0), "25%");
  EXPECT_EQ(a.edit_text(0, 2, 0), "Haus");
  EXPECT_EQ(a.edit_text(0, 9, 9), "");

  // Unchanged texts write nothing and take no undo step, but the cursor still moves.
  std::size_t steps = a.doc.undo.size();
  for (std::uint32_t r = 0; r < 2; ++r) {
    select(a, {r, 0}, {r, 0});
    a.start_edit(std::nullopt, false);
    a.commit(1, 0);
    EXPECT_EQ(a.doc.sel.cursor, (Pos{r + 1, 0}));
  }
  EXPECT_EQ(a.doc.undo.size(), steps);
  EXPECT_TRUE(value(a, {0, 0}).is_text());

  // Edited, the apostrophe keeps the digits a text.
  select(a, {0, 0}, {0, 0});
  a.start_edit(std::nullopt, false);
  a.edit->text = "'123";
  a.commit(0, 0);
  EXPECT_TRUE(value(a, {0, 0}).is_text());
  EXPECT_EQ(a.doc.undo.size(), steps + 1);
}

TEST_F(Input, MissingParenthesesAreClosedOutsideStrings) {
  EXPECT_EQ(closed("=SUMME((A1"), "=SUMME((A1))");
  EXPECT_EQ(closed("=WENN(A1=\"(\";1"), "=WENN(A1=\"(\";1)");
  EXPECT_EQ(closed("=A1)"), "=A1)");
  EXPECT_EQ(closed("(1"), "(1");
  App a = blank();
  type(a, {0, 0}, "=SUMME((2");
  EXPECT_EQ(a.edit_text(0, 0, 0), "=SUMME((2))");
}

TEST_F(Input, EnterTabAndShiftWalkInsideASelection) {
  struct Walk {
    Pos cursor;
    std::int64_t dr, dc;
    Pos expected;
  };
  const std::vector<Walk> walks = {
      {{2, 2}, 1, 0, {1, 1}},   // Enter from C3 to B2
      {{2, 2}, 0, 1, {1, 1}},   // Tab from C3 to B2
      {{1, 1}, 0, -1, {2, 2}},  // Shift+Tab from B2 to C3
      {{1, 1}, -1, 0, {2, 2}},  // Shift+Enter from B2 to C3
      {{1, 1}, 1, 0, {2, 1}},   // Enter down the column
      {{2, 1}, 1, 0, {1, 2}},   // past the last row: top of the next column
      {{1, 1}, 0, 1, {1, 2}},   // Tab along the row
      {{1, 2}, 0, 1, {2, 1}},   // past the last column: next row
  };
  for (const Walk& w : walks) {
    App a = blank();
    // The anchor is the corner opposite the cursor: the selection is always B2:C3.
    Pos anchor{w.cursor.row == 1 ? 2u : 1u, w.cursor.col == 1 ? 2u : 1u};
    select(a, anchor, w.cursor);
    a.start_edit("x", false);
    a.commit(w.dr, w.dc);
    EXPECT_EQ(a.doc.sel.cursor, w.expected) << w.cursor.a1() << " " << w.dr << "," << w.dc;
    EXPECT_EQ(a.doc.sel.anchor, anchor);
  }
}

// A whole round of commits from the first cell of F2:G4: each step lands where the walk says,
// the selection stays F2:G4 on every step, also with the cursor in its middle or on the
// anchor's cell, and the walk comes back to F2.
TEST_F(Input, AWalkKeepsTheSelectionAllTheWayRound) {
  struct Round {
    std::int64_t dr, dc;
    std::vector<std::string> cells;  // the active cells after each commit
  };
  const std::vector<Round> rounds = {
      {1, 0, {"F3", "F4", "G2", "G3", "G4", "F2"}},
      {0, 1, {"G2", "F3", "G3", "F4", "G4", "F2"}},
      {-1, 0, {"G4", "G3", "G2", "F4", "F3", "F2"}},
      {0, -1, {"G4", "F4", "G3", "F3", "G2", "F2"}},
  };
  const cellaro::kern::Area f2g4{1, 5, 3, 6};
  for (const Round& round : rounds) {
    App a = blank();
    select(a, {3, 6}, {1, 5});  // F2 active, G4 the far corner
    for (std::size_t i = 0; i < round.cells.size(); ++i) {
      a.start_edit(std::to_string(i + 1), false);
      a.commit(round.dr, round.dc);
      EXPECT_EQ(a.doc.sel.cursor.a1(), round.cells[i]) << round.dr << "," << round.dc << " step " << i + 1;
      EXPECT_EQ(a.doc.sel.area(), f2g4) << round.dr << "," << round.dc << " step " << i + 1;
    }
    // Every cell got its value once: six commits, six cells.
    for (std::size_t i = 0; i + 1 < round.cells.size(); ++i) {
      const auto at = cellaro::kern::Area::parse(round.cells[i]);
      EXPECT_EQ(value(a, {at->r0, at->c0}).num(), double(i + 2)) << round.cells[i];
    }
    EXPECT_EQ(value(a, {1, 5}).num(), 1.0);
    // A plain move ends the walk: the selection is the one cell again.
    a.doc.sel = {{0, 0}, {0, 0}};
    EXPECT_TRUE(a.doc.sel.single());
  }
}

TEST_F(Input, AStepOffTheSheetStaysOnTheCell) {
  App a = blank();
  type(a, {cellaro::kern::addr::LAST_ROW, 3}, "1");
  EXPECT_EQ(a.doc.sel.cursor, (Pos{cellaro::kern::addr::LAST_ROW, 3}));
  select(a, {0, 0}, {0, 0});
  a.start_edit("1", false);
  a.commit(0, -1);
  EXPECT_EQ(a.doc.sel.cursor, (Pos{0, 0}));
}


// With whole rows, columns or the sheet selected the moving corner lies at the sheet's far
// edge: typing goes into the anchor, the cell in sight, and Enter walks on from there, while
// the corners stay as the selection made them.
TEST_F(Input, TypingIntoWholeLinesGoesIntoTheAnchor) {
  using cellaro::kern::addr::LAST_COL;
  using cellaro::kern::addr::LAST_ROW;
  struct Case {
    const char* what;
    Pos anchor, cursor;
    std::string first, second;  // where two values typed with Enter land
  };
  const std::vector<Case> cases = {
      {"the sheet (Ctrl+A)", {0, 0}, {LAST_ROW, LAST_COL}, "A1", "A2"},
      {"column C (header click)", {0, 2}, {LAST_ROW, 2}, "C1", "C2"},
      {"columns B:D (header drag)", {0, 1}, {LAST_ROW, 3}, "B1", "B2"},
      {"row 5 (header click)", {4, 0}, {4, LAST_COL}, "A5", "B5"},
      {"rows 3:4 (header drag)", {2, 0}, {3, LAST_COL}, "A3", "A4"},
  };
  for (const Case& c : cases) {
    App a = blank();
    select(a, c.anchor, c.cursor);
    const cellaro::kern::Area whole = a.doc.sel.area();
    EXPECT_EQ(a.doc.sel.active(), c.anchor) << c.what;
    a.start_edit("7", false);
    ASSERT_TRUE(a.edit) << c.what;
    EXPECT_EQ(a.edit->pos, c.anchor) << c.what;
    a.commit(1, 0);
    // Enter walks inside the selection: along the row for whole rows, down for columns.
    a.start_edit("8", false);
    a.commit(1, 0);
    const auto first = cellaro::kern::Area::parse(c.first);
    const auto second = cellaro::kern::Area::parse(c.second);
    EXPECT_EQ(value(a, {first->r0, first->c0}).num(), 7.0) << c.what;
    EXPECT_EQ(value(a, {second->r0, second->c0}).num(), 8.0) << c.what;
    EXPECT_EQ(a.doc.current().used(), (cellaro::kern::Area{std::min(first->r0, second->r0), first->c0,
                                                           std::max(first->r0, second->r0), second->c0}))
        << c.what << ": nothing typed at the sheet's far edge";
    EXPECT_EQ(a.doc.sel.area(), whole) << c.what;
    EXPECT_EQ(a.doc.sel.anchor, c.anchor) << c.what;
  }
  // A range that is not whole lines still types into its cursor.
  App a = blank();
  select(a, {0, 0}, {LAST_ROW - 1, 2});
  EXPECT_EQ(a.doc.sel.active(), (Pos{LAST_ROW - 1, 2}));
}
TEST_F(Input, PointingInsertsThenReplacesTheReference) {
  App a = blank();
  select(a, {5, 0}, {5, 0});
  a.start_edit("=A1+", false);
  EXPECT_TRUE(a.edit->pointing());
  a.point_at(cellaro::kern::Area::cell({1, 1}));
  EXPECT_EQ(a.edit->text, "=A1+B2");
  a.point_at(cellaro::kern::Area::cell({3, 2}));
  EXPECT_EQ(a.edit->text, "=A1+C4");
  // Typing ends the pointed reference (the keyboard layer clears it).
  a.edit->text += "+";
  a.edit->point.reset();
  a.point_at({0, 3, 2, 4});
  EXPECT_EQ(a.edit->text, "=A1+C4+D1:E3");
  a.commit(1, 0);
  EXPECT_EQ(a.edit_text(0, 5, 0), "=A1+C4+D1:E3");
}

TEST_F(Input, PointingIsOnlyAfterAnOperatorOfAFormula) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"=A1+", true}, {"=SUMME(", true}, {"=A1;  ", true}, {"=", true}, {"=A1:", true},
      {"=A1", false}, {"=SUMME(A1)", false}, {"A1+", false}, {"", false}, {"=\"x\"", false},
      {"=A1%", false}, {"=Blatt!", false},
  };
  for (const auto& [text, expected] : cases) {
    Edit e;
    e.text = text;
    EXPECT_EQ(e.pointing(), expected) << text;
  }
  Edit e;
  e.text = "=A1";
  e.point = std::make_pair(std::size_t{1}, std::size_t{3});
  EXPECT_TRUE(e.pointing());
}

TEST_F(Input, PointingAtAnotherSheetNamesItAndEscapeReturns) {
  App a = blank();
  a.doc.book.add_sheet(1);
  ASSERT_TRUE(a.doc.book.rename_sheet(1, "Blatt 2"));
  a.doc.book.add_sheet(2);
  ASSERT_TRUE(a.doc.book.rename_sheet(2, "Kosten"));
  select(a, {0, 0}, {0, 0});
  a.start_edit("=", false);
  a.doc.sheet = 1;
  a.point_at(cellaro::kern::Area::cell({0, 0}));
  EXPECT_EQ(a.edit->text, "='Blatt 2'!A1");
  a.edit->point.reset();
  a.edit->text += "+";
  a.doc.sheet = 2;
  a.point_at({1, 1, 5, 1});
  EXPECT_EQ(a.edit->text, "='Blatt 2'!A1+Kosten!B2:B6");
  a.cancel_edit();
  EXPECT_FALSE(a.edit);
  EXPECT_EQ(a.doc.sheet, 0u);
  EXPECT_EQ(a.edit_text(0, 0, 0), "");
}

TEST_F(Input, F4CyclesTheReferenceAtTheEnd) {
  std::string t = "=A1+B7";
  const std::vector<std::string> cycle = {"=A1+$B$7", "=A1+B$7", "=A1+$B7", "=A1+B7"};
  for (const std::string& next : cycle) {
    t = toggle_absolute(t);
    EXPECT_EQ(t, next);
  }
  EXPECT_EQ(toggle_absolute("=SUMME("), "=SUMME(");
  EXPECT_EQ(toggle_absolute("=XFE1"), "=XFE1");
  EXPECT_EQ(toggle_absolute("$c$3"), "C$3");
}

TEST_F(Input, ARefusedFormulaKeepsTheEditorOpen) {
  App a = blank();
  select(a, {0, 0}, {0, 0});
  a.start_edit("=1+*", false);
  a.edit->fresh = false;
  a.commit(1, 0);
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->text, "=1+*");
  EXPECT_TRUE(a.edit->fresh);
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(alerts_[0].substr(0, alerts_[0].find(" | ")), "Die Formel enthält einen Fehler.");
  EXPECT_TRUE(a.doc.undo.empty());
  EXPECT_EQ(a.doc.sel.cursor, (Pos{0, 0}));
}

TEST_F(Input, AListValidationRefusesOtherValues) {
  App a = blank();
  a.doc.book.sheets[0].validations.push_back(
      cellaro::kern::Validation{{cellaro::kern::Text("Ja"), cellaro::kern::Text("Nein")}, std::nullopt, {0, 0, 9, 0}});
  select(a, {0, 0}, {0, 0});
  a.start_edit("Vielleicht", false);
  a.commit(1, 0);
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(alerts_.size(), 1u);
  a.edit->text = "  nein ";
  a.commit(1, 0);
  EXPECT_FALSE(a.edit);
  EXPECT_EQ(alerts_.size(), 1u);
  type(a, {2, 0}, "   ");
  EXPECT_EQ(alerts_.size(), 1u);
}

TEST_F(Input, CommitAllWritesEveryCellWithMovedReferences) {
  App a = blank();
  type(a, {0, 0}, "1");
  type(a, {1, 0}, "2");
  type(a, {2, 0}, "3");
  select(a, {2, 2}, {0, 1});  // the formula is written for the cursor B1
  a.start_edit("=A1*2", false);
  std::size_t steps = a.doc.undo.size();
  a.commit_all();
  EXPECT_FALSE(a.edit);
  EXPECT_EQ(a.doc.undo.size(), steps + 1);
  EXPECT_DOUBLE_EQ(value(a, {2, 1}).num(), 6);
  EXPECT_EQ(a.edit_text(0, 2, 2), "=B3*2");
  EXPECT_EQ(a.doc.sel.cursor, (Pos{0, 1}));
  // A currency typed into all cells gives them its format.
  select(a, {4, 0}, {5, 0});
  a.start_edit("3,50 €", false);
  a.commit_all();
  EXPECT_EQ(shown(a, {5, 0}), cellaro::kern::tools::shown(a.doc.book, a.doc.calc, 0, 4, 0));
  EXPECT_TRUE(a.doc.current().style(5, 0).format.has_value());
}

TEST_F(Input, AMergedCellIsEditedAtItsFirstCell) {
  App a = blank();
  a.doc.book.sheets[0].merges.push_back({1, 1, 2, 3});
  select(a, {2, 2}, {2, 2});
  a.start_edit("x", false);
  EXPECT_EQ(a.edit->pos, (Pos{1, 1}));
  EXPECT_TRUE(a.edit->typed);
}

TEST_F(Input, HugeSelectionsAreCutToTheUsedArea) {
  App a = blank();
  type(a, {9, 1}, "1");
  select(a, {0, 0}, {cellaro::kern::addr::LAST_ROW, 2});
  EXPECT_EQ(a.sel_used(), (cellaro::kern::Area{0, 0, 9, 1}));
  App b = blank();
  select(b, {0, 0}, {cellaro::kern::addr::LAST_ROW, cellaro::kern::addr::LAST_COL});
  EXPECT_EQ(b.sel_used(), (cellaro::kern::Area{0, 0, 0, 0}));
  select(a, {0, 2}, {cellaro::kern::addr::LAST_ROW, 2});  // column C beyond the used columns
  EXPECT_EQ(a.sel_used(), (cellaro::kern::Area{0, 2, 0, 2}));
  // The cut starts at 200,000 cells: one cell fewer is kept whole.
  select(a, {0, 0}, {199'998, 0});
  EXPECT_EQ(a.sel_used(), (cellaro::kern::Area{0, 0, 199'998, 0}));
  select(a, {0, 0}, {199'999, 0});
  EXPECT_EQ(a.sel_used(), (cellaro::kern::Area{0, 0, 9, 0}));
}

TEST_F(Input, LineEndsAreNormalisedForClipboardComparison) {
  EXPECT_EQ(norm("a\tb\r\nc\r\n\n"), "a\tb\nc");
  EXPECT_EQ(norm("x"), "x");
  EXPECT_EQ(norm("\n\n"), "");
}

}  // namespace
}  // namespace app
