// Markdown: the line grammar and inline markers when reading, prefixes, markers and list
// numbers when writing, plain text, and golden files.
#include <gtest/gtest.h>

#include "penmoro/doc/text.h"
#include "examples.h"
#include "golden.h"

namespace penmoro::doc {
namespace {

using testing::doc_of;
using testing::run_texts;
using testing::texts;
using V = std::vector<std::string>;

struct Shape {
  Style style;
  std::optional<List> list;
  V runs;
};

std::vector<Shape> shapes(const Doc& d) {
  std::vector<Shape> out;
  for (const Para& p : d.body) out.push_back({p.style, p.list, run_texts(p)});
  return out;
}

void expect_shapes(const std::string& md, const std::vector<Shape>& want) {
  const auto got = shapes(text::read_markdown(md));
  ASSERT_EQ(got.size(), want.size()) << md;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].style, want[i].style) << md << " #" << i;
    EXPECT_EQ(got[i].list, want[i].list) << md << " #" << i;
    EXPECT_EQ(got[i].runs, want[i].runs) << md << " #" << i;
  }
}

constexpr List bullet(std::uint8_t level) { return List{ListKind::Bullet, level}; }
constexpr List numbered(std::uint8_t level) { return List{ListKind::Numbered, level}; }

TEST(ReadMarkdown, LineGrammar) {
  expect_shapes("# Wort\n\nplain **bold** plain *italic* plain",
                {{Style::Heading1, {}, {"Wort"}},
                 {Style::Normal, {}, {"plain ", "bold", " plain ", "italic", " plain"}}});
  expect_shapes("### drei\n## zwei\n> Zitat\n#### vier\n#direkt",
                {{Style::Heading3, {}, {"drei"}},
                 {Style::Heading2, {}, {"zwei"}},
                 {Style::Quote, {}, {"Zitat"}},
                 {Style::Normal, {}, {"#### vier"}},
                 {Style::Normal, {}, {"#direkt"}}});
  expect_shapes("  - zwei Blanks\n" + std::string(20, ' ') + "* zwanzig\n   - drei\n- null",
                {{Style::Normal, bullet(1), {"zwei Blanks"}},
                 {Style::Normal, bullet(8), {"zwanzig"}},
                 {Style::Normal, bullet(1), {"drei"}},
                 {Style::Normal, bullet(0), {"null"}}});
  expect_shapes("12. Wort\nz.B. eine Abkürzung\n. Punkt\n3.x\n    7. tief",
                {{Style::Normal, numbered(0), {"Wort"}},
                 {Style::Normal, {}, {"z.B. eine Abkürzung"}},
                 {Style::Normal, {}, {". Punkt"}},
                 {Style::Normal, {}, {"3.x"}},
                 {Style::Normal, numbered(2), {"tief"}}});
  expect_shapes("  # Kopf\n  > Zitat",  // headings and quotes ignore indentation
                {{Style::Heading1, {}, {"Kopf"}}, {Style::Quote, {}, {"Zitat"}}});
}

TEST(ReadMarkdown, InlineMarkers) {
  const Doc d = text::read_markdown("vor `code` nach");
  ASSERT_EQ(d.body[0].runs.size(), 3u);
  ASSERT_TRUE(d.body[0].runs[1].format.font);
  EXPECT_EQ(*d.body[0].runs[1].format.font, "Courier New");
  EXPECT_FALSE(d.body[0].runs[0].format.font);
  EXPECT_FALSE(d.body[0].runs[2].format.font);

  const Doc u = text::read_markdown("snake_case_name");
  EXPECT_EQ(run_texts(u.body[0]), (V{"snake", "case", "name"}));
  EXPECT_TRUE(u.body[0].runs[1].format.italic);

  const Doc b = text::read_markdown("***beides*** __fett__ *offen");
  const auto& r = b.body[0].runs;
  EXPECT_EQ(run_texts(b.body[0]), (V{"beides", " ", "fett", " ", "offen"}));
  ASSERT_EQ(r.size(), 5u);
  EXPECT_TRUE(r[0].format.bold && r[0].format.italic);
  EXPECT_TRUE(r[2].format.bold && !r[2].format.italic);
  EXPECT_TRUE(r[4].format.italic && !r[4].format.bold);  // never closed: to the end of the line

  const Doc l = text::read_markdown("[Link](https://x) ![Bild](b.png)");
  EXPECT_EQ(texts(l), (V{"[Link](https://x) ![Bild](b.png)"}));
  EXPECT_FALSE(l.body[0].runs[0].format.link);
}

TEST(ReadMarkdown, LinesAndBlanks) {
  EXPECT_EQ(texts(text::read_markdown("a\r\nb\r\n")), (V{"a", "b"}));
  EXPECT_EQ(texts(text::read_markdown("a\n\n\n\nb")), (V{"a", "b"}));
  EXPECT_EQ(texts(text::read_markdown("a\rb")), (V{"a\rb"}));
  const Doc empty = text::read_markdown("");
  ASSERT_EQ(empty.body.size(), 1u);
  EXPECT_EQ(empty.body[0].style, Style::Normal);
  EXPECT_EQ(texts(text::read_markdown(" \n\t\n")), (V{""}));
  EXPECT_EQ(texts(text::read_markdown("x  \t")), (V{"x"}));
}

TEST(WriteMarkdown, Cases) {
  Doc d = doc_of({"Titel", "Text"});
  d.body[0].style = Style::Title;
  EXPECT_EQ(text::write_markdown(d), "# Titel\n\nText\n\n");
  // Empty headings and quotes are empty lines, not headings without text.
  Doc e = doc_of({"", "", "", "Text"});
  e.body[0].style = Style::Title;
  e.body[1].style = Style::Heading2;
  e.body[2].style = Style::Quote;
  EXPECT_EQ(text::write_markdown(e), "\n\n\n\n\n\nText\n\n");

  Doc n = doc_of({"a", "b", "c", "Zwischen", "d", "e"});
  for (std::size_t i : {0, 1, 2, 4, 5}) n.body[i].list = numbered(0);
  EXPECT_EQ(text::write_markdown(n), "1. a\n2. b\n3. c\n\nZwischen\n\n1. d\n2. e\n");

  CharFormat all;
  all.bold = all.italic = true;
  all.link = share("https://x.example");
  Doc l;
  l.insert(0, 0, "Text", all);
  EXPECT_EQ(text::write_markdown(l), "***[Text](https://x.example)***\n\n");

  CharFormat b;
  b.bold = true;
  Doc s = doc_of({"a"});
  s.insert(0, 1, "   ", b);
  s.insert(0, 4, "z", {});
  EXPECT_EQ(text::write_markdown(s), "a   z\n\n");  // blanks get no markers

  Doc p = doc_of({"vor nach"});
  p.insert_image(0, 4, Image::create(testing::png_bytes(), 1, 1));
  EXPECT_EQ(text::write_markdown(p), "vor nach\n\n");
  p.insert(0, 2, "\n", {});
  EXPECT_EQ(text::write_markdown(p), "vo  \nr nach\n\n");
}

TEST(WriteMarkdown, CountersPerLevelRestartUnderEachParent) {
  Doc d = doc_of({"a", "b", "c", "d", "e", "f", "g"});
  d.body[0].list = numbered(0);
  d.body[1].list = numbered(1);
  d.body[2].list = numbered(0);  // the level-0 counter goes on
  d.body[3].list = numbered(1);  // under a new parent the level-1 counter starts again
  d.body[4].list = numbered(1);
  d.body[5].list = bullet(9);    // above 8 shares the ninth counter
  d.body[6].list = numbered(9);
  EXPECT_EQ(text::write_markdown(d),
            "1. a\n   1. b\n2. c\n   1. d\n   2. e\n                  - f\n                  1. g\n");
}

// A nested item is indented by where its parent's text begins, which CommonMark asks of a
// list inside a list: three spaces under "1. ", four under "10. ", two under "- ".
TEST(WriteMarkdown, NestedItemsIndentByTheParentMarkersWidth) {
  struct Case {
    std::vector<std::pair<ListKind, std::uint8_t>> items;
    std::string md;
  };
  const std::vector<Case> cases{
      {{{ListKind::Numbered, 0}, {ListKind::Numbered, 1}, {ListKind::Numbered, 2}}, "1. a\n   1. b\n      1. c\n"},
      {{{ListKind::Bullet, 0}, {ListKind::Bullet, 1}, {ListKind::Numbered, 2}}, "- a\n  - b\n    1. c\n"},
      {{{ListKind::Numbered, 0}, {ListKind::Bullet, 1}, {ListKind::Numbered, 0}}, "1. a\n   - b\n2. c\n"},
      // A level skipped: two more spaces stand for it.
      {{{ListKind::Numbered, 0}, {ListKind::Bullet, 2}}, "1. a\n     - b\n"},
  };
  for (const Case& c : cases) {
    Doc d = doc_of(V(c.items.size(), ""));
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      d.body[i].runs[0].text = std::string(1, static_cast<char>('a' + i));
      d.body[i].list = List{c.items[i].first, c.items[i].second};
    }
    EXPECT_EQ(text::write_markdown(d), c.md);
    // Read back, every item keeps its level.
    const Doc back = text::read_markdown(c.md);
    ASSERT_EQ(back.body.size(), c.items.size()) << c.md;
    for (std::size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(back.body[i].list, d.body[i].list) << c.md << " #" << i;
  }

  Doc ten = doc_of(V(11, "x"));
  for (std::size_t i = 0; i < 10; ++i) ten.body[i].list = numbered(0);
  ten.body[10].list = numbered(1);
  const std::string md = text::write_markdown(ten);
  EXPECT_TRUE(md.ends_with("9. x\n10. x\n    1. x\n")) << md;
  EXPECT_EQ(text::read_markdown(md).body[10].list, numbered(1));
}

// Files written with two spaces a level still read as nested.
TEST(ReadMarkdown, TwoSpacesUnderANumberStillNest) {
  expect_shapes("1. a\n  1. b\n    1. c\n2. d\n", {{Style::Normal, numbered(0), {"a"}},
                                                  {Style::Normal, numbered(1), {"b"}},
                                                  {Style::Normal, numbered(2), {"c"}},
                                                  {Style::Normal, numbered(0), {"d"}}});
}

// What a Markdown file leaves out of the document is named, in a fixed order.
TEST(WriteMarkdown, NamesWhatItLeavesOut) {
  EXPECT_TRUE(text::markdown_left_out(testing::structure_document()).empty());
  Doc p = doc_of({"vor nach"});
  p.insert_image(0, 4, Image::create(testing::png_bytes(), 1, 1));
  EXPECT_EQ(text::markdown_left_out(p), std::vector<std::string_view>{"pictures"});
  CharFormat u;
  u.underline = true;
  p.insert(0, 0, "unter", u);
  p.footer = {Para::with_text("Seite", {})};
  EXPECT_EQ(text::markdown_left_out(p),
            (std::vector<std::string_view>{"pictures", "headers and footers", "underlining, colours, sizes and fonts"}));
}

TEST(PlainText, ThreeParagraphsMiddleEmpty) {
  const Doc d = doc_of({"eins", "", "drei"});
  const Pos e = d.end();
  EXPECT_EQ(d.plain(0, 0, e.para, e.offset), "eins\n\ndrei");
}

TEST(Markdown, ReadsBackWhatItWrites) {
  const Doc d = testing::structure_document();
  const Doc back = text::read_markdown(text::write_markdown(d));
  // Tables have no Markdown syntax of ours: compare the paragraphs before the table.
  for (std::size_t i = 0; i < 14; ++i) {
    EXPECT_EQ(back.body[i].text(), d.body[i].text()) << i;
    EXPECT_EQ(back.body[i].style, d.body[i].style) << i;
    EXPECT_EQ(back.body[i].list, d.body[i].list) << i;
  }
}

TEST(WriteMarkdown, Golden) {
  testing::expect_golden("markdown/structure.md", text::write_markdown(testing::structure_document()));
  testing::expect_golden("markdown/formats.md", text::write_markdown(testing::format_document()));
}

}  // namespace
}  // namespace penmoro::doc
