// The snapshot history: merging of typing and deleting within 1.5 s, the 300-step limit,
// undo and redo with their selections.
#include <gtest/gtest.h>

#include "penmoro/doc/history.h"
#include "support.h"

namespace penmoro::doc {
namespace {

using namespace std::chrono_literals;
using Clock = History::Clock;

// A typist: each key records first, then edits, as every edit path does.
struct Typist {
  Doc doc;
  Sel sel;
  History history;
  Clock::time_point now{};

  void type(std::string_view text, Clock::duration gap = 100ms) {
    for (char c : text) {
      now += gap;
      history.record(doc, sel, EditKind::Typing, now);
      const Pos p = doc.insert(sel.caret.para, sel.caret.offset, std::string(1, c), {});
      sel = {p, p};
    }
  }
  void backspace(Clock::duration gap = 100ms) {
    now += gap;
    history.record(doc, sel, EditKind::Deleting, now);
    const Pos p = doc.delete_range({sel.caret.para, sel.caret.offset - 1}, sel.caret);
    sel = {p, p};
  }
  void other(Clock::duration gap = 1ms) {
    now += gap;
    history.record(doc, sel, EditKind::Other, now);
    const Pos p = doc.split(sel.caret.para, sel.caret.offset);
    sel = {p, p};
  }
  std::string text() const {
    const Pos e = doc.end();
    return doc.plain(0, 0, e.para, e.offset);
  }
  bool undo() { return history.undo(doc, sel); }
  bool redo() { return history.redo(doc, sel); }
};

TEST(History, TypingWithinWindowIsOneStep) {
  Typist t;
  t.type("abc", 1400ms);
  EXPECT_EQ(t.history.undo_count(), 1u);
  EXPECT_TRUE(t.undo());
  EXPECT_EQ(t.text(), "");
  EXPECT_EQ(t.sel, (Sel{}));  // the caret is back where it was before "a"
}

TEST(History, PauseStartsNewStep) {
  Typist t;
  t.type("ab");
  t.now += 2s;
  t.type("cd");
  EXPECT_TRUE(t.undo());
  EXPECT_EQ(t.text(), "ab");
  EXPECT_TRUE(t.undo());
  EXPECT_EQ(t.text(), "");
}

TEST(History, WindowIsExactlyOneAndAHalfSeconds) {
  Typist t;
  t.type("a");
  t.type("b", 1500ms);  // not less than 1.5 s: a new step
  EXPECT_EQ(t.history.undo_count(), 2u);
  t.type("c", 1499ms);
  EXPECT_EQ(t.history.undo_count(), 2u);
}

TEST(History, WindowSlidesOverLongRuns) {
  Typist t;
  t.type("abcdefghijklmnopqrstuvwxyz", 1s);  // 26 s in all
  EXPECT_EQ(t.history.undo_count(), 1u);
}

TEST(History, BackwardsClockMerges) {
  Typist t;
  t.type("a");
  t.now -= 5s;
  t.history.record(t.doc, t.sel, EditKind::Typing, t.now);
  EXPECT_EQ(t.history.undo_count(), 1u);
}

TEST(History, KindChangeSplitsSteps) {
  Typist t;
  t.type("ab");
  t.backspace();
  EXPECT_EQ(t.text(), "a");
  EXPECT_TRUE(t.undo());
  EXPECT_EQ(t.text(), "ab");
  EXPECT_TRUE(t.undo());
  EXPECT_EQ(t.text(), "");
}

TEST(History, OtherEditsNeverMerge) {
  Typist t;
  t.other();
  t.other();
  EXPECT_EQ(t.history.undo_count(), 2u);
}

TEST(History, EditAfterUndoClearsRedoAlsoWhenMerging) {
  Typist t;
  t.type("ab");
  t.now += 2s;
  t.type("c");
  ASSERT_TRUE(t.undo());
  EXPECT_EQ(t.history.redo_count(), 1u);
  t.type("x");
  EXPECT_EQ(t.history.redo_count(), 0u);
  EXPECT_FALSE(t.redo());

  // A merged record clears the redo list too.
  Typist m;
  m.type("a");
  m.now += 2s;
  m.type("b");
  m.history.clear_last_time();
  m.type("c");  // starts a step
  ASSERT_TRUE(m.undo());
  m.type("d");
  m.type("e");  // merges with "d"
  EXPECT_FALSE(m.redo());
}

TEST(History, UndoUndoRedoRedoRestoresSelections) {
  Typist t;
  t.type("ab");
  const Sel after_ab = t.sel;
  t.other();
  const Sel after_enter = t.sel;
  const Doc latest = t.doc;
  t.now += 2s;
  t.type("c");
  const Sel after_c = t.sel;
  const Doc last = t.doc;
  ASSERT_TRUE(t.undo());
  EXPECT_EQ(t.sel, after_enter);
  EXPECT_EQ(t.doc, latest);
  ASSERT_TRUE(t.undo());
  EXPECT_EQ(t.sel, after_ab);
  ASSERT_TRUE(t.redo());
  EXPECT_EQ(t.sel, after_enter);
  ASSERT_TRUE(t.redo());
  EXPECT_EQ(t.sel, after_c);
  EXPECT_EQ(t.doc, last);
  EXPECT_FALSE(t.redo());
}

TEST(History, LimitDropsOldest) {
  Typist t;
  for (int i = 0; i < 301; ++i) t.other();
  EXPECT_EQ(t.history.undo_count(), 300u);
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(t.undo());
  EXPECT_FALSE(t.undo());
  EXPECT_EQ(t.doc.body.size(), 2u);  // the state after the first, dropped step
}

TEST(History, EmptyListsChangeNothing) {
  Typist t;
  t.doc = testing::doc_of({"x"});
  t.sel = {{0, 1}, {0, 0}};
  const Doc d = t.doc;
  EXPECT_FALSE(t.undo());
  EXPECT_FALSE(t.redo());
  EXPECT_EQ(t.doc, d);
  EXPECT_EQ(t.sel, (Sel{{0, 1}, {0, 0}}));
}

TEST(History, UndoBreaksTypingRun) {
  Typist t;
  t.type("ab");
  t.now += 2s;
  t.type("cd");
  ASSERT_TRUE(t.undo());  // "ab" remains
  t.type("x", 10ms);      // at once: still a new step
  EXPECT_TRUE(t.undo());
  EXPECT_EQ(t.text(), "ab");
}

TEST(History, SnapshotsSharePictures) {
  Typist t;
  t.doc.insert_image(0, 0, Image::create(testing::png_bytes(std::string(1000, 'x')), 1, 1));
  t.other();
  ASSERT_TRUE(t.undo());
  ASSERT_TRUE(t.redo());
  ASSERT_TRUE(t.undo());
  // One picture, however many snapshots hold it.
  EXPECT_GE(t.doc.body[0].runs[0].image.use_count(), 2);
}

}  // namespace
}  // namespace penmoro::doc
