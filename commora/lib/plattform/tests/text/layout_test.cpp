// Layout: wrapping at the width, hard breaks, over-long words, alignment, mixed formats,
// fallback faces and decorations.
#include "plattform/text/layout.h"

#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "text_test_util.h"

namespace plattform::text {
namespace {

using ::testing::ElementsAre;
using namespace plattform::text::testing;

class TextLayoutTest : public ::testing::Test {
 protected:
  FontLibrary fonts;
  float cell = 0;  // advance of one DejaVu Sans Mono character at size 10
  void SetUp() override {
    FaceId f = fonts.face("DejaVu Sans Mono");
    cell = fonts.advance(f, fonts.glyph_index(f, 'a'), 10);
  }
  std::shared_ptr<const Galley> lay(const std::string& text, float width_in_cells,
                                    Align align = Align::left) {
    LayoutJob job = LayoutJob::simple(text, mono(), width_in_cells * cell + 0.01f);
    job.align = align;
    return layout(fonts, job);
  }
};

TEST_F(TextLayoutTest, WrapsAtTheWidthAfterSpaces) {
  std::string text = "aaa bbb ccc ddd eee";
  struct Case {
    float cells;
    std::vector<std::string> rows;
  } cases[] = {
      {19, {"aaa bbb ccc ddd eee"}},
      {11, {"aaa bbb ccc ", "ddd eee"}},
      {10, {"aaa bbb ", "ccc ddd ", "eee"}},
      {7, {"aaa bbb ", "ccc ddd ", "eee"}},  // the space after bbb hangs past the edge
      {6, {"aaa ", "bbb ", "ccc ", "ddd ", "eee"}},
      {3, {"aaa ", "bbb ", "ccc ", "ddd ", "eee"}},
  };
  for (const Case& c : cases) {
    auto g = lay(text, c.cells);
    EXPECT_EQ(row_texts(*g, text), c.rows) << c.cells;
    for (const Row& r : g->rows) EXPECT_LE(r.width, c.cells * cell + 0.01f) << c.cells;
  }
}

TEST_F(TextLayoutTest, BreaksAfterHyphensAndNotBeforePunctuation) {
  std::string text = "Nord-Süd-Achse, ja!";
  auto g = lay(text, 9);
  EXPECT_THAT(row_texts(*g, text), ElementsAre("Nord-Süd-", "Achse, ", "ja!"));
}

TEST_F(TextLayoutTest, HardBreaksEndRows) {
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  } cases[] = {
      {"eins\nzwei", {"eins\n", "zwei"}},
      {"eins\n", {"eins\n", ""}},
      {"\n\n", {"\n", "\n", ""}},
      {"a\r\nb", {"a\r\n", "b"}},
      {"a\u2028b\u2029c", {"a\u2028", "b\u2029", "c"}},
      {"", {""}},
  };
  for (const Case& c : cases) {
    auto g = lay(c.text, 40);
    EXPECT_EQ(row_texts(*g, c.text), c.rows) << c.text;
    for (size_t r = 0; r + 1 < g->rows.size(); ++r) EXPECT_TRUE(g->rows[r].hard_break);
    EXPECT_FALSE(g->rows.back().hard_break);
    for (const Row& r : g->rows) EXPECT_GT(r.height, 10);
  }
}

TEST_F(TextLayoutTest, WordLongerThanTheLineBreaksInsideIt) {
  std::string text = "Die Donaudampfschifffahrt fährt";
  auto g = lay(text, 8);
  EXPECT_THAT(row_texts(*g, text), ElementsAre("Die ", "Donaudam", "pfschiff", "fahrt ", "fährt"));
  // A width below one character still makes progress, one character a row.
  auto narrow = lay("abc", 0.2f);
  EXPECT_THAT(row_texts(*narrow, "abc"), ElementsAre("a", "b", "c"));
  // Combining marks stay with their letter.
  std::string marks = "e\u0301e\u0301e\u0301";
  auto g2 = lay(marks, 1);
  EXPECT_THAT(row_texts(*g2, marks), ElementsAre("e\u0301", "e\u0301", "e\u0301"));
}

TEST_F(TextLayoutTest, RowsStackWithoutGaps) {
  auto g = lay("aaa bbb ccc", 4);
  ASSERT_EQ(g->rows.size(), 3u);
  for (size_t r = 1; r < g->rows.size(); ++r) {
    EXPECT_FLOAT_EQ(g->rows[r].top, g->rows[r - 1].top + g->rows[r - 1].height);
    EXPECT_FLOAT_EQ(g->rows[r].baseline, g->rows[r].top + g->rows[r].ascent);
  }
  EXPECT_FLOAT_EQ(g->height, g->rows.back().top + g->rows.back().height);
}

TEST_F(TextLayoutTest, Alignment) {
  std::string text = "aa bb cc dd ee";
  float width = 9 * cell;
  auto left = lay(text, 9, Align::left);
  auto centre = lay(text, 9, Align::center);
  auto right = lay(text, 9, Align::right);
  auto justified = lay(text, 9, Align::justify);
  ASSERT_EQ(left->rows.size(), 2u);  // "aa bb cc " / "dd ee"
  for (size_t r = 0; r < 2; ++r) {
    EXPECT_FLOAT_EQ(left->rows[r].left, 0);
    EXPECT_NEAR(centre->rows[r].left, (width + 0.01f - centre->rows[r].width) / 2, 1e-3);
    EXPECT_NEAR(right->rows[r].left + right->rows[r].width, width + 0.01f, 1e-3);
  }
  // Justified: the first row fills the width by widening its inner spaces; the last row
  // of the paragraph stays left-aligned.
  const Galley& j = *justified;
  EXPECT_NEAR(j.rows[0].width, width + 0.01f, 1e-3);
  EXPECT_NEAR(j.caret_x[8], width + 0.01f, 1e-3);  // after "cc", before the hanging space
  EXPECT_NEAR(j.caret_x[3] - j.caret_x[2], cell + 0.5f * (width + 0.01f - 8 * cell), 1e-3);
  EXPECT_FLOAT_EQ(j.rows[1].left, 0);
  EXPECT_NEAR(j.rows[1].width, 5 * cell, 1e-3);
}

TEST_F(TextLayoutTest, MixedSizesShareTheRowsBaseline) {
  LayoutJob job;
  job.append("klein ", mono(9));
  job.append("GROSS", mono(48));
  job.append(" klein", mono(9));
  auto g = layout(fonts, job);
  ASSERT_EQ(g->rows.size(), 1u);
  FontMetrics big = fonts.metrics(fonts.face("DejaVu Sans Mono"), 48);
  EXPECT_FLOAT_EQ(g->rows[0].ascent, big.ascent + big.line_gap);
  for (const Glyph& gl : g->glyphs) EXPECT_FLOAT_EQ(gl.y, g->rows[0].baseline);
  ASSERT_EQ(g->runs.size(), 3u);
  EXPECT_EQ(g->runs[1].size, 48);
}

TEST_F(TextLayoutTest, MissingGlyphsComeFromFallbackFaces) {
  TextFormat f;
  f.family = "Calibri";
  f.size = 11;
  auto g = layout(fonts, LayoutJob::simple("Erledigt ✓ und → weiter", f));
  ASSERT_GE(g->runs.size(), 3u);
  FaceId carlito = fonts.face("Carlito");
  int fallback_glyphs = 0;
  for (const GlyphRun& run : g->runs) {
    if (run.face != carlito) fallback_glyphs += static_cast<int>(run.glyph_count);
  }
  EXPECT_GE(fallback_glyphs, 1);
  for (const Glyph& gl : g->glyphs) EXPECT_NE(gl.id, 0u) << "notdef at " << gl.char_index;
}

TEST_F(TextLayoutTest, LigaturesShareTheirAdvanceBetweenCarets) {
  TextFormat f;
  f.family = "Carlito";
  f.size = 20;
  auto g = layout(fonts, LayoutJob::simple("offin", f));
  ASSERT_EQ(g->char_count, 5u);
  EXPECT_LT(g->glyphs.size(), 5u);  // "ffi" or "fi" became one glyph
  for (uint32_t i = 0; i < 5; ++i) EXPECT_LT(g->caret_x[i], g->caret_x[i + 1]);
  // Letter spacing turns ligatures off, as in office programs.
  f.letter_spacing = 1;
  EXPECT_EQ(layout(fonts, LayoutJob::simple("offin", f))->glyphs.size(), 5u);
}

TEST_F(TextLayoutTest, CharactersNoFontHasStayInTheirFace) {
  std::u32string odd;
  for (char32_t c = 0xF0000; c < 0xF0000 + 3000; ++c) odd += c;  // private use, in no font
  TextFormat f;
  f.family = "Carlito";
  auto g = layout(fonts, LayoutJob::simple(encode_utf8(odd), f, 500));
  EXPECT_EQ(g->char_count, 3000u);
  EXPECT_GT(g->rows.size(), 1u);
  FaceId carlito = fonts.face("Carlito");
  for (const GlyphRun& run : g->runs) EXPECT_EQ(run.face, carlito);
}

TEST_F(TextLayoutTest, SameWordsInAnySizeScaleExactly) {
  TextFormat small = mono(), big = mono();
  small.family = big.family = "Liberation Serif";
  small.size = 10;
  big.size = 30;
  std::string text = "Wolf AVATAR Tüte Wolf";
  auto a = layout(fonts, LayoutJob::simple(text, small));
  auto b = layout(fonts, LayoutJob::simple(text, big));
  ASSERT_EQ(a->glyphs.size(), b->glyphs.size());
  for (size_t i = 0; i < a->glyphs.size(); ++i) EXPECT_NEAR(a->glyphs[i].x * 3, b->glyphs[i].x, 1e-3);
  // The repeated word sits at its own place, not at the first one's.
  EXPECT_GT(a->glyphs.back().x, a->glyphs[3].x);
}

TEST_F(TextLayoutTest, NonsenseSizesFromDocumentsDoNotBreakLayout) {
  const float values[] = {-5.0f, 0.0f, 1e30f, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()};
  for (float v : values) {
    TextFormat f = mono();
    f.size = v;
    f.letter_spacing = v;
    LayoutJob job = LayoutJob::simple("Text mit\nUnsinn", f, 100);
    job.line_spacing = v;
    auto g = layout(fonts, job);
    ASSERT_GE(g->rows.size(), 2u) << v;
    EXPECT_FALSE(std::isnan(g->height)) << v;
    EXPECT_FALSE(std::isnan(g->caret_rect({3, false}).x)) << v;
    EXPECT_LE(g->hit_test(5, 5).index, 15u);
  }
}

TEST_F(TextLayoutTest, LetterSpacingWidensEveryCharacter) {
  TextFormat f = mono();
  auto plain = layout(fonts, LayoutJob::simple("Sperrsatz", f));
  f.letter_spacing = 2;
  auto spaced = layout(fonts, LayoutJob::simple("Sperrsatz", f));
  EXPECT_NEAR(spaced->rows[0].width, plain->rows[0].width + 9 * 2, 1e-3);
}

TEST_F(TextLayoutTest, DecorationsFollowTheirRuns) {
  TextFormat plain = mono(), marked = mono();
  marked.underline = true;
  marked.strikethrough = true;
  marked.background = {255, 255, 0, 255};
  LayoutJob job;
  job.append("ab ", plain);
  job.append("cd ef", marked);
  job.append(" gh", plain);
  job.wrap_width = 5 * cell + 0.01f;  // "ab cd " / "ef gh"
  auto g = layout(fonts, job);
  ASSERT_EQ(g->rows.size(), 2u);
  std::vector<Decoration> highlights, lines;
  for (const Decoration& d : g->decorations) {
    (d.kind == Decoration::Kind::highlight ? highlights : lines).push_back(d);
  }
  ASSERT_EQ(highlights.size(), 2u);  // one per row, the hanging space left out
  EXPECT_NEAR(highlights[0].rect.x, 3 * cell, 1e-3);
  EXPECT_NEAR(highlights[0].rect.w, 2 * cell, 1e-3);
  EXPECT_NEAR(highlights[1].rect.x, 0, 1e-3);
  EXPECT_NEAR(highlights[1].rect.w, 2 * cell, 1e-3);
  EXPECT_FLOAT_EQ(highlights[1].rect.y, g->rows[1].top);
  ASSERT_EQ(lines.size(), 4u);
  for (const Decoration& d : lines) {
    const Row& row = d.rect.y < g->rows[0].top + g->rows[0].height ? g->rows[0] : g->rows[1];
    if (d.kind == Decoration::Kind::underline) {
      EXPECT_GT(d.rect.y, row.baseline);
    } else {
      EXPECT_LT(d.rect.y, row.baseline);
    }
  }
}

TEST_F(TextLayoutTest, TabsAdvanceToTheNextStop) {
  LayoutJob job = LayoutJob::simple("a\tb\tcc", mono());
  job.tab_width = 8 * cell;
  auto g = layout(fonts, job);
  EXPECT_NEAR(g->caret_x[2], 8 * cell, 1e-3);
  EXPECT_NEAR(g->caret_x[4], 16 * cell, 1e-3);
}

TEST_F(TextLayoutTest, SyntheticItalicKeepsAdvances) {
  TextFormat upright;
  upright.family = "Noto Sans Hebrew";
  TextFormat slanted = upright;
  slanted.italic = true;
  auto a = layout(fonts, LayoutJob::simple("שלום", upright));
  auto b = layout(fonts, LayoutJob::simple("שלום", slanted));
  EXPECT_TRUE(fonts.info(b->runs[0].face).synthetic_slant);
  EXPECT_FLOAT_EQ(a->width, b->width);
}

TEST_F(TextLayoutTest, CacheReturnsUnchangedGalleysAndForgetsUnusedOnes) {
  LayoutCache cache(fonts);
  LayoutJob job = LayoutJob::simple("Absatz eins", mono(), 100);
  auto first = cache.get(job);
  EXPECT_EQ(cache.get(job), first);
  LayoutJob other = job;
  other.formats[0].weight = 700;
  EXPECT_NE(cache.get(other), first);
  other = job;
  other.wrap_width = 50;
  EXPECT_NE(cache.get(other), first);
  EXPECT_EQ(cache.size(), 3u);
  cache.end_frame();
  cache.get(job);
  cache.end_frame();
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.get(job), first);
}

// A long paragraph's working memory goes after its layout, and the next layout of the same text
// (into fresh working memory) places every glyph where the first did.
TEST_F(TextLayoutTest, LongParagraphsLeaveLittleWorkingMemory) {
  std::string words;
  while (words.size() < 60000) words += "Rechnung Nr. 4711 vom Montag, bitte prüfen und freigeben. ";
  const std::string small = "Kurzer Absatz.";
  struct Case {
    const std::string* text;
    size_t at_most;  // bytes kept after it
  } cases[] = {
      {&small, 400 * 1024},
      {&words, 400 * 1024},  // about 3 MB while it is laid out
  };
  for (const Case& c : cases) {
    auto first = lay(*c.text, 60);
    EXPECT_LE(layout_scratch_bytes(), c.at_most) << c.text->size();
    auto again = lay(*c.text, 60);
    ASSERT_EQ(first->glyphs.size(), again->glyphs.size());
    ASSERT_EQ(first->rows.size(), again->rows.size());
    for (size_t i = 0; i < first->glyphs.size(); ++i) {
      EXPECT_EQ(first->glyphs[i].id, again->glyphs[i].id);
      EXPECT_EQ(first->glyphs[i].x, again->glyphs[i].x);
      EXPECT_EQ(first->glyphs[i].y, again->glyphs[i].y);
    }
  }
  EXPECT_GT(lay(small, 60)->glyphs.size(), 0u);
  EXPECT_GT(layout_scratch_bytes(), 0u);  // a short one keeps it for the next
}

}  // namespace
}  // namespace plattform::text
