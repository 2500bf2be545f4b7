// Text editing of the body: insertion, Enter, Backspace, deleting ranges across paragraphs
// and tables, plain text, fragments and pasting.
#include <gtest/gtest.h>

#include "penmoro/doc/model.h"
#include "support.h"

namespace penmoro::doc {
namespace {

using testing::bold;
using testing::doc_of;
using testing::italic;
using testing::run_texts;
using testing::texts;
using V = std::vector<std::string>;

// A document: "Vorher", a 2 x 2 table with cells A B / C D (table id 1), "Nachher".
Doc with_table() {
  Doc d = doc_of({"Vorher", "Nachher"});
  d.insert_table(0, 6, 2, 2);  // at the end of "Vorher": an empty paragraph follows
  // Body now: Vorher, 4 cells, "", Nachher; drop the empty paragraph for a tidy fixture.
  d.body.erase(d.body.begin() + 5);
  const char* names[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) d.insert(1 + static_cast<std::size_t>(i), 0, names[i], {});
  return d;
}

TEST(Positions, ClampAndEnd) {
  Doc d = doc_of({"abc", "Straße"});
  EXPECT_EQ(d.clamp(9, 99), (Pos{1, 6}));
  EXPECT_EQ(d.clamp(0, 2), (Pos{0, 2}));
  EXPECT_EQ(d.end(), (Pos{1, 6}));
}

TEST(Insert, TextTakesFormatAndAnswersBehind) {
  Doc d = doc_of({"ab"});
  EXPECT_EQ(d.insert(0, 1, "ää\n", bold()), (Pos{0, 4}));
  EXPECT_EQ(run_texts(d.body[0]), (V{"a", "ää\n", "b"}));
  EXPECT_EQ(d.body.size(), 1u);  // a line feed is a line break, not a paragraph
}

TEST(Insert, InvalidBytesAreRepaired) {
  Doc d;
  d.insert(0, 0, "a\xFF" "b", {});
  EXPECT_EQ(d.body[0].text(), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(d.body[0].len(), 3u);
}

TEST(InsertPlain, Cases) {
  struct Case {
    std::string text;
    V paras;
    Pos end;
  };
  const Case cases[] = {
      {"x", {"axb"}, {0, 2}},
      {"x\ny", {"ax", "yb"}, {1, 1}},
      {"x\r\ny\r\n", {"ax", "y", "b"}, {2, 0}},  // trailing line feed: a new empty paragraph
      {"\n\n", {"a", "", "b"}, {2, 0}},
  };
  for (const Case& c : cases) {
    Doc d = doc_of({"ab"});
    EXPECT_EQ(d.insert_plain(0, 1, c.text, {}), c.end) << c.text;
    EXPECT_EQ(texts(d), c.paras) << c.text;
  }
}

TEST(InsertImage, TakesFormatBeforeAndCountsOne) {
  Doc d;
  d.insert(0, 0, "ab", bold());
  auto img = Image::create(testing::png_bytes(), 20, 10);
  EXPECT_EQ(d.insert_image(0, 1, img), (Pos{0, 2}));
  ASSERT_EQ(d.body[0].runs.size(), 3u);
  EXPECT_EQ(d.body[0].runs[1].image, img);
  EXPECT_EQ(d.body[0].runs[1].format, bold());
  EXPECT_EQ(d.body[0].len(), 3u);
}

TEST(Split, HeadingAtEndGivesNormalInMiddleKeeps) {
  Doc d = doc_of({"Titel"});
  d.body[0].style = Style::Heading1;
  d.body[0].page_break_before = true;
  EXPECT_EQ(d.split(0, 5), (Pos{1, 0}));
  EXPECT_EQ(d.body[1].style, Style::Normal);
  EXPECT_FALSE(d.body[1].page_break_before);

  Doc m = doc_of({"Titel"});
  m.body[0].style = Style::Heading1;
  m.split(0, 2);
  EXPECT_EQ(texts(m), (V{"Ti", "tel"}));
  EXPECT_EQ(m.body[0].style, Style::Heading1);
  EXPECT_EQ(m.body[1].style, Style::Heading1);

  Doc q = doc_of({"Zitat"});
  q.body[0].style = Style::Quote;
  q.split(0, 5);
  EXPECT_EQ(q.body[1].style, Style::Quote);
}

TEST(Split, AtStartKeepsPropertiesAndFirstFormatAbove) {
  Doc d;
  d.body[0].runs.clear();
  d.insert(0, 0, "ab", bold());
  d.body[0].align = Align::Center;
  d.split(0, 0);
  EXPECT_EQ(texts(d), (V{"", "ab"}));
  EXPECT_EQ(d.body[0].align, Align::Center);
  EXPECT_EQ(d.body[0].runs[0].format, bold());
}

// An item that starts a list at 10 keeps its number; the new item after it counts on.
TEST(Split, ListStartStaysWithTheFirstHalf) {
  Doc d = doc_of({"zehn"});
  d.body[0].list = List{ListKind::Numbered, 0, 10};
  d.split(0, 4);
  EXPECT_EQ(d.body[0].list, (List{ListKind::Numbered, 0, 10}));
  EXPECT_EQ(d.body[1].list, (List{ListKind::Numbered, 0, std::nullopt}));
}

TEST(Split, InsideCellKeepsCell) {
  Doc d = with_table();
  d.split(1, 1);
  EXPECT_EQ(d.body[2].cell, d.body[1].cell);
  EXPECT_EQ(texts(d)[1], "A");
}

TEST(JoinBack, OneEffectPerPress) {
  Doc d = doc_of({"eins", "zwei"});
  d.body[1].list = List{ListKind::Bullet, 0};
  d.body[1].indent_left = 36;
  EXPECT_EQ(d.join_back(1), (Pos{1, 0}));  // the bullet goes first
  EXPECT_FALSE(d.body[1].list);
  EXPECT_EQ(d.body.size(), 2u);
  EXPECT_EQ(d.join_back(1), (Pos{1, 0}));  // then the indent
  EXPECT_EQ(d.body[1].indent_left, 0);
  EXPECT_EQ(d.join_back(1), (Pos{0, 4}));  // then the merge
  EXPECT_EQ(texts(d), (V{"einszwei"}));
  EXPECT_EQ(d.join_back(0), (Pos{0, 0}));
}

TEST(JoinBack, NegativeLeftIndentAloneDoesNotCount) {
  Doc d = doc_of({"a", "b"});
  d.body[1].indent_left = -10;
  EXPECT_EQ(d.join_back(1), (Pos{0, 1}));
  EXPECT_EQ(texts(d), (V{"ab"}));
}

TEST(JoinBack, NeverAcrossCellBorders) {
  Doc d = with_table();
  const Doc before = d;
  EXPECT_EQ(d.join_back(1), (Pos{1, 0}));  // first cell: nothing
  EXPECT_EQ(d.join_back(5), (Pos{5, 0}));  // the paragraph after the table: nothing
  EXPECT_EQ(d.join_back(2), (Pos{2, 0}));  // between two cells: nothing
  EXPECT_EQ(d, before);
}

TEST(JoinBack, EmptyPreviousParagraphGoesAndStyleStays) {
  Doc d = doc_of({"", "Text"});
  d.body[1].style = Style::Heading2;
  EXPECT_EQ(d.join_back(1), (Pos{0, 0}));
  ASSERT_EQ(d.body.size(), 1u);
  EXPECT_EQ(d.body[0].style, Style::Heading2);
}

TEST(Delete, AcrossTwoParagraphsJoinsWithFirstStyle) {
  Doc d = doc_of({"Hallo Welt", "Guten Tag"});
  d.body[0].style = Style::Quote;
  EXPECT_EQ(d.delete_range({1, 6}, {0, 5}), (Pos{0, 5}));
  EXPECT_EQ(texts(d), (V{"HalloTag"}));
  EXPECT_EQ(d.body[0].style, Style::Quote);
}

TEST(Delete, WithinParagraphKeepsFormatWhenEmptied) {
  Doc d;
  d.insert(0, 0, "abc", italic());
  d.delete_range({0, 0}, {0, 3});
  ASSERT_EQ(d.body[0].runs.size(), 1u);
  EXPECT_EQ(d.body[0].runs[0].format, italic());
  EXPECT_EQ(d.delete_range({0, 0}, {0, 0}), (Pos{0, 0}));
}

TEST(Delete, WholeTableGoesWithItsRecord) {
  Doc d = with_table();
  d.delete_range({0, 3}, {5, 2});
  EXPECT_EQ(texts(d), (V{"Vorchher"}));
  EXPECT_TRUE(d.tables.empty());
}

TEST(Delete, IntoFirstCellOnlyClearsText) {
  Doc d = with_table();
  d.delete_range({0, 3}, {1, 1});
  EXPECT_EQ(texts(d), (V{"Vor", "", "B", "C", "D", "Nachher"}));
  EXPECT_EQ(d.tables.size(), 1u);
  EXPECT_TRUE(d.body[1].cell);
}

TEST(Plain, ThreeParagraphsWithoutPictures) {
  Doc d = doc_of({"abc", "d\te", "fgh"});
  d.insert_image(1, 1, Image::create(testing::png_bytes(), 1, 1));
  EXPECT_EQ(d.plain(0, 1, 2, 2), "bc\nd\te\nfg");
  EXPECT_EQ(d.plain(0, 0, 0, 99), "abc");
  EXPECT_EQ(d.plain(2, 0, 1, 0), "");
}

TEST(Fragment, KeepsTableWhollyInside) {
  Doc d = with_table();
  Doc f = d.fragment(0, 3, 4, 1);  // from the middle of "Vorher" to the end of the table
  EXPECT_EQ(texts(f), (V{"her", "A", "B", "C", "D"}));
  ASSERT_EQ(f.tables.size(), 1u);
  EXPECT_TRUE(f.body[4].cell);
  EXPECT_TRUE(f.header.empty());
  EXPECT_EQ(f.title, "");
}

TEST(Fragment, PartOfTableBecomesOrdinaryParagraphs) {
  Doc d = with_table();
  Doc f = d.fragment(1, 1, 5, 4);  // from inside the first cell to after the table
  EXPECT_EQ(texts(f), (V{"", "B", "C", "D", "Nach"}));
  EXPECT_TRUE(f.tables.empty());
  for (const Para& p : f.body) EXPECT_FALSE(p.cell);
}

TEST(Fragment, FromStartOfFirstCellKeepsTable) {
  Doc d = with_table();
  Doc f = d.fragment(1, 0, 5, 4);
  EXPECT_EQ(f.tables.size(), 1u);
  EXPECT_TRUE(f.body[0].cell);
}

TEST(Fragment, CopiesPageSetupOnly) {
  Doc d = doc_of({"abc"});
  d.title = "T";
  d.page_width = 500;
  d.font = share("Georgia");
  d.header.push_back(Para::with_text("Kopf", {}));
  Doc f = d.fragment(0, 1, 0, 2);
  EXPECT_EQ(texts(f), (V{"b"}));
  EXPECT_EQ(f.page_width, 500);
  EXPECT_EQ(*f.font, "Georgia");
  EXPECT_TRUE(f.title.empty());
  EXPECT_TRUE(f.header.empty());
}

TEST(Paste, SingleParagraphGoesInlineKeepingTargetStyle) {
  Doc src = doc_of({"XY"});
  src.body[0].style = Style::Heading1;
  src.body[0].align = Align::Right;
  Doc d = doc_of({"abcd"});
  EXPECT_EQ(d.paste(0, 2, src.fragment(0, 0, 0, 2)), (Pos{0, 4}));
  EXPECT_EQ(texts(d), (V{"abXYcd"}));
  EXPECT_EQ(d.body[0].style, Style::Normal);
  EXPECT_EQ(d.body[0].align, Align::Left);
}

TEST(Paste, TwoParagraphsInMiddle) {
  Doc src = doc_of({"eins", "zwei"});
  src.body[1].style = Style::Quote;
  Doc d = doc_of({"abcd"});
  EXPECT_EQ(d.paste(0, 2, src.fragment(0, 0, 1, 4)), (Pos{1, 4}));
  EXPECT_EQ(texts(d), (V{"abeins", "zweicd"}));
  EXPECT_EQ(d.body[0].style, Style::Normal);
  EXPECT_EQ(d.body[1].style, Style::Quote);
}

TEST(Paste, TableIntoCellBecomesText) {
  Doc d = with_table();
  Doc f = d.fragment(1, 0, 4, 1);
  EXPECT_EQ(f.tables.size(), 1u);
  d.paste(2, 1, f);  // into cell B at its end
  EXPECT_EQ(d.tables.size(), 1u);
  auto [first, end] = *d.table_span(1);
  EXPECT_EQ(end - first, 7u);  // B's cell grew by three paragraphs
  for (std::size_t i = first; i < end; ++i) EXPECT_EQ(d.body[i].cell->table, 1u);
}

TEST(Paste, TableOutsideGetsFreshId) {
  Doc d = with_table();
  Doc f = d.fragment(1, 0, 4, 1);
  d.paste(5, 7, f);  // at the end of "Nachher"
  ASSERT_EQ(d.tables.size(), 2u);
  EXPECT_EQ(d.tables[1].id, 2u);
  EXPECT_EQ(texts(d), (V{"Vorher", "A", "B", "C", "D", "Nachher", "A", "B", "C", "D", ""}));
  EXPECT_EQ(d.body[6].cell->table, 2u);
  EXPECT_FALSE(d.body.back().cell);
}

TEST(Paste, RenumberingNeverCapturesAnotherTable) {
  // A foreign fragment whose first table id equals the id the second will be given.
  Doc f = doc_of({"x", "y", "z"});
  f.body[0].cell = CellRef{2, 0, 0};
  f.body[1].cell = CellRef{1, 0, 0};
  f.tables = {Table{{10}, 2}, Table{{20}, 1}};
  Doc d;
  d.paste(0, 0, f);
  ASSERT_EQ(d.tables.size(), 2u);
  EXPECT_EQ(texts(d), (V{"", "x", "y", "z"}));
  EXPECT_EQ(d.body[1].cell->table, 1u);
  EXPECT_EQ(d.body[2].cell->table, 2u);
  EXPECT_EQ(d.tables[0].widths, (std::vector<float>{10}));
}

TEST(Paste, FragmentRoundTripsCutAndPaste) {
  Doc d = doc_of({"Erste Zeile", "Zweite", "Dritte Zeile"});
  d.body[0].style = Style::Heading1;
  d.body[2].page_break_before = true;
  d.body[2].style = Style::Quote;
  d.insert(1, 3, "fett", bold());
  const Doc original = d;
  for (Pos a : {Pos{0, 3}, Pos{0, 0}, Pos{1, 2}}) {
    for (Pos b : {Pos{2, 4}, Pos{1, 5}, Pos{2, 12}}) {
      if (!(a < b)) continue;
      Doc e = original;
      Doc f = e.fragment(a.para, a.offset, b.para, b.offset);
      e.delete_range(a, b);
      e.paste(a.para, a.offset, f);
      EXPECT_EQ(e, original) << a.para << ":" << a.offset << " " << b.para << ":" << b.offset;
    }
  }
}

}  // namespace
}  // namespace penmoro::doc
