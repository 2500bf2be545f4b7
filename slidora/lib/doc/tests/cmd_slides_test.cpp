// Section edits: sections follow their slide by id, a section opens at a slide once, and one
// deleted with its slides never takes them all; one undo step each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "slidora/doc/cmd_slides.h"

namespace {

using Ids = std::vector<std::uint64_t>;

slidora::doc::Doc slides(std::size_t n) {
  slidora::model::Deck deck;
  for (std::uint64_t i = 1; i <= n; ++i) {
    deck.slides.emplace_back();
    deck.slides.back().id = i;
  }
  return slidora::doc::Doc{deck};
}

Ids slide_order(const slidora::doc::Doc& d) {
  Ids out;
  for (const auto& s : d.deck.slides) out.push_back(s.id);
  return out;
}

TEST(Sections, StaleIndicesChangeNothing) {
  slidora::doc::Doc one = slides(1);
  EXPECT_FALSE(slidora::doc::add_section(one, 2, "x"));
  slidora::doc::remove_section(one, 0, true);
  EXPECT_TRUE(one.undo.empty());
}

TEST(Sections, FollowTheirFirstSlideById) {
  slidora::doc::Doc d = slides(4);
  d.deck.sections = {{.name = "A", .first = 1}, {.name = "B", .first = 3}};
  std::rotate(d.deck.slides.begin(), d.deck.slides.begin() + 1, d.deck.slides.end());
  EXPECT_EQ(slide_order(d), (Ids{2, 3, 4, 1}));
  slidora::doc::remove_section(d, 0, true);  // "A" is now the last slide alone
  EXPECT_EQ(slide_order(d), (Ids{2, 3, 4}));
  ASSERT_EQ(d.deck.sections.size(), 1u);
  EXPECT_EQ(d.deck.sections[0].name, "B");
}

TEST(Sections, AddingTwiceOnASlideKeepsOneAtTheEnd) {
  slidora::doc::Doc d = slides(3);
  EXPECT_EQ(slidora::doc::add_section(d, 1, "Neuer Abschnitt"), 0u);
  EXPECT_EQ(slidora::doc::add_section(d, 0, "Neuer Abschnitt"), 1u);
  EXPECT_EQ(slidora::doc::add_section(d, 1, "Neuer Abschnitt"), 1u);
  ASSERT_EQ(d.deck.sections.size(), 2u);
  EXPECT_EQ(d.deck.sections[0].first, 1u);
  EXPECT_EQ(d.deck.sections[1].first, 2u);
  EXPECT_EQ(d.deck.sections[1].name, "Neuer Abschnitt");
}

TEST(Sections, RemovingWithSlidesNeverTakesThemAll) {
  struct Case {
    std::vector<slidora::model::Section> sections;
    std::size_t remove;
    bool with_slides;
    Ids slides_after;
    std::size_t sections_after;
  };
  const std::vector<Case> cases = {
      {{{.name = "A", .first = 1}}, 0, true, {1, 2, 3, 4}, 0},
      {{{.name = "A", .first = 1}, {.name = "B", .first = 3}}, 1, true, {1, 2}, 1},
      {{{.name = "A", .first = 1}, {.name = "B", .first = 3}}, 0, false, {1, 2, 3, 4}, 1},
      {{{.name = "A", .first = 1}, {.name = "B", .first = 9}}, 1, true, {1, 2, 3, 4}, 1},
  };
  for (const Case& c : cases) {
    slidora::doc::Doc d = slides(4);
    d.deck.sections = c.sections;
    slidora::doc::remove_section(d, c.remove, c.with_slides);
    EXPECT_EQ(slide_order(d), c.slides_after);
    EXPECT_EQ(d.deck.sections.size(), c.sections_after);
    EXPECT_EQ(d.undo.size(), 1u);
  }
}

}  // namespace
