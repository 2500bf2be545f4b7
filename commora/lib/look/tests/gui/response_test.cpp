// What a widget's response says about the pointer beyond the click, in a real window driven by
// scripted input: a double click, a click of the secondary button, a drag with its travel and
// how long the pointer rested on it; and the frame and keys of a small window of its own.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <array>
#include <cstdint>
#include <memory>

#include "look/framed.h"
#include "look/window.h"
#include "testsupport/window.h"

namespace response_test {
namespace {

namespace gui = plattform::gui;

const ImVec2 AREA_AT{40, 40}, AREA_SIZE{120, 60};
const gui::Vec2 INSIDE{100, 70}, OUTSIDE{300, 200};
// A free band of the window beside the area, and an item that starts a drag sooner.
const gui::Rect BAND{{200, 40}, {360, 100}};
const gui::Vec2 IN_BAND{280, 70};
const ImVec2 NEAR_AT{40, 200}, NEAR_SIZE{60, 40};
const gui::Vec2 IN_NEAR{70, 220};

// What the area's responses said, counted over the frames since the last reset.
struct Seen {
  int clicked = 0, pressed = 0, double_clicked = 0, secondary_clicked = 0, dragged_frames = 0;
  int band_hovered = 0, band_pressed = 0, band_double = 0, band_secondary = 0;
  int near_dragged_frames = 0;
  ImVec2 travel{0, 0};  // the sum of the frames' drag_delta
  float hover_time = 0;  // the latest frame's
};

class AreaApp : public gui::App {
 public:
  void draw(gui::Context&) override {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("beneath", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetCursorScreenPos(AREA_AT);
    const look::Response r = look::hit_area("##area", AREA_SIZE);
    ImGui::SetCursorScreenPos(NEAR_AT);
    ImGui::InvisibleButton("##near", NEAR_SIZE);
    const look::Response n = look::last_response(0, 2);
    const look::Response b = look::area_response(BAND);
    ImGui::End();
    seen.pressed += r.pressed ? 1 : 0;
    seen.near_dragged_frames += n.dragged ? 1 : 0;
    seen.band_hovered += b.hovered ? 1 : 0;
    seen.band_pressed += b.pressed ? 1 : 0;
    seen.band_double += b.double_clicked ? 1 : 0;
    seen.band_secondary += b.secondary_clicked ? 1 : 0;
    seen.clicked += r.clicked ? 1 : 0;
    seen.double_clicked += r.double_clicked ? 1 : 0;
    seen.secondary_clicked += r.secondary_clicked ? 1 : 0;
    seen.dragged_frames += r.dragged ? 1 : 0;
    seen.travel = {seen.travel.x + r.drag_delta.x, seen.travel.y + r.drag_delta.y};
    seen.hover_time = r.hover_time;
  }
  Seen seen;
};

class Response : public testsupport::GuiTest {
 protected:
  void SetUp() override {
    gui::WindowOptions o;
    o.inner_size = {400, 300};
    open(o, [&](gui::Context&) {
      auto made = std::make_unique<AreaApp>();
      app_ = made.get();
      return made;
    });
    repaint_frames_ = true;
    run(3);
    move(OUTSIDE);
    app_->seen = {};
  }
  void button(gui::PointerButton b, bool down, gui::Vec2 at) { send(gui::Event::button_event(b, down, at), 1); }

  AreaApp* app_ = nullptr;
};

TEST_F(Response, TwoQuickClicksAreOneDoubleClickAndOneClickIsNone) {
  click(INSIDE);
  EXPECT_EQ(app_->seen.clicked, 1);
  EXPECT_EQ(app_->seen.double_clicked, 0);
  run(40);  // longer than the toolkit's double-click time
  app_->seen = {};
  click(INSIDE, 2);
  EXPECT_EQ(app_->seen.clicked, 2);
  EXPECT_EQ(app_->seen.double_clicked, 1);
  run(40);
  app_->seen = {};
  click(OUTSIDE, 2);
  EXPECT_EQ(app_->seen.double_clicked, 0) << "beside the area";
}

TEST_F(Response, TheSecondaryButtonIsReportedApartFromTheClick) {
  move(INSIDE);
  button(gui::PointerButton::secondary, true, INSIDE);
  button(gui::PointerButton::secondary, false, INSIDE);
  run(3);
  EXPECT_EQ(app_->seen.secondary_clicked, 1);
  EXPECT_EQ(app_->seen.clicked, 0);
  app_->seen = {};
  move(OUTSIDE);
  button(gui::PointerButton::secondary, true, OUTSIDE);
  button(gui::PointerButton::secondary, false, OUTSIDE);
  EXPECT_EQ(app_->seen.secondary_clicked, 0);
}

TEST_F(Response, ADragPastTheThresholdReportsItsTravelAndAStillPressDoesNot) {
  move(INSIDE);
  button(gui::PointerButton::primary, true, INSIDE);
  run(2);
  EXPECT_EQ(app_->seen.dragged_frames, 0) << "held, not moved";
  for (int step = 1; step <= 4; ++step) send(gui::Event::moved({INSIDE.x + 10.0f * step, INSIDE.y + 5.0f * step}), 2);
  EXPECT_GT(app_->seen.dragged_frames, 0);
  EXPECT_FLOAT_EQ(app_->seen.travel.x, 40);
  EXPECT_FLOAT_EQ(app_->seen.travel.y, 20);
  button(gui::PointerButton::primary, false, {INSIDE.x + 40, INSIDE.y + 20});
  app_->seen = {};
  move({INSIDE.x + 60, INSIDE.y + 25});
  EXPECT_EQ(app_->seen.dragged_frames, 0) << "released";
  EXPECT_FLOAT_EQ(app_->seen.travel.x, 0) << "the pointer moved, but nothing held";
}

// A press is told in the frame the button goes down, the click when it comes up again.
TEST_F(Response, APressIsToldOnceWhenTheButtonGoesDown) {
  move(INSIDE);
  button(gui::PointerButton::primary, true, INSIDE);
  EXPECT_EQ(app_->seen.pressed, 1);
  EXPECT_EQ(app_->seen.clicked, 0);
  run(3);
  EXPECT_EQ(app_->seen.pressed, 1) << "held, no second press";
  button(gui::PointerButton::primary, false, INSIDE);
  EXPECT_EQ(app_->seen.clicked, 1);
  app_->seen = {};
  click(OUTSIDE);
  EXPECT_EQ(app_->seen.pressed, 0);
}

// A rectangle that is no item: its hover, press, double and secondary click.
TEST_F(Response, AFreeAreaReportsHoverPressesAndBothClicks) {
  move(IN_BAND);
  EXPECT_GT(app_->seen.band_hovered, 0);
  click(IN_BAND, 2);
  EXPECT_EQ(app_->seen.band_pressed, 2);
  EXPECT_EQ(app_->seen.band_double, 1);
  button(gui::PointerButton::secondary, true, IN_BAND);
  button(gui::PointerButton::secondary, false, IN_BAND);
  EXPECT_EQ(app_->seen.band_secondary, 1);
  run(40);
  app_->seen = {};
  click(INSIDE, 2);
  EXPECT_EQ(app_->seen.double_clicked, 1);
  EXPECT_EQ(app_->seen.band_double, 0) << "the area beside it";
  EXPECT_EQ(app_->seen.band_pressed, 0);
  EXPECT_EQ(app_->seen.band_hovered, 0);
}

// An item may start its drag sooner than the toolkit's distance.
TEST_F(Response, ADragThresholdOfItsOwn) {
  move(IN_NEAR);
  button(gui::PointerButton::primary, true, IN_NEAR);
  send(gui::Event::moved({IN_NEAR.x + 3, IN_NEAR.y}), 2);
  EXPECT_GT(app_->seen.near_dragged_frames, 0);
  button(gui::PointerButton::primary, false, {IN_NEAR.x + 3, IN_NEAR.y});
  app_->seen = {};
  move(INSIDE);
  button(gui::PointerButton::primary, true, INSIDE);
  send(gui::Event::moved({INSIDE.x + 3, INSIDE.y}), 2);
  EXPECT_EQ(app_->seen.dragged_frames, 0) << "within the toolkit's distance";
  button(gui::PointerButton::primary, false, {INSIDE.x + 3, INSIDE.y});
}

TEST_F(Response, TheHoverTimeGrowsWhileThePointerRestsAndEndsWhenItLeaves) {
  EXPECT_EQ(app_->seen.hover_time, 0);
  move(INSIDE);
  const float early = app_->seen.hover_time;
  run(30);
  const float later = app_->seen.hover_time;
  EXPECT_GT(later, early);
  // The window's clock advances a fixed step a frame: half a second more after 30 frames.
  EXPECT_NEAR(later - early, 30.0f / 60, 0.05f);
  move(OUTSIDE);
  EXPECT_EQ(app_->seen.hover_time, 0);
  move(INSIDE);
  EXPECT_LT(app_->seen.hover_time, early + 0.05f) << "counted afresh";
}

// A small window's content frame over its whole viewport, closed by the keys of its own frame.
class FrameApp : public gui::App {
 public:
  void draw(gui::Context& ctx) override {
    keys = look::window_keys(ctx);
    enter_seen = enter_seen || keys.enter;
    if (look::begin_window_frame(ctx, open, "##small", look::Color::rgb(10, 200, 30), {20, 20})) {
      pos = ImGui::GetWindowPos();
      size = ImGui::GetWindowSize();
      content = ImGui::GetCursorScreenPos();
    }
    look::end_window_frame(ctx, open);
  }
  gui::Color clear_color() const override { return gui::Color::rgb(0, 0, 0); }
  bool open = true, enter_seen = false;
  look::DialogKeys keys;
  ImVec2 pos, size, content;
};

class WindowFrame : public testsupport::GuiTest {
 protected:
  void SetUp() override {
    gui::WindowOptions o;
    o.inner_size = {320, 200};
    open(o, [&](gui::Context&) {
      auto made = std::make_unique<FrameApp>();
      app_ = made.get();
      return made;
    });
    repaint_frames_ = true;
    run(3);
  }
  FrameApp* app_ = nullptr;
};

TEST_F(WindowFrame, FillsTheViewportInItsColourWithItsPadding) {
  EXPECT_EQ(app_->pos.x, 0);
  EXPECT_EQ(app_->pos.y, 0);
  EXPECT_EQ(app_->size.x, 320);
  EXPECT_EQ(app_->size.y, 200);
  EXPECT_EQ(app_->content.x, 20);
  EXPECT_EQ(app_->content.y, 20);
  shot("window_frame");
  EXPECT_EQ(testsupport::colours(last_shot_, {{5, 5}, {315, 195}}), 1u) << "one fill, nothing else";
  const std::uint8_t* centre = last_shot_.pixel(160, 100);
  EXPECT_EQ((std::array<int, 3>{centre[0], centre[1], centre[2]}), (std::array<int, 3>{10, 200, 30}));
}

TEST_F(WindowFrame, EnterWithShiftIsNoEnterAndEscapeOrCtrlWCloses) {
  key(gui::Key::enter, {.shift = true});
  EXPECT_FALSE(app_->enter_seen);
  EXPECT_TRUE(app_->open);
  key(gui::Key::enter);
  EXPECT_TRUE(app_->enter_seen);
  EXPECT_TRUE(app_->open) << "Enter does not close";
  key(gui::Key::w, {.ctrl = true, .command = true});
  EXPECT_FALSE(app_->open);
  app_->open = true;
  key(gui::Key::escape);
  EXPECT_FALSE(app_->open);
}

}  // namespace
}  // namespace response_test
