// The theme: the palette's roles, the toolkit style of every widget state in both system
// appearances, category colours, the text styles, and the fonts baked with every letter of the
// four languages in each cut (from the compiled-in subsets, or Debian's where the build had none).
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include "testsupport/imgui.h"
#include "testsupport/needs.h"
#include "postiva/ui/theme.h"

namespace theme_test {
namespace {

namespace theme = postiva::ui::theme;
using plattform::gui::Color;

ImVec4 rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

void expect_colour(const ImVec4& got, const ImVec4& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4) << what;
  EXPECT_NEAR(got.w, want.w, 1e-4) << what;
}

TEST(Theme, OneLightLookWhateverTheAppearance) {
  for (const bool dark_first : {false, true}) {
    testsupport::HeadlessImGui imgui;
    ImGuiStyle& s = ImGui::GetStyle();
    if (dark_first) ImGui::StyleColorsDark(&s);
    theme::apply(s);
    expect_colour(s.Colors[ImGuiCol_WindowBg], rgb(0xff, 0xfd, 0xf9), "window fill");
    expect_colour(s.Colors[ImGuiCol_PopupBg], rgb(0xff, 0xfd, 0xf9), "menus");
    expect_colour(s.Colors[ImGuiCol_Text], rgb(0x15, 0x26, 0x41), "text");
    expect_colour(s.Colors[ImGuiCol_Button], rgb(0, 0, 0, 0), "a button at rest has no fill");
    expect_colour(s.Colors[ImGuiCol_ButtonHovered], rgb(0xf8, 0xf4, 0xec), "hovered button");
    expect_colour(s.Colors[ImGuiCol_ButtonActive], rgb(0xe5, 0xea, 0xee), "pressed button");
    expect_colour(s.Colors[ImGuiCol_FrameBg], rgb(255, 255, 255), "text fields");
    expect_colour(s.Colors[ImGuiCol_TextSelectedBg], rgb(0x9e, 0xb6, 0xd3), "selection");
    expect_colour(s.Colors[ImGuiCol_Border], rgb(0xe5, 0xdf, 0xd2), "outline");
    expect_colour(s.Colors[ImGuiCol_TableRowBgAlt], rgb(0xf8, 0xf4, 0xec), "stripes");
    EXPECT_EQ(s.WindowRounding, 14);
    EXPECT_EQ(s.PopupRounding, 11);
    EXPECT_EQ(s.FrameRounding, 8);
    EXPECT_EQ(s.ItemSpacing.x, 8);
    EXPECT_EQ(s.ItemSpacing.y, 6);
    EXPECT_EQ(s.FramePadding.x, 12);
    EXPECT_EQ(s.FramePadding.y, 6);
    EXPECT_EQ(s.ScrollbarSize, 7);
    EXPECT_EQ(s.Colors[ImGuiCol_ScrollbarGrab].w, 0) << "the scroll-bar handle is hidden at rest";
    EXPECT_NEAR(s.Colors[ImGuiCol_ScrollbarGrabHovered].w, 0.8f, 1e-4) << "over the bar";
    EXPECT_NEAR(s.Colors[ImGuiCol_ScrollbarGrabActive].w, 0.8f, 1e-4) << "dragged";
  }
}

TEST(Theme, PaletteRolesAndShadows) {
  const look::Palette& p = theme::palette();
  EXPECT_FALSE(p.dark);
  EXPECT_EQ(p.text, Color::rgb(0x15, 0x26, 0x41));
  EXPECT_EQ(p.surface, Color::rgb(0xff, 0xfd, 0xf9));
  EXPECT_EQ(p.panel, Color::rgb(0xf4, 0xf1, 0xea));
  EXPECT_EQ(p.link, Color::rgb(0x2a, 0x5f, 0x9e));
  EXPECT_EQ(p.muted, Color::rgb(0x5c, 0x6b, 0x83));
  EXPECT_EQ(p.danger, Color::rgb(0xa2, 0x44, 0x2c));
  // Premultiplied: the ink at alpha 80 and 48.
  EXPECT_EQ(theme::WINDOW_SHADOW.colour, Color::premultiplied(7, 12, 20, 80));
  EXPECT_EQ(theme::POPUP_SHADOW.colour, Color::premultiplied(4, 7, 12, 48));
  EXPECT_EQ(theme::WINDOW_SHADOW.dy, 22);
  EXPECT_EQ(theme::POPUP_SHADOW.blur, 30);
}

TEST(Theme, CategoriesByColourNumber) {
  EXPECT_EQ(theme::category(0).strong, Color::rgb(0x2a, 0x5f, 0x9e));
  EXPECT_EQ(theme::category(9).soft, Color::rgb(0xf8, 0xee, 0xd9));
  EXPECT_EQ(theme::category(7).strong, Color::rgb(0x5c, 0x6b, 0x83));
  EXPECT_EQ(theme::category(-1).strong, Color::rgb(0x5c, 0x6b, 0x83));
  EXPECT_EQ(theme::category(15).soft, theme::category(7).soft);
}

TEST(Fonts, TheFiveTextStyles) {
  using TS = theme::TextStyle;
  EXPECT_EQ(theme::text_style(TS::small).size, 12);
  EXPECT_EQ(theme::text_style(TS::body).size, 14);
  EXPECT_EQ(theme::text_style(TS::monospace).cut, theme::Cut::mono);
  EXPECT_EQ(theme::text_style(TS::monospace).size, 12.5f);
  EXPECT_EQ(theme::text_style(TS::button).cut, theme::Cut::semibold);
  EXPECT_EQ(theme::text_style(TS::heading).cut, theme::Cut::extrabold);
  EXPECT_EQ(theme::text_style(TS::heading).size, 22);
  EXPECT_EQ(theme::baked_sizes().front().size, 14) << "body text is the toolkit's default";
}

TEST(Fonts, EveryCutHasTheLettersOfTheFourLanguages) {
  testsupport::HeadlessImGui imgui({.build_atlas = false});
  plattform::text::FontLibrary library;
  auto fonts = theme::install_fonts(*ImGui::GetIO().Fonts, library, 1);
  ASSERT_TRUE(fonts) << fonts.error().message;
  ASSERT_TRUE(ImGui::GetIO().Fonts->Build());
  for (theme::Cut cut : theme::CUTS) {
    ImFont* f = fonts->get(cut, 14);
    ASSERT_NE(f, nullptr);
    for (ImWchar c : {u'ı', u'İ', u'ş', u'Ş', u'ğ', u'ł', u'ą', u'ż', u'ś', u'ć', u'ń', u'ę', u'ä', u'ö', u'ü', u'ß', u'€', u'„', u'…'})
      EXPECT_NE(f->FindGlyphNoFallback(c), nullptr) << static_cast<int>(cut) << " U+" << std::hex << c;
    const plattform::text::InterfaceFontSpec spec = theme::font_spec(cut, 14);
    const plattform::text::FaceInfo& face = library.info(library.face(spec.family, spec.weight));
    if (theme::embedded(cut)) {
      EXPECT_EQ(face.family, cut == theme::Cut::mono ? "Space Mono" : "Hanken Grotesk");
      EXPECT_EQ(face.path, "") << "from the program, not from a file";
    } else {
      EXPECT_NE(face.family.find("DejaVu"), std::string::npos) << face.family;
    }
  }
  EXPECT_EQ(ImGui::GetIO().Fonts->Fonts[0], fonts->get(theme::TextStyle::body));
  EXPECT_EQ(fonts->get(theme::Cut::bold, 14)->FontSize, 14);
  EXPECT_EQ(fonts->get(theme::Cut::regular, 100)->FontSize, 17) << "the nearest size baked";
}

TEST(Fonts, TheCutsComeFromTheirOwnFaces) {
  plattform::text::FontLibrary library;
  const int registered = theme::register_fonts(library);
  int embedded = 0;
  for (theme::Cut cut : theme::CUTS) embedded += theme::embedded(cut);
  EXPECT_EQ(registered, embedded);
  TESTSUPPORT_NEEDS(embedded == 5) << "the compiled-in font subsets (scripts/setup.d/postiva-fonts.sh fetches them)";
  const int weights[] = {400, 600, 700, 800, 400};
  for (std::size_t i = 0; i < theme::CUTS.size(); ++i) {
    const auto spec = theme::font_spec(theme::CUTS[i], 14);
    const plattform::text::FaceId face = library.face(spec.family, spec.weight);
    EXPECT_EQ(library.info(face).weight, weights[i]);
    // The subsets themselves hold the letters of the four languages, not only a fallback.
    for (char32_t c : {U'ı', U'İ', U'ş', U'ğ', U'ł', U'ą', U'ż', U'ń', U'ä', U'ß', U'€', U'„'})
      EXPECT_TRUE(library.has_glyph(face, c)) << i << " U+" << std::hex << static_cast<std::uint32_t>(c);
  }
}

}  // namespace
}  // namespace theme_test
