// The canvas in a real window: a pinch over it zooms the slide, scrolling then pans it.
#include <gtest/gtest.h>

#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class CanvasWindow : public SlidoraWindowTest {};

TEST_F(CanvasWindow, APinchOverTheCanvasZoomsAndScrollingPans) {
  open_app({deck_file("zoom.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  const gui::Rect before = testsupport::item("slide");
  move({(before.min.x + before.max.x) / 2, (before.min.y + before.max.y) / 2});
  gui::Event pinch;
  pinch.kind = gui::Event::Kind::zoom;
  pinch.factor = 2;
  send(pinch, 4);
  const gui::Rect zoomed = testsupport::item("slide");
  EXPECT_NEAR(zoomed.width(), before.width() * 2, 1.0);
  send(gui::Event::wheel_event({0, 60}), 4);
  EXPECT_NEAR(testsupport::item("slide").min.y, zoomed.min.y + 60, 1.0);

  // Over the navigator the pinch does nothing to the slide.
  move({100, 300});
  send(pinch, 4);
  EXPECT_NEAR(testsupport::item("slide").width(), zoomed.width(), 1.0);
}

}  // namespace

namespace {

// On the dark design the prompts of empty placeholders read clearly against the background on
// every layout (each shot also shows where the accent line stands).
TEST_F(CanvasWindow, NightLayoutsShowTheirPromptsClearly) {
  open_app({"--neu", "Nacht"});
  ASSERT_TRUE(loop_);
  settle();
  slidora::model::Deck& deck = a().doc.deck;
  for (std::size_t i = 0; i < deck.layouts.size(); ++i) {
    const std::string name = deck.layouts[i].name;
    SCOPED_TRACE(name);
    if (i > 0) slidora::model::templates::add_slide(deck, deck.layouts[i].id, deck.slides.size());
    a().current = deck.slides.size() - 1;
    a().selection.clear();
    repaint(4);
    shot("nacht-" + std::to_string(i));
    const gui::Rect slide = testsupport::item("slide");
    const float zoom = slide.width() / deck.width;
    // The brightest pixel inside each prompt's box stands well apart from the background.
    for (const slidora::model::Shape& s : deck.slides.back().shapes) {
      if (!s.placeholder || s.placeholder->kind == slidora::model::PhKind::Picture) continue;
      int brightest = 0;
      for (float y = s.frame.y + 2; y < s.frame.y + s.frame.h - 2; y += 2)
        for (float x = s.frame.x + 2; x < s.frame.x + s.frame.w - 2; x += 2) {
          const std::uint8_t* px = last_shot_.pixel(static_cast<int>(slide.min.x + x * zoom), static_cast<int>(slide.min.y + y * zoom));
          brightest = std::max({brightest, int(px[0]), int(px[1]), int(px[2])});
        }
      EXPECT_GT(brightest, 110) << s.name;
    }
  }
}

}  // namespace
