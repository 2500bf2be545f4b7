// The window's icon: drawn with a shortcut for the pixels that lie wholly inside one part of
// the picture, it is the icon sampled sixteen times in every pixel, byte for byte.
#include "app/icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace app {
namespace {

// The picture's parts, as the icon is drawn: a rounded square of ink, the envelope of paper
// on it and the amber flap folding down to the envelope's middle.
bool in_square(float x, float y) {
  const float lo = 8, hi = 256 - 8, r = 56;
  if (x < lo || x > hi || y < lo || y > hi) return false;
  const float cx = std::clamp(x, lo + r, hi - r), cy = std::clamp(y, lo + r, hi - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}
bool in_envelope(float x, float y) { return x >= 52 && x <= 204 && y >= 76 && y <= 180; }
bool in_flap(float x, float y) {
  if (!in_envelope(x, y)) return false;
  const float dx = std::fabs(x - 128), top = 76;
  return y - top <= 64 - dx * 64 / 76 && y - top >= 64 - dx * 64 / 76 - 14;
}

TEST(Icon, IsTheIconSampledSixteenTimesInEveryPixel) {
  const plattform::gui::Image img = icon();
  ASSERT_EQ(img.width, 256);
  ASSERT_EQ(img.height, 256);
  ASSERT_EQ(img.rgba.size(), std::size_t{256} * 256 * 4);
  constexpr float INK[3] = {0x15, 0x26, 0x41}, PAPER[3] = {0xff, 0xfd, 0xf9}, AMBER[3] = {0xc8, 0x86, 0x1a};
  int differing = 0, edges = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      float sum[3] = {0, 0, 0}, a = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
          if (!in_square(px, py)) continue;
          const float* c = in_flap(px, py) ? AMBER : in_envelope(px, py) ? PAPER : INK;
          for (int k = 0; k < 3; ++k) sum[k] += c[k];
          a += 1;
        }
      std::uint8_t want[4] = {0, 0, 0, 0};
      if (a > 0) {
        for (int k = 0; k < 3; ++k) want[k] = static_cast<std::uint8_t>(sum[k] / a + 0.5f);
        want[3] = static_cast<std::uint8_t>(a * 255 / 16 + 0.5f);
      }
      edges += a > 0 && a < 16;
      const std::uint8_t* got = &img.rgba[(static_cast<std::size_t>(y) * 256 + x) * 4];
      if (!std::equal(want, want + 4, got) && ++differing < 10)
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(got[0]) << " " << int(got[1]) << " " << int(got[2])
                      << " " << int(got[3]) << " instead of " << int(want[0]) << " " << int(want[1]) << " "
                      << int(want[2]) << " " << int(want[3]);
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(edges, 100);  // the rounded corners' edge pixels are partly covered
}

}  // namespace
}  // namespace app
