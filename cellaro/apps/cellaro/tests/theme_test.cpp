// Theme data and font choice: palettes as stored, the appearance rule, cell fonts, and the
// interface fonts found through fontconfig with the symbols the interface shows.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include "plattform/text/font.h"
#include "testsupport/imgui.h"
#include "theme/fonts.h"
#include "theme/theme.h"

namespace {

using theme::Look;
using theme::Family;

TEST(Palette, StoresPremultipliedColours) {
  EXPECT_EQ(theme::LIGHT.accent, theme::Color::rgb(0x2f, 0x7a, 0x4f));
  EXPECT_EQ(theme::DARK.canvas, theme::Color::rgb(0x1c, 0x1c, 0x1e));
  // Translucent colours keep channel × alpha / 255, rounded.
  auto premul = [](int c, int a) { return static_cast<uint8_t>((c * a + 127) / 255); };
  EXPECT_EQ(theme::LIGHT.accent_tint, theme::Color::premultiplied(premul(0x2f, 30), premul(0x7a, 30), premul(0x4f, 30), 30));
  EXPECT_EQ(theme::DARK.accent_tint, theme::Color::premultiplied(premul(0x4f, 40), premul(0xb0, 40), premul(0x7c, 40), 40));
  EXPECT_EQ(theme::DARK.shade, theme::Color::premultiplied(premul(255, 16), premul(255, 16), premul(255, 16), 16));
  EXPECT_FALSE(theme::LIGHT.dark);
  EXPECT_TRUE(theme::DARK.dark);
}

TEST(Palette, FollowsThePreferenceThenTheSystemThenTheFallback) {
  struct Case {
    Look look;
    std::optional<bool> system;
    bool fallback;
    bool dark;
  };
  const Case cases[] = {
      {Look::Dark, false, false, true},   {Look::Light, true, true, false},
      {Look::System, true, false, true},  {Look::System, false, true, false},
      {Look::System, std::nullopt, false, false}, {Look::System, std::nullopt, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(theme::is_dark(c.look, c.system, c.fallback), c.dark);
    EXPECT_EQ(&theme::palette(c.look, c.system, c.fallback), c.dark ? &theme::DARK : &theme::LIGHT);
  }
}

TEST(Fonts, CellFontFamilies) {
  EXPECT_EQ(theme::cell_font(11, true, true), (theme::FontId{11, Family::BoldItalic}));
  EXPECT_EQ(theme::cell_font(11, true, false), (theme::FontId{11, Family::Bold}));
  EXPECT_EQ(theme::cell_font(27.5f, false, true), (theme::FontId{27.5f, Family::Italic}));
  EXPECT_EQ(theme::cell_font(8, false, false), (theme::FontId{8, Family::Regular}));
}

TEST(Fonts, StaticWeightsForTheDesignWeights) {
  EXPECT_EQ(theme::static_weight(400), 400);
  EXPECT_EQ(theme::static_weight(510), 500);
  EXPECT_EQ(theme::static_weight(590), 600);
  EXPECT_EQ(theme::static_weight(700), 700);
  EXPECT_EQ(theme::static_weight(20), 100);
}

TEST(Fonts, InterfaceFamilyIsInstalledWithStaticFaces) {
  plattform::text::FontLibrary fonts;
  std::string family = theme::interface_family(fonts);
  ASSERT_FALSE(family.empty());
  for (const theme::Face& f : theme::FACES) {
    auto id = fonts.find(family, theme::static_weight(f.weight), f.italic);
    ASSERT_TRUE(id) << family;
    EXPECT_FALSE(fonts.info(*id).variable) << f.name;
  }
  // Inter is the first choice; this machine installs it (scripts/packages/cellaro.txt).
  EXPECT_EQ(family, "Inter");
  const auto& bold = fonts.info(*fonts.find(family, 700, false));
  EXPECT_GE(bold.weight, 600);
  EXPECT_FALSE(bold.synthetic_bold);
}

TEST(Fonts, BakedFontsCarryTheInterfaceSymbols) {
  plattform::text::FontLibrary library;
  ImFontAtlas atlas;
  auto fonts = theme::install_fonts(atlas, library, 2.0f, theme::baked_sizes());
  ASSERT_TRUE(fonts) << fonts.error().message;
  ASSERT_TRUE(atlas.Build());
  for (Family f : {Family::Regular, Family::Semibold, Family::Bold, Family::Italic, Family::BoldItalic, Family::Medium}) {
    ImFont* font = fonts->get(f, 13);
    ASSERT_NE(font, nullptr);
    // ⌘ ⌥ ⇧ ↩ › − and the Turkish and Polish letters.
    for (ImWchar c : {0x2318, 0x2325, 0x21E7, 0x21A9, 0x203A, 0x2212, 0x011F, 0x0131, 0x0130, 0x015F, 0x0142, 0x017C, 0x2026})
      EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << std::hex << c;
  }
  // Nearest baked size of the family; other families are not mixed in.
  EXPECT_EQ(fonts->get(Family::Semibold, 23), fonts->get(Family::Semibold, 24));
  EXPECT_NE(fonts->get(Family::Regular, 24), fonts->get(Family::Semibold, 24));
  EXPECT_EQ(theme::Fonts().get(Family::Regular, 13), nullptr);
}

// The lookup every module draws with: the atlas of the current context, read in the order
// of baked_sizes(); a foreign atlas gives its default font, no context none.
TEST(Fonts, TheCurrentAtlasIsReadInBakedOrder) {
  ImGuiContext* outer = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(nullptr);
  EXPECT_EQ(theme::font(Family::Regular, 13), nullptr);
  ImGui::SetCurrentContext(outer);

  const testsupport::HeadlessImGui imgui({.build_atlas = false});
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  atlas->AddFontDefault();
  ASSERT_TRUE(atlas->Build());
  // One font only: not the interface fonts, so every family gets the default.
  EXPECT_EQ(theme::font(Family::Semibold, 24), atlas->Fonts[0]);

  atlas->Clear();
  const auto& baked = theme::baked_sizes();
  for (std::size_t i = 0; i < baked.size(); ++i) atlas->AddFontDefault();
  ASSERT_TRUE(atlas->Build());
  auto index = [&](ImFont* f) {
    for (int i = 0; i < atlas->Fonts.Size; ++i)
      if (atlas->Fonts[i] == f) return static_cast<std::size_t>(i);
    return baked.size();
  };
  struct Case {
    Family family;
    float size;
    float baked_size;
  };
  for (const Case& c : {Case{Family::Regular, 13, 13}, Case{Family::Regular, 12.4f, 12.5f}, Case{Family::Regular, 40, 15},
                        Case{Family::Semibold, 23, 24}, Case{Family::Semibold, 12, 12}, Case{Family::Bold, 8, 12},
                        Case{Family::BoldItalic, 13, 13}}) {
    std::size_t i = index(theme::font(c.family, c.size));
    ASSERT_LT(i, baked.size()) << c.size;
    EXPECT_EQ(baked[i].family, c.family) << c.size;
    EXPECT_EQ(baked[i].size, c.baked_size) << c.size;
  }
}

TEST(Style, WritesBothAppearancesIntoTheToolkitStyle) {
  ImGuiStyle light;
  ImGui::StyleColorsLight(&light);
  theme::apply(light, theme::LIGHT_STYLE);
  EXPECT_EQ(light.FrameRounding, 6);
  EXPECT_EQ(light.WindowRounding, 12);
  EXPECT_EQ(light.PopupRounding, 8);
  EXPECT_EQ(light.ItemSpacing.x, 8);
  EXPECT_EQ(light.ItemSpacing.y, 6);
  EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(light.Colors[ImGuiCol_TextSelectedBg]),
            theme::Color::rgb(0xc9, 0xe3, 0xd3).to_im());
  ImGuiStyle dark;
  ImGui::StyleColorsDark(&dark);
  theme::apply(dark, theme::DARK_STYLE);
  EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(dark.Colors[ImGuiCol_WindowBg]), theme::Color::rgb(0x2c, 0x2c, 0x2e).to_im());
  EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(dark.Colors[ImGuiCol_Text]), theme::Color::rgb(0xf2, 0xf2, 0xf4).to_im());
  EXPECT_EQ(theme::METRICS.title_bar_inset, 0);
}

}  // namespace
