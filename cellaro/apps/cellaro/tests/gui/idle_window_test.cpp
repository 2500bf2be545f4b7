// A window at rest: left alone, the sheet draws nothing, and a cell being edited draws only
// its caret's blinks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "testsupport/display.h"
#include "testsupport/frames.h"
#include "window_fixture.h"

namespace app {
namespace {

namespace gui = plattform::gui;

// Windows of tests beside this one, mapped over it on a shared display, make it draw.
class IdleWindow : public testsupport::OnOwnDisplay<WindowTest> {
 protected:
  IdleWindow() { frame_seconds_ = 0; }  // the caret blinks by the real clock, as in the program
  // Frames built while nothing happens for two seconds, counted by the repaints the window
  // asks for, the loop run as the program runs it; `changed`: how many of them showed a
  // picture different from the one before.
  std::uint64_t idle_frames() {
    run(10);  // what came before is drawn first
    const std::uint64_t shown = loop_->presented(gui::ViewportId::root());
    const std::uint64_t built = testsupport::frames_in(*loop_, 2.0, {gui::ViewportId::root()}, 1.0 / 60)[0];
    changed = loop_->presented(gui::ViewportId::root()) - shown;
    return built;
  }
  std::uint64_t changed = 0;
};

TEST_F(IdleWindow, ASheetAtRestDrawsNothingAndACaretOnlyItsBlinks) {
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  const std::uint64_t still = idle_frames();
  std::printf("at rest: %llu frames in two idle seconds\n", static_cast<unsigned long long>(still));
  EXPECT_EQ(still, 0u);

  type("Hallo");
  ASSERT_TRUE(app().edit);
  // The caret stays on for 1.1 s after the last key, then goes off for 0.4 s and on for 0.8 s:
  // two seconds hold at most four changes (off at 1.1, on at 1.5, off at 2.3, on at 2.7 when
  // a loaded machine starts counting late), a window that keeps drawing eight or more.
  const std::uint64_t blinking = idle_frames();
  std::printf("editing a cell: %llu frames in two idle seconds\n", static_cast<unsigned long long>(blinking));
  EXPECT_GE(blinking, 1u);
  EXPECT_LE(blinking, 4u);
  EXPECT_EQ(changed, blinking);  // each frame was a blink
  ASSERT_TRUE(app().edit);
}

}  // namespace
}  // namespace app
