// Editor keys on a fixed layout (10 px per character, 20 rows of 20 px per paragraph wrap):
// caret moves, the remembered x of Up and Down, Tab, Enter variants and Escape.
#include <gtest/gtest.h>

#include <set>

#include "penmoro/editor/keys.h"
#include "penmoro/editor/typing.h"
#include "support.h"

namespace penmoro::editor {
namespace {

using testing::caret;
using testing::editor_of;
using testing::grid_layout;
using testing::texts;
using V = std::vector<std::string>;

const Mods NONE{}, SHIFT{true, false, false}, CTRL{false, true, false}, ALT{false, false, true},
    CTRL_SHIFT{true, true, false}, CTRL_ALT{false, true, true};

// Rows: paragraph 0 holds [0, 20) and [20, 39); 3 holds [0, 20) and [20, 23).
const V TEXTS = {"Hallo Welt und so weiter mehr Text hier", "kurz", "", "dritter Absatz mit Text", "Ende"};

struct Press {
  Key key;
  Mods mods;
};

TEST(Keys, MovesOnAFixedLayout) {
  struct Case {
    const char* what;
    penmoro::doc::Sel start;
    std::vector<Press> keys;
    penmoro::doc::Sel expected;
    std::optional<float> goal_x;
    std::size_t rows_per_page = 1000;
  };
  const Case cases[] = {
      {"right at the end stays", caret(4, 4), {{Key::Right, NONE}}, caret(4, 4), {}},
      {"left at the start stays", caret(0, 0), {{Key::Left, NONE}}, caret(0, 0), {}},
      {"shift+right at the end keeps the selection", {{4, 1}, {4, 4}}, {{Key::Right, SHIFT}}, {{4, 1}, {4, 4}}, {}},
      {"right at a paragraph end", caret(1, 4), {{Key::Right, NONE}}, caret(2, 0), {}},
      {"left at a paragraph start", caret(1, 0), {{Key::Left, NONE}}, caret(0, 39), {}},
      {"left collapses to the start", {{0, 2}, {0, 7}}, {{Key::Left, NONE}}, caret(0, 2), {}},
      {"right collapses to the end", {{0, 7}, {0, 2}}, {{Key::Right, NONE}}, caret(0, 7), {}},
      {"shift+left extends", {{0, 2}, {0, 7}}, {{Key::Left, SHIFT}}, {{0, 2}, {0, 6}}, {}},
      {"ctrl+left collapses at the word step", {{0, 2}, {0, 7}}, {{Key::Left, CTRL}}, caret(0, 6), {}},
      {"ctrl+right steps a word", caret(0, 5), {{Key::Right, CTRL}}, caret(0, 10), {}},
      {"ctrl+shift+right extends by a word", caret(0, 0), {{Key::Right, CTRL_SHIFT}}, {{0, 0}, {0, 5}}, {}},
      {"ctrl+right at a paragraph end", caret(1, 4), {{Key::Right, CTRL}}, caret(2, 0), {}},
      {"ctrl+down in the last paragraph", caret(4, 1), {{Key::Down, CTRL}}, caret(4, 4), {}},
      {"ctrl+up twice", caret(3, 5), {{Key::Up, CTRL}, {Key::Up, CTRL}}, caret(2, 0), {}},
      {"ctrl+up at the start", caret(0, 0), {{Key::Up, CTRL}}, caret(0, 0), {}},
      {"ctrl+down", caret(0, 5), {{Key::Down, CTRL}}, caret(1, 0), {}},
      {"home on the second row", caret(0, 25), {{Key::Home, NONE}}, caret(0, 20), {}},
      {"end on the second row", caret(0, 25), {{Key::End, NONE}}, caret(0, 39), {}},
      {"end on the first row", caret(0, 5), {{Key::End, NONE}}, caret(0, 20), {}},
      {"home at a wrap belongs to the earlier row", caret(0, 20), {{Key::Home, NONE}}, caret(0, 0), {}},
      {"shift+end extends", caret(3, 2), {{Key::End, SHIFT}}, {{3, 2}, {3, 20}}, {}},
      {"alt+left is the row start", caret(0, 25), {{Key::Left, ALT}}, caret(0, 20), {}},
      {"alt+right is the row end", caret(3, 21), {{Key::Right, ALT}}, caret(3, 23), {}},
      {"alt wins over ctrl", caret(0, 25), {{Key::Left, CTRL_ALT}}, caret(0, 20), {}},
      {"ctrl+home", caret(3, 5), {{Key::Home, CTRL}}, caret(0, 0), {}},
      {"ctrl+end", caret(1, 1), {{Key::End, CTRL}}, caret(4, 4), {}},
      {"alt+up", caret(3, 5), {{Key::Up, ALT}}, caret(0, 0), {}},
      {"alt+shift+down", caret(1, 1), {{Key::Down, Mods{true, false, true}}}, {{1, 1}, {4, 4}}, {}},
      {"down", caret(0, 5), {{Key::Down, NONE}}, caret(0, 25), 150},
      {"four downs keep one x over short rows", caret(0, 5),
       {{Key::Down, NONE}, {Key::Down, NONE}, {Key::Down, NONE}, {Key::Down, NONE}}, caret(3, 5), 150},
      {"a left in between forgets the x", caret(0, 5),
       {{Key::Down, NONE}, {Key::Down, NONE}, {Key::Left, NONE}, {Key::Down, NONE}, {Key::Down, NONE}}, caret(3, 3), 130},
      {"shift+down extends", caret(0, 5), {{Key::Down, SHIFT}}, {{0, 5}, {0, 25}}, 150},
      {"up on the first row", caret(0, 5), {{Key::Up, NONE}}, caret(0, 0), 150},
      {"down on the last row", caret(4, 2), {{Key::Down, NONE}}, caret(4, 4), 120},
      {"up and down back", caret(3, 22), {{Key::Up, NONE}, {Key::Down, NONE}}, caret(3, 22), 120},
      {"page down near the end", caret(3, 5), {{Key::PageDown, NONE}}, caret(4, 4), {}},
      {"page down clears the x", caret(0, 5), {{Key::Down, NONE}, {Key::PageDown, NONE}}, caret(4, 4), {}},
      {"page up over pages", caret(4, 4), {{Key::PageUp, NONE}}, caret(0, 4), {}, 3},
      {"shift+page up", caret(4, 4), {{Key::PageUp, SHIFT}}, {{4, 4}, {0, 4}}, {}, 3},
      {"down across a page", caret(1, 2), {{Key::Down, NONE}}, caret(2, 0), 120, 3},
      {"up across a page", caret(2, 0), {{Key::Up, NONE}}, caret(1, 0), 100, 3},
      {"escape in the body collapses at the caret", {{0, 2}, {0, 7}}, {{Key::Escape, NONE}}, caret(0, 7), {}},
  };
  for (const Case& c : cases) {
    penmoro::doc::Editor e = editor_of(TEXTS);
    const penmoro::layout::Layout l = grid_layout(e.doc, 20, c.rows_per_page);
    e.sel = c.start;
    for (const Press& p : c.keys) EXPECT_TRUE(key(e, p.key, p.mods, l)) << c.what;
    EXPECT_EQ(e.sel, c.expected) << c.what << ": caret (" << e.sel.caret.para << ", " << e.sel.caret.offset << ")";
    EXPECT_EQ(e.goal_x, c.goal_x) << c.what;
    EXPECT_EQ(texts(e), TEXTS) << c.what;
    EXPECT_FALSE(e.modified) << c.what;
    EXPECT_EQ(e.history.undo_count(), 0u) << c.what;
  }
}

TEST(Keys, CaretMovesClearTheTypingFormatButPlainUpAndDownKeepIt) {
  struct Case {
    Press press;
    bool kept;
  };
  for (Case c : {Case{{Key::Down, NONE}, true}, Case{{Key::Up, SHIFT}, true}, Case{{Key::Escape, NONE}, true},
                 Case{{Key::Left, NONE}, false}, Case{{Key::Right, CTRL}, false}, Case{{Key::Home, NONE}, false},
                 Case{{Key::Down, CTRL}, false}, Case{{Key::Up, ALT}, false}, Case{{Key::PageDown, NONE}, false}}) {
    penmoro::doc::Editor e = editor_of(TEXTS);
    const penmoro::layout::Layout l = grid_layout(e.doc);
    e.sel = caret(0, 25);
    e.typing_format = penmoro::doc::CharFormat{};
    e.history.record(e.doc, e.sel, penmoro::doc::EditKind::Typing);
    key(e, c.press.key, c.press.mods, l);
    EXPECT_EQ(e.typing_format.has_value(), c.kept) << int(c.press.key);
    // Every caret move starts a new undo step for the next typing; Escape is no move.
    type_text(e, "x");
    EXPECT_EQ(e.history.undo_count(), c.press.key == Key::Escape ? 1u : 2u) << int(c.press.key);
  }
}

TEST(Keys, VerticalMoveWithoutLayoutGoesToTheEnds) {
  penmoro::doc::Editor e = editor_of(TEXTS);
  const penmoro::layout::Layout none;
  e.sel = caret(3, 5);
  key(e, Key::Up, NONE, none);
  EXPECT_EQ(e.sel, caret(3, 0));
  EXPECT_FALSE(e.goal_x);
  key(e, Key::Down, NONE, none);
  EXPECT_EQ(e.sel, caret(4, 4));
  e.sel = caret(0, 25);
  key(e, Key::Home, NONE, none);  // no row known: the offset stays
  EXPECT_EQ(e.sel, caret(0, 25));
}

TEST(Keys, SpaceAndInsertAreNotUsed) {
  penmoro::doc::Editor e = editor_of(TEXTS);
  const penmoro::layout::Layout l = grid_layout(e.doc);
  EXPECT_FALSE(key(e, Key::Space, NONE, l));
  EXPECT_FALSE(key(e, Key::Insert, SHIFT, l));
  EXPECT_EQ(e.revision, 1u);
}

TEST(Keys, TabInLists) {
  struct Case {
    const char* what;
    penmoro::doc::Sel sel;
    Mods mods;
    V texts;
    std::uint8_t level0, level1;
  };
  for (Case c : {Case{"offset 3 types a tab", caret(0, 3), NONE, {"Pun\tkt", "zwei"}, 1, 1},
                 Case{"offset 0 raises the level", caret(0, 0), NONE, {"Punkt", "zwei"}, 2, 1},
                 Case{"shift at offset 0 lowers it", caret(0, 0), SHIFT, {"Punkt", "zwei"}, 0, 1},
                 Case{"a selection raises every level", {{0, 2}, {1, 1}}, NONE, {"Punkt", "zwei"}, 2, 2}}) {
    penmoro::doc::Editor e = editor_of({"Punkt", "zwei"});
    e.doc.body[0].list = e.doc.body[1].list = penmoro::doc::List{penmoro::doc::ListKind::Bullet, 1};
    const penmoro::layout::Layout l = grid_layout(e.doc);
    e.sel = c.sel;
    EXPECT_TRUE(key(e, Key::Tab, c.mods, l));
    EXPECT_EQ(texts(e), c.texts) << c.what;
    EXPECT_EQ(e.doc.body[0].list->level, c.level0) << c.what;
    EXPECT_EQ(e.doc.body[1].list->level, c.level1) << c.what;
  }
}

TEST(Keys, ShiftTabInAPlainParagraphDoesNothing) {
  penmoro::doc::Editor e = editor_of({"Text"});
  const penmoro::layout::Layout l = grid_layout(e.doc);
  e.sel = caret(0, 2);
  EXPECT_TRUE(key(e, Key::Tab, SHIFT, l));
  EXPECT_EQ(texts(e), (V{"Text"}));
  EXPECT_EQ(e.history.undo_count(), 0u);
  EXPECT_FALSE(e.modified);
  EXPECT_TRUE(key(e, Key::Tab, NONE, l));
  EXPECT_EQ(texts(e), (V{"Te\txt"}));
}

TEST(Keys, TabWalksCellsAndAddsARowAfterTheLast) {
  penmoro::doc::Editor e = editor_of({""});
  e.doc.insert_table(0, 0, 1, 2);
  e.doc.insert(1, 0, "B", {});
  const penmoro::layout::Layout l = grid_layout(e.doc);
  e.sel = caret(0, 0);
  key(e, Key::Tab, NONE, l);
  EXPECT_EQ(e.sel, (penmoro::doc::Sel{{1, 0}, {1, 1}}));  // the next cell selected
  key(e, Key::Tab, NONE, l);
  ASSERT_TRUE(e.doc.body[2].cell);
  EXPECT_EQ(e.doc.body[2].cell->row, 1u);
  EXPECT_EQ(e.sel, caret(2, 0));
  EXPECT_EQ(e.history.undo_count(), 2u);
  ASSERT_TRUE(e.history.undo(e.doc, e.sel));
  EXPECT_FALSE(e.doc.body[2].cell && e.doc.body[2].cell->row == 1);
  // Shift+Tab in the first cell: nothing to go to, the step stays recorded.
  e.sel = caret(0, 0);
  const std::uint64_t revision = e.revision;
  key(e, Key::Tab, SHIFT, l);
  EXPECT_EQ(e.sel, caret(0, 0));
  EXPECT_EQ(e.revision, revision);
  EXPECT_EQ(e.history.undo_count(), 2u);
}

TEST(Keys, EnterVariants) {
  struct Case {
    Mods mods;
    V texts;
    bool page_break;
  };
  for (Case c : {Case{NONE, {"ab", "cd"}, false}, Case{CTRL, {"ab", "cd"}, true},
                 Case{CTRL_SHIFT, {"ab", "cd"}, true}, Case{SHIFT, {"ab\ncd"}, false}}) {
    penmoro::doc::Editor e = editor_of({"abcd"});
    const penmoro::layout::Layout l = grid_layout(e.doc);
    e.sel = caret(0, 2);
    key(e, Key::Enter, c.mods, l);
    EXPECT_EQ(texts(e), c.texts);
    EXPECT_EQ(e.doc.body.back().page_break_before, c.page_break);
    EXPECT_EQ(e.sel.caret, c.texts.size() == 1 ? (penmoro::doc::Pos{0, 3}) : (penmoro::doc::Pos{1, 0}));
  }
}

TEST(Keys, ShiftEnterMergesWithTyping) {
  penmoro::doc::Editor e = editor_of({"Sehr geehrte Damen"});
  const penmoro::layout::Layout l = grid_layout(e.doc);
  e.sel = {{0, 12}, {0, 18}};
  type_text(e, ",");
  key(e, Key::Enter, SHIFT, l);
  type_text(e, "x");
  EXPECT_EQ(texts(e), (V{"Sehr geehrte,\nx"}));
  EXPECT_EQ(e.history.undo_count(), 1u);
}

TEST(Keys, BackspaceAndDeleteWordWise) {
  struct Case {
    Key key;
    Mods mods;
    const char* expected;
  };
  for (Case c : {Case{Key::Backspace, NONE, "eins zwe drei"}, Case{Key::Backspace, CTRL, "eins  drei"},
                 Case{Key::Backspace, ALT, "eins  drei"}, Case{Key::Delete, NONE, "eins zweidrei"},
                 Case{Key::Delete, CTRL, "eins zwei"}, Case{Key::Delete, ALT, "eins zwei"}}) {
    penmoro::doc::Editor e = editor_of({"eins zwei drei"});
    const penmoro::layout::Layout l = grid_layout(e.doc);
    e.sel = caret(0, 9);
    key(e, c.key, c.mods, l);
    EXPECT_EQ(e.doc.body[0].text(), c.expected);
  }
}

TEST(Keys, EscapeLeavesTheFooter) {
  penmoro::doc::Editor e = editor_of({"Text"});
  e.enter_story(penmoro::doc::Story::Footer, 2);
  type_text(e, "Fuß");
  ASSERT_EQ(e.history.undo_count(), 1u);
  const penmoro::layout::Layout l = grid_layout(e.doc);
  key(e, Key::Escape, NONE, l);
  EXPECT_EQ(e.story, penmoro::doc::Story::Body);
  EXPECT_EQ(e.story_page, 0u);
  EXPECT_EQ(e.sel, caret(0, 0));
  EXPECT_EQ(e.history.undo_count(), 0u);
  EXPECT_EQ(texts(e.doc.footer), (V{"Fuß"}));
}

TEST(Keys, TableHasOneRowPerKeyAndModifier) {
  std::set<std::pair<int, int>> seen;
  for (const Binding& b : bindings()) EXPECT_TRUE(seen.insert({int(b.key), int(b.needs)}).second);
  // Every key but Space and Insert has a plain row.
  for (Key k : {Key::Down, Key::Left, Key::Right, Key::Up, Key::Escape, Key::Tab, Key::Backspace, Key::Enter,
                Key::Delete, Key::Home, Key::End, Key::PageUp, Key::PageDown})
    EXPECT_TRUE(seen.count({int(k), int(Needs::Plain)})) << int(k);
}

}  // namespace
}  // namespace penmoro::editor
