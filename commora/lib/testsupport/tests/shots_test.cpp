#include "testsupport/shots.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "plattform/picture_decode.h"
#include "testsupport/files.h"

namespace testsupport {
namespace {

// Screenshots read back as the pixels written, through the suite's own PNG decoder.
TEST(Shots, ReadBackAsWritten) {
  struct Case {
    const char* what;
    int width, height;
  };
  const Case cases[] = {{"one pixel", 1, 1}, {"a wide strip", 700, 3}, {"a window", 320, 200}};
  for (const Case& c : cases) {
    plattform::gui::Image image;
    image.width = c.width;
    image.height = c.height;
    image.rgba.resize(static_cast<std::size_t>(c.width) * c.height * 4);
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
      noise = noise * 1664525u + 1013904223u;
      // Flat runs as on a window, and noise between them.
      image.rgba[i] = static_cast<std::uint8_t>((i / 4) % 97 < 60 ? i % 4 * 60 : noise >> 24);
    }
    const auto bytes = encode_shot(image);
    ASSERT_TRUE(bytes) << c.what;
    auto decoded = plattform::decode_picture(*bytes);
    ASSERT_TRUE(decoded) << c.what;
    EXPECT_EQ(decoded->width, c.width) << c.what;
    EXPECT_EQ(decoded->height, c.height) << c.what;
    EXPECT_TRUE(decoded->rgba == image.rgba) << c.what;

    TempDir dir{"shots"};
    save_shot(image, dir.path, "shot");
    EXPECT_EQ(slurp(dir.path / "shot.png"), *bytes) << c.what;
  }
  EXPECT_FALSE(encode_shot(plattform::gui::Image{}));
  plattform::gui::Image short_of_pixels;
  short_of_pixels.width = short_of_pixels.height = 2;
  short_of_pixels.rgba.resize(12);
  EXPECT_FALSE(encode_shot(short_of_pixels));
}

}  // namespace
}  // namespace testsupport
