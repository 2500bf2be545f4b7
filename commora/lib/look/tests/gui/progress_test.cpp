// The band of long work driven through toolkit frames without a window: nothing before its
// delay, then centred at the top of its area, noted in the registry with Cancel under its
// label, and Cancel answers a click once.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include "look/items.h"
#include "look/progress.h"
#include "plattform/gui/context.h"
#include "testsupport/imgui.h"

namespace progress_test {
namespace {

namespace gui = plattform::gui;

// One frame of the band over `area` with the pointer's primary button `down` at `at`.
bool frame(gui::Context& ctx, const look::ProgressBand& band, gui::Rect area, ImVec2 at = {-100, -100},
           bool down = false) {
  ImGui::GetIO().MousePos = at;
  ImGui::GetIO().MouseDown[0] = down;
  ImGui::NewFrame();
  const bool cancel = look::progress_band(ctx, look::Palette::of(false, false), band, area);
  ImGui::Render();
  return cancel;
}

TEST(ProgressBand, ShowsAfterItsDelayCentredAtTheTopOfItsArea) {
  struct Case {
    const char* name;
    gui::Rect area;
    float width;  // of the band
  } const cases[] = {
      {"wide", {{100, 50}, {900, 550}}, 340},
      {"narrow", {{0, 0}, {300, 400}}, 276},  // 12 points free at either side
      {"too narrow", {{0, 0}, {100, 400}}, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::HeadlessImGui imgui({.display = {1000, 700}, .default_font = true});
    gui::Context ctx{[] {}};
    look::forget_items();
    look::ProgressBand band{.what = "Neuberechnung läuft …", .cancel = "Abbrechen", .seconds = 0.4, .delay = 0.5};
    EXPECT_FALSE(frame(ctx, band, c.area));
    EXPECT_FALSE(look::item("progress/band")) << "nothing before the delay";
    band.seconds = 0.5;
    frame(ctx, band, c.area);
    const auto box = look::item("progress/band");
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->width(), c.width);
    EXPECT_NEAR((box->min.x + box->max.x) / 2, (c.area.min.x + c.area.max.x) / 2, 0.5f);
    EXPECT_EQ(box->min.y, c.area.min.y + 18);
    const auto cancel = look::item("progress/Abbrechen");
    ASSERT_TRUE(cancel);
    EXPECT_TRUE(box->contains(cancel->min) && box->contains(cancel->max)) << "Cancel lies inside the band";
    EXPECT_FLOAT_EQ(cancel->max.x, box->max.x - 16) << "at the right";
  }
}

TEST(ProgressBand, CancelAnswersAReleaseOnce) {
  testsupport::HeadlessImGui imgui({.display = {1000, 700}, .default_font = true});
  gui::Context ctx{[] {}};
  look::forget_items();
  const look::ProgressBand band{.what = "„Lang.pptx“ wird geöffnet …", .cancel = "Cancel", .seconds = 3};
  const gui::Rect area{{0, 0}, {1000, 700}};
  frame(ctx, band, area);
  const auto button = look::item("progress/Cancel");
  ASSERT_TRUE(button);
  const ImVec2 inside{(button->min.x + button->max.x) / 2, (button->min.y + button->max.y) / 2};
  EXPECT_FALSE(frame(ctx, band, area, inside));
  EXPECT_FALSE(frame(ctx, band, area, inside, true)) << "a press alone cancels nothing";
  EXPECT_TRUE(frame(ctx, band, area, inside));
  EXPECT_FALSE(frame(ctx, band, area, inside)) << "once";
  // A click elsewhere on the band is no Cancel.
  const ImVec2 beside{button->min.x - 40, inside.y};
  frame(ctx, band, area, beside, true);
  EXPECT_FALSE(frame(ctx, band, area, beside));
}

}  // namespace
}  // namespace progress_test
