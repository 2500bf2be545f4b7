// The inspector's transition, background and document edits: kinds, settings changed field by
// field and merged per gesture, copying to every slide; one undo step each.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "slidora/doc/transition_edit.h"
#include "slidora/model/design.h"
#include "slidora/model/layout.h"

namespace {

using slidora::model::Dir;
using slidora::model::TransitionKind;
using namespace std::chrono_literals;
using Indices = std::vector<std::size_t>;

struct Deck {
  std::shared_ptr<slidora::doc::Instant> now = std::make_shared<slidora::doc::Instant>(std::chrono::steady_clock::now());
  slidora::doc::Doc d;
  explicit Deck(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      d.deck.slides.emplace_back();
      d.deck.slides.back().id = i + 1;
    }
    d.clock = [n = now] { return *n; };
  }
  slidora::model::Transition& t(std::size_t i) { return d.deck.slides[i].transition; }
  void wait(std::chrono::nanoseconds t) { *now += t; }
};

TEST(TransitionEdit, KindsArePointedByTheirKind) {
  using enum TransitionKind;
  for (const TransitionKind k : {Push, Wipe, Cover, Reveal, Flip, Gallery}) EXPECT_EQ(slidora::doc::pointing(k), slidora::doc::Pointing::Sides);
  for (const TransitionKind k : {RandomBars, Blinds, Checker, Comb, Doors, Window})
    EXPECT_EQ(slidora::doc::pointing(k), slidora::doc::Pointing::Orientation);
  for (const TransitionKind k : {None, Fade, Split, Zoom, Dissolve, Cut, Flash, Circle, Diamond}) EXPECT_EQ(slidora::doc::pointing(k), slidora::doc::Pointing::None);
}

TEST(TransitionEdit, KindChangesOnlyTheKindAndIsAStepEvenWhenTheSame) {
  Deck t(2);
  t.t(0) = {.kind = TransitionKind::Fade, .dir = Dir::Up, .duration = 2, .on_click = false, .after = 4.0f};
  slidora::doc::set_transition_kind(t.d, Indices{0}, TransitionKind::Blinds);
  EXPECT_EQ(t.t(0), (slidora::model::Transition{.kind = TransitionKind::Blinds, .dir = Dir::Up, .duration = 2, .on_click = false, .after = 4.0f}));
  EXPECT_EQ(t.t(1), slidora::model::Transition{});
  slidora::doc::set_transition_kind(t.d, Indices{0}, TransitionKind::Blinds);
  EXPECT_EQ(t.d.undo.size(), 2u);
  slidora::doc::set_transition_kind(t.d, Indices{5}, TransitionKind::Cut);
  EXPECT_EQ(t.d.undo.size(), 2u);
}

TEST(TransitionEdit, OnlyTheChangedSettingsReachEverySlide) {
  Deck t(3);
  t.t(0) = {.kind = TransitionKind::Push, .dir = Dir::Up, .duration = 1, .on_click = true, .after = std::nullopt};
  t.t(1) = {.kind = TransitionKind::Fade, .dir = Dir::Right, .duration = 3, .on_click = false, .after = 12.0f};
  slidora::model::Transition value = t.t(0);
  value.duration = 0.5f;
  value.after = 5.0f;
  slidora::doc::set_transition_fields(t.d, Indices{0, 1}, value, {.duration = true, .after = true});
  EXPECT_EQ(t.t(0), (slidora::model::Transition{.kind = TransitionKind::Push, .dir = Dir::Up, .duration = 0.5f, .on_click = true, .after = 5.0f}));
  EXPECT_EQ(t.t(1), (slidora::model::Transition{.kind = TransitionKind::Fade, .dir = Dir::Right, .duration = 0.5f, .on_click = false, .after = 5.0f}));
  EXPECT_EQ(t.t(2), slidora::model::Transition{});
  EXPECT_EQ(t.d.undo.size(), 1u);
  slidora::doc::set_transition_fields(t.d, Indices{0}, value, {});
  EXPECT_EQ(t.d.undo.size(), 1u);
}

TEST(TransitionEdit, ADragIsOneStepAndAClickEndsIt) {
  Deck t(1);
  slidora::model::Transition value = t.t(0);
  for (int i = 0; i < 30; ++i) {
    value.duration = 0.1f + 0.05f * static_cast<float>(i);
    slidora::doc::set_transition_fields(t.d, Indices{0}, value, {.duration = true});
    t.wait(50ms);
  }
  EXPECT_EQ(t.d.undo.size(), 1u);
  slidora::doc::set_transition_kind(t.d, Indices{0}, TransitionKind::Fade);
  slidora::doc::set_transition_fields(t.d, Indices{0}, value, {.on_click = true});
  EXPECT_EQ(t.d.undo.size(), 3u);
  t.wait(1500ms);
  slidora::doc::set_transition_fields(t.d, Indices{0}, value, {.on_click = true});
  EXPECT_EQ(t.d.undo.size(), 4u);
}

TEST(TransitionEdit, ToAllCopiesEveryFieldToEverySlideInOneStep) {
  Deck t(10);
  t.t(4) = {.kind = TransitionKind::Doors, .dir = Dir::Up, .duration = 1.2f, .on_click = false, .after = 3.0f};
  t.t(7).kind = TransitionKind::Flash;
  slidora::doc::transition_to_all(t.d, 4);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(t.t(i), t.t(4)) << i;
  EXPECT_EQ(t.d.undo.size(), 1u);
  ASSERT_TRUE(t.d.undo_step());
  EXPECT_EQ(t.t(7).kind, TransitionKind::Flash);
  slidora::doc::transition_to_all(t.d, 10);
  EXPECT_TRUE(t.d.undo.empty());
}

TEST(TransitionEdit, Backgrounds) {
  Deck t(3);
  const slidora::model::Fill red{slidora::model::Fill::Solid{slidora::model::Color::rgb(255, 0, 0)}};
  slidora::doc::set_slide_background(t.d, 1, red);
  EXPECT_EQ(t.d.deck.slides[1].background, red);
  EXPECT_FALSE(t.d.deck.slides[0].background);
  // None: the slide follows its layout again.
  slidora::doc::set_slide_background(t.d, 1, std::nullopt);
  EXPECT_FALSE(t.d.deck.slides[1].background);
  EXPECT_EQ(t.d.undo.size(), 2u);
}

TEST(TransitionEdit, TypingTheTitleLetterByLetterIsOneStep) {
  Deck t(1);
  std::string typed;
  for (const char c : std::string("Jahresbericht")) {
    typed += c;
    slidora::doc::set_title(t.d, typed);
    t.wait(400ms);
  }
  EXPECT_EQ(t.d.deck.props.title, "Jahresbericht");
  EXPECT_EQ(t.d.undo.size(), 1u);
  // The author field is a step of its own, and so is typing after a long pause.
  slidora::doc::set_author(t.d, "A");
  EXPECT_EQ(t.d.undo.size(), 2u);
  t.wait(2s);
  slidora::doc::set_author(t.d, "Al");
  EXPECT_EQ(t.d.undo.size(), 3u);
  EXPECT_EQ(t.d.deck.props.author, "Al");
}

}  // namespace

namespace {

TEST(TransitionEdit, DesignIsOneStep) {
  slidora::doc::Doc d{slidora::model::templates::new_deck("Orbela", "", "2026-12-17 10:00:00")};
  const std::string other(slidora::model::templates::designs()[1].name);
  ASSERT_NE(d.deck.theme.name, other);
  slidora::doc::apply_design(d, other);
  EXPECT_EQ(d.deck.theme.name, other);
  EXPECT_EQ(d.undo.size(), 1u);
  ASSERT_TRUE(d.undo_step());
  EXPECT_EQ(d.deck.theme.name, "Orbela");
}

}  // namespace
