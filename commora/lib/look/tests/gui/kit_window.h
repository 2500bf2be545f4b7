// The window of one kit widget test: the test's app `A` opened at a given size, drawing every
// frame, with DejaVu Sans 15 as its interface font and its shots in look_shots.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "plattform/text/font.h"
#include "plattform/text/interface_fonts.h"
#include "testsupport/window.h"

namespace look_tests {

template <class A>
class KitWindow : public testsupport::GuiTest {
 protected:
  void open_kit(float width, float height, int frames) {
    plattform::gui::WindowOptions o;
    o.inner_size = {width, height};
    open(o, [&](plattform::gui::Context&) {
      auto made = std::make_unique<A>();
      app_ = made.get();
      return made;
    });
    repaint_frames_ = true;
    run(frames);
  }
  void prepare(plattform::gui::Loop& loop) override {
    auto baked = plattform::text::bake_interface_fonts(loop.fonts(), fonts_, {{"DejaVu Sans", 400, false, 15}}, 1.0f);
    ASSERT_TRUE(baked) << baked.error().message;
    loop.rebuild_fonts();
  }
  std::filesystem::path shots() const override { return testsupport::shot_dir("TARVOLO_SHOT_DIR", "look_shots"); }

  plattform::text::FontLibrary fonts_;
  A* app_ = nullptr;
};

}  // namespace look_tests
