// Find and replace: matches by revision, stepping with wrap-around, replacing the selected
// match, and Replace All as one undo step.
#include <gtest/gtest.h>

#include "penmoro/editor/commands.h"
#include "penmoro/editor/find.h"
#include "penmoro/editor/typing.h"
#include "support.h"

namespace penmoro::editor {
namespace {

using testing::caret;
using testing::editor_of;
using testing::texts;
using V = std::vector<std::string>;

penmoro::doc::Sel match(std::size_t para, std::size_t offset, std::size_t n = 1) { return {{para, offset}, {para, offset + n}}; }

TEST(Find, StepsWrapAroundBothWays) {
  penmoro::doc::Editor e = editor_of({"a b a b a"});
  e.find_text = "a";
  EXPECT_EQ(search(e), (std::pair<bool, std::size_t>{true, 0}));
  EXPECT_EQ(e.sel, caret(0, 0));  // the search selects nothing
  struct Step {
    bool backward;
    penmoro::doc::Sel sel;
  };
  for (Step s : {Step{false, match(0, 4)}, Step{false, match(0, 8)}, Step{false, match(0, 0)}, Step{true, match(0, 8)},
                 Step{true, match(0, 4)}}) {
    find_step(e, s.backward);
    EXPECT_EQ(e.sel, s.sel);
  }
  EXPECT_FALSE(e.modified);
}

TEST(Find, StaleMatchesSearchAgainWithoutAdvancing) {
  penmoro::doc::Editor e = editor_of({"x a", "a a"});
  e.find_text = "a";
  search(e);
  e.sel = caret(1, 0);
  type_text(e, "b");  // a new revision
  e.sel = caret(1, 0);
  find_step(e, false);
  EXPECT_EQ(e.sel, match(1, 1));
  EXPECT_EQ(e.find_revision, e.revision);
}

TEST(Find, CaretAfterTheLastMatchWraps) {
  penmoro::doc::Editor e = editor_of({"a b a", "ende"});
  e.find_text = "A";
  e.sel = caret(1, 2);
  EXPECT_EQ(search(e), (std::pair<bool, std::size_t>{true, 0}));
  e.match_case = true;
  EXPECT_EQ(search(e), (std::pair<bool, std::size_t>{false, 0}));
  EXPECT_FALSE(e.find_current);
  find_step(e, false);
  EXPECT_EQ(e.sel, caret(1, 2));
}

TEST(Find, MatchesStayInOneParagraph) {
  penmoro::doc::Editor e = editor_of({"ab", "cab"});
  e.find_text = "b\nc";
  EXPECT_FALSE(search(e).first);
  e.find_text = "ab";
  search(e);
  EXPECT_EQ(e.find_matches.size(), 2u);
}

TEST(Replace, OnlyTheSelectedCurrentMatch) {
  penmoro::doc::Editor e = editor_of({"Hund und Hund"});
  e.find_text = "Hund";
  e.replace_text = "Katze";
  find_step(e, false);
  ASSERT_EQ(e.sel, match(0, 0, 4));
  replace_one(e);
  EXPECT_EQ(e.doc.body[0].text(), "Katze und Hund");
  EXPECT_EQ(e.sel, match(0, 10, 4));  // the following match is selected
  EXPECT_EQ(e.history.undo_count(), 1u);
  // The user clicked elsewhere: nothing is replaced, the matches move on.
  e.sel = caret(0, 2);
  replace_one(e);
  EXPECT_EQ(e.doc.body[0].text(), "Katze und Hund");
  EXPECT_EQ(e.sel, match(0, 10, 4));
  EXPECT_EQ(e.history.undo_count(), 1u);
}

TEST(Replace, ReplacementHoldingTheFindTextDoesNotLoop) {
  penmoro::doc::Editor e = editor_of({"a a"});
  e.find_text = "a";
  e.replace_text = "aa";
  find_step(e, false);
  replace_one(e);
  EXPECT_EQ(e.doc.body[0].text(), "aa a");
  EXPECT_EQ(e.sel, match(0, 3));
}

TEST(Replace, AllIsOneUndoStep) {
  penmoro::doc::Editor e = editor_of({"x und y", "und und"});
  e.find_text = "UND";
  e.replace_text = "oder";
  e.sel = caret(1, 7);
  EXPECT_EQ(replace_all(e), 3u);
  EXPECT_EQ(texts(e), (V{"x oder y", "oder oder"}));
  EXPECT_EQ(e.sel, caret(1, 7));
  EXPECT_TRUE(e.modified);
  EXPECT_TRUE(e.find_matches.empty());
  EXPECT_EQ(e.history.undo_count(), 1u);
  ASSERT_TRUE(run(e, "edit.undo"));
  EXPECT_EQ(texts(e), (V{"x und y", "und und"}));
}

TEST(Replace, AllWithoutMatchRecordsButChangesNothing) {
  penmoro::doc::Editor e = editor_of({"nichts"});
  e.find_text = "zzz";
  EXPECT_EQ(replace_all(e), 0u);
  EXPECT_EQ(e.history.undo_count(), 1u);
  EXPECT_FALSE(e.modified);
  EXPECT_EQ(e.revision, 1u);
}

}  // namespace
}  // namespace penmoro::editor
