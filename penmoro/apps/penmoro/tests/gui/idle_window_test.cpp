// A window at rest: left alone, it draws only what changes on its own (the caret's blink),
// and nothing at all when no caret blinks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "penmoro/editor/typing.h"
#include "plattform/gui/loop.h"
#include "testsupport/display.h"
#include "testsupport/frames.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class IdleWindow : public PenmoroWindowTest {
 public:
  void SetUp() override {
    // Windows of tests beside this one, mapped over it on a shared display, make it draw.
    if (auto d = testsupport::OwnDisplay::start()) own_.emplace(std::move(*d));
    ASSERT_TRUE(own_.has_value()) << "Xvfb did not start";
    penmoro::settings::Settings s = settings();
    s.gallery = false;
    open_app(make(app::Launch{app::Launch::Blank{}}, std::move(s)));
    if (!loop_) return;
    penmoro::editor::type_text(a().editor, "Hallo Welt");
    run(4);
  }
  void TearDown() override {
    loop_.reset();  // its connection closes before its display goes
    own_.reset();
  }
  // Frames built while nothing happens for two seconds, counted by the repaints the window
  // asks for; `changed`: how many of them showed a picture different from the one before. The
  // caret blinks by the loop's clock, which the fixed frame time leaves alone, so the count
  // waits for the blinks the window asked for; the toolkit's fades settle by frames.
  std::uint64_t idle_frames() {
    repaint_frames_ = false;
    // What came before is drawn first: the case's own change, a blink the case before asked
    // for (due up to 0.56 s later) and a dialog's backdrop fading in.
    run(10);
    (void)testsupport::frames_in(*loop_, 1.2, {gui::ViewportId::root()}, frame_seconds_);
    const std::uint64_t shown = loop_->presented(gui::ViewportId::root());
    const std::uint64_t built = testsupport::frames_in(*loop_, 2.0, {gui::ViewportId::root()}, frame_seconds_)[0];
    changed = loop_->presented(gui::ViewportId::root()) - shown;
    return built;
  }
  std::uint64_t changed = 0;

 private:
  std::optional<testsupport::OwnDisplay> own_;
};

TEST_F(IdleWindow, ABlinkingCaretDrawsAFramePerBlinkAndNothingElseDrawsAtAll) {
  struct Case {
    const char* what;
    std::function<void(app::App&)> set;
    std::uint64_t least, most;
  };
  // The caret is on for 0.55 s and off for 0.45 s: four changes in two seconds.
  const Case cases[] = {
      // A caret moved a moment ago: left alone for ten seconds it stops blinking.
      {"a blinking caret", [](app::App& x) { x.editor.scroll_to_caret = true; }, 3, 6},
      {"a selection, no caret", [](app::App& x) { x.editor.sel = {{0, 0}, {0, 5}}; }, 0, 0},
      {"a dialog without a field", [](app::App& x) { x.dialog = dialogs::WordCount{}; }, 0, 0},
  };
  for (const Case& c : cases) {
    a().dialog.reset();
    a().editor.sel = {{0, 3}, {0, 3}};
    c.set(a());
    loop_->context().request_repaint();
    const std::uint64_t frames = idle_frames();
    std::printf("%s: %llu frames in two idle seconds\n", c.what, static_cast<unsigned long long>(frames));
    EXPECT_GE(frames, c.least) << c.what;
    EXPECT_LE(frames, c.most) << c.what;
    EXPECT_EQ(changed, frames) << c.what << ": each frame was a blink";
  }
}

}  // namespace
