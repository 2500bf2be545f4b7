// The records and their paragraph-level operations: cutting runs, the typing format,
// normalising, tidying, picture keys, colours and style names.
#include <gtest/gtest.h>

#include "../src/siphash_internal.h"
#include "penmoro/doc/model.h"
#include "support.h"

namespace penmoro::doc {
namespace {

using testing::bold;
using testing::italic;
using testing::run_texts;

Run text_run(std::string text, CharFormat f = {}) {
  Run r;
  r.text = std::move(text);
  r.format = std::move(f);
  return r;
}

Run picture_run(CharFormat f = {}) {
  Run r;
  r.text = std::string(OBJECT_CHAR);
  r.format = std::move(f);
  r.image = Image::create(testing::png_bytes(), 10, 10);
  return r;
}

Para para_of(std::vector<Run> runs) {
  Para p;
  p.runs = std::move(runs);
  return p;
}

TEST(Defaults, DocAndParaFollowTheTable) {
  Doc d;
  ASSERT_EQ(d.body.size(), 1u);
  ASSERT_EQ(d.body[0].runs.size(), 1u);
  EXPECT_EQ(d.body[0].runs[0].text, "");
  EXPECT_EQ(d.body[0].style, Style::Normal);
  EXPECT_EQ(*d.font, "Arial");
  EXPECT_FLOAT_EQ(d.margins[0], 70.86614f);
  EXPECT_FLOAT_EQ(d.margins[2], 56.69291f);  // the bottom margin is 20 mm
  EXPECT_FLOAT_EQ(d.page_width, 595.2756f);
  EXPECT_FLOAT_EQ(d.page_height, 841.8898f);
  EXPECT_FLOAT_EQ(d.font_size, 11.0f);
  EXPECT_FALSE(d.landscape());
}

TEST(Defaults, LandscapeOnlyWhenWider) {
  Doc d;
  d.page_width = 841.89f;
  d.page_height = 595.28f;
  EXPECT_TRUE(d.landscape());
  d.page_height = 841.89f;
  EXPECT_FALSE(d.landscape());
}

TEST(Cut, Cases) {
  struct Case {
    std::size_t offset;
    std::size_t answer;
    std::vector<std::string> runs;
  };
  const Case cases[] = {
      {0, 0, {"ab", "cd"}},         // existing boundary at the start
      {2, 1, {"ab", "cd"}},         // existing boundary between runs
      {1, 1, {"a", "b", "cd"}},     // inside: the second half is answered
      {3, 2, {"ab", "c", "d"}},
      {4, 2, {"ab", "cd"}},         // at the end: the run count
      {9, 2, {"ab", "cd"}},         // beyond the end
  };
  for (const Case& c : cases) {
    Para p = para_of({text_run("ab"), text_run("cd", bold())});
    EXPECT_EQ(p.cut(c.offset), c.answer) << c.offset;
    EXPECT_EQ(run_texts(p), c.runs) << c.offset;
  }
  Para none;
  none.runs.clear();
  EXPECT_EQ(none.cut(3), 0u);
}

TEST(Cut, CountsCharactersNotBytes) {
  Para p = para_of({text_run("Straße")});
  EXPECT_EQ(p.len(), 6u);
  EXPECT_EQ(p.cut(5), 1u);
  EXPECT_EQ(run_texts(p), (std::vector<std::string>{"Straß", "e"}));
}

TEST(Cut, SplitPictureRunKeepsReference) {
  Para p = para_of({text_run("x"), picture_run()});
  EXPECT_EQ(p.cut(1), 1u);  // the picture is never split, only bounded
  EXPECT_TRUE(p.runs[1].image);
}

TEST(FmtAt, Cases) {
  CharFormat link = bold();
  link.link = share("https://example.org");
  Para p = para_of({text_run("ab", italic()), text_run("cd", link), picture_run(bold())});
  EXPECT_EQ(p.fmt_at(0), italic());  // offset 0: the first run
  EXPECT_EQ(p.fmt_at(2), italic());
  EXPECT_EQ(p.fmt_at(4), bold());  // behind the link: its format without the link
  EXPECT_FALSE(p.fmt_at(4).link);
  // Behind a picture: the text before the picture counts.
  Para q = para_of({text_run("ab", italic()), picture_run(bold())});
  EXPECT_EQ(q.fmt_at(3), italic());
  Para empty;
  empty.runs.clear();
  EXPECT_EQ(empty.fmt_at(0), CharFormat{});
}

TEST(Normalize, Cases) {
  struct Case {
    std::vector<penmoro::doc::Run> in;
    std::vector<std::string> out;
  };
  const Case cases[] = {
      {{text_run(""), text_run("x", bold())}, {"x"}},               // empty first run goes
      {{text_run("x", bold()), text_run("", italic())}, {"x"}},     // trailing empty run goes
      {{text_run("a"), text_run("b")}, {"ab"}},                     // equal formats merge
      {{text_run("a"), picture_run(), text_run("b")}, {"a", std::string(OBJECT_CHAR), "b"}},
      {{text_run("a", bold()), text_run("b")}, {"a", "b"}},
      {{}, {""}},                                                   // no runs: one empty run
      {{text_run(""), text_run("", bold())}, {""}},
  };
  for (const Case& c : cases) {
    Para p = para_of(c.in);
    p.normalize();
    EXPECT_EQ(run_texts(p), c.out);
  }
  Para bold_empty = para_of({text_run("", bold())});
  bold_empty.normalize();
  EXPECT_EQ(bold_empty.runs[0].format, bold());  // the only run keeps its format
}

TEST(Normalize, FieldRunsStayApart) {
  penmoro::doc::Run field = text_run("1");
  field.field = FieldKind::Page;
  Para p = para_of({text_run("Seite "), field, text_run(" von")});
  p.normalize();
  EXPECT_EQ(p.runs.size(), 3u);
}

TEST(Tidy, Cases) {
  Doc d;
  d.body.clear();
  d.tidy();
  ASSERT_EQ(d.body.size(), 1u);

  Doc t;
  t.body[0].cell = CellRef{1, 0, 0};
  t.tables.push_back(Table{{100}, 1});
  t.tidy();
  ASSERT_EQ(t.body.size(), 2u);
  EXPECT_FALSE(t.body[1].cell);
  EXPECT_EQ(t.body[1].style, Style::Normal);

  Doc h;
  h.header.push_back(para_of({text_run("a"), text_run("b")}));
  h.footer.push_back(para_of({}));
  h.tidy();
  EXPECT_EQ(run_texts(h.header[0]), (std::vector<std::string>{"ab"}));
  EXPECT_EQ(h.footer[0].runs.size(), 1u);
}

TEST(Shell, CopiesPropertiesWithoutRuns) {
  Para p = Para::with_text("x", bold());
  p.style = Style::Quote;
  p.align = Align::Right;
  p.list = List{ListKind::Numbered, 2};
  Para s = Para::shell(p);
  EXPECT_TRUE(s.runs.empty());
  EXPECT_EQ(s.style, Style::Quote);
  EXPECT_EQ(s.align, Align::Right);
  EXPECT_EQ(s.list, p.list);
}

// An empty paragraph's one empty run is read without being stored; writing through the runs
// stores it, and copying or normalising a lone empty run drops the storage again.
TEST(Runs, TheOneEmptyRunIsNotStored) {
  Para p;
  const Para& seen = p;
  EXPECT_TRUE(p.runs.compact());
  EXPECT_EQ(seen.runs.size(), 1u);
  EXPECT_FALSE(seen.runs.empty());
  EXPECT_EQ(seen.runs[0], penmoro::doc::Run{});
  EXPECT_EQ(seen.len(), 0u);
  EXPECT_EQ(seen.fmt_at(0), CharFormat{});
  EXPECT_TRUE(p.runs.compact()) << "reading stored the run";
  p.runs[0].text = "x";
  EXPECT_FALSE(p.runs.compact());
  EXPECT_EQ(seen.text(), "x");
  p.runs[0].text.clear();
  EXPECT_EQ(p, Para{});
  EXPECT_TRUE(Para(p).runs.compact());
  p.normalize();
  EXPECT_TRUE(p.runs.compact());

  // An empty run of its own format is kept.
  Para b = para_of({text_run("", bold())});
  b.normalize();
  EXPECT_FALSE(b.runs.compact());
  EXPECT_TRUE(b.fmt_at(0).bold);
  EXPECT_NE(b, Para{});

  // Emptied runs are none, not the one empty run.
  Para e;
  e.runs.clear();
  EXPECT_TRUE(e.runs.empty());
  EXPECT_EQ(e.runs.size(), 0u);
  e.runs.push_back(text_run("a"));
  EXPECT_EQ(run_texts(e), (std::vector<std::string>{"a"}));

  // Positions taken before the first store stay good.
  Para i;
  const Runs& read = i.runs;
  i.runs.insert(read.end(), text_run("b"));
  EXPECT_EQ(run_texts(i), (std::vector<std::string>{"", "b"}));
  i.runs.erase(i.runs.begin());
  EXPECT_EQ(run_texts(i), (std::vector<std::string>{"b"}));
  Para moved = std::move(i);
  EXPECT_EQ(run_texts(moved), (std::vector<std::string>{"b"}));
}

TEST(Copy, SharesPicturesAndNames) {
  Doc d;
  CharFormat f;
  f.font = share("Georgia");
  d.insert(0, 0, "x", f);
  d.insert_image(0, 1, Image::create(testing::png_bytes("data"), 1, 1));
  Doc copy = d;
  EXPECT_EQ(copy.body[0].runs[0].format.font.get(), d.body[0].runs[0].format.font.get());
  EXPECT_EQ(copy.body[0].runs[1].image.get(), d.body[0].runs[1].image.get());
  EXPECT_EQ(copy.font.get(), d.font.get());
  EXPECT_EQ(copy, d);
}

TEST(Format, SharedTextsCompareByContent) {
  CharFormat a, b;
  a.font = share("Arial");
  b.font = share("Arial");
  EXPECT_EQ(a, b);
  b.font = share("Arimo");
  EXPECT_NE(a, b);
  b.font = nullptr;
  EXPECT_NE(a, b);
}

TEST(ImageCreate, Signatures) {
  EXPECT_FALSE(Image::create("GIF", 1, 1));  // three bytes are too few
  EXPECT_EQ(Image::create("GIF89a", 1, 1)->ext, "gif");
  EXPECT_EQ(Image::create(std::string("\xFF\xD8\xFF\xE0", 4), 1, 1)->ext, "jpeg");
  EXPECT_EQ(Image::create(testing::png_bytes(), 1, 1)->ext, "png");
  EXPECT_FALSE(Image::create(std::string("BM\x36\x00\x00\x00", 6), 1, 1));  // BMP
  auto img = Image::create(testing::png_bytes(), 150, 75);
  EXPECT_FLOAT_EQ(img->width, 150);
  EXPECT_FLOAT_EQ(img->height, 75);
}

TEST(ImageCreate, KeyIsSipHashOfLengthAndBytes) {
  // Python's bytes hash with PYTHONHASHSEED=0 is SipHash-1-3 with both keys 0; these
  // values come from it over the 8-byte little-endian length followed by the bytes.
  EXPECT_EQ(Image::create("GIF89a", 1, 1)->hash, 0xafcca2a0fefd22dbull);
  EXPECT_EQ(Image::create("GIF89a", 5, 5)->hash, Image::create("GIF89a", 1, 1)->hash);
  EXPECT_NE(Image::create("GIF89b", 1, 1)->hash, Image::create("GIF89a", 1, 1)->hash);
}

std::string counting(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(i);
  return s;
}

TEST(SipHash, OneThreeAgreesWithPython) {
  struct Case {
    std::string in;
    std::uint64_t out;
  };
  const Case cases[] = {
      {"a", 0x407448d2b89b1813ull},
      {"abc", 0xc03bc3a0042630f2ull},
      {counting(7), 0x2f098ab0c751325aull},
      {counting(8), 0xead411e67ebe2eeaull},
      {counting(15), 0xf30eb725bb91c9eaull},
      {counting(64), 0x75e05fd5bbc870c6ull},
  };
  for (const Case& c : cases) EXPECT_EQ(siphash13(c.in), c.out) << c.in.size();
}

TEST(SipHash, TwoFourAgreesWithThePaper) {
  // The reference vectors: key 00..0f, message 00..(n-1).
  const std::uint64_t k0 = 0x0706050403020100ull, k1 = 0x0f0e0d0c0b0a0908ull;
  EXPECT_EQ(siphash24(counting(0), k0, k1), 0x726fdb47dd0e0e31ull);
  EXPECT_EQ(siphash24(counting(15), k0, k1), 0xa129ca6149be45e5ull);
  EXPECT_EQ(siphash24(counting(63), k0, k1), 0x958a324ceb064572ull);
}

TEST(RgbFromHex, Cases) {
  EXPECT_EQ(Rgb::from_hex("#1a2B3c"), (Rgb{26, 43, 60}));
  EXPECT_EQ(Rgb::from_hex("##1a2B3c"), (Rgb{26, 43, 60}));
  EXPECT_EQ(Rgb::from_hex("1a2B3c"), (Rgb{26, 43, 60}));
  EXPECT_EQ(Rgb::from_hex("+FFFFF"), (Rgb{0x0F, 0xFF, 0xFF}));
  EXPECT_FALSE(Rgb::from_hex("#1a2B3"));
  EXPECT_FALSE(Rgb::from_hex(""));
  EXPECT_FALSE(Rgb::from_hex("#1a2B3c "));
  EXPECT_FALSE(Rgb::from_hex(" 1a2B3c"));
  EXPECT_FALSE(Rgb::from_hex("1a2g3c"));
  EXPECT_FALSE(Rgb::from_hex("-1a2b3"));
}

TEST(StyleFromName, Cases) {
  struct Case {
    std::string name;
    std::optional<Style> style;
  };
  const Case cases[] = {
      {"  HeAdInG 2 ", Style::Heading2},
      {"Heading 1", Style::Heading1},
      {"\xC3\x9C" "berschrift 7", Style::Heading3},  // Überschrift 7
      {"heading 0", Style::Heading3},
      {"heading +2", Style::Heading2},
      {"heading 300", std::nullopt},
      {"heading2", std::nullopt},
      {"heading 2x", std::nullopt},
      {"HTML Vorformatiert", Style::Code},
      {"Standard", Style::Normal},
      {"Intensives Zitat", Style::Quote},
      {"Titel", Style::Title},
      {"Untertitel", Style::Subtitle},
      {"Verzeichnis 3", Style::Toc3},
      {"TOC 1", Style::Toc1},
      {"Something", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(style_from_name(c.name), c.style) << c.name;
}

}  // namespace
}  // namespace penmoro::doc
