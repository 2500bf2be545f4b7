// Where a dragged slide lands in the navigator's column and in the sorter's grid, and the slide
// commands the window runs: each deck change one undo step, and where the current slide goes.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/commands.h"
#include "command/command.h"
#include "slidora/model/layout.h"
#include "navigator/navigator.h"
#include "plattform/utf8.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

using navigator::Card;
namespace gui = plattform::gui;

std::vector<Card> column_of(std::size_t n) {
  std::vector<Card> cards;
  for (std::size_t i = 0; i < n; ++i) cards.push_back({i, {{36, 16 + 100.0f * i}, {188, 98 + 100.0f * i}}});
  return cards;
}

// Four cards per row, 220 × 124, 26 apart, rows 160 apart.
std::vector<Card> grid_of(std::size_t n) {
  std::vector<Card> cards;
  for (std::size_t i = 0; i < n; ++i) {
    const float x = 24 + 246.0f * static_cast<float>(i % 4), y = 24 + 160.0f * static_cast<float>(i / 4);
    cards.push_back({i, {{x, y}, {x + 220, y + 124}}});
  }
  return cards;
}

slidora::model::Shape text_box(std::uint64_t id, std::string text) {
  slidora::model::Shape s = slidora::model::Shape::geom(id, "Text", {10, 10, 300, 100}, "rect");
  s.text = slidora::model::TextBody{};
  s.text->paras.front().runs.push_back(slidora::model::Run{std::move(text), {}});
  return s;
}

// A thumbnail paints a slide within its limits as it is and a heavier one cut to them: the first
// shapes, each text's start on a letter's boundary; the estimate of its work grows with what
// it paints and stops where the thumbnail does.
TEST(NavigatorThumbs, AHeavySlideIsPaintedCutToTheThumbnailsLimits) {
  slidora::model::Slide plain;
  plain.shapes.push_back(text_box(1, "Titel"));
  EXPECT_FALSE(navigator::thumbnail_slide(plain));
  EXPECT_EQ(navigator::paint_cost(plain), 2u);

  slidora::model::Slide long_text;
  // Two-byte letters, placed so that the cut falls inside one: it must not split it.
  std::string huge = "xxxxx";
  while (huge.size() < 3'000'000) huge += "Größe ";
  long_text.shapes.push_back(text_box(1, huge));
  const auto cut = navigator::thumbnail_slide(long_text);
  ASSERT_TRUE(cut);
  const std::string& kept = cut->shapes.front().text->paras.front().runs.front().text;
  EXPECT_LE(kept.size(), navigator::THUMB_LETTERS);
  EXPECT_GT(kept.size(), navigator::THUMB_LETTERS - 4);
  EXPECT_EQ(plattform::repair_utf8(kept), kept);
  EXPECT_EQ(navigator::paint_cost(long_text), 2 + navigator::THUMB_LETTERS / navigator::LETTERS_PER_UNIT);

  slidora::model::Slide crowded;
  for (std::uint64_t i = 1; i <= 10'000; ++i) crowded.shapes.push_back(text_box(i, "x"));
  const auto fewer = navigator::thumbnail_slide(crowded);
  ASSERT_TRUE(fewer);
  EXPECT_EQ(fewer->shapes.size(), navigator::THUMB_SHAPES);
  EXPECT_EQ(fewer->shapes.back().id, navigator::THUMB_SHAPES);
  EXPECT_EQ(navigator::paint_cost(crowded), 1 + navigator::THUMB_SHAPES);

  slidora::model::Slide paragraphs;
  paragraphs.shapes.push_back(text_box(1, "a"));
  paragraphs.shapes.front().text->paras.resize(50'000);
  const auto shorter = navigator::thumbnail_slide(paragraphs);
  ASSERT_TRUE(shorter);
  EXPECT_EQ(shorter->shapes.front().text->paras.size(), navigator::THUMB_PARAS);
}

TEST(NavigatorDrop, ColumnAndGridPlaces) {
  const auto column = column_of(3);
  // Slide 1 dragged below the centre of slide 3: to the end; slide 3 above slide 1's centre: to the front.
  EXPECT_EQ(navigator::drop_move(0, navigator::drop_in_column(column, 260)), (std::pair<std::size_t, std::size_t>{0, 2}));
  EXPECT_EQ(navigator::drop_move(2, navigator::drop_in_column(column, 40)), (std::pair<std::size_t, std::size_t>{2, 0}));
  EXPECT_EQ(navigator::drop_in_column(column, 150), 1u);
  EXPECT_EQ(navigator::drop_in_column(column, 160), 2u);
  EXPECT_EQ(navigator::drop_in_column({}, 150), 0u);

  const auto grid = grid_of(8);
  const float second_row = 184 + 60;
  EXPECT_EQ(navigator::drop_in_grid(grid, {24 + 200, second_row}), 5u);  // right half of card 5: after it
  EXPECT_EQ(navigator::drop_in_grid(grid, {24 + 20, second_row}), 4u);   // left half: before it
  EXPECT_EQ(navigator::drop_in_grid(grid, {5, 5}), 0u);
  EXPECT_EQ(navigator::drop_in_grid(grid, {900, 900}), 8u);
  // Onto its own place: a move the window ignores.
  EXPECT_EQ(navigator::drop_move(4, 5), (std::pair<std::size_t, std::size_t>{4, 4}));
}

class SlideCommands : public testing::Test {
 protected:
  SlideCommands() { env_.set("ORBELA_SPRACHE", "de"); }
  app::App make(std::size_t slides) {
    app::App a = app::App::with_args({}, tmp_.path / "Slidora");
    a.start.reset();
    while (a.doc.deck.slides.size() < slides)
      slidora::model::templates::add_slide(a.doc.deck, a.doc.deck.layouts.at(1).id, a.doc.deck.slides.size());
    a.doc.undo.clear();
    return a;
  }
  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-slides"};
  gui::Context ctx_{[] {}};
};

TEST_F(SlideCommands, EachCommandIsOneUndoStepAndMovesTheCurrentSlide) {
  struct Case {
    std::string id;
    std::size_t slides_after;
    std::size_t current_after;
  };
  const Case cases[] = {
      {command::INSERT_SLIDE, 4, 2},
      {command::SLIDE_DUPLICATE, 4, 2},
      {command::SLIDE_DELETE, 2, 1},
      {command::SLIDE_HIDE, 3, 1},
      {command::with_arg(command::SLIDE_MOVE, "1,7"), 3, 2},
  };
  for (const Case& c : cases) {
    app::App a = make(3);
    a.current = 1;
    a.selection = {a.doc.deck.slides[1].shapes.at(0).id};
    const slidora::model::Deck before = a.doc.deck;
    a.run(ctx_, c.id);
    EXPECT_EQ(a.doc.deck.slides.size(), c.slides_after) << c.id;
    EXPECT_EQ(a.current, c.current_after) << c.id;
    EXPECT_EQ(a.doc.undo.size(), 1u) << c.id;
    a.run(ctx_, command::EDIT_UNDO);
    EXPECT_EQ(a.doc.deck, before) << c.id;
  }
  app::App one = make(1);
  EXPECT_FALSE(command::kit().find(command::SLIDE_DELETE)->enabled(one));
  one.run(ctx_, command::SLIDE_DELETE);
  EXPECT_EQ(one.doc.deck.slides.size(), 1u);
  EXPECT_TRUE(one.doc.undo.empty());
}

TEST_F(SlideCommands, NotesTypedOnOneSlideMergeAndAnotherSlideStartsAStep) {
  app::App a = make(2);
  app::take_notes(a, "E");
  app::take_notes(a, "Ei");
  EXPECT_EQ(a.current_slide().notes, "Ei");
  EXPECT_EQ(a.doc.undo.size(), 1u);
  app::take_notes(a, std::nullopt);
  app::take_notes(a, "Ei");  // unchanged: no step
  EXPECT_EQ(a.doc.undo.size(), 1u);
  a.current = 1;
  app::take_notes(a, "Zwei");
  EXPECT_EQ(a.doc.undo.size(), 2u);
}

}  // namespace
