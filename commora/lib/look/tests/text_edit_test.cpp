// The editor's edits and undo without a window: typing runs grouped, deleting runs grouped,
// a caret move or a line break ending a run, redo, and the caller's own edits taken back too.
#include <gtest/gtest.h>

#include <string>

#include "look/text_edit.h"
#include "plattform/utf8.h"

namespace text_edit_test {
namespace {

namespace edit = look::edit;

std::string text(const edit::Buffer& b) { return plattform::encode_utf8(b.text); }

void type(edit::Buffer& b, std::u32string_view s) {
  for (char32_t c : s) edit::insert(b, std::u32string(1, c), edit::Kind::typing);
}

TEST(TextEdit, ARunOfTypingIsOneUndoStep) {
  edit::Buffer b;
  type(b, U"Hallo Welt");
  EXPECT_EQ(text(b), "Hallo Welt");
  ASSERT_EQ(b.undo.size(), 1u);
  EXPECT_TRUE(edit::undo(b));
  EXPECT_EQ(text(b), "");
  EXPECT_TRUE(edit::redo(b));
  EXPECT_EQ(text(b), "Hallo Welt");
  EXPECT_EQ(b.caret, 10u);
  EXPECT_FALSE(edit::redo(b));
}

TEST(TextEdit, RunsEndAtCaretMovesLineBreaksAndOtherKinds) {
  struct Case {
    const char* name;
    void (*script)(edit::Buffer&);
    std::size_t steps;
    const char* after_one_undo;
  };
  const Case cases[] = {
      {"a move between", [](edit::Buffer& b) { type(b, U"ab"); edit::move(b, 1, false); type(b, U"X"); }, 2, "ab"},
      {"a line break", [](edit::Buffer& b) { type(b, U"ab\ncd"); }, 2, "ab\n"},
      {"deleting after typing", [](edit::Buffer& b) { type(b, U"abc"); edit::erase_to(b, 2); edit::erase_to(b, 1); }, 2, "abc"},
      {"typing over a selection", [](edit::Buffer& b) { type(b, U"abc"); edit::select(b, 0, 3); type(b, U"xy"); }, 3, "x"},
      {"Delete going right", [](edit::Buffer& b) { type(b, U"abcd"); edit::move(b, 0, false); edit::erase_to(b, 1); edit::erase_to(b, 1); }, 2, "abcd"},
      {"a paste", [](edit::Buffer& b) { type(b, U"ab"); edit::insert(b, U"XY", edit::Kind::other); type(b, U"c"); }, 3, "abXY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit::Buffer b;
    c.script(b);
    EXPECT_EQ(b.undo.size(), c.steps);
    edit::undo(b);
    EXPECT_EQ(text(b), c.after_one_undo);
  }
}

TEST(TextEdit, UndoPutsTheSelectionBack) {
  edit::Buffer b;
  type(b, U"Grüße");
  edit::select(b, 1, 4);
  edit::erase_to(b, b.caret);
  EXPECT_EQ(text(b), "Ge");
  edit::undo(b);
  EXPECT_EQ(text(b), "Grüße");
  EXPECT_EQ(b.anchor, 1u);
  EXPECT_EQ(b.caret, 4u);
  // A new edit after an undo drops what redo would have brought back.
  type(b, U"!");
  EXPECT_FALSE(edit::redo(b));
}

TEST(TextEdit, TheCallersEditIsOneStepAndTheCaretStaysInside) {
  edit::Buffer b;
  type(b, U"im Anhang");
  edit::take_outside(b, U"**im** Anhang");
  EXPECT_EQ(text(b), "**im** Anhang");
  ASSERT_EQ(b.undo.size(), 2u);
  EXPECT_EQ(b.undo.back().at, 0u);
  EXPECT_EQ(plattform::encode_utf8(b.undo.back().inserted), "**im**");
  edit::undo(b);
  EXPECT_EQ(text(b), "im Anhang");
  edit::take_outside(b, U"x");
  EXPECT_LE(b.caret, 1u);
  EXPECT_LE(b.anchor, 1u);
  edit::take_outside(b, U"x");  // nothing changed: no step
  EXPECT_EQ(b.undo.size(), 2u);
}

TEST(TextEdit, EditsOutsideTheTextAreCut) {
  edit::Buffer b;
  type(b, U"abc");
  edit::select(b, 99, 1);
  EXPECT_EQ(b.anchor, 3u);
  edit::replace(b, 7, 99, U"z", edit::Kind::other);
  EXPECT_EQ(text(b), "abcz");
  edit::erase_to(b, 4);  // at the end, Delete does nothing
  EXPECT_EQ(text(b), "abcz");
}

TEST(TextEdit, HistoryIsBounded) {
  edit::Buffer b;
  for (std::size_t i = 0; i < edit::UNDO_STEPS + 50; ++i) {
    type(b, U"a");
    edit::move(b, b.caret, false);
  }
  EXPECT_EQ(b.undo.size(), edit::UNDO_STEPS);
}

}  // namespace
}  // namespace text_edit_test
