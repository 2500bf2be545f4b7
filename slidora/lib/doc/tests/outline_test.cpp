// The navigator's outline: which texts a slide shows, typing into them as one undo step per burst,
// and Tab / Shift+Tab moving a body paragraph's list level.
#include "slidora/doc/outline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "slidora/model/layout.h"

namespace {

using slidora::model::PhKind;

slidora::model::Shape ph(std::uint64_t id, PhKind kind, std::optional<std::string> text) {
  slidora::model::Shape s;
  s.id = id;
  s.placeholder = slidora::model::Placeholder{kind, 0};
  if (text) s.text = slidora::model::TextBody::plain_text(*text, {});
  return s;
}

// A document whose clock the test moves.
struct OutlineDoc {
  slidora::doc::Doc d;
  std::shared_ptr<slidora::doc::Instant> now = std::make_shared<slidora::doc::Instant>(std::chrono::steady_clock::now());
  OutlineDoc() {
    d.clock = [n = now] { return *n; };
    slidora::model::Slide slide;
    slide.id = 1;
    slide.shapes = {ph(10, PhKind::Title, "Plan"), ph(11, PhKind::Body, "Eins\nZwei")};
    d.deck.slides.push_back(slide);
  }
  void wait(int ms) { *now += std::chrono::milliseconds(ms); }
};

TEST(Outline, TheFirstTitleAndTheFirstBodyPlaceholderGiveTheTexts) {
  struct Case {
    const char* what;
    std::vector<slidora::model::Shape> shapes;
    slidora::doc::OutlineRow row;
  };
  const Case cases[] = {
      {"title and body",
       {ph(1, PhKind::Title, "Plan"), ph(2, PhKind::Body, "A\nB")},
       {slidora::doc::OutlineText{1, "Plan"}, slidora::doc::OutlineText{2, "A\nB"}}},
      {"centred title and subtitle, later ones skipped",
       {ph(3, PhKind::Subtitle, "Unter"), ph(4, PhKind::CenterTitle, "Titel"),
        ph(5, PhKind::Title, "Zweiter"), ph(6, PhKind::Body, "Zweiter Text")},
       {slidora::doc::OutlineText{4, "Titel"}, slidora::doc::OutlineText{3, "Unter"}}},
      {"a first title without a text body gives none",
       {ph(7, PhKind::Title, std::nullopt), ph(8, PhKind::Title, "Später")},
       {std::nullopt, std::nullopt}},
      {"other placeholders and plain shapes give nothing",
       {ph(9, PhKind::Footer, "Fuß"), ph(12, PhKind::Other, "x")},
       {std::nullopt, std::nullopt}},
      {"an empty title still gives a field", {ph(13, PhKind::Title, "")}, {slidora::doc::OutlineText{13, ""}, std::nullopt}},
  };
  for (const Case& c : cases) {
    slidora::model::Slide slide;
    slide.shapes = c.shapes;
    EXPECT_EQ(slidora::doc::outline_row(slide), c.row) << c.what;
  }
}

TEST(Outline, TypingWithoutPausesIsOneUndoStepAndKeepsTheStylesOutsideTheChange) {
  OutlineDoc t;
  slidora::model::Shape& title = t.d.deck.slides[0].shapes[0];
  title.text->paras[0].runs[0].style.change([&](slidora::model::RunStyle& st) { st.bold = true; });
  ASSERT_TRUE(slidora::doc::set_outline_text(t.d, 0, 10, "Plan B"));
  t.wait(1000);
  ASSERT_TRUE(slidora::doc::set_outline_text(t.d, 0, 10, "Plan Be"));
  EXPECT_EQ(t.d.deck.slides[0].shapes[0].text->plain(), "Plan Be");
  EXPECT_TRUE(t.d.deck.slides[0].shapes[0].text->style_at(1).bold);
  EXPECT_EQ(t.d.undo.size(), 1u);
  // A pause of 1.5 s starts a new step; so does the other field.
  t.wait(1500);
  ASSERT_TRUE(slidora::doc::set_outline_text(t.d, 0, 10, "Plan Bet"));
  EXPECT_EQ(t.d.undo.size(), 2u);
  ASSERT_TRUE(slidora::doc::set_outline_text(t.d, 0, 11, "Eins\nZwei\nDrei"));
  EXPECT_EQ(t.d.undo.size(), 3u);
  EXPECT_EQ(t.d.deck.slides[0].shapes[1].text->paras.size(), 3u);
  ASSERT_TRUE(t.d.undo_step());
  ASSERT_TRUE(t.d.undo_step());
  EXPECT_EQ(t.d.deck.slides[0].shapes[0].text->plain(), "Plan Be");
}

TEST(Outline, AnEditOfAGoneShapeOnlyMarksTheDocumentChanged) {
  OutlineDoc t;
  t.d.deck.slides[0].shapes.push_back(ph(12, PhKind::Picture, std::nullopt));
  const slidora::model::Deck before = t.d.deck;
  for (const auto& [slide, shape] : {std::pair<std::size_t, std::uint64_t>{0, 99}, {0, 12}, {5, 10}}) {
    const std::uint64_t changes = t.d.changes;
    EXPECT_FALSE(slidora::doc::set_outline_text(t.d, slide, shape, "x"));
    EXPECT_EQ(t.d.changes, changes + 1);
  }
  EXPECT_EQ(t.d.deck, before);
  EXPECT_TRUE(t.d.undo.empty());
}

TEST(Outline, TabAndShiftTabMoveTheLevelOfTheCaretsParagraphAsAStepOfItsOwn) {
  EXPECT_EQ(slidora::doc::para_at("Eins\nZwei\nDrei", 0), 0u);
  EXPECT_EQ(slidora::doc::para_at("Eins\nZwei\nDrei", 4), 0u);
  EXPECT_EQ(slidora::doc::para_at("Eins\nZwei\nDrei", 5), 1u);
  EXPECT_EQ(slidora::doc::para_at("Eins\nZwei\nDrei", 99), 2u);

  OutlineDoc t;
  ASSERT_TRUE(slidora::doc::set_outline_text(t.d, 0, 11, "Eins\nZwei!"));
  ASSERT_TRUE(slidora::doc::shift_outline_level(t.d, 0, 11, 1, true));
  const slidora::model::TextBody& body = *t.d.deck.slides[0].shapes[1].text;
  EXPECT_EQ(body.paras[1].level(), 1);
  EXPECT_EQ(body.paras[0].level(), 0);
  EXPECT_GT(body.paras[1].margin(), body.paras[0].margin());
  EXPECT_EQ(t.d.undo.size(), 2u);
  // Typing right after the step is a step of its own again.
  ASSERT_TRUE(slidora::doc::set_outline_text(t.d, 0, 11, "Eins\nZwei!!"));
  EXPECT_EQ(t.d.undo.size(), 3u);
  ASSERT_TRUE(t.d.undo_step());
  EXPECT_EQ(t.d.deck.slides[0].shapes[1].text->paras[1].level(), 1);

  ASSERT_TRUE(slidora::doc::shift_outline_level(t.d, 0, 11, 1, false));
  EXPECT_EQ(t.d.deck.slides[0].shapes[1].text->paras[1].level(), 0);
  const std::size_t steps = t.d.undo.size();
  // Nothing to change: no step.
  EXPECT_FALSE(slidora::doc::shift_outline_level(t.d, 0, 11, 1, false));
  EXPECT_FALSE(slidora::doc::shift_outline_level(t.d, 0, 11, 7, true));
  EXPECT_FALSE(slidora::doc::shift_outline_level(t.d, 0, 99, 0, true));
  EXPECT_EQ(t.d.undo.size(), steps);
}

}  // namespace
