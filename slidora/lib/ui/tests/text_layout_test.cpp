// Bullet and number labels (counters per level) and the editor's queries on laid text:
// hit, row edges, row steps and selection rectangles over real galleys.
#include "slidora/ui/text_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include "testsupport/needs.h"

namespace slidora::layout {
namespace {

slidora::model::Para para(std::uint8_t level, slidora::model::Bullet bullet) {
  slidora::model::Para p;
  p.set_level(level);
  p.set_bullet(std::move(bullet));
  return p;
}

slidora::model::Bullet num(std::string scheme = "arabicPeriod") { return {slidora::model::Bullet::Number{std::move(scheme)}}; }
slidora::model::Bullet chr(char32_t c) { return {slidora::model::Bullet::Char{c}}; }
slidora::model::Bullet none() { return {slidora::model::Bullet::None{}}; }

using Labels = std::vector<std::optional<std::string>>;

TEST(Counters, SequencesPerLevel) {
  struct Case {
    const char* name;
    std::vector<slidora::model::Para> paras;
    Labels want;
  } cases[] = {
      {"deeper list starts at one, outer count continues",
       {para(0, num()), para(0, num()), para(1, num()), para(0, num())},
       {"1.", "2.", "1.", "3."}},
      {"paragraph without bullet restarts its level",
       {para(0, num()), para(0, num()), para(0, none()), para(0, num())},
       {"1.", "2.", std::nullopt, "1."}},
      {"character bullet in between keeps the count",
       {para(0, num()), para(0, chr(U'•')), para(0, num())},
       {"1.", "•", "2."}},
      {"scheme change at the same level continues",
       {para(0, num()), para(0, num("alphaLcParenR"))},
       {"1.", "b)"}},
      {"a deeper list restarts after going back out",
       {para(1, num()), para(1, num()), para(0, num()), para(1, num())},
       {"1.", "2.", "1.", "1."}},
      {"no bullet at an outer level drops deeper counters too",
       {para(0, num()), para(1, num()), para(0, none()), para(1, num()), para(0, num())},
       {"1.", "1.", std::nullopt, "1.", "1."}},
  };
  for (const auto& c : cases) EXPECT_EQ(labels(c.paras), c.want) << c.name;
}

namespace text = plattform::text;

const char* MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

class LaidQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    TESTSUPPORT_NEEDS(std::filesystem::exists(MONO)) << "needs DejaVu Sans Mono";
  }

  // A paragraph in a monospaced face at 10 px, every character the same advance.
  LPara para_of(std::string_view s, std::uint32_t start, float y, float wrap = 1e9f) {
    text::TextFormat f;
    f.family = "DejaVu Sans Mono";
    f.size = 10;
    LPara p;
    p.galley = text::layout(fonts, text::LayoutJob::simple(s, f, wrap));
    p.start = start;
    p.len = static_cast<std::uint32_t>(s.size());
    p.x = 20;
    p.y = y;
    return p;
  }

  text::FontLibrary fonts;
};

TEST_F(LaidQueries, EmptyBodyAnswersZero) {
  Laid laid;
  EXPECT_EQ(laid.hit(5, 5), 0u);
  EXPECT_EQ(laid.line_edge(3, true), 0u);
  EXPECT_EQ(laid.line_step(3, true), 0u);
  EXPECT_TRUE(laid.selection(0, 5).empty());
}

TEST_F(LaidQueries, HitEdgesAndSteps) {
  // "aaaa bbbb cccc" wraps after each word at five and a half advances; then "dd" 1 px below.
  Laid laid;
  laid.paras.push_back(para_of("x", 0, 0));
  const float adv = laid.paras[0].galley->caret_x[1];
  ASSERT_GT(adv, 1);
  laid.paras[0] = para_of("aaaa bbbb cccc", 0, 0, adv * 5.5f);
  const auto& g = *laid.paras[0].galley;
  ASSERT_EQ(g.rows.size(), 3u);
  const float row_h = g.rows[0].height;
  laid.paras.push_back(para_of("dd", 15, g.height + 1));
  const float y2 = laid.paras[1].y;

  struct Hit {
    float x, y;
    std::uint32_t want;
  } hits[] = {
      {0, 1, 0},                           // left of the text
      {20 + adv * 2.2f, 1, 2},             // nearest caret
      {20 + adv * 1.8f, row_h * 1.5f, 7},  // second row
      {1000, row_h * 2.5f, 14},            // end of the paragraph
      {1000, y2 + 1, 17},                  // second paragraph, its end
      {20 + adv * 1.2f, y2 - 0.5f, 11},    // in the gap: the paragraph above, its last row
      {20, -50, 0},                        // above everything
  };
  for (const auto& h : hits) EXPECT_EQ(laid.hit(h.x, h.y), h.want) << h.x << "," << h.y;

  struct Edge {
    std::uint32_t pos;
    bool end;
    std::uint32_t want;
  } edges[] = {
      {2, false, 0}, {7, false, 5}, {7, true, 10}, {12, true, 14}, {16, false, 15}, {16, true, 17},
  };
  for (const auto& e : edges) EXPECT_EQ(laid.line_edge(e.pos, e.end), e.want) << e.pos << " " << e.end;

  struct Step {
    std::uint32_t pos;
    bool down;
    std::uint32_t want;
  } steps[] = {
      {1, true, 6},   {6, false, 1},  {1, false, 1},  // the first row stays
      {12, true, 17}, {16, false, 11},                // across the paragraph gap
      {17, true, 17},                                 // the last row stays
  };
  for (const auto& s : steps) EXPECT_EQ(laid.line_step(s.pos, s.down), s.want) << s.pos << " " << s.down;
}

// Space before the next paragraph (or after this one) leaves a gap below the last row: Down
// still reaches the next paragraph, Up the one before, whatever the gap.
TEST_F(LaidQueries, StepsCrossTheSpaceBetweenParagraphs) {
  for (const float gap : {0.0f, 1.0f, 12.0f, 40.0f}) {
    Laid laid;
    laid.paras.push_back(para_of("ab", 0, 0));
    laid.paras.push_back(para_of("cd", 3, laid.paras[0].galley->height + gap));
    laid.paras.push_back(para_of("ef", 6, laid.paras[1].y + laid.paras[1].galley->height + gap));
    EXPECT_EQ(laid.line_step(1, true), 4u) << gap;
    EXPECT_EQ(laid.line_step(4, true), 7u) << gap;
    EXPECT_EQ(laid.line_step(7, true), 7u) << gap;  // the last row stays
    EXPECT_EQ(laid.line_step(7, false), 4u) << gap;
    EXPECT_EQ(laid.line_step(4, false), 1u) << gap;
    EXPECT_EQ(laid.line_step(1, false), 1u) << gap;  // the first row stays
  }
}

TEST_F(LaidQueries, PositionsStayInsideTheStoredText) {
  // A slide number shown as "12345" is stored as the three-character field.
  Laid laid;
  laid.paras.push_back(para_of("12345", 0, 0));
  laid.paras[0].len = 3;
  laid.paras.push_back(para_of("ab", 4, laid.paras[0].galley->height));
  EXPECT_EQ(laid.hit(1000, 1), 3u);
  EXPECT_EQ(laid.line_edge(1, true), 3u);
  EXPECT_EQ(laid.hit(1000, laid.paras[1].y + 1), 6u);
}

TEST_F(LaidQueries, SelectionRectangles) {
  Laid laid;
  laid.paras.push_back(para_of("abc", 0, 0));
  const auto& g = *laid.paras[0].galley;
  const float adv = g.caret_x[1], h = g.rows[0].height;
  laid.paras.push_back(para_of("", 4, 30));
  laid.paras.push_back(para_of("defg", 5, 60));
  struct Case {
    std::uint32_t from, to;
    std::vector<SelRect> want;
  } cases[] = {
      {1, 3, {{20 + adv, 0, 20 + 3 * adv, h}}},
      {3, 3, {}},
      // Across a paragraph end: its row widens by the marker.
      {2, 6, {{20 + 2 * adv, 0, 20 + 3 * adv + 5, h}, {20, 30, 25, 30 + h}, {20, 60, 20 + adv, 60 + h}}},
      // Only the end of the empty paragraph.
      {4, 5, {{20, 30, 25, 30 + h}}},
      // Up to, not across, the last paragraph's end.
      {6, 9, {{20 + adv, 60, 20 + 4 * adv, 60 + h}}},
  };
  for (const auto& c : cases) {
    const auto got = laid.selection(c.from, c.to);
    ASSERT_EQ(got.size(), c.want.size()) << c.from << ".." << c.to;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x0, c.want[i].x0, 0.01) << c.from << ".." << c.to << " #" << i;
      EXPECT_NEAR(got[i].y0, c.want[i].y0, 0.01) << c.from << ".." << c.to << " #" << i;
      EXPECT_NEAR(got[i].x1, c.want[i].x1, 0.01) << c.from << ".." << c.to << " #" << i;
      EXPECT_NEAR(got[i].y1, c.want[i].y1, 0.01) << c.from << ".." << c.to << " #" << i;
    }
  }
}

TEST_F(LaidQueries, SelectionOverWrappedRows) {
  Laid laid;
  laid.paras.push_back(para_of("x", 0, 0));
  const float adv = laid.paras[0].galley->caret_x[1];
  laid.paras[0] = para_of("aaaa bbbb cccc", 0, 0, adv * 5.5f);
  const auto& g = *laid.paras[0].galley;
  ASSERT_EQ(g.rows.size(), 3u);
  const auto got = laid.selection(2, 12);
  ASSERT_EQ(got.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(got[i].y0, g.rows[i].top, 0.01);
    EXPECT_NEAR(got[i].y1, g.rows[i].top + g.rows[i].height, 0.01);
  }
  EXPECT_NEAR(got[0].x0, 20 + 2 * adv, 0.01);
  EXPECT_NEAR(got[1].x0, 20, 0.01);
  EXPECT_NEAR(got[2].x1, 20 + 2 * adv, 0.01);
}

Face mono(std::string_view, bool, bool) { return {"DejaVu Sans Mono", false}; }

slidora::model::Para text_para(std::string text, float size = 18) {
  slidora::model::Para p;
  slidora::model::RunStyle st;
  st.size = size;
  if (!text.empty()) p.runs.push_back({std::move(text), st});
  p.end = st;
  return p;
}

class BodyLayout : public LaidQueries {
 protected:
  Laid lay(const slidora::model::TextBody& body, std::optional<std::string> prompt = std::nullopt, float width = 400) {
    LayoutParams params;
    params.theme = &theme;
    params.slide_number = 12;
    params.prompt = std::move(prompt);
    params.zoom = 2;
    return layout(fonts, mono, body, params, width);
  }
  slidora::model::Theme theme;
};

TEST_F(BodyLayout, RunFormats) {
  struct Case {
    std::optional<std::int16_t> baseline;
    float size;
  } cases[] = {{std::nullopt, 18}, {0, 18}, {30, 0.66f * 18}, {-25, 0.66f * 18}};  // 18 pt × 2 × 0.5
  for (const auto& c : cases) {
    slidora::model::RunStyle st;
    st.baseline = c.baseline;
    st.size = 18;
    EXPECT_NEAR(run_format(mono, st, theme, 2, 0.5f).size, c.size, 1e-3) << c.baseline.value_or(-1);
  }
  slidora::model::RunStyle linked;
  linked.link = "https://example.org";
  linked.spacing = 1.5f;
  const auto f = run_format(mono, linked, theme, 2, 1);
  EXPECT_TRUE(f.underline);
  EXPECT_NEAR(f.letter_spacing, 3, 1e-3);
}

TEST_F(BodyLayout, ParagraphsStackWithSpacingAndFlatPositions) {
  slidora::model::TextBody body;
  body.paras = {text_para("\u2039#\u203a"), text_para("abc"), text_para("", 36)};
  body.paras[0].set_space_before(50);  // nothing above the first paragraph
  body.paras[1].set_space_before(10);
  body.paras[1].set_space_after(5);
  body.paras[2].set_space_after(3);
  const auto laid = lay(body);
  ASSERT_EQ(laid.paras.size(), 3u);
  EXPECT_EQ(laid.paras[0].galley->char_count, 2u);  // "12"
  EXPECT_EQ(laid.paras[0].len, 3u);
  EXPECT_EQ(laid.paras[1].start, 4u);
  EXPECT_EQ(laid.paras[2].start, 8u);
  const float h0 = laid.paras[0].galley->height, h1 = laid.paras[1].galley->height;
  EXPECT_EQ(laid.paras[0].y, 0);
  EXPECT_NEAR(laid.paras[1].y, h0 + 20, 1e-3);
  EXPECT_NEAR(laid.paras[2].y, h0 + 20 + h1 + 10, 1e-3);
  // The empty paragraph keeps the height of its larger end style, and a click gives its start.
  EXPECT_GT(laid.paras[2].galley->height, h1 * 1.8f);
  EXPECT_NEAR(laid.height, laid.paras[2].y + laid.paras[2].galley->height + 6, 1e-3);
  EXPECT_EQ(laid.hit(300, laid.paras[2].y + 2), 8u);
}

TEST_F(BodyLayout, LineSpacingAppliesOnce) {
  slidora::model::TextBody body;
  body.paras = {text_para("one"), text_para("two")};
  body.paras[1].set_line_spacing(2);
  body.paras[1].set_bullet(chr(U'•'));
  const auto laid = lay(body);
  EXPECT_NEAR(laid.paras[1].galley->height, 2 * laid.paras[0].galley->height, 1.5f);
  ASSERT_TRUE(laid.paras[1].bullet);
  EXPECT_NEAR(laid.paras[1].bullet->height, laid.paras[1].galley->height, 1.5f);
}

TEST_F(BodyLayout, LabelsAndPlacement) {
  slidora::model::TextBody body;
  body.paras = {text_para("a"), text_para("b"), text_para("c")};
  body.paras[0].set_bullet(num());
  body.paras[0].set_margin(20);
  body.paras[0].set_indent(-15);
  body.paras[1].set_bullet(num());
  body.paras[1].set_align(slidora::model::Align::Center);
  body.paras[2].set_align(slidora::model::Align::Right);
  body.paras[2].set_margin(10);
  body.set_wrap(false);
  body.paras[2].runs[0].text = std::string(200, 'w');
  const auto laid = lay(body);
  ASSERT_TRUE(laid.paras[0].bullet);
  EXPECT_EQ(laid.paras[0].bullet->char_count, 2u);  // "1."
  EXPECT_NEAR(laid.paras[0].bullet_x, 10, 1e-3);
  EXPECT_NEAR(laid.paras[0].x, 40, 1e-3);
  ASSERT_TRUE(laid.paras[1].bullet);
  EXPECT_NEAR(laid.paras[1].x, 200, 1e-3);
  EXPECT_FALSE(laid.paras[2].bullet);
  // Not wrapping, yet aligned to the finite width.
  EXPECT_EQ(laid.paras[2].galley->rows.size(), 1u);
  EXPECT_NEAR(laid.paras[2].x, 20 + 380, 1e-3);
}

TEST_F(BodyLayout, PromptOnlyWhileEmpty) {
  slidora::model::TextBody body;
  body.paras = {text_para(""), text_para("")};
  body.paras[0].set_bullet(num());
  body.paras[1].set_bullet(num());
  const auto laid = lay(body, "Klicken Sie");
  ASSERT_EQ(laid.paras.size(), 2u);
  EXPECT_EQ(laid.paras[0].galley->char_count, 11u);
  EXPECT_EQ(laid.paras[0].len, 0u);
  ASSERT_FALSE(laid.paras[0].galley->runs.empty());
  EXPECT_EQ(laid.paras[0].galley->runs[0].color.a, 115);
  EXPECT_TRUE(laid.paras[0].bullet);
  EXPECT_FALSE(laid.paras[1].bullet);
  body.paras[0].runs.push_back({" ", {}});
  const auto typed = lay(body, "Klicken Sie");
  EXPECT_EQ(typed.paras[0].galley->char_count, 1u);
  EXPECT_EQ(typed.paras[0].galley->runs.empty() ? 255 : typed.paras[0].galley->runs[0].color.a, 255);
}

}  // namespace
}  // namespace slidora::layout
