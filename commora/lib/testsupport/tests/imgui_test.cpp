#include "testsupport/imgui.h"

#include <gtest/gtest.h>

namespace testsupport {
namespace {

TEST(HeadlessImGui, DrawsAFrameAndGivesBackTheContextItFound) {
  ImGuiContext* outer = ImGui::CreateContext();
  ImGui::SetCurrentContext(outer);
  {
    HeadlessImGui imgui({.display = {320, 200}, .default_font = true});
    ASSERT_EQ(ImGui::GetCurrentContext(), imgui.context());
    EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr);
    EXPECT_EQ(ImGui::GetIO().DisplaySize.x, 320);
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts.Size, 1);
    EXPECT_TRUE(ImGui::GetIO().Fonts->IsBuilt());
    ImGui::NewFrame();
    ImGui::Text("x");
    ImGui::Render();
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
  }
  EXPECT_EQ(ImGui::GetCurrentContext(), outer);
  ImGui::DestroyContext(outer);
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
}

TEST(HeadlessImGui, LeavesTheAtlasToTheTestWhenAsked) {
  for (bool font : {false, true}) {
    HeadlessImGui imgui({.default_font = font, .build_atlas = false});
    EXPECT_FALSE(ImGui::GetIO().Fonts->IsBuilt());
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts.Size, font ? 1 : 0);
  }
}

}  // namespace
}  // namespace testsupport
