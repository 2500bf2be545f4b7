// The commands that need the window's own size and state, run in a real window: fitting one
// whole page and full screen.
#include <gtest/gtest.h>

#include "testsupport/eventually.h"
#include "window_fixture.h"

namespace {

class FitWindow : public PenmoroWindowTest {
 public:
  void open() { open_app(make(app::Launch{app::Launch::Blank{}})); }
};

TEST_F(FitWindow, OnePageFitsTheWholePageIntoTheWindow) {
  open();
  if (!loop_) return;
  run(2);
  a().pending_commands.push_back("view.one_page");
  run(2);
  // 900 high: (900 - 190) / 1122.5 of an A4 page.
  EXPECT_FLOAT_EQ(a().settings.zoom, 0.63f);
  shot("penmoro-one-page");
}

TEST_F(FitWindow, FullScreenTurnsOnAndOff) {
  open();
  if (!loop_) return;
  run(2);
  const auto full = [&] {
    const auto info = loop_->context().viewport_info(plattform::gui::ViewportId::root());
    return info && info->fullscreen.value_or(false);
  };
  ASSERT_FALSE(full());
  a().pending_commands.push_back("view.fullscreen");
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return full();
  }));
  a().pending_commands.push_back("view.fullscreen");
  EXPECT_TRUE(testsupport::eventually([&] {
    run(1);
    return !full();
  }));
}

}  // namespace
