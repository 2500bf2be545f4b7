// Panel fonts: the families added to a program's definitions and the lookups by frame.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include "konto_ui/fonts.h"
#include "testsupport/imgui.h"

namespace konto_ui::fonts {
namespace {

using Names = std::vector<std::string>;

auto bytes() { return std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3}); }

Names family(const FontDefinitions& d, std::string_view name) { return d.families.at(Family::named(name)); }

TEST(AddFonts, WithTheFontFile) {
  FontDefinitions d;
  d.families[Family::proportional()] = {"inter", "dejavu"};
  d.families[Family::named("semibold")] = {"inter-semibold", "dejavu"};
  add_fonts_from(d, "semibold", bytes());
  EXPECT_EQ(family(d, REGULAR_FAMILY), (Names{"orbela-konto-sf", "inter", "dejavu"}));
  EXPECT_EQ(family(d, SEMIBOLD_FAMILY), (Names{"orbela-konto-sf-semibold", "inter-semibold", "dejavu"}));
  ASSERT_TRUE(d.data.contains("orbela-konto-sf-semibold"));
  EXPECT_EQ(d.data.at("orbela-konto-sf-semibold").axes[0].value, 590);
  EXPECT_EQ(std::string(d.data.at("orbela-konto-sf").axes[1].tag), "opsz");
  EXPECT_TRUE(added(d));
}

TEST(AddFonts, WithoutTheFontFileTheFamiliesEqualTheirFallbacks) {
  FontDefinitions d;
  d.families[Family::proportional()] = {"inter"};
  add_fonts_from(d, "no-such-family", nullptr);
  EXPECT_EQ(family(d, REGULAR_FAMILY), (Names{"inter"}));
  EXPECT_EQ(family(d, SEMIBOLD_FAMILY), (Names{"inter"}));
  EXPECT_TRUE(d.data.empty());
  EXPECT_TRUE(added(d));
}

TEST(AddFonts, MissingProportionalFamilyGivesEmptyLists) {
  FontDefinitions d;
  add_fonts_from(d, std::nullopt, nullptr);
  EXPECT_TRUE(family(d, REGULAR_FAMILY).empty());
}

TEST(AddFonts, TwiceDuplicatesNothingAndKeepsTheFileFirst) {
  FontDefinitions d;
  d.families[Family::proportional()] = {"orbela-konto-sf", "inter"};
  add_fonts_from(d, std::nullopt, bytes());
  add_fonts_from(d, std::nullopt, bytes());
  EXPECT_EQ(family(d, REGULAR_FAMILY), (Names{"orbela-konto-sf", "inter"}));
  EXPECT_EQ(d.data.size(), 2u);
}

TEST(FontLookup, ProportionalUntilInstalledAndChangesSeenNextFrame) {
  testsupport::HeadlessImGui imgui;
  EXPECT_EQ(regular(13), (FontId{13, Family::proportional()}));
  FontDefinitions d;
  add_fonts_from(d, std::nullopt, nullptr);
  use_fonts(FontDefinitions{}, {});
  EXPECT_EQ(semibold(13).family, Family::proportional());
  use_fonts(d, {});
  EXPECT_EQ(semibold(13).family, Family::proportional());  // the answer of this frame holds
  ImGui::NewFrame();
  ImGui::EndFrame();
  EXPECT_EQ(semibold(15), (FontId{15, Family::named(SEMIBOLD_FAMILY)}));
  EXPECT_EQ(regular(13), (FontId{13, Family::named(REGULAR_FAMILY)}));
}

}  // namespace
}  // namespace konto_ui::fonts
