// A window with a long document left alone: once its caret has shown for a while without a
// keystroke it stays on, and the window builds no frames at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "plattform/gui/loop.h"
#include "testsupport/display.h"
#include "testsupport/eventually.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

// About a hundred pages of plain prose.
penmoro::doc::Doc long_document() {
  static const char* words[] = {"Umsatz", "Bericht", "Quartal", "über", "Straße", "growth", "market", "und"};
  penmoro::doc::Doc d;
  d.body.clear();
  for (int p = 0; p < 900; ++p) {
    std::string text;
    for (int w = 0; w < 60; ++w) text += std::string(w ? " " : "") + words[(p * 7 + w * 3) % 8];
    d.body.push_back(penmoro::doc::Para::with_text(text + ".", {}));
  }
  return d;
}

class RestingWindow : public PenmoroWindowTest {
 public:
  // The toolkit's clock moves two seconds a frame, so that the caret's time of blinking passes
  // in a few of the frames its blink asks for.
  RestingWindow() { frame_seconds_ = 2; }
  void SetUp() override {
    // Windows of tests beside this one, mapped over it on a shared display, make it draw.
    if (auto d = testsupport::OwnDisplay::start()) own_.emplace(std::move(*d));
    ASSERT_TRUE(own_.has_value()) << "Xvfb did not start";
    penmoro::settings::Settings s = settings();
    s.gallery = false;
    open_app(make(app::Launch{app::Launch::Blank{}}, std::move(s)));
  }
  void TearDown() override {
    loop_.reset();  // its connection closes before its display goes
    own_.reset();
  }

 private:
  std::optional<testsupport::OwnDisplay> own_;
};

TEST_F(RestingWindow, ALongDocumentAtRestBuildsNoFramesOnceItsCaretSettled) {
  if (!loop_) return;
  a().editor.doc = long_document();
  ++a().editor.revision;
  a().editor.sel = {{400, 5}, {400, 5}};
  a().editor.scroll_to_caret = true;
  repaint(4);
  ASSERT_TRUE(a().layout_cache.layout);
  ASSERT_GE(a().layout_cache.layout->page_count, 100u);
  ASSERT_TRUE(a().view_state.focused);

  repaint_frames_ = false;
  // Settled: three waits in a row, each longer than a blink, in which no frame was built.
  int quiet = 0;
  std::uint64_t built = 0;
  const bool settled = testsupport::eventually(
      [&] {
        const std::uint64_t before = loop_->frames(gui::ViewportId::root());
        loop_->step(0.7);
        const std::uint64_t now = loop_->frames(gui::ViewportId::root());
        built += now - before;
        quiet = now == before ? quiet + 1 : 0;
        return quiet >= 3;
      },
      std::chrono::seconds(60));
  std::printf("frames built before the window settled: %llu\n", static_cast<unsigned long long>(built));
  EXPECT_TRUE(settled) << built << " frames and still drawing";
  EXPECT_FALSE(a().view_state.repaint_in);
  EXPECT_TRUE(a().view_state.focused);  // the caret still shows, steadily
  shot("penmoro-rest-caret");
}

}  // namespace
