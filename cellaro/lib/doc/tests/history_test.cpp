// Undo and redo of the open document: the limit of 200 steps, checkpoints of drags, the
// redo list, the restored sheet and selection, and one recalculation per step.
#include <gtest/gtest.h>

#include "cellaro/doc/changes.h"
#include "cellaro/doc/doc.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/lang.h"

namespace cellaro::doc {
namespace {

cellaro::kern::Value shown(const Doc& d, std::uint32_t r, std::uint32_t c) {
  return d.calc.value(d.book, d.sheet, r, c);
}

// A change that writes n into A1.
Action put(double n) { return act::goal_seek({0, 0}, n); }

TEST(DocHistory, TwoHundredAndOneChangesKeepTwoHundredSteps) {
  Doc d = Doc::new_(Workbook::new_());
  for (int i = 1; i <= 201; ++i) d.change(put(i));
  EXPECT_EQ(d.undo.size(), UNDO_LIMIT);
  EXPECT_EQ(d.recalcs, 202u);  // one for creation, one per change
  for (int i = 0; i < 200; ++i) d.undo_step();
  EXPECT_TRUE(d.undo.empty());
  // The state after the first change; the blank state before it is gone.
  EXPECT_EQ(shown(d, 0, 0), cellaro::kern::Value::number(1));
  std::uint64_t before = d.recalcs;
  d.undo_step();
  EXPECT_EQ(shown(d, 0, 0), cellaro::kern::Value::number(1));
  EXPECT_EQ(d.recalcs, before);  // nothing to undo: no recalculation
  EXPECT_EQ(d.redo.size(), 200u);
}

TEST(DocHistory, CheckpointsAddWithoutLimitAndAChangeRemovesOnlyOne) {
  Doc d = Doc::new_(Workbook::new_());
  for (int i = 0; i < 250; ++i) {
    UndoEntry start = d.snapshot();
    d.current().widths.set(0, 10.0f + static_cast<float>(i));  // the drag edits directly
    d.checkpoint(std::move(start));
  }
  EXPECT_EQ(d.undo.size(), 250u);
  d.change(put(1));
  EXPECT_EQ(d.undo.size(), 250u);
  d.change(put(2));
  EXPECT_EQ(d.undo.size(), 250u);
  // The whole drag is one step: undoing it restores the width before it.
  d.undo_step();
  d.undo_step();
  d.undo_step();
  EXPECT_EQ(d.current().widths.get_or(0, 0), 258.0f);
}

TEST(DocHistory, ChangeAfterUndoEmptiesRedo) {
  Doc d = Doc::new_(Workbook::new_());
  d.change(put(1));
  d.change(put(2));
  d.undo_step();
  ASSERT_EQ(d.redo.size(), 1u);
  EXPECT_EQ(shown(d, 0, 0), cellaro::kern::Value::number(1));
  d.redo_step();
  EXPECT_EQ(shown(d, 0, 0), cellaro::kern::Value::number(2));
  d.undo_step();
  d.change(put(3));
  EXPECT_TRUE(d.redo.empty());
  std::uint64_t before = d.recalcs;
  d.redo_step();  // a no-op
  EXPECT_EQ(shown(d, 0, 0), cellaro::kern::Value::number(3));
  EXPECT_EQ(d.recalcs, before);
}

TEST(DocHistory, UndoRestoresSelectionAndClampsTheSheet) {
  Doc d = Doc::new_(Workbook::new_());
  d.sel = {{4, 2}, {9, 3}};
  d.change(act::delete_rows({4, 2, 9, 3}, 3));
  EXPECT_EQ(d.sel, (Sel{{4, 3}, {4, 3}}));
  d.undo_step();
  EXPECT_EQ(d.sel, (Sel{{4, 2}, {9, 3}}));

  // Undoing the creation of the current sheet makes the last remaining sheet current.
  d.change(act::add_sheet());
  d.sheet = 1;
  d.undo_step();
  EXPECT_EQ(d.book.sheets.size(), 1u);
  EXPECT_EQ(d.sheet, 0u);
  d.redo_step();
  EXPECT_EQ(d.book.sheets.size(), 2u);
  EXPECT_EQ(d.sheet, 1u);  // the recorded index
}

TEST(DocHistory, EveryStepSetsTheFlagsAndAnEmptyActionStillCounts) {
  Doc d = Doc::new_(Workbook::new_());
  EXPECT_FALSE(d.dirty);
  EXPECT_FALSE(d.edited);
  d.change(act::merge({0, 0, 0, 0}));  // a single cell: nothing to merge
  EXPECT_TRUE(d.dirty && d.edited);
  EXPECT_EQ(d.undo.size(), 1u);
  d.dirty = d.edited = false;
  d.undo_step();
  EXPECT_TRUE(d.dirty && d.edited);
  d.dirty = d.edited = false;
  d.redo_step();
  EXPECT_TRUE(d.dirty && d.edited);
}

TEST(DocHistory, ChangesRecalculate) {
  cellaro::kern::LangScope en(cellaro::kern::Lang::En);
  Doc d = Doc::new_(Workbook::new_());
  d.change(act::replace_book([&] {
    Workbook wb = d.book;
    wb.sheets[0].set_input(0, 1, cellaro::kern::input::parse("=A1*2", 2024)->input);
    return wb;
  }()));
  d.change(put(21));
  EXPECT_EQ(shown(d, 0, 1), cellaro::kern::Value::number(42));
  d.undo_step();
  EXPECT_EQ(shown(d, 0, 1), cellaro::kern::Value::number(0));
}

// A recalculation that runs out of steps leaves its message for the window, once.
TEST(DocHistory, ARecalculationOutOfStepsLeavesANotice) {
  cellaro::kern::LangScope en(cellaro::kern::Lang::En);
  Workbook wb = Workbook::new_();
  auto in = cellaro::kern::input::parse("=LET(f,LAMBDA(g,n,IF(n<=0,1,g(g,n-1)+g(g,n-1))),f(f,60))", 2000);
  ASSERT_TRUE(in);
  wb.sheets[0].set_input(0, 0, in->input);
  cellaro::kern::eval::StepBudget tight(1'000'000);
  Doc d = Doc::new_(std::move(wb));
  EXPECT_EQ(shown(d, 0, 0), cellaro::kern::Value::error(cellaro::kern::CellError::Calc));
  ASSERT_TRUE(d.notice);
  EXPECT_NE(d.notice->find("more work than one recalculation may do"), std::string::npos) << *d.notice;
  EXPECT_FALSE(d.recalc_error);
}

TEST(DocHistory, DocumentsNumberThemselvesInOrder) {
  Doc a = Doc::new_(Workbook::new_());
  Doc b = Doc::new_(Workbook::new_());
  EXPECT_EQ(b.id, a.id + 1);
  EXPECT_GE(a.id, 1u);
}

// An undo that takes the picked chart or text box away leaves nothing picked, so no panel
// shows the page of an object that is gone; one that keeps it keeps the pick.
TEST(DocHistory, UndoDropsThePickOfAnObjectItRemoves) {
  Doc d = Doc::new_(Workbook::new_());
  d.change([](Doc& x) { x.current().texts.push_back(cellaro::kern::TextBox{cellaro::kern::Text("Notiz"), {10, 20}, 200, 20, false}); });
  d.change([](Doc& x) { x.current().texts.push_back(cellaro::kern::TextBox{cellaro::kern::Text("Zwei"), {10, 90}, 200, 20, false}); });
  d.object = PickTextBox{0};
  d.undo_step();
  EXPECT_EQ(d.object, Picked{PickTextBox{0}});
  d.object = PickTextBox{0};
  d.undo_step();
  EXPECT_EQ(d.object, Picked{});
  d.redo_step();
  d.object = PickChart{0};  // no chart on the sheet
  d.change([](Doc& x) { x.current().widths.set(0, 12.0f); });
  EXPECT_EQ(d.object, Picked{});

  // A step back onto another sheet leaves the object of this one, though that sheet has
  // an object of the same number.
  d.change([](Doc& x) {
    x.sheet = x.book.add_sheet(1);
    x.current().texts.push_back(cellaro::kern::TextBox{cellaro::kern::Text("Drei"), {10, 20}, 200, 20, false});
  });
  ASSERT_EQ(d.sheet, 1u);
  d.object = PickTextBox{0};
  d.undo_step();
  EXPECT_EQ(d.sheet, 0u);
  EXPECT_EQ(d.object, Picked{});
}

}  // namespace
}  // namespace cellaro::doc
