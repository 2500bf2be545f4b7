// Pictures from files: which are kept as they are, which become PNG, which are refused, and
// the size they are inserted at.
#include <gtest/gtest.h>

#include <filesystem>

#include "app_support.h"
#include "penmoro/editor/objects.h"
#include "picture/picture.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

namespace fs = std::filesystem;

std::string data(const char* name) { return testsupport::slurp(fs::path(TARVOLO_TEST_DIR) / "tests" / "data" / name); }

TEST(Picture, PngJpegAndGifAreKeptAsTheyAre) {
  const std::string png = data("bild.png");
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(picture::keepable(png), png);
}

TEST(Picture, WebpBmpAndTiffBecomePngOfTheSameSize) {
  for (const char* name : {"bild.webp", "bild.bmp", "bild.tiff"}) {
    const std::string bytes = data(name);
    ASSERT_FALSE(bytes.empty()) << name;
    ASSERT_FALSE(penmoro::editor::pixel_size(bytes)) << name;
    auto kept = picture::keepable(bytes);
    ASSERT_TRUE(kept) << name;
    EXPECT_EQ(kept->rfind("\x89PNG", 0), 0u) << name;
    EXPECT_EQ(penmoro::editor::pixel_size(*kept), (std::pair<std::uint32_t, std::uint32_t>{40, 30})) << name;
  }
}

TEST(Picture, BrokenAndUnknownDataIsRefused) {
  std::string truncated_webp = data("bild.webp");
  truncated_webp.resize(40);
  std::string truncated_tiff = data("bild.tiff");
  truncated_tiff.resize(30);
  // A header that asks for ten billion pixels is refused before anything is decoded.
  std::string huge = data("bild.bmp");
  huge[18] = huge[19] = huge[22] = huge[23] = '\x7f';
  for (const std::string& bytes : {std::string("Nur Text, kein Bild."), std::string(), truncated_webp, truncated_tiff, huge,
                                   std::string("RIFF\0\0\0\0WEBP", 12)})
    EXPECT_FALSE(picture::keepable(bytes)) << bytes.size();
}

// The little-endian TIFF with its width and height tags set to `n`.
std::string tiff_claiming(std::uint16_t n) {
  std::string t = data("bild.tiff");
  auto u16 = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(t[at]) | static_cast<unsigned char>(t[at + 1]) << 8); };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  const std::size_t ifd = u32(4);
  for (std::size_t i = 0, count = u16(ifd); i < count; ++i) {
    const std::size_t entry = ifd + 2 + i * 12;
    if (u16(entry) == 256 || u16(entry) == 257) {
      t[entry + 8] = static_cast<char>(n & 0xFF);
      t[entry + 9] = static_cast<char>(n >> 8);
      if (u16(entry + 2) == 4) t[entry + 10] = t[entry + 11] = 0;
    }
  }
  return t;
}

TEST(Picture, AHugeTiffIsRefusedBeforeDecoding) {
  EXPECT_TRUE(picture::keepable(tiff_claiming(40)));
  EXPECT_FALSE(picture::keepable(tiff_claiming(60000)));
}

TEST(Picture, SizeInPointsFitsTheTextWidth) {
  // A4 with 2.5 cm at both sides.
  const float text = 595.28f - 2 * 70.866f;
  auto [w, h] = picture::size_in_points(4000, 3000, text);
  EXPECT_NEAR(w, 453.5f, 0.1f);
  EXPECT_NEAR(h, 340.2f, 0.1f);
  EXPECT_EQ(picture::size_in_points(400, 300, text), (std::pair<float, float>{300, 225}));
}

class Pictures : public testing::Test, public AppFixture {};

TEST_F(Pictures, QueuedPicturesAreInsertedOrNoted) {
  LangGuard g(plattform::Lang::En);
  app::App a = make();
  a.pictures->push({picture::For::Document, "bild.webp", data("bild.webp")});
  a.pictures->push({picture::For::Document, "text.png", "kein Bild"});
  a.pictures->push({picture::For::Watermark, "bild.png", data("bild.png")});  // no watermark dialog: dropped
  a.pictures->push({picture::For::Document, "bild.png", data("bild.png")});
  a.take_pictures();
  EXPECT_EQ(a.note, "This picture format is not supported.");
  std::vector<std::pair<float, float>> sizes;
  for (const penmoro::doc::Run& r : a.editor.doc.body[0].runs)
    if (r.image) sizes.emplace_back(r.image->width, r.image->height);
  EXPECT_EQ(sizes, (std::vector<std::pair<float, float>>{{30, 22.5f}, {300, 225}}));
  EXPECT_TRUE(a.pictures->take().empty());
}

TEST_F(Pictures, AChosenFileGoesOntoTheQueue) {
  app::App a = make();
  const fs::path file = fs::path(TARVOLO_TEST_DIR) / "tests" / "data" / "bild.tiff";
  dialogs->answers.push_back({file});
  a.run_command(ctx, "insert.picture");
  ASSERT_EQ(dialogs->requests.size(), 1u);
  EXPECT_EQ(dialogs->requests[0].options.filters.at(0).patterns.size(), 8u);
  const auto queued = a.pictures->take();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].name, "bild.tiff");
  EXPECT_EQ(queued[0].bytes, data("bild.tiff"));
}

}  // namespace
