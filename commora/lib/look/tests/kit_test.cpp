// The arithmetic of the kit's drawn widgets: colour mixing and fading, the easing, how a
// segmented switch fits its width, the avatar colours and one-line texts.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <string_view>
#include <vector>

#include "look/controls.h"
#include "look/marks.h"
#include "look/paint.h"

namespace {

using look::Color;

TEST(KitColours, MixAndFadeRoundEachPremultipliedChannel) {
  EXPECT_EQ(look::fade(Color::rgb(0x2A, 0x5F, 0x9E), 0.22f), Color::premultiplied(9, 21, 35, 56));
  EXPECT_EQ(look::fade(Color::rgb(10, 20, 30), 0), Color::transparent());
  EXPECT_EQ(look::mix(Color::rgb(0xEE, 0xEA, 0xE0), Color::rgb(255, 255, 255), 0.5f), Color::rgb(247, 245, 240));
  EXPECT_EQ(look::mix(Color::rgb(0, 0, 0), Color::rgb(255, 255, 255), 1.2f), Color::rgb(255, 255, 255)) << "held in 0..255";
  EXPECT_EQ(look::mix(Color::transparent(), Color::rgb(100, 100, 100), 0.5f), Color::premultiplied(50, 50, 50, 128));
}

TEST(KitColours, EaseOutIsFastFirstAndHeld) {
  EXPECT_FLOAT_EQ(look::ease_out(0), 0);
  EXPECT_FLOAT_EQ(look::ease_out(0.5f), 0.875f);
  EXPECT_FLOAT_EQ(look::ease_out(1), 1);
  EXPECT_FLOAT_EQ(look::ease_out(-1), 0);
  EXPECT_FLOAT_EQ(look::ease_out(3), 1);
}

// Texts of n characters are n × size / 2 wide.
float measure(std::string_view s, float size) { return static_cast<float>(s.size()) * size / 2; }

TEST(Segments, FitTheirTextsShrinkingBeforeTheMarginsGo) {
  const std::vector<std::string_view> three{"Tag", "Woche", "Monat"};  // 13 characters: 81.25 at 12.5
  const struct {
    float available, size, padding;
  } cases[] = {
      {400, 12.5f, 12},       // room to spare: the widest margins
      {140, 12.5f, 9.125f},   // margins share what is left: (140 − 81.25 − 4) / 6
      {110, 10.7692f, 6},     // too narrow: smaller text, margins at least 6
      {100, 10, 5.16667f},    // narrower: text at 10 at the least, margins may go below 6
      {60, 10, 4},            // narrower still: margins at 4
  };
  for (const auto& c : cases) {
    const look::SegmentsFit fit = look::fit_segments(three, c.available, measure);
    EXPECT_NEAR(fit.size, c.size, 1e-3) << c.available;
    EXPECT_NEAR(fit.padding, c.padding, 1e-3) << c.available;
    ASSERT_EQ(fit.widths.size(), 3u);
    EXPECT_NEAR(fit.widths[1], 5 * fit.size / 2 + 2 * fit.padding, 1e-3) << c.available;
  }
  EXPECT_TRUE(look::fit_segments({}, 200, measure).widths.empty());
}

TEST(Avatars, TheSameAddressAlwaysGetsTheSameColours) {
  EXPECT_EQ(look::avatar_index(""), 7u);
  // h = 7; h = (h·31 + byte) mod 256 over "a" (97): 314 mod 256 = 58, 58 mod 8 = 2.
  EXPECT_EQ(look::avatar_index("a"), 2u);
  EXPECT_EQ(look::avatar_index("ada@example.org"), look::avatar_index("ada@example.org"));
  std::vector<bool> seen(8);
  for (const char* a : {"a", "b", "c", "d", "e", "f", "g", "h", "ada@example.org", "zeynep@example.com.tr"})
    seen[look::avatar_index(a)] = true;
  EXPECT_GE(std::count(seen.begin(), seen.end(), true), 5) << "addresses spread over the colours";
}

TEST(OneLine, LineBreaksBecomeSpaces) {
  EXPECT_EQ(look::one_line("Hallo\r\nWelt"), "Hallo  Welt");
  EXPECT_EQ(look::one_line("a\nb\rc"), "a b c");
  EXPECT_EQ(look::one_line("plain"), "plain");
}

}  // namespace
