// Paragraph formatting over the paragraph range, styles with their run reset, clearing, and
// the table of contents built from the body's headings.
#include <gtest/gtest.h>

#include "penmoro/editor/char_format.h"
#include "penmoro/editor/commands.h"
#include "penmoro/editor/para_format.h"
#include "plattform/lang.h"
#include "support.h"
#include "testsupport/lang.h"

namespace penmoro::editor {
namespace {

using testing::caret;
using testing::editor_of;
using testing::texts;
using V = std::vector<std::string>;

TEST(ParaFormat, RangeIncludesAParagraphEndedAtOffsetZero) {
  penmoro::doc::Editor e = editor_of({"0", "1", "zwei", "3", "4", "5"});
  e.sel = {{2, 2}, {4, 0}};
  run(e, "para.center");
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(e.doc.body[i].align, i >= 2 && i <= 4 ? penmoro::doc::Align::Center : penmoro::doc::Align::Left) << i;
  EXPECT_EQ(e.sel, (penmoro::doc::Sel{{2, 2}, {4, 0}}));
  EXPECT_EQ(e.history.undo_count(), 1u);
}

TEST(ParaFormat, InATableCellOnlyThatParagraph) {
  penmoro::doc::Editor e = editor_of({""});
  e.doc.insert_table(0, 0, 1, 2);
  e.sel = caret(1, 0);
  run(e, "para.left");
  run(e, "para.right");
  EXPECT_EQ(e.doc.body[1].align, penmoro::doc::Align::Right);
  EXPECT_EQ(e.doc.body[0].align, penmoro::doc::Align::Left);
}

TEST(ParaFormat, StyleResetsSizeColourAndBoldOnly) {
  penmoro::doc::Editor e = editor_of({"Titel"});
  format_range(e.doc, {0, 0}, {0, 5}, [](penmoro::doc::CharFormat& f) {
    f.color = penmoro::doc::Rgb{255, 0, 0};
    f.bold = f.italic = true;
    f.size = 20;
    f.font = penmoro::doc::share("Georgia");
  });
  run(e, "style.3");
  const penmoro::doc::CharFormat f = e.doc.body[0].runs[0].format;
  EXPECT_EQ(e.doc.body[0].style, penmoro::doc::Style::Heading1);
  EXPECT_FALSE(f.color);
  EXPECT_FALSE(f.size);
  EXPECT_FALSE(f.bold);
  EXPECT_TRUE(f.italic);
  EXPECT_EQ(*f.font, "Georgia");
  run(e, "style.0");
  EXPECT_EQ(e.doc.body[0].style, penmoro::doc::Style::Normal);
  EXPECT_FALSE(e.doc.body[0].runs[0].format.bold);
  run(e, "style.+3");
  EXPECT_EQ(e.doc.body[0].style, penmoro::doc::Style::Heading1);
}

TEST(ParaFormat, ClearingKeepsListsTabsAndPageBreaks) {
  penmoro::doc::Editor e = editor_of({"a", "b"});
  e.doc.body[1].list = penmoro::doc::List{};
  e.doc.body[1].tabs = {penmoro::doc::TabStop{100}};
  e.sel = {{0, 0}, {1, 1}};
  for (penmoro::doc::Para& p : e.doc.body) {
    p.align = penmoro::doc::Align::Justify;
    p.indent_left = 10;
    p.indent_first = -5;
    p.space_before = 6;
    p.space_after = 7;
    p.line_spacing = 1.5f;
    p.page_break_before = true;
  }
  e.doc.body[1].style = penmoro::doc::Style::Quote;
  clear_para_format(e);
  for (const penmoro::doc::Para& p : e.doc.body) {
    EXPECT_EQ(p.align, penmoro::doc::Align::Left);
    EXPECT_EQ(p.style, penmoro::doc::Style::Normal);
    EXPECT_EQ(p.indent_left, 0);
    EXPECT_EQ(p.indent_first, 0);
    EXPECT_FALSE(p.space_before || p.space_after || p.line_spacing);
    EXPECT_TRUE(p.page_break_before);
  }
  EXPECT_TRUE(e.doc.body[1].list);
  EXPECT_EQ(e.doc.body[1].tabs.size(), 1u);
}

TEST(ParaFormat, ClearInsideAHeadingIsTwoSteps) {
  penmoro::doc::Editor e = editor_of({"Kapitel eins"});
  e.doc.body[0].style = penmoro::doc::Style::Heading2;
  e.doc.body[0].align = penmoro::doc::Align::Center;
  format_range(e.doc, {0, 0}, {0, 12}, [](penmoro::doc::CharFormat& f) { f.italic = true; });
  e.sel = {{0, 0}, {0, 7}};
  run(e, "fmt.clear");
  EXPECT_EQ(e.doc.body[0].style, penmoro::doc::Style::Normal);
  EXPECT_FALSE(e.doc.body[0].fmt_at(3).italic);
  EXPECT_TRUE(e.doc.body[0].fmt_at(10).italic);
  ASSERT_TRUE(e.history.undo(e.doc, e.sel));
  EXPECT_EQ(e.doc.body[0].style, penmoro::doc::Style::Heading2);
  EXPECT_FALSE(e.doc.body[0].fmt_at(3).italic);
  ASSERT_TRUE(e.history.undo(e.doc, e.sel));
  EXPECT_TRUE(e.doc.body[0].fmt_at(3).italic);
}

penmoro::doc::Editor with_headings() {
  penmoro::doc::Editor e = editor_of({"Intro", "Wort", "zwei\tWorte", "   ", "Schluss"});
  e.doc.body[1].style = penmoro::doc::Style::Heading1;
  e.doc.body[2].style = penmoro::doc::Style::Heading2;
  e.doc.body[3].style = penmoro::doc::Style::Heading3;
  return e;
}

TEST(Toc, EntriesFromHeadings) {
  penmoro::doc::Editor e = with_headings();
  e.sel = caret(0, 0);
  insert_toc(e, {1, 1, 2, 2, 2});
  ASSERT_EQ(texts(e), (V{"Wort\t1", "zwei Worte\t2", "", "Intro", "Wort", "zwei\tWorte", "   ", "Schluss"}));
  EXPECT_EQ(e.doc.body[0].style, penmoro::doc::Style::Toc1);
  EXPECT_EQ(e.doc.body[1].style, penmoro::doc::Style::Toc2);
  EXPECT_EQ(e.doc.body[0].indent_left, 0);
  EXPECT_NEAR(e.doc.body[1].indent_left, 0.39f * 28.346457f, 1e-4);
  const float width = e.doc.page_width - e.doc.margins[1] - e.doc.margins[3];
  EXPECT_EQ(e.doc.body[1].tabs, (std::vector<penmoro::doc::TabStop>{{width, penmoro::doc::TabAlign::Right, true}}));
  // The caret stands at the start of the emptied paragraph after the block.
  EXPECT_EQ(e.sel, caret(2, 0));
  EXPECT_EQ(e.history.undo_count(), 1u);
}

TEST(Toc, SecondInsertReplacesInPlaceAndShortPageListsGiveQuestionMarks) {
  penmoro::doc::Editor e = with_headings();
  e.sel = caret(0, 0);
  insert_toc(e, {1, 1, 2, 2, 2});
  e.sel = caret(7, 2);
  insert_toc(e, {1, 1, 1, 1, 7});
  // Body: two entries, "", Intro, Wort (4), zwei Worte (5): index 5 is past the list.
  EXPECT_EQ(texts(e), (V{"Wort\t7", "zwei Worte\t?", "", "Intro", "Wort", "zwei\tWorte", "   ", "Schluss"}));
  EXPECT_EQ(e.sel, caret(2, 0));
}

TEST(Toc, NoHeadingsAndCellsAndTheEndOfTheBody) {
  // The placeholder is in the interface language.
  const testsupport::LangGuard english(plattform::Lang::En);
  penmoro::doc::Editor e = editor_of({"Text"});
  e.sel = caret(0, 2);
  insert_toc(e, {1});
  EXPECT_EQ(texts(e), (V{"No headings found.", "", "Text"}));
  EXPECT_EQ(e.doc.body[0].style, penmoro::doc::Style::Normal);
  e.sel = caret(1, 0);
  insert_toc(e, {1, 1, 1});
  EXPECT_EQ(texts(e), (V{"No headings found.", "No headings found.", "", "Text"}));

  // A heading in a cell is not listed; a block at the end puts the caret at its end.
  penmoro::doc::Editor f = editor_of({""});
  f.doc.insert_table(0, 0, 1, 1);
  f.doc.insert(0, 0, "Zelle", {});
  f.doc.body[0].style = penmoro::doc::Style::Heading1;
  f.doc.body.push_back(penmoro::doc::Para::with_text("", {}));
  f.doc.body.back().style = penmoro::doc::Style::Toc1;
  f.sel = caret(0, 0);
  insert_toc(f, {1, 1, 1});
  EXPECT_EQ(texts(f).back(), "No headings found.");
  EXPECT_EQ(f.sel, caret(f.doc.body.size() - 1, 18));
}

TEST(Toc, LeavesTheHeaderFirst) {
  penmoro::doc::Editor e = with_headings();
  e.enter_story(penmoro::doc::Story::Header, 1);
  insert_toc(e, {1, 1, 1, 1, 1});
  EXPECT_EQ(e.story, penmoro::doc::Story::Body);
  EXPECT_EQ(texts(e).front(), "Wort\t1");
  EXPECT_TRUE(e.doc.header.empty());
}

}  // namespace
}  // namespace penmoro::editor
