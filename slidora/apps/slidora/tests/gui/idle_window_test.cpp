// A window at rest draws nothing; a notice keeps frames coming only while it shows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>

#include "canvas/canvas.h"
#include "command/command.h"
#include "plattform/text/atlas.h"
#include "testsupport/display.h"
#include "testsupport/eventually.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

// Windows of tests beside this one, mapped over it on a shared display, make it draw.
class IdleWindow : public testsupport::OnOwnDisplay<SlidoraWindowTest> {
 public:
  void TearDown() override {
    loop_.reset();  // its connection closes before its display goes
    OnOwnDisplay::TearDown();
  }
};

TEST_F(IdleWindow, DrawsNothingAtRestAndFramesOnlyWhileANoticeShows) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"--neu", "Wald"}}) {
    open_app(args);
    ASSERT_TRUE(loop_);
    run(10);
    (void)frames_in(0.5);  // what the set-up asked for is drawn first
    const std::uint64_t rest = frames_in(1.5);
    std::printf("%s: %llu frames at rest\n", args.empty() ? "start screen" : "deck", static_cast<unsigned long long>(rest));
    EXPECT_EQ(rest, 0u) << (args.empty() ? "start screen" : "deck");
  }
  // A notice (a save's "Gesichert") fades over 2.2 s, drawing as it goes, then the window rests.
  a().doc.path = tmp_.path / "ruhe.slidora";
  a().commands.emplace_back(command::FILE_SAVE);
  loop_->context().request_repaint();
  // Frames keep coming while it shows, however slowly a loaded machine draws them; a notice
  // that drew no frames would never end.
  const std::uint64_t before = loop_->frames(gui::ViewportId::root());
  EXPECT_TRUE(testsupport::eventually(
      [&] {
        loop_->step(0.25);
        return !a().notice && loop_->frames(gui::ViewportId::root()) != before;
      },
      std::chrono::seconds(30)));
  EXPECT_FALSE(a().notice);
  EXPECT_GE(loop_->frames(gui::ViewportId::root()) - before, 2u);
  (void)frames_in(0.5);  // the frame that took the notice away
  EXPECT_EQ(frames_in(1.0), 0u);
}

// When the glyph atlas runs full, the frame lacks glyphs and the atlas starts again: the window
// draws once more with the text, then rests.
TEST_F(IdleWindow, AFullGlyphAtlasDrawsOnceMoreThenRests) {
  open_app({"--neu", "Wald"});
  ASSERT_TRUE(loop_);
  run(10);
  (void)frames_in(0.5);
  // A small atlas filled with large glyphs: the next frame finds no room for the slide's text.
  auto& atlas = a().slides.atlas;
  atlas = std::make_unique<plattform::text::GlyphAtlas>(canvas::font_library(), 256, 1);
  const auto face = canvas::font_library().face("DejaVu Sans");
  for (std::uint32_t glyph = 36; glyph < 400 && atlas->get(face, glyph, 200, 0) != nullptr; ++glyph) {
  }
  const std::size_t filled = atlas->glyph_count();
  ASSERT_GT(filled, 0u);
  loop_->context().request_repaint();
  EXPECT_GE(frames_in(1.0), 2u);  // the frame that ran full, then the one with the text
  EXPECT_GT(atlas->glyph_count(), 0u);
  EXPECT_EQ(frames_in(1.0), 0u);
}

}  // namespace
