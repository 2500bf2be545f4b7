// Folded sections in the navigator: headers before their slides, a folded section's slides left
// out while its header keeps the full count, and folding by the first slide's id.
#include "slidora/doc/section_fold.h"

#include <gtest/gtest.h>

namespace {

using Kind = slidora::doc::NavRow::Kind;
using Ids = std::vector<std::uint64_t>;

slidora::model::Deck deck_of(std::size_t slides) {
  slidora::model::Deck d;
  for (std::size_t i = 0; i < slides; ++i) {
    slidora::model::Slide s;
    s.id = 100 + i;
    d.slides.push_back(s);
  }
  return d;
}

slidora::doc::NavRow fold_header(std::size_t section, std::size_t count, bool folded) { return {Kind::Header, section, count, folded}; }
slidora::doc::NavRow fold_slide(std::size_t i) { return {Kind::Slide, i, 0, false}; }

TEST(SectionFold, AFoldedSectionKeepsItsHeaderWithTheFullCountAndHidesItsSlides) {
  slidora::model::Deck d = deck_of(5);
  // Sections listed out of slide order; one whose first slide is gone shows nowhere.
  d.sections = {{"Schluss", 103}, {"Anfang", 100}, {"Verloren", 999}};
  EXPECT_EQ(slidora::doc::navigator_rows(d, Ids{}),
            (std::vector<slidora::doc::NavRow>{fold_header(1, 3, false), fold_slide(0), fold_slide(1), fold_slide(2), fold_header(0, 2, false), fold_slide(3), fold_slide(4)}));
  EXPECT_EQ(slidora::doc::navigator_rows(d, Ids{100}),
            (std::vector<slidora::doc::NavRow>{fold_header(1, 3, true), fold_header(0, 2, false), fold_slide(3), fold_slide(4)}));
  EXPECT_EQ(slidora::doc::navigator_rows(d, Ids{103, 100}), (std::vector<slidora::doc::NavRow>{fold_header(1, 3, true), fold_header(0, 2, true)}));
  // Slides before the first section stand alone.
  d.sections = {{"Mitte", 102}};
  EXPECT_EQ(slidora::doc::navigator_rows(d, Ids{102}), (std::vector<slidora::doc::NavRow>{fold_slide(0), fold_slide(1), fold_header(0, 3, true)}));
}

TEST(SectionFold, TogglingFoldsAndUnfoldsEveryCopy) {
  std::vector<std::uint64_t> folded;
  slidora::doc::toggle_fold(folded, 7);
  EXPECT_TRUE(slidora::doc::is_folded(folded, 7));
  folded.push_back(7);
  slidora::doc::toggle_fold(folded, 7);
  EXPECT_FALSE(slidora::doc::is_folded(folded, 7));
  EXPECT_TRUE(folded.empty());
}

}  // namespace
