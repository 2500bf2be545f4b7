// The inspector driven through real toolkit frames without a window: typing into its text
// fields gives one undo step per edit, fields applied on leaving keep bad input out, and
// the chosen tab survives a chart selection.
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <string>

#include "app/app.h"
#include "inspector/inspector.h"

namespace inspector {
namespace {

namespace gui = plattform::gui;

class InspectorTyping : public testing::Test {
 protected:
  void SetUp() override {
    imgui_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {1200, 800};
    io.DeltaTime = 1.0f / 60;
    io.Fonts->AddFontDefault();
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    kern::Workbook wb = kern::Workbook::new_();
    for (std::uint32_t r = 0; r < 3; ++r)
      for (std::uint32_t c = 0; c < 2; ++c) {
        kern::Cell cell;
        cell.input = kern::Input{kern::Value::number(r * 2 + c + 1)};
        wb.sheets[0].put(r, c, cell);
      }
    kern::Chart chart;
    chart.data = *kern::Area::parse("A1:B3");
    wb.sheets[0].charts.push_back(chart);
    kern::TextBox box;
    box.text = kern::Text("Hallo");
    wb.sheets[0].texts.push_back(box);
    app_.emplace(app::App::with_ctx(ctx_, doc::Doc::new_(std::move(wb))));
  }
  void TearDown() override {
    app_.reset();
    ImGui::DestroyContext(imgui_);
  }

  app::App& app() { return *app_; }

  // One frame of the panel; the mouse cursor shape it asked for.
  ImGuiMouseCursor frame() {
    ImGui::NewFrame();
    const gui::Rect band{{924, 0}, {1200, 800}};
    ImGui::SetNextWindowPos(band.min);
    ImGui::SetNextWindowSize(band.size());
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("inspector", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    inspector::show(app(), ctx_, band);
    ImGui::End();
    ImGui::PopStyleVar();
    ImGuiMouseCursor cursor = ImGui::GetMouseCursor();
    ImGui::EndFrame();
    return cursor;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // The vertical middle of the n-th text field from the top (0 first), found by the text
  // cursor the toolkit asks for while the pointer is over a field.
  float field_y(int n) {
    bool inside = false;
    int seen = -1;
    for (float y = 0; y < 800; y += 2) {
      ImGui::GetIO().MousePos = {1060, y};
      frame();
      bool text = frame() == ImGuiMouseCursor_TextInput;
      if (text && !inside) {
        ++seen;
        if (seen == n) {
          float top = y;
          while (y < 800) {
            y += 2;
            ImGui::GetIO().MousePos = {1060, y};
            frame();
            if (frame() != ImGuiMouseCursor_TextInput) break;
          }
          return (top + y) / 2;
        }
      }
      inside = text;
    }
    ADD_FAILURE() << "no text field " << n;
    return 0;
  }
  void click(float x, float y) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = {x, y};
    frame();
    io.MouseDown[0] = true;
    frame();
    io.MouseDown[0] = false;
    frame();
  }
  void type(const std::string& text) {
    for (char c : text) {
      ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(c));
      frame();
    }
  }
  void key(ImGuiKey k) {
    ImGuiIO& io = ImGui::GetIO();
    int index = io.KeyMap[k];
    if (index < 0) {
      io.KeyMap[k] = 200 + k;
      index = io.KeyMap[k];
    }
    io.KeysDown[index] = true;
    frame();
    io.KeysDown[index] = false;
    frame();
  }

  ImGuiContext* imgui_ = nullptr;
  gui::Context ctx_{[] {}};
  std::optional<app::App> app_;
};

TEST_F(InspectorTyping, ATitleTypedOverManyFramesIsOneUndoStep) {
  app().doc.object = doc::PickChart{0};
  frames(2);
  const float y = field_y(0);
  click(1060, y);
  const std::size_t before = app().doc.undo.size();
  type("Umsatz 2026");
  // The chart follows the typing at once, without an undo step per keystroke.
  EXPECT_EQ(app().doc.current().charts[0].title, "Umsatz 2026");
  EXPECT_EQ(app().doc.undo.size(), before);
  click(1060, 780);  // leave the field
  EXPECT_EQ(app().doc.undo.size(), before + 1);
  EXPECT_TRUE(app().doc.dirty);
  app().doc.undo_step();
  EXPECT_EQ(app().doc.current().charts[0].title, "");
  app().doc.redo_step();
  EXPECT_EQ(app().doc.current().charts[0].title, "Umsatz 2026");

  // A second edit is a second step.
  click(1060, y);
  type("!");
  key(ImGuiKey_Enter);
  frames(1);
  EXPECT_EQ(app().doc.current().charts[0].title, "Umsatz 2026!");
  EXPECT_EQ(app().doc.undo.size(), before + 2);
}

TEST_F(InspectorTyping, TheDataAreaAppliesWhenLeftAndIgnoresBadText) {
  app().doc.object = doc::PickChart{0};
  frames(2);
  const float y = field_y(1);
  click(1060, y);
  key(ImGuiKey_End);
  for (int i = 0; i < 8; ++i) key(ImGuiKey_Backspace);
  type("A1:A3");
  EXPECT_EQ(app().doc.current().charts[0].data, *kern::Area::parse("A1:B3"));  // not yet
  const std::size_t before = app().doc.undo.size();
  click(1060, 780);
  EXPECT_EQ(app().doc.current().charts[0].data, *kern::Area::parse("A1:A3"));
  EXPECT_EQ(app().doc.undo.size(), before + 1);

  click(1060, y);
  type("??");
  click(1060, 780);
  EXPECT_EQ(app().doc.current().charts[0].data, *kern::Area::parse("A1:A3"));
  EXPECT_EQ(app().doc.undo.size(), before + 1);
}

TEST_F(InspectorTyping, TextBoxTextIsOneStepAndNothingChangesWithoutInput) {
  app().doc.object = doc::PickTextBox{0};
  frames(3);
  const std::size_t before = app().doc.undo.size();
  frames(5);
  EXPECT_EQ(app().doc.undo.size(), before);  // showing the page changes nothing
  const float y = field_y(0);
  click(1060, y);
  type(" Welt");
  click(1060, 790);
  EXPECT_EQ(app().doc.current().texts[0].text, "Hallo Welt");
  EXPECT_EQ(app().doc.undo.size(), before + 1);
}

TEST_F(InspectorTyping, TheTabStaysWhileAChartIsSelected) {
  frames(2);
  EXPECT_EQ(app().inspector_state.tab, 0);  // the table page first
  // The third segment of the tab bar, near the top of the panel.
  click(924 + 16 + (1200 - 14 - 924 - 16) * 5.0f / 6, 4 + 10 + 13);
  EXPECT_EQ(app().inspector_state.tab, 2);
  app().doc.object = doc::PickChart{0};
  frames(2);
  app().doc.object = std::monostate{};
  frames(2);
  EXPECT_EQ(app().inspector_state.tab, 2);
}

TEST_F(InspectorTyping, AStaleIndexShowsOnlyTheHeading) {
  app().doc.object = doc::PickChart{7};
  frames(3);
  app().doc.object = doc::PickTextBox{7};
  frames(3);
  EXPECT_TRUE(app().doc.undo.empty());
}

}  // namespace
}  // namespace inspector
