// Typing with typographic quotes and automatic lists, Enter, Backspace, Delete, page breaks,
// list commands, counts and style sizes, all on the editor state.
#include <gtest/gtest.h>

#include "penmoro/editor/typing.h"
#include "support.h"

namespace penmoro::editor {
namespace {

using plattform::Lang;
using testing::caret;
using testing::editor_of;
using testing::texts;
using V = std::vector<std::string>;

// [SECTION] Quotes

TEST(Quotes, FourLanguagesByContext) {
  struct Case {
    Lang lang;
    const char* before;  // paragraph text, caret at its end
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      // A quotation mark at the start, after a word and after an opening parenthesis.
      {Lang::De, "", "\"", "„"}, {Lang::De, "Wort", "\"", "Wort“"}, {Lang::De, "(", "\"", "(„"},
      {Lang::En, "", "\"", "“"}, {Lang::En, "Wort", "\"", "Wort”"}, {Lang::En, "(", "\"", "(“"},
      {Lang::Pl, "", "\"", "„"}, {Lang::Pl, "Wort", "\"", "Wort”"}, {Lang::Pl, "(", "\"", "(„"},
      {Lang::Tr, "", "\"", "“"}, {Lang::Tr, "Wort", "\"", "Wort”"}, {Lang::Tr, "(", "\"", "(“"},
      // An apostrophe inside a word closes in every language.
      {Lang::De, "", "don't", "don’t"}, {Lang::En, "", "don't", "don’t"},
      {Lang::Tr, "", "don't", "don’t"}, {Lang::Pl, "", "geht's", "geht’s"},
      // A single quote after a space opens.
      {Lang::En, "a", " '", "a ‘"}, {Lang::Tr, "a", " '", "a ‘"},
      {Lang::De, "a", " '", "a ‚"}, {Lang::Pl, "a", " '", "a ‚"},
      // Opening after the other brackets, a hyphen, a slash and the other white space.
      {Lang::En, "[", "\"", "[“"}, {Lang::En, "{", "'", "{‘"}, {Lang::En, "-", "\"", "-“"},
      {Lang::En, "/", "\"", "/“"}, {Lang::En, "a\t", "\"", "a\t“"}, {Lang::En, "a\u00A0", "\"", "a\u00A0“"},
      {Lang::En, "a\u3000", "\"", "a\u3000“"}, {Lang::En, "a\u2009", "\"", "a\u2009“"},
      // Closing after digits and other punctuation.
      {Lang::En, "7", "\"", "7”"}, {Lang::En, ".", "'", ".’"}, {Lang::De, ")", "\"", ")“"},
      // Several characters in one event: each judged by the one produced before it.
      {Lang::De, "", "\"Hallo\"", "„Hallo“"}, {Lang::En, "", "\"\"", "“”"}, {Lang::De, "", "\"\"", "„“"},
      {Lang::Pl, "x", " \"a\" ", "x „a” "},
  };
  for (const Case& c : cases) {
    penmoro::doc::Editor e = editor_of({c.before}, c.lang);
    e.sel = caret(0, penmoro::doc::Para::with_text(c.before, {}).len());
    type_text(e, c.typed);
    EXPECT_EQ(e.doc.body[0].text(), c.expected) << plattform::code(c.lang) << " '" << c.before << "' + '" << c.typed << "'";
  }
}

TEST(Quotes, OffKeepsStraightMarks) {
  penmoro::doc::Editor e = editor_of({""}, Lang::De, false);
  type_text(e, "\"it's\"");
  EXPECT_EQ(e.doc.body[0].text(), "\"it's\"");
}

TEST(Quotes, PictureBeforeCloses) {
  penmoro::doc::Editor e = editor_of({""}, Lang::En);
  auto img = penmoro::doc::Image::create(std::string("\x89PNG\r\n\x1a\n", 8), 10, 10);
  ASSERT_TRUE(img);
  e.doc.insert_image(0, 0, img);
  e.sel = caret(0, 1);
  type_text(e, "\"");
  EXPECT_EQ(e.doc.body[0].text(), "\uFFFC”");
}

TEST(Quotes, PreviousCharacterIsUpdatedInPlace) {
  penmoro::doc::Editor e = editor_of({""}, Lang::En);
  std::optional<char32_t> previous;
  EXPECT_EQ(apply_smart_quotes("a'", e, previous), "a’");
  EXPECT_EQ(previous, U'’');
  EXPECT_EQ(apply_smart_quotes("\"", e, previous), "”");
}

// [SECTION] Typing and undo steps

TEST(Typing, ReplacesSelectionAndTakesTypingFormat) {
  penmoro::doc::Editor e = editor_of({"Hallo Welt"});
  e.sel = {{0, 6}, {0, 10}};
  penmoro::doc::CharFormat bold;
  bold.bold = true;
  e.typing_format = bold;
  type_text(e, "Leute");
  EXPECT_EQ(e.doc.body[0].text(), "Hallo Leute");
  EXPECT_EQ(e.sel, caret(0, 11));
  EXPECT_FALSE(e.typing_format);
  EXPECT_TRUE(e.doc.body[0].fmt_at(8).bold);
  EXPECT_FALSE(e.doc.body[0].fmt_at(3).bold);
  EXPECT_TRUE(e.modified);
  EXPECT_EQ(e.revision, 2u);
}

TEST(Typing, MergesWithinTheWindowButNotAfterInsertOrEnter) {
  penmoro::doc::Editor e = editor_of({""});
  type_text(e, "a");
  type_text(e, "b");
  EXPECT_EQ(e.history.undo_count(), 1u);
  insert_text(e, "X");
  type_text(e, "c");
  EXPECT_EQ(e.history.undo_count(), 3u);
  enter(e);
  type_text(e, "d");
  EXPECT_EQ(e.history.undo_count(), 5u);
  EXPECT_EQ(texts(e), (V{"abXc", "d"}));
}

TEST(Typing, InsertTextKeepsTypingFormatAndReturnsCaret) {
  penmoro::doc::Editor e = editor_of({"ab"});
  e.sel = caret(0, 1);
  e.typing_format = penmoro::doc::CharFormat{};
  e.typing_format->italic = true;
  EXPECT_EQ(insert_text(e, "xyz"), (penmoro::doc::Pos{0, 4}));
  EXPECT_TRUE(e.typing_format);
  EXPECT_FALSE(e.doc.body[0].fmt_at(3).italic);
}

// [SECTION] Automatic lists

TEST(AutoList, MarkersStartListsAndUndoBringsThemBack) {
  struct Case {
    const char* typed;
    std::optional<penmoro::doc::ListKind> kind;
  };
  for (Case c : {Case{"- ", penmoro::doc::ListKind::Bullet}, Case{"* ", penmoro::doc::ListKind::Bullet},
                 Case{"1. ", penmoro::doc::ListKind::Numbered}, Case{"1) ", penmoro::doc::ListKind::Numbered},
                 Case{"2. ", std::nullopt}, Case{"+ ", std::nullopt}, Case{"1.", std::nullopt}}) {
    penmoro::doc::Editor e = editor_of({""});
    for (const char* ch = c.typed; *ch; ++ch) type_text(e, std::string(1, *ch));
    if (!c.kind) {
      EXPECT_EQ(e.doc.body[0].text(), c.typed);
      EXPECT_FALSE(e.doc.body[0].list) << c.typed;
      continue;
    }
    EXPECT_EQ(e.doc.body[0].text(), "") << c.typed;
    ASSERT_TRUE(e.doc.body[0].list) << c.typed;
    EXPECT_EQ(*e.doc.body[0].list, (penmoro::doc::List{*c.kind, 0}));
    EXPECT_EQ(e.sel, caret(0, 0));
    ASSERT_TRUE(e.history.undo(e.doc, e.sel));
    EXPECT_EQ(e.doc.body[0].text(), c.typed);
    EXPECT_FALSE(e.doc.body[0].list);
    ASSERT_TRUE(e.history.undo(e.doc, e.sel));
    EXPECT_EQ(e.doc.body[0].text(), "");
  }
}

TEST(AutoList, OnlyInPlainParagraphsWithAutoformat) {
  {
    penmoro::doc::Editor e = editor_of({""});
    e.doc.insert_table(0, 0, 1, 1);
    e.sel = caret(0, 0);
    ASSERT_TRUE(e.doc.body[0].cell);
    type_text(e, "1)");
    type_text(e, " ");
    EXPECT_EQ(e.doc.body[0].text(), "1) ");
    EXPECT_FALSE(e.doc.body[0].list);
  }
  {
    penmoro::doc::Editor e = editor_of({""});
    e.doc.body[0].list = penmoro::doc::List{penmoro::doc::ListKind::Bullet, 2};
    type_text(e, "1)");
    type_text(e, " ");
    EXPECT_EQ(e.doc.body[0].text(), "1) ");
    EXPECT_EQ(e.doc.body[0].list->kind, penmoro::doc::ListKind::Bullet);
  }
  {
    penmoro::doc::Editor e = editor_of({""}, Lang::De, true, false);
    type_text(e, "-");
    type_text(e, " ");
    EXPECT_FALSE(e.doc.body[0].list);
  }
  {
    // The space must arrive alone.
    penmoro::doc::Editor e = editor_of({"-"});
    e.sel = caret(0, 1);
    type_text(e, " x");
    EXPECT_FALSE(e.doc.body[0].list);
  }
}

TEST(AutoList, TextAfterTheCaretMovesIntoTheItem) {
  penmoro::doc::Editor e = editor_of({"*Einkauf"});
  e.sel = caret(0, 1);
  type_text(e, " ");
  EXPECT_EQ(e.doc.body[0].text(), "Einkauf");
  EXPECT_TRUE(e.doc.body[0].list);
  EXPECT_EQ(e.sel, caret(0, 0));
}

// [SECTION] Enter

TEST(Enter, EmptyListItemLeavesTheListWithoutANewParagraph) {
  penmoro::doc::Editor e = editor_of({"eins", ""});
  e.doc.body[0].list = e.doc.body[1].list = penmoro::doc::List{penmoro::doc::ListKind::Numbered, 1};
  e.sel = caret(1, 0);
  enter(e);
  EXPECT_EQ(texts(e), (V{"eins", ""}));
  EXPECT_FALSE(e.doc.body[1].list);
  EXPECT_EQ(e.sel, caret(1, 0));
  EXPECT_EQ(e.history.undo_count(), 1u);
}

TEST(Enter, SplitsAndContinuesLists) {
  penmoro::doc::Editor e = editor_of({"eins"});
  e.doc.body[0].list = penmoro::doc::List{penmoro::doc::ListKind::Bullet, 1};
  e.sel = caret(0, 4);
  enter(e);
  EXPECT_EQ(texts(e), (V{"eins", ""}));
  EXPECT_EQ(e.doc.body[1].list, e.doc.body[0].list);
  EXPECT_EQ(e.sel, caret(1, 0));

  penmoro::doc::Editor f = editor_of({""});
  enter(f);
  EXPECT_EQ(texts(f), (V{"", ""}));
  EXPECT_EQ(f.sel, caret(1, 0));
}

TEST(Enter, ReplacesTheSelection) {
  penmoro::doc::Editor e = editor_of({"abcdef"});
  e.sel = {{0, 4}, {0, 2}};
  enter(e);
  EXPECT_EQ(texts(e), (V{"ab", "ef"}));
}

// [SECTION] Backspace and Delete

TEST(Backspace, ListThenIndentThenJoin) {
  penmoro::doc::Editor e = editor_of({"oben", "Punkt"});
  e.doc.body[1].list = penmoro::doc::List{penmoro::doc::ListKind::Bullet, 0};
  e.doc.body[1].indent_left = 20;
  e.sel = caret(1, 0);
  struct Step {
    bool list;
    float indent;
    V texts;
    penmoro::doc::Sel sel;
  };
  const Step steps[] = {{false, 20, {"oben", "Punkt"}, caret(1, 0)},
                        {false, 0, {"oben", "Punkt"}, caret(1, 0)},
                        {false, 0, {"obenPunkt"}, caret(0, 4)}};
  for (const Step& s : steps) {
    backspace(e, false);
    if (e.doc.body.size() > 1) {
      EXPECT_EQ(e.doc.body[1].list.has_value(), s.list);
      EXPECT_EQ(e.doc.body[1].indent_left, s.indent);
    }
    EXPECT_EQ(texts(e), s.texts);
    EXPECT_EQ(e.sel, s.sel);
  }
  EXPECT_EQ(e.history.undo_count(), 1u);  // quick deleting merges
}

TEST(Backspace, TableCellsAreNotJoined) {
  penmoro::doc::Editor e = editor_of({"vor", ""});
  e.doc.insert_table(1, 0, 1, 2);
  // vor | cell A | cell B | trailing paragraph
  ASSERT_TRUE(e.doc.body[1].cell);
  ASSERT_TRUE(e.doc.body[2].cell);
  e.doc.insert(1, 0, "A", {});
  e.doc.insert(2, 0, "B", {});
  const V before = texts(e);
  for (std::size_t para : {1u, 2u}) {
    e.sel = caret(para, 0);
    backspace(e, false);
    EXPECT_EQ(texts(e), before) << para;
    EXPECT_EQ(e.sel, caret(para, 0));
  }
  // A list item in a cell first leaves the list.
  e.doc.body[2].list = penmoro::doc::List{};
  e.sel = caret(2, 0);
  backspace(e, false);
  EXPECT_FALSE(e.doc.body[2].list);
  EXPECT_EQ(texts(e), before);
}

TEST(Backspace, EmptyPreviousParagraphIsRemoved) {
  penmoro::doc::Editor e = editor_of({"", "Text"});
  e.doc.body[1].style = penmoro::doc::Style::Heading1;
  e.sel = caret(1, 0);
  backspace(e, false);
  EXPECT_EQ(texts(e), (V{"Text"}));
  EXPECT_EQ(e.doc.body[0].style, penmoro::doc::Style::Heading1);
}

TEST(Backspace, CharacterWordAndSelection) {
  struct Case {
    const char* what;
    penmoro::doc::Sel sel;
    bool word;
    const char* expected;
    std::size_t caret;
  };
  for (Case c : {Case{"character", caret(0, 9), false, "Hallo libe Welt", 8},
                 Case{"word", caret(0, 11), true, "Hallo  Welt", 6},
                 Case{"word from inside", caret(0, 8), true, "Hallo ebe Welt", 6},
                 Case{"selection", {{0, 11}, {0, 5}}, true, "Hallo Welt", 5}}) {
    penmoro::doc::Editor e = editor_of({"Hallo liebe Welt"});
    e.sel = c.sel;
    backspace(e, c.word);
    EXPECT_EQ(e.doc.body[0].text(), c.expected) << c.what;
    EXPECT_EQ(e.sel, caret(0, c.caret)) << c.what;
  }
}

TEST(Delete, ForwardCharacterWordAndJoin) {
  struct Case {
    const char* what;
    penmoro::doc::Sel sel;
    bool word;
    V expected;
  };
  for (Case c : {Case{"character", caret(0, 0), false, {"allo Welt", "zwei"}},
                 Case{"word", caret(0, 5), true, {"Hallo", "zwei"}},
                 Case{"join", caret(0, 10), false, {"Hallo Weltzwei"}},
                 Case{"selection", {{0, 2}, {1, 2}}, false, {"Haei"}}}) {
    penmoro::doc::Editor e = editor_of({"Hallo Welt", "zwei"});
    e.sel = c.sel;
    delete_forward(e, c.word);
    EXPECT_EQ(texts(e), c.expected) << c.what;
  }
}

TEST(Delete, AtTheEndOrBeforeACellDeletesNothingButRecords) {
  {
    penmoro::doc::Editor e = editor_of({"a", "b"});
    e.sel = caret(1, 1);
    delete_forward(e, false);
    EXPECT_EQ(texts(e), (V{"a", "b"}));
    EXPECT_EQ(e.history.undo_count(), 1u);
    EXPECT_TRUE(e.modified);
    EXPECT_EQ(e.revision, 2u);
  }
  {
    penmoro::doc::Editor e = editor_of({"vor", ""});
    e.doc.insert_table(1, 0, 1, 2);
    const V before = texts(e);
    for (std::size_t para : {0u, 1u}) {  // before the table, and at the end of the first cell
      e.sel = caret(para, e.doc.body[para].len());
      delete_forward(e, false);
      EXPECT_EQ(texts(e), before) << para;
    }
    EXPECT_TRUE(e.modified);
  }
}

// [SECTION] Page breaks

TEST(PageBreak, EmptyFirstParagraphSplitsOthersOnlyBreak) {
  penmoro::doc::Editor e = editor_of({""});
  page_break(e);
  ASSERT_EQ(texts(e), (V{"", ""}));
  EXPECT_FALSE(e.doc.body[0].page_break_before);
  EXPECT_TRUE(e.doc.body[1].page_break_before);
  EXPECT_EQ(e.sel, caret(1, 0));

  penmoro::doc::Editor f = editor_of({"a", ""});
  f.sel = caret(1, 0);
  page_break(f);
  EXPECT_EQ(texts(f), (V{"a", ""}));
  EXPECT_TRUE(f.doc.body[1].page_break_before);

  penmoro::doc::Editor g = editor_of({"abcd"});
  g.sel = caret(0, 2);
  page_break(g);
  EXPECT_EQ(texts(g), (V{"ab", "cd"}));
  EXPECT_TRUE(g.doc.body[1].page_break_before);
  EXPECT_EQ(g.sel, caret(1, 0));
}

// [SECTION] Lists and indents

TEST(Lists, BulletsOverAMixedSelectionThenOff) {
  penmoro::doc::Editor e = editor_of({"a", "b", "c"});
  e.doc.body[1].list = penmoro::doc::List{penmoro::doc::ListKind::Numbered, 3};
  e.sel = {{2, 1}, {0, 0}};
  toggle_list(e, penmoro::doc::ListKind::Bullet);
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(e.doc.body[i].list);
    EXPECT_EQ(e.doc.body[i].list->kind, penmoro::doc::ListKind::Bullet);
  }
  EXPECT_EQ(e.doc.body[1].list->level, 3);
  EXPECT_EQ(e.doc.body[0].list->level, 0);
  EXPECT_EQ(e.sel, (penmoro::doc::Sel{{2, 1}, {0, 0}}));
  toggle_list(e, penmoro::doc::ListKind::Bullet);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(e.doc.body[i].list);
  EXPECT_EQ(e.history.undo_count(), 2u);
}

TEST(Lists, IndentLimits) {
  penmoro::doc::Editor e = editor_of({"a", "b"});
  e.doc.body[0].list = penmoro::doc::List{penmoro::doc::ListKind::Bullet, 8};
  e.doc.body[1].indent_left = 20;
  e.sel = caret(0, 0);
  change_indent(e, 1);
  EXPECT_EQ(e.doc.body[0].list->level, 8);
  e.sel = caret(1, 0);
  change_indent(e, -1);
  EXPECT_EQ(e.doc.body[1].indent_left, 0);
  change_indent(e, 1);
  EXPECT_FLOAT_EQ(e.doc.body[1].indent_left, 35.43307f);
  e.sel = {{0, 0}, {1, 0}};
  change_indent(e, -1);
  EXPECT_EQ(e.doc.body[0].list->level, 7);
  EXPECT_EQ(e.doc.body[1].indent_left, 0);
}

// [SECTION] Counts and sizes

TEST(Stats, CountTheBodyWhileTheFooterIsEdited) {
  penmoro::doc::Editor e = editor_of({"zwei Wörter"});
  e.enter_story(penmoro::doc::Story::Footer, 0);
  type_text(e, "Fuß");
  EXPECT_EQ(stats(e), (std::pair<std::size_t, std::size_t>{2, 11}));
}

TEST(StyleSize, TableOfStyles) {
  struct Case {
    penmoro::doc::Style style;
    float base, expected;
  };
  for (Case c : {Case{penmoro::doc::Style::Title, 11, 28}, Case{penmoro::doc::Style::Subtitle, 11, 14}, Case{penmoro::doc::Style::Heading1, 11, 18},
                 Case{penmoro::doc::Style::Heading2, 11, 14}, Case{penmoro::doc::Style::Heading3, 11, 12}, Case{penmoro::doc::Style::Code, 11, 10},
                 Case{penmoro::doc::Style::Normal, 10.5f, 10.5f}, Case{penmoro::doc::Style::Quote, 11, 11}, Case{penmoro::doc::Style::Toc2, 11, 11},
                 Case{penmoro::doc::Style::Heading2, 5, 7}, Case{penmoro::doc::Style::Code, 15, 14}}) {
    EXPECT_EQ(style_size(c.style, c.base), c.expected) << int(c.style) << " at " << c.base;
  }
}

}  // namespace
}  // namespace penmoro::editor
