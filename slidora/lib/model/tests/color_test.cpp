// Colours: hex texts, theme colours resolved against a theme with brightness shifts, and theme
// font references.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "slidora/model/color.h"

namespace slidora::model {
namespace {

using Rgb = Color::Rgb;

TEST(ColorHex, Table) {
  struct Case {
    std::string text;
    std::optional<Rgb> want;
  };
  const Case cases[] = {
      {"##1f2933", Rgb{0x1f, 0x29, 0x33, 255}},
      {"1F2933FF", Rgb{0x1f, 0x29, 0x33, 255}},  // only the first six count
      {"#ABCDEF", Rgb{0xab, 0xcd, 0xef, 255}},
      {"000000", Rgb{0, 0, 0, 255}},
      {"+12345", Rgb{0x01, 0x23, 0x45, 255}},  // a leading plus is the first of the six
      {"1f2933 trailing", Rgb{0x1f, 0x29, 0x33, 255}},
      {"1f2933\xC3\xA9", Rgb{0x1f, 0x29, 0x33, 255}},  // "é" after the six starts a character
      {"12345", std::nullopt},
      {"xyz123", std::nullopt},
      {"", std::nullopt},
      {"###", std::nullopt},
      {"-12345", std::nullopt},
      {"12+345", std::nullopt},
      {"12 456", std::nullopt},
      {"1f293\xC3\xA9", std::nullopt},  // the sixth byte starts "é": cut in the middle
      {"\xC3\xA9" "1f2933", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = Color::hex(c.text);
    if (!c.want) {
      EXPECT_FALSE(got) << c.text;
      continue;
    }
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(*got, Color(*c.want)) << c.text;
  }
}

Theme theme_with_accent1(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Theme t;
  t.colors[static_cast<std::size_t>(Slot::Accent1)] = {r, g, b};
  return t;
}

TEST(ColorResolve, BrightnessTable) {
  struct Case {
    std::array<std::uint8_t, 3> accent;
    float bright;
    std::uint8_t alpha;
    Rgb want;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {{0, 100, 200}, 0.4f, 128, {102, 162, 222, 128}},
      {{0, 100, 200}, -0.5f, 128, {0, 50, 100, 128}},
      {{0, 100, 200}, 0, 255, {0, 100, 200, 255}},
      {{0, 100, 200}, 1, 255, {255, 255, 255, 255}},
      {{0, 100, 200}, -1, 255, {0, 0, 0, 255}},
      {{0, 100, 200}, 2, 7, {255, 255, 255, 7}},  // not clamped before: the end result is
      {{0, 100, 200}, -3, 0, {0, 0, 0, 0}},
      {{1, 3, 5}, -0.5f, 255, {1, 2, 3, 255}},  // 0.5, 1.5, 2.5: halves away from zero
      {{10, 20, 30}, nan, 255, {0, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    const Theme t = theme_with_accent1(c.accent[0], c.accent[1], c.accent[2]);
    const Color col = Color::Theme{Slot::Accent1, c.bright, c.alpha};
    EXPECT_EQ(col.resolve(t), c.want) << "bright " << c.bright;
  }
}

TEST(ColorResolve, EachSlotReadsItsOwnThemeColour) {
  Theme t;
  for (std::size_t i = 0; i < SLOT_COUNT; ++i)
    t.colors[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(10 * i), 7};
  const Slot order[] = {Slot::Dk1,     Slot::Lt1,     Slot::Dk2,     Slot::Lt2,  Slot::Accent1, Slot::Accent2,
                        Slot::Accent3, Slot::Accent4, Slot::Accent5, Slot::Accent6, Slot::Link, Slot::FollowedLink};
  for (std::size_t i = 0; i < SLOT_COUNT; ++i) {
    const Color c = Color::Theme{order[i], 0, 200};
    EXPECT_EQ(c.resolve(t), (Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(10 * i), 7, 200})) << i;
  }
  // Plain colours ignore the theme and keep their alpha.
  EXPECT_EQ(Color::rgb(1, 2, 3, 4).resolve(t), (Rgb{1, 2, 3, 4}));
}

TEST(ThemeFont, Table) {
  Theme t;
  t.heading_font = "Heading Sans";
  t.body_font = "Body Serif";
  const std::pair<std::string, std::string> cases[] = {
      {"+mj-lt", "Heading Sans"}, {"+mj-ea", "Heading Sans"}, {"+mj-cs", "Heading Sans"},
      {"+mn-lt", "Body Serif"},   {"+mn-ea", "Body Serif"},   {"+mn-cs", "Body Serif"},
      {"", "Body Serif"},         {"+mj-xx", "+mj-xx"},       {"Arial", "Arial"},
      {"+mj-lt ", "+mj-lt "},     {"+MJ-LT", "+MJ-LT"},       {"+mn-xx", "+mn-xx"},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(t.font(name), want) << name;
}

}  // namespace
}  // namespace slidora::model
