// Long decks are deflated on helper threads while the archive is written: the bytes are those
// of one thread. Also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include "plattform/sha256.h"
#include "write_sample.h"

namespace slidora::pptx::write {
namespace {

// A long deck, its slides written and deflated on several threads, keeps the bytes it has
// always had: other programs and stored files rely on them.
TEST(WritePackage, LongDecksKeepTheirBytes) {
  slidora::model::Deck deck = testing::sample_deck();
  const std::vector<slidora::model::Slide> sample = deck.slides;
  deck.slides.clear();
  std::uint64_t id = 1000;
  for (int round = 0; round < 40; ++round) {
    for (const slidora::model::Slide& s : sample) {
      deck.slides.push_back(s);
      deck.slides.back().id = ++id;
      slidora::model::Slide plain;
      plain.id = ++id;
      for (int k = 0; k < 3; ++k) {
        const std::uint64_t shape_id = ++id;
        plain.shapes.push_back(testing::text_shape(shape_id, "Nur Text <" + std::to_string(shape_id) + "> & mehr",
                                                   {10.f + k, 10.f * k, 300, 40}));
      }
      deck.slides.push_back(plain);
    }
  }
  const auto bytes = write_package(deck);
  ASSERT_TRUE(bytes);
  std::size_t written = 0;
  for (const auto& [name, part] : testing::unzip(*bytes)) written += part.size();
  EXPECT_GT(written, std::size_t{3} << 19);  // enough to be deflated on several threads
  EXPECT_EQ(plattform::sha256_hex(*bytes), "d2d2cfb5e57ed068cbef7a67f3cb9aa5271cf6be3cd59bccfae936eae46b91b0");
}

}  // namespace
}  // namespace slidora::pptx::write
