// Slide edits: each one undo step, and where the current slide goes.
#include "slidora/doc/slides.h"

#include <gtest/gtest.h>

#include <functional>

#include "slidora/model/layout.h"

namespace {

slidora::doc::Doc five_slide_doc() {
  slidora::doc::Doc d(slidora::model::templates::new_deck("Orbela", "", ""));
  for (int i = 0; i < 4; ++i) slidora::model::templates::add_slide(d.deck, d.deck.layouts.at(1).id, d.deck.slides.size());
  return d;
}

std::vector<std::uint64_t> slide_ids(const slidora::doc::Doc& d) {
  std::vector<std::uint64_t> out;
  for (const slidora::model::Slide& s : d.deck.slides) out.push_back(s.id);
  return out;
}

TEST(Slides, NewSlideTakesTheSecondLayoutAfterTheTitleAndNoneWithOnlyATitleLayout) {
  slidora::doc::Doc d = five_slide_doc();
  const slidora::model::Deck& k = d.deck;
  ASSERT_EQ(k.slides[0].layout, k.layouts[0].id);
  EXPECT_EQ(slidora::doc::new_slide_layout(k, 0, {}), k.layouts[1].id);
  EXPECT_EQ(slidora::doc::new_slide_layout(k, 0, k.layouts[3].id), k.layouts[3].id);
  EXPECT_EQ(slidora::doc::new_slide_layout(k, 0, 999999), std::nullopt);

  const std::optional<std::size_t> at = slidora::doc::insert_slide(d, 0);
  EXPECT_EQ(at, 1u);
  EXPECT_EQ(d.deck.slides.size(), 6u);
  EXPECT_EQ(d.deck.slides[1].layout, d.deck.layouts[1].id);
  EXPECT_EQ(d.undo.size(), 1u);

  slidora::doc::Doc only_title = five_slide_doc();
  only_title.deck.layouts.resize(1);
  EXPECT_EQ(slidora::doc::insert_slide(only_title, 0), std::nullopt);
  EXPECT_TRUE(only_title.undo.empty());
}

TEST(Slides, EachEditIsOneUndoStepThatUndoes) {
  struct Case {
    const char* name;
    std::function<bool(slidora::doc::Doc&)> run;
  };
  const Case cases[] = {
      {"new", [](slidora::doc::Doc& d) { return slidora::doc::insert_slide(d, 2) == 3u; }},
      {"duplicate", [](slidora::doc::Doc& d) { return slidora::doc::duplicate_slide(d, 2) == 3u && d.deck.slides[3].id != d.deck.slides[2].id; }},
      {"delete", [](slidora::doc::Doc& d) { return slidora::doc::delete_slide(d, 2) && d.deck.slides.size() == 4; }},
      {"hide", [](slidora::doc::Doc& d) { return slidora::doc::toggle_hidden(d, 2) && d.deck.slides[2].hidden; }},
      {"move", [](slidora::doc::Doc& d) { return slidora::doc::move_slide(d, 0, 7) == 4u; }},
  };
  for (const Case& c : cases) {
    slidora::doc::Doc d = five_slide_doc();
    const slidora::model::Deck before = d.deck;
    d.typing = std::pair{std::uint64_t{1}, slidora::doc::Instant{}};
    ASSERT_TRUE(c.run(d)) << c.name;
    EXPECT_EQ(d.undo.size(), 1u) << c.name;
    EXPECT_FALSE(d.typing) << c.name;
    EXPECT_TRUE(d.undo_step()) << c.name;
    EXPECT_EQ(d.deck, before) << c.name;
  }
}

TEST(Slides, MoveAndDeleteKeepOrderAndRefuseWhatCannotBe) {
  slidora::doc::Doc d = five_slide_doc();
  const std::vector<std::uint64_t> was = slide_ids(d);
  EXPECT_EQ(slidora::doc::move_slide(d, 3, 1), 1u);
  EXPECT_EQ(slide_ids(d), (std::vector<std::uint64_t>{was[0], was[3], was[1], was[2], was[4]}));
  EXPECT_EQ(slidora::doc::move_slide(d, 2, 2), std::nullopt);
  EXPECT_EQ(slidora::doc::move_slide(d, 9, 0), std::nullopt);
  EXPECT_EQ(slidora::doc::move_slide(d, 4, 9), std::nullopt);
  EXPECT_EQ(slidora::doc::toggle_hidden(d, 5), false);
  EXPECT_EQ(slidora::doc::duplicate_slide(d, 5), std::nullopt);
  EXPECT_EQ(d.undo.size(), 1u);

  slidora::doc::Doc one = five_slide_doc();
  one.deck.slides.resize(1);
  EXPECT_FALSE(slidora::doc::delete_slide(one, 0));
  EXPECT_TRUE(one.undo.empty());

  slidora::doc::Doc sect = five_slide_doc();
  sect.deck.sections = {{"A", was[0]}, {"B", was[2]}};
  EXPECT_TRUE(slidora::doc::delete_slide(sect, 2));
  EXPECT_EQ(sect.deck.sections[1].first, was[3]);
  EXPECT_TRUE(slidora::doc::toggle_hidden(sect, 3));
  EXPECT_TRUE(slidora::doc::toggle_hidden(sect, 3));
  EXPECT_FALSE(sect.deck.slides[3].hidden);
}

}  // namespace

// Undo and redo go to the slide their step is about; a deck-wide change names none.
TEST(Slides, TheTouchedSlideOfAStepEitherWay) {
  struct Case {
    const char* name;
    std::function<void(slidora::doc::Doc&)> run;
    std::optional<std::size_t> redone, undone;
  };
  const Case cases[] = {
      {"new", [](slidora::doc::Doc& d) { (void)slidora::doc::insert_slide(d, 2); }, 3u, 3u},
      {"new at the end", [](slidora::doc::Doc& d) { (void)slidora::doc::insert_slide(d, 4); }, 5u, 4u},
      {"delete", [](slidora::doc::Doc& d) { (void)slidora::doc::delete_slide(d, 1); }, 1u, 1u},
      {"move forward", [](slidora::doc::Doc& d) { (void)slidora::doc::move_slide(d, 0, 3); }, 3u, 0u},
      {"move back", [](slidora::doc::Doc& d) { (void)slidora::doc::move_slide(d, 4, 1); }, 1u, 4u},
      {"hide", [](slidora::doc::Doc& d) { (void)slidora::doc::toggle_hidden(d, 3); }, 3u, 3u},
      {"notes", [](slidora::doc::Doc& d) { d.snapshot(); d.deck.slides[2].notes = "n"; }, 2u, 2u},
      {"deck-wide", [](slidora::doc::Doc& d) { d.snapshot(); d.deck.props.title = "t"; }, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    slidora::doc::Doc d = five_slide_doc();
    c.run(d);
    ASSERT_EQ(d.undo.size(), 1u) << c.name;
    ASSERT_TRUE(d.undo_step()) << c.name;
    EXPECT_EQ(slidora::doc::touched_slide(d.redo.back(), d.deck), c.undone) << c.name;
    ASSERT_TRUE(d.redo_step()) << c.name;
    EXPECT_EQ(slidora::doc::touched_slide(d.undo.back(), d.deck), c.redone) << c.name;
  }
}
