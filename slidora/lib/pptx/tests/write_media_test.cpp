// Decks with many distinct pictures: each media part is named with work that does not grow
// with the parts already in the package, and the package stays byte for byte what it was.
#include <gtest/gtest.h>

#include "plattform/sha256.h"
#include "slidora/pptx/write.h"
#include "slidora/pptx/write_parts.h"
#include "write_sample.h"

namespace slidora::pptx::write {
namespace {

// `pictures` distinct pictures, ten a slide; every seventh name differs from an earlier one
// only in case, so its part gets a prefix, and every eleventh is used twice.
slidora::model::Deck picture_deck(std::size_t pictures) {
  slidora::model::Deck deck = testing::sample_deck();
  std::uint64_t id = 10'000;
  for (std::size_t k = 0; k < pictures; ++k) {
    std::string name = "Bild " + std::to_string(k) + (k % 3 == 0 ? ".png" : k % 3 == 1 ? ".JPG" : "");
    if (k % 7 == 6) name = "BILD " + std::to_string(k - 6) + ".png";
    if (deck.media.contains(name)) name = "bild " + std::to_string(k) + ".PNG";
    deck.media[name] = std::make_shared<const std::string>("bytes of " + name + std::string(k % 50, 'p'));
    if (k % 10 == 0) {
      slidora::model::Slide slide;
      slide.id = ++id;
      slide.layout = 10;
      deck.slides.push_back(slide);
    }
    for (int twice = 0; twice < (k % 11 == 0 ? 2 : 1); ++twice) {
      slidora::model::Shape pic = slidora::model::Shape::geom(++id, "Bild", {10, 10, 100, 100}, "rect");
      pic.kind.v = slidora::model::Kind::Picture{name, {0, 0, 0, 0}};
      deck.slides.back().shapes.push_back(pic);
    }
  }
  return deck;
}

TEST(WriteMedia, ManyDistinctPicturesNameTheirPartsInLinearWork) {
  for (const std::size_t pictures : {200u, 2000u}) {
    const slidora::model::Deck deck = picture_deck(pictures);
    const Package pkg = build_package(deck);
    ASSERT_GE(pkg.media_parts.size(), pictures);
    // A scan of every part per picture would take about pictures² / 2 comparisons.
    EXPECT_LE(pkg.media_name_checks, 3 * pictures) << pictures;
  }
}

TEST(WriteMedia, ManyDistinctPicturesKeepTheirBytes) {
  const auto bytes = write_package(picture_deck(2000));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(plattform::sha256_hex(*bytes), "3a43c0b99b790113bcd2055a0fd38255977f35159e5ff6b26fb02909e615e0dc");
}

}  // namespace
}  // namespace slidora::pptx::write
