// The window's icon: drawn with a shortcut for the pixels that lie wholly inside one part of
// the picture, it is the icon sampled sixteen times in every pixel, byte for byte.
#include "app/icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace app {
namespace {

TEST(Icon, IsTheIconSampledSixteenTimesInEveryPixel) {
  const plattform::gui::Image img = icon();
  ASSERT_EQ(img.width, 256);
  ASSERT_EQ(img.height, 256);
  ASSERT_EQ(img.rgba.size(), std::size_t{256} * 256 * 4);
  const plattform::gui::Image want = icon_sampled_everywhere();
  ASSERT_EQ(want.rgba.size(), img.rgba.size());
  int differing = 0, edges = 0;
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
    const std::uint8_t* w = &want.rgba[i];
    const std::uint8_t* got = &img.rgba[i];
    edges += w[3] > 0 && w[3] < 255;
    if (!std::equal(w, w + 4, got) && ++differing < 10)
      ADD_FAILURE() << "pixel " << (i / 4) % 256 << "," << (i / 4) / 256 << ": " << int(got[0]) << " " << int(got[1])
                    << " " << int(got[2]) << " " << int(got[3]) << " instead of " << int(w[0]) << " " << int(w[1])
                    << " " << int(w[2]) << " " << int(w[3]);
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(edges, 100);  // the rounded corners' edge pixels are partly covered
}

}  // namespace
}  // namespace app
