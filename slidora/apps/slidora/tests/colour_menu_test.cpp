// The colour menu's swatches: the brightness steps by how light a theme colour is, theme
// choices staying theme colours and the standard row.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "menu/colour.h"
#include "slidora/model/color.h"

namespace {

using Steps = std::array<float, 6>;

TEST(ColourMenu, StepsFollowTheBaseColoursLightness) {
  const struct {
    std::array<std::uint8_t, 3> base;
    Steps steps;
  } cases[] = {
      {{255, 255, 255}, {0, -0.05f, -0.15f, -0.25f, -0.35f, -0.5f}},  // white darkens
      {{0, 0, 0}, {0, 0.5f, 0.35f, 0.25f, 0.15f, 0.05f}},             // black lightens
      {{68, 114, 196}, {0, 0.8f, 0.6f, 0.4f, -0.25f, -0.5f}},         // a mid tone both ways
      {{50, 50, 50}, {0, 0.8f, 0.6f, 0.4f, -0.25f, -0.5f}},           // sum 150 is a mid tone
      {{240, 240, 240}, {0, 0.8f, 0.6f, 0.4f, -0.25f, -0.5f}},        // sum 720 too
      {{50, 50, 49}, {0, 0.5f, 0.35f, 0.25f, 0.15f, 0.05f}},          // 149 is very dark
      {{240, 240, 241}, {0, -0.05f, -0.15f, -0.25f, -0.35f, -0.5f}},  // 721 very light
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.base[0]) << "," << int(c.base[1]) << "," << int(c.base[2]));
    EXPECT_EQ(menus::brightness_steps(c.base), c.steps);
  }
}

TEST(ColourMenu, ThemeSwatchesStoreTheSlotNotAnRgbColour) {
  slidora::model::Theme theme;
  theme.colors[static_cast<std::size_t>(slidora::model::Slot::Lt1)] = {255, 255, 255};
  theme.colors[static_cast<std::size_t>(slidora::model::Slot::Accent1)] = {68, 114, 196};
  const slidora::model::Color first = menus::theme_swatch(theme, 0, 0);
  ASSERT_TRUE(std::holds_alternative<slidora::model::Color::Theme>(first.v));
  EXPECT_EQ(std::get<slidora::model::Color::Theme>(first.v), (slidora::model::Color::Theme{slidora::model::Slot::Lt1, 0, 255}));
  EXPECT_EQ(std::get<slidora::model::Color::Theme>(menus::theme_swatch(theme, 5, 0).v).bright, -0.5f);
  EXPECT_EQ(std::get<slidora::model::Color::Theme>(menus::theme_swatch(theme, 3, 4).v),
            (slidora::model::Color::Theme{slidora::model::Slot::Accent1, 0.4f, 255}));
  // The swatch shows what the shape gets: white darkened by 5 %.
  EXPECT_EQ(menus::theme_swatch(theme, 1, 0).resolve(theme), (slidora::model::Color::Rgb{242, 242, 242, 255}));
}

TEST(ColourMenu, StandardColoursAreOpaqueRgb) {
  const auto plain = menus::standard_colours();
  EXPECT_EQ(plain.front(), slidora::model::Color::rgb(0xC0, 0, 0));
  EXPECT_EQ(plain[4], slidora::model::Color::rgb(0x92, 0xD0, 0x50));
  EXPECT_EQ(plain.back(), slidora::model::Color::rgb(0x70, 0x30, 0xA0));
}

}  // namespace
