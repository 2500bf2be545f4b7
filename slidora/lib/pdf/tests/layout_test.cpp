// The PDF text layout: numbers, tabs, breaking, bullets, the slide number field, metrics.
#include <gtest/gtest.h>

#include <cmath>

#include "slidora/pdf/draw.h"
#include "slidora/pdf/text_layout.h"
#include "pdf_fixture.h"

namespace {

using slidora::pdf::LaidText;

struct Layouter {
  slidora::model::Deck deck = pdftest::deck();
  slidora::pdf::FontCache cache = slidora::pdf::FontCache::of(pdftest::registry());
  LaidText run(const slidora::model::TextBody& body, float width = 1000, unsigned slide = 1) {
    return slidora::pdf::layout::layout(body, deck.theme, slide, cache, width);
  }
};

std::string line_text(const slidora::pdf::layout::Line& line) {
  std::string out;
  for (const auto& s : line.spans) out += s.text;
  return out;
}

TEST(PdfNumber, TwoDecimalsAndACommaAtMost) {
  const std::vector<std::pair<double, std::string>> cases{{1234.5, "1234,5"}, {3, "3"},       {0.004, "0"},
                                                          {-0.001, "0"},      {100, "100"},   {-2.25, "-2,25"},
                                                          {NAN, ""},          {INFINITY, ""}, {1e6, "1000000"}};
  for (const auto& [x, want] : cases) EXPECT_EQ(slidora::pdf::layout::number(x), want) << x;
}

TEST(PdfLayout, TabsStopEvery72Points) {
  Layouter l;
  slidora::model::RunStyle st;
  st.size = 10;
  // "a" then tab: the tab fills up to 72 from wherever "a" ended; two leading tabs are 72 each.
  auto body = slidora::model::TextBody::plain_text("\t\tx", st);
  const LaidText t = l.run(body);
  ASSERT_EQ(t.lines.size(), 1u);
  ASSERT_EQ(t.lines[0].spans.size(), 1u);
  const auto& g = t.lines[0].spans[0].glyphs;
  ASSERT_EQ(g.size(), 3u);
  EXPECT_FLOAT_EQ(g[0].advance, 72);
  EXPECT_FLOAT_EQ(g[1].advance, 72);
  auto body2 = slidora::model::TextBody::plain_text("a\tx", st);
  const LaidText t2 = l.run(body2);
  const auto& g2 = t2.lines[0].spans[0].glyphs;
  EXPECT_NEAR(g2[0].advance + g2[1].advance, 72, 1e-3);
}

TEST(PdfLayout, BreaksAtSpacesAndHyphensAndInsideLongWords) {
  Layouter l;
  slidora::model::RunStyle st;
  st.size = 10;
  const LaidText words = l.run(slidora::model::TextBody::plain_text("aaaa bbbb cccc", st), 40);
  ASSERT_EQ(words.lines.size(), 3u);
  EXPECT_EQ(line_text(words.lines[0]), "aaaa ");
  EXPECT_EQ(line_text(words.lines[2]), "cccc");
  const LaidText hyphen = l.run(slidora::model::TextBody::plain_text("aaa-bbbbbb", st), 40);
  ASSERT_GE(hyphen.lines.size(), 2u);
  EXPECT_EQ(line_text(hyphen.lines[0]), "aaa-");
  const LaidText lone = l.run(slidora::model::TextBody::plain_text("WWWWWWWW", st), 1);
  EXPECT_EQ(lone.lines.size(), 8u);  // one wide character per line, never an empty line
  const LaidText cr = l.run(slidora::model::TextBody::plain_text("a\rb", st), 1000);
  EXPECT_EQ(cr.lines.size(), 1u);
}

TEST(PdfLayout, SlideNumberFieldAndNumberedBullets) {
  Layouter l;
  slidora::model::RunStyle st;
  auto body = slidora::model::TextBody::plain_text(
      "a\xE2\x80\xB9#\xE2\x80\xBA"
      "b",
      st);
  EXPECT_EQ(line_text(l.run(body, 1000, 12).lines[0]), "a12b");

  slidora::model::TextBody list = slidora::model::TextBody::plain_text("one\ntwo\nthree\nfour", st);
  for (auto& p : list.paras) p.set_bullet(slidora::model::Bullet{slidora::model::Bullet::Number{"arabicPeriod"}});
  list.paras[2].set_level(1);
  const LaidText t = l.run(list);
  std::vector<std::string> bullets;
  for (const auto& line : t.lines) bullets.push_back(line.spans.front().text);
  EXPECT_EQ(bullets, (std::vector<std::string>{"1.", "2.", "1.", "3."}));
}

TEST(PdfLayout, EmptyBodyAndEmptyParagraph) {
  Layouter l;
  slidora::model::TextBody none;
  none.paras.clear();
  const LaidText a = l.run(none);
  EXPECT_TRUE(a.lines.empty());
  EXPECT_EQ(a.height, 0);
  slidora::model::TextBody empty;
  empty.paras[0].end.change([&](slidora::model::RunStyle& st) { st.size = 20; });
  const LaidText b = l.run(empty);
  ASSERT_EQ(b.lines.size(), 1u);
  EXPECT_FLOAT_EQ(b.height, 24);
}

TEST(PdfLayout, AlignmentWithoutWrapAnchorsOnZero) {
  Layouter l;
  slidora::model::RunStyle st;
  st.size = 10;
  auto body = slidora::model::TextBody::plain_text("abc", st);
  body.set_wrap(false);
  body.paras[0].set_align(slidora::model::Align::Right);
  const LaidText right = l.run(body, 0);
  const auto& line = right.lines[0];
  EXPECT_NEAR(line.spans[0].x + line.width, 0, 1e-4);
  body.paras[0].set_align(slidora::model::Align::Center);
  const LaidText centred = l.run(body, 0);
  const auto& c = centred.lines[0];
  EXPECT_NEAR(c.spans[0].x + c.width / 2, 0, 1e-4);
}

TEST(PdfLayout, SuperscriptShrinksGlyphsButNotTheLine) {
  Layouter l;
  slidora::model::RunStyle st;
  st.size = 30;
  st.baseline = 30;
  auto body = slidora::model::TextBody::plain_text("x", st);
  const LaidText raised = l.run(body);
  const auto& line = raised.lines[0];
  EXPECT_FLOAT_EQ(line.spans[0].size, 20);
  EXPECT_FLOAT_EQ(line.spans[0].y, line.baseline - 9);
  EXPECT_FLOAT_EQ(line.height, 36);
}

TEST(PdfLayout, RealMetricsFromTheFontFile) {
  Layouter l;
  auto face = l.cache.face("Liberation Sans", false, false);
  ASSERT_TRUE(face);
  const auto m = l.cache.metrics(*face);
  EXPECT_NEAR(m.ascent, 0.905, 0.01);
  EXPECT_NEAR(m.descent, 0.212, 0.01);
  const auto [id, adv] = l.cache.glyph(*face, U'W');
  EXPECT_NE(id, 0u);
  EXPECT_NEAR(adv, 0.944, 0.01);
  // A broken file: defaults together.
  slidora::fonts::Face broken;
  broken.data = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
  EXPECT_EQ(l.cache.metrics(broken), slidora::pdf::layout::VMetrics{});
  EXPECT_EQ(l.cache.glyph(broken, U'a'), (std::pair<std::uint32_t, float>{0, 0.5f}));
}

}  // namespace
