// A window at rest: left alone, it draws only what changes on its own (the caret's blink),
// and nothing at all when no caret blinks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "penmoro/editor/typing.h"
#include "plattform/gui/loop.h"
#include "testsupport/display.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class IdleWindow : public PenmoroWindowTest {
 public:
  IdleWindow() { frame_seconds_ = 0; }  // the caret blinks by the real clock, as in the program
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
  // Frames built while nothing happens for two seconds; the loop runs as the program's does.
  std::uint64_t idle_frames() {
    repaint_frames_ = false;
    // What the set-up asked for is drawn first, a blink the case before asked for included:
    // it comes due up to 0.55 s later (a loaded machine draws it after the ten frames), and on a
    // loaded machine its own frame may ask for one more.
    run(10);
    const auto drain = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - drain < std::chrono::milliseconds(1200)) loop_->step(0.05);
    const std::uint64_t before = loop_->frames(gui::ViewportId::root());
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) loop_->step(0.25);
    return loop_->frames(gui::ViewportId::root()) - before;
  }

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
  }
}

}  // namespace
