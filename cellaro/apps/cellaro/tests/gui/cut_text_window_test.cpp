// The window tests' check for cut text, against text drawn whole, text cut where it is drawn
// and text reaching past the clip rectangle of its draw command.
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <optional>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace app {
namespace {

namespace gui = plattform::gui;

enum class Drawn { Whole, CutWhereDrawn, PastItsClip };

// "HHH" in the interface font at (40, 40), clipped to half its height by either way.
class Text : public gui::App {
 public:
  void draw(gui::Context&) override {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("text", nullptr, ImGuiWindowFlags_NoDecoration);
    ImDrawList* list = ImGui::GetWindowDrawList();
    const float half = 40 + ImGui::GetFontSize() / 2;
    const ImVec4 clip{0, 0, 400, half};
    switch (drawn) {
      case Drawn::Whole:
        list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), {40, 40}, IM_COL32(0, 0, 0, 255), "HHH");
        break;
      case Drawn::CutWhereDrawn:
        list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), {40, 40}, IM_COL32(0, 0, 0, 255), "HHH", nullptr,
                      0, &clip);
        break;
      case Drawn::PastItsClip:
        list->PushClipRect({clip.x, clip.y}, {clip.z, clip.w});
        list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), {40, 40}, IM_COL32(0, 0, 0, 255), "HHH");
        list->PopClipRect();
        break;
    }
    ImGui::End();
  }
  Drawn drawn = Drawn::Whole;
};

class CutText : public WindowTest {};

TEST_F(CutText, IsFoundWhereverTheClipCutsIt) {
  gui::WindowOptions o;
  o.title = "Cellaro";
  o.inner_size = gui::Vec2{480, 160};
  o.position = gui::Vec2{20, 20};
  open(o, [](gui::Context&) { return std::make_unique<Text>(); });
  ASSERT_TRUE(loop_);
  const struct {
    Drawn drawn;
    const char* found;  // what the first finding starts with; null: none
  } cases[] = {{Drawn::Whole, nullptr},
               {Drawn::CutWhereDrawn, "'H' at "},
               {Drawn::PastItsClip, "'H' at "}};
  for (const auto& c : cases) {
    dynamic_cast<Text&>(loop_->app()).drawn = c.drawn;
    repaint(3);
    const std::vector<std::string> cut = cut_glyphs(gui::Rect{{0, 0}, {480, 160}});
    if (c.found == nullptr) {
      EXPECT_EQ(cut, std::vector<std::string>{});
    } else {
      ASSERT_EQ(cut.size(), 3u) << static_cast<int>(c.drawn);
      EXPECT_TRUE(cut[0].starts_with(c.found)) << cut[0];
      EXPECT_NE(cut[0].find(c.drawn == Drawn::CutWhereDrawn ? "cut by its clip" : "reaches past"), std::string::npos)
          << cut[0];
    }
  }
}

}  // namespace
}  // namespace app
