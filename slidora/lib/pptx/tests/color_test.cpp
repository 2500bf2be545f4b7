// Colour elements: every kind, the modifier order folded into one brightness, "phClr", the
// preset table and the colour map.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "slidora/pptx/color.h"

namespace slidora::pptx::read {
namespace {

using slidora::model::Color;
using slidora::model::Slot;

std::optional<Color> color_of(const std::string& inner, const ColorCtx& ctx = {},
                              const std::optional<Color>& placeholder = std::nullopt) {
  auto el = xml::parse("<a:solidFill>" + inner + "</a:solidFill>");
  EXPECT_TRUE(el) << inner;
  return el ? read_color(*el, ctx, placeholder) : std::nullopt;
}

ColorCtx resolving() {
  ColorCtx ctx;
  ctx.keep_theme = false;
  for (std::size_t i = 0; i < ctx.colors.size(); ++i) ctx.colors[i] = {static_cast<std::uint8_t>(i), 0, 0};
  ctx.colors[4] = {0x44, 0x72, 0xC4};
  return ctx;
}

TEST(ReadColor, Kinds) {
  struct Case {
    std::string xml;
    std::optional<Color> want;
  };
  const Case cases[] = {
      {"<a:srgbClr val=\"4472C4\"><a:lumMod val=\"75000\"/></a:srgbClr>", Color::rgb(51, 86, 147)},
      {"<a:srgbClr val=\"abc\"/>", std::nullopt},
      {"<a:srgbClr/>", std::nullopt},
      {"<a:srgbClr val=\"ff00ffEE\"/>", Color::rgb(255, 0, 255)},
      {"<a:srgbClr val=\"GG0000\"/>", std::nullopt},
      {"<a:srgbClr val=\"000000\"><a:alpha val=\"50000\"/></a:srgbClr>", Color::rgb(0, 0, 0, 128)},
      {"<a:srgbClr val=\"000000\"><a:alpha val=\"50%\"/></a:srgbClr>", Color::rgb(0, 0, 0, 128)},
      {"<a:prstClr val=\"green\"/>", Color::rgb(0, 0x80, 0)},
      {"<a:prstClr val=\"Red\"/>", Color::rgb(0, 0, 0)},
      {"<a:prstClr val=\"aqua\"/>", Color::rgb(0, 255, 255)},
      {"<a:prstClr/>", std::nullopt},
      {"<a:sysClr val=\"window\"/>", Color::rgb(255, 255, 255)},
      {"<a:sysClr val=\"windowText\"/>", Color::rgb(0, 0, 0)},
      {"<a:sysClr val=\"window\" lastClr=\"123456\"/>", Color::rgb(0x12, 0x34, 0x56)},
      {"<a:sysClr/>", Color::rgb(0, 0, 0)},
      {"<a:hslClr hue=\"0\" sat=\"100000\" lum=\"50000\"/>", Color::rgb(255, 0, 0)},
      {"<a:hslClr hue=\"21600000\" sat=\"100000\" lum=\"50000\"/>", Color::rgb(255, 0, 0)},
      {"<a:hslClr hue=\"7200000\" sat=\"100000\" lum=\"50000\"/>", Color::rgb(0, 255, 0)},
      {"<a:scrgbClr r=\"100000\" g=\"0\" b=\"0\"/>", Color::rgb(255, 0, 0)},
      {"<a:scrgbClr r=\"50000\" g=\"x\"/>", Color::rgb(188, 0, 0)},
      {"<a:prstDash val=\"dash\"/>", std::nullopt},
      // Only the first colour element counts.
      {"<a:prstDash/><a:prstClr val=\"blue\"/><a:srgbClr val=\"FFFFFF\"/>", Color::rgb(0, 0, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(color_of(c.xml), c.want) << c.xml;
}

TEST(ReadColor, ModifierOrder) {
  struct Case {
    std::string mods;
    float bright;
  };
  const Case cases[] = {
      {"<a:lumMod val=\"75000\"/>", -0.25f},
      {"<a:lumMod val=\"60000\"/><a:lumOff val=\"40000\"/>", 0.4f},
      {"<a:lumMod val=\"50000\"/><a:lumOff val=\"50000\"/>", 0.5f},
      {"<a:lumMod val=\"50000\"/><a:lumOff val=\"0\"/>", -0.5f},
      {"<a:lumOff val=\"-20000\"/>", -0.2f},
      {"<a:shade val=\"50000\"/>", -0.5f},
      {"<a:tint val=\"40000\"/>", 0.6f},
      {"<a:tint val=\"40000\"/><a:shade val=\"50000\"/>", -0.5f},  // shade before tint
      {"<a:lumMod val=\"90000\"/><a:shade val=\"10000\"/>", -0.1f},  // luminance before shade
      {"<a:lumOff val=\"250000\"/>", 1.0f},                          // clamped
      {"<a:lumMod val=\"50%\"/>", -0.5f},
      {"", 0.0f},
  };
  for (const Case& c : cases) {
    auto got = color_of("<a:schemeClr val=\"accent1\">" + c.mods + "</a:schemeClr>");
    ASSERT_TRUE(got) << c.mods;
    const auto* theme = std::get_if<Color::Theme>(&got->v);
    ASSERT_TRUE(theme) << c.mods;
    EXPECT_EQ(theme->slot, Slot::Accent1);
    EXPECT_NEAR(theme->bright, c.bright, 1e-6) << c.mods;
  }
}

TEST(ReadColor, SchemeColoursResolvedOrKept) {
  EXPECT_EQ(color_of("<a:schemeClr val=\"accent1\"><a:lumMod val=\"75000\"/></a:schemeClr>"),
            Color(Color::Theme{Slot::Accent1, -0.25f, 255}));
  EXPECT_EQ(color_of("<a:schemeClr val=\"accent1\"><a:lumMod val=\"75000\"/></a:schemeClr>", resolving()),
            Color::rgb(51, 86, 147));
  EXPECT_EQ(color_of("<a:schemeClr val=\"tx1\"/>"), Color(Color::Theme{Slot::Dk1, 0, 255}));
  EXPECT_EQ(color_of("<a:schemeClr val=\"Accent1\"/>"), std::nullopt);
  EXPECT_EQ(color_of("<a:schemeClr/>"), std::nullopt);

  auto map = xml::parse("<p:clrMap bg1=\"dk1\" tx1=\"dk2\" bg2=\"nonsense\" accent1=\"accent2\"/>");
  ASSERT_TRUE(map);
  ColorCtx mapped = read_color_map(ColorCtx{}, &*map);
  EXPECT_EQ(color_of("<a:schemeClr val=\"tx1\"/>", mapped), Color(Color::Theme{Slot::Dk2, 0, 255}));
  EXPECT_EQ(color_of("<a:schemeClr val=\"bg1\"/>", mapped), Color(Color::Theme{Slot::Dk1, 0, 255}));
  EXPECT_EQ(color_of("<a:schemeClr val=\"bg2\"/>", mapped), Color(Color::Theme{Slot::Lt2, 0, 255}));
  EXPECT_EQ(color_of("<a:schemeClr val=\"accent1\"/>", mapped), Color(Color::Theme{Slot::Accent1, 0, 255}));
  EXPECT_EQ(read_color_map(mapped, nullptr).map, mapped.map);
}

TEST(ReadColor, PlaceholderColour) {
  const Color theme_ph = Color::Theme{Slot::Accent2, 0.3f, 200};
  const Color rgb_ph = Color::rgb(100, 100, 100, 77);
  EXPECT_EQ(color_of("<a:schemeClr val=\"phClr\"/>"), std::nullopt);
  EXPECT_EQ(color_of("<a:schemeClr val=\"phClr\"/>", {}, theme_ph), theme_ph);
  EXPECT_EQ(color_of("<a:schemeClr val=\"phClr\"><a:shade val=\"50000\"/></a:schemeClr>", {}, theme_ph),
            Color(Color::Theme{Slot::Accent2, -0.5f, 200}));
  EXPECT_EQ(color_of("<a:schemeClr val=\"phClr\"><a:alpha val=\"100000\"/></a:schemeClr>", {}, theme_ph),
            Color(Color::Theme{Slot::Accent2, 0.3f, 255}));
  EXPECT_EQ(color_of("<a:schemeClr val=\"phClr\"><a:lumMod val=\"50000\"/></a:schemeClr>", {}, rgb_ph),
            Color::rgb(50, 50, 50, 77));
  EXPECT_EQ(color_of("<a:schemeClr val=\"phClr\"/>", resolving(), rgb_ph), rgb_ph);
}

TEST(ReadColor, PresetTable) {
  const char* names[] = {"black", "white", "red", "lime", "blue", "yellow", "cyan", "aqua", "magenta",
                         "fuchsia", "gray", "grey", "dkGray", "darkGray", "ltGray", "lightGray", "silver",
                         "green", "olive", "navy", "teal", "maroon", "purple", "brown", "orange", "gold", "pink"};
  std::set<Rgb3> distinct;
  for (const char* n : names) {
    auto c = preset_color(n);
    ASSERT_TRUE(c) << n;
    distinct.insert(*c);
  }
  EXPECT_EQ(distinct.size(), 22u);
  EXPECT_EQ(preset_color("lightGray"), (Rgb3{0xD3, 0xD3, 0xD3}));
  EXPECT_EQ(preset_color("brown"), (Rgb3{0xA5, 0x2A, 0x2A}));
  EXPECT_EQ(preset_color("Green"), std::nullopt);
}

TEST(ReadColor, Brighten) {
  EXPECT_EQ(brighten({100, 0, 255}, 0.5f), (Rgb3{178, 128, 255}));
  EXPECT_EQ(brighten({100, 0, 255}, -0.5f), (Rgb3{50, 0, 128}));
  EXPECT_EQ(brighten({100, 0, 255}, 0), (Rgb3{100, 0, 255}));
}

}  // namespace
}  // namespace slidora::pptx::read
