// The kit's tooltip in a real window: next to the right edge it is moved in, and a text wider
// than the window wraps inside it, its margin and border kept (PNG).
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <string>

#include "kit_window.h"
#include "look/widgets.h"
#include "plattform/gui/inspect.h"
#include "testsupport/eventually.h"

namespace tooltip_test {
namespace {

namespace gui = plattform::gui;

const ImVec2 BUTTON_SIZE{30, 30};

// A square at the window's right edge whose tooltip is `text`.
class TipApp : public gui::App {
 public:
  void draw(gui::Context&) override {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(size);
    ImGui::Begin("beneath", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetCursorScreenPos({size.x - BUTTON_SIZE.x - 2, 10});
    ImGui::InvisibleButton("##edge", BUTTON_SIZE);
    if (ImGui::IsItemHovered()) look::tooltip(text);
    ImGui::End();
  }
  std::string text;
};

class Tooltip : public look_tests::KitWindow<TipApp> {};

TEST_F(Tooltip, StaysInsideTheWindowAndWrapsWhatIsWiderThanIt) {
  struct Case {
    const char* name;
    std::string text;
    bool wraps;
  };
  const Case cases[] = {
      {"tooltip_right_edge", "Bei Orbela anmelden: ada@example.org", false},
      {"tooltip_wrapped",
       "Ein Hinweis, der viel breiter ist als dieses schmale Fenster, bricht in mehrere Zeilen um und bleibt "
       "trotzdem ganz zu sehen.",
       true},
  };
  open_kit(320, 240, 3);
  ASSERT_NE(app_, nullptr);
  for (const Case& c : cases) {
    app_->text = c.text;
    move({10, 200});  // away, so the next hover shows it afresh
    move({320 - 2 - BUTTON_SIZE.x / 2, 25});
    ASSERT_TRUE(testsupport::eventually([&] {
      run(1);
      const auto tip = gui::window_in_frame("##Tooltip_00");
      return tip && tip->shown;
    })) << c.name;
    const auto tip = gui::window_in_frame("##Tooltip_00");
    EXPECT_GE(tip->box.min.x, look::TOOLTIP_MARGIN) << c.name;
    EXPECT_LE(tip->box.max.x, 320 - look::TOOLTIP_MARGIN) << c.name;
    EXPECT_LE(tip->box.max.y, 240 - look::TOOLTIP_MARGIN) << c.name;
    EXPECT_EQ(tip->padding.x, 8) << c.name;
    // One line of the 15-point font with the margins is about 27 high, three lines about 55.
    if (c.wraps) EXPECT_GT(tip->box.height(), 45) << c.name << ": the text wraps";
    else EXPECT_LT(tip->box.height(), 35) << c.name;
    shot(c.name);
  }
}

}  // namespace
}  // namespace tooltip_test
