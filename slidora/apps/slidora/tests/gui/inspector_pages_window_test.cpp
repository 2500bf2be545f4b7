// The inspector's Animate and Document pages in a real window: effects added by a click and
// listed in the playing order, the transition of a slide with nothing selected, and the comment
// cards written, resolved and answered; each click one undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "command/ids.h"
#include "testsupport/items.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class InspectorPages : public SlidoraWindowTest {
 protected:
  void open_on(prefs::InspectorTab tab) {
    open_app({deck_file("inspector.slidora", "Orbela", 2)});
    ASSERT_TRUE(loop_);
    a().prefs.inspector = tab;
    settle();
    ASSERT_FALSE(a().start);
  }
  // Scrolls the inspector until the item lies inside the panel, then clicks it.
  void click_in_panel(const std::string& path) {
    for (int i = 0; i < 40; ++i) {
      const gui::Rect panel = testsupport::item("inspector/panel");
      const auto at = look::item(path);
      if (at && at->min.y >= panel.min.y + 12 && at->max.y <= panel.max.y - 12) break;
      move(testsupport::centre(panel));
      send(gui::Event::wheel_event({0, at && at->min.y < panel.min.y + 12 ? 20.0f : -20.0f}), 3);
    }
    click_item(path);
  }
  // Whether the item is drawn now: the registry keeps what earlier frames drew.
  bool shown(const std::string& path) {
    look::forget_items();
    run(2);
    return look::item(path).has_value();
  }
};

TEST_F(InspectorPages, AnimateAddsAnEffectAndListsItInTheOrder) {
  open_on(prefs::InspectorTab::Animate);
  const std::vector<slidora::model::Shape> shapes = a().current_slide().shapes;
  ASSERT_GE(shapes.size(), 2u);
  a().selection = {shapes[0].id, shapes[1].id};
  run(4);
  ASSERT_TRUE(shown("inspector/animate/Fade"));
  EXPECT_FALSE(shown("inspector/animate/Duration"));  // no animation of the class yet
  EXPECT_FALSE(shown("inspector/animate/Order"));  // none on the slide

  click_item("inspector/animate/Fade");
  run(3);
  ASSERT_EQ(a().current_slide().anims.size(), 2u);
  EXPECT_EQ(a().current_slide().anims[0].shape, shapes[0].id);
  EXPECT_EQ(a().current_slide().anims[1].effect, slidora::model::Effect::Fade);
  EXPECT_EQ(a().doc.undo.size(), 1u);
  // The rows of the edited animation and the order list show from the next frame.
  EXPECT_TRUE(shown("inspector/animate/Duration"));
  EXPECT_TRUE(shown("inspector/animate/2/row"));
  EXPECT_FALSE(shown("inspector/animate/adir"));  // a fade has no direction

  click_item("inspector/animate/Fly In");
  run(3);
  EXPECT_TRUE(shown("inspector/animate/adir"));
  EXPECT_EQ(a().doc.undo.size(), 2u);
  shot("inspector_animate");

  // Emphasis offers its four effects and no settings while the shapes have none.
  click_item("inspector/animate/Betonung");
  run(3);
  EXPECT_TRUE(shown("inspector/animate/Teeter"));
  EXPECT_FALSE(shown("inspector/animate/Dauer"));

  // "Später" on the first row swaps the two; on the last row it does nothing.
  click_item("inspector/animate/2/Move Later");
  run(3);
  EXPECT_EQ(a().doc.undo.size(), 2u);
  click_item("inspector/animate/1/Move Later");
  run(3);
  EXPECT_EQ(a().current_slide().anims[0].shape, shapes[1].id);
  EXPECT_EQ(a().doc.undo.size(), 3u);

  // A click on an order row selects that one shape.
  click_item("inspector/animate/2/row");
  run(3);
  EXPECT_EQ(a().selection, (std::vector<std::uint64_t>{shapes[0].id}));
}

TEST_F(InspectorPages, DraggingTheDurationIsOneUndoStepWithinItsRange) {
  open_on(prefs::InspectorTab::Animate);
  const slidora::model::Shape title = a().current_slide().shapes[0];
  a().selection = {title.id};
  run(3);
  click_item("inspector/animate/Fly In");
  run(3);
  ASSERT_EQ(a().doc.undo.size(), 1u);
  const gui::Vec2 from = testsupport::centre(testsupport::item("inspector/animate/Duration"));
  move(from);
  send(gui::Event::button_event(gui::PointerButton::primary, true, from, 1), 2);
  // 0.05 s per point: 28 points make 1.4 s more, then far to the right the field stops at 20.
  for (float dx = 4; dx <= 28; dx += 4) send(gui::Event::moved({from.x + dx, from.y}), 2);
  EXPECT_NEAR(a().current_slide().anims[0].duration, 2.0f, 0.051f);
  for (float dx = 100; dx <= 700; dx += 100) send(gui::Event::moved({from.x + dx, from.y}), 2);
  send(gui::Event::button_event(gui::PointerButton::primary, false, {from.x + 700, from.y}, 1), 3);
  EXPECT_EQ(a().current_slide().anims[0].duration, 20.0f);
  EXPECT_EQ(a().doc.undo.size(), 2u);
  ASSERT_TRUE(a().doc.undo_step());
  EXPECT_EQ(a().current_slide().anims[0].duration, 0.6f);
}

TEST_F(InspectorPages, AnimatePreviewPlaysOnTheCanvasAndEnds) {
  open_on(prefs::InspectorTab::Animate);
  const slidora::model::Shape title = a().current_slide().shapes[0];
  a().selection = {title.id};
  run(3);
  click_item("inspector/animate/Appear");
  run(3);
  ASSERT_EQ(a().current_slide().anims.size(), 1u);
  a().doc.deck.slides[0].anims[0].effect = slidora::model::Effect::Fade;
  a().doc.deck.slides[0].anims[0].duration = 0.6f;
  click_item("inspector/animate/Preview");
  EXPECT_TRUE(a().inspector.animate.preview);
  // The preview changes no document and ends by itself.
  EXPECT_EQ(a().doc.undo.size(), 1u);
  for (int i = 0; i < 400 && a().inspector.animate.preview; ++i) run(1);
  EXPECT_FALSE(a().inspector.animate.preview);
}

TEST_F(InspectorPages, TransitionFaceWithNothingSelected) {
  open_on(prefs::InspectorTab::Animate);
  a().selection.clear();
  run(3);
  ASSERT_TRUE(shown("inspector/transition/Slide Transition"));
  ASSERT_TRUE(shown("inspector/transition/Gallery"));
  a().doc.deck.slides[0].transition = {};
  run(3);
  EXPECT_FALSE(shown("inspector/transition/Duration"));

  click_item("inspector/transition/Blinds");
  run(3);
  EXPECT_EQ(a().current_slide().transition.kind, slidora::model::TransitionKind::Blinds);
  EXPECT_TRUE(shown("inspector/transition/Duration"));
  EXPECT_EQ(a().doc.undo.size(), 1u);
  shot("inspector_transition");

  // A kind pointed to a side offers the four sides.
  click_item("inspector/transition/Push");
  run(3);
  click_item("inspector/transition/tdir");
  run(2);
  click_item("inspector/transition/Top to Bottom");
  run(3);
  EXPECT_EQ(a().current_slide().transition.kind, slidora::model::TransitionKind::Push);
  EXPECT_EQ(a().current_slide().transition.dir, slidora::model::Dir::Down);
  EXPECT_EQ(a().doc.undo.size(), 3u);

  // The preview plays on the canvas for the transition's duration and changes nothing.
  a().doc.deck.slides[0].transition.duration = 2;
  click_item("inspector/transition/Preview");
  EXPECT_TRUE(a().inspector.animate.transition);
  shot("inspector_transition_preview");
  for (int i = 0; i < 4000 && a().inspector.animate.transition; ++i) run(1);
  EXPECT_FALSE(a().inspector.animate.transition);
  EXPECT_FALSE(a().show);
  EXPECT_EQ(a().doc.undo.size(), 3u);
  a().doc.deck.slides[0].transition.duration = 1;

  // "Für alle Folien" gives both slides the transition in one step.
  click_item("inspector/transition/Apply to All");
  run(3);
  EXPECT_EQ(a().doc.deck.slides[1].transition, a().doc.deck.slides[0].transition);
  EXPECT_EQ(a().doc.undo.size(), 4u);
}

TEST_F(InspectorPages, TransitionSettingsWriteOnlyWhatChanged) {
  open_on(prefs::InspectorTab::Animate);
  a().selection.clear();
  a().doc.deck.slides[0].transition = {.kind = slidora::model::TransitionKind::Blinds, .dir = slidora::model::Dir::Down, .duration = 1, .on_click = true,
                                       .after = std::nullopt};
  a().doc.deck.slides[1].transition.duration = 3;
  run(3);
  // A vertical kind pointing down shows "Horizontal"; another change settles the direction.
  click_item("inspector/transition/Bei Klick");
  run(3);
  EXPECT_FALSE(a().current_slide().transition.on_click);
  EXPECT_EQ(a().current_slide().transition.dir, slidora::model::Dir::Left);
  EXPECT_EQ(a().doc.undo.size(), 1u);
  click_item("inspector/transition/Vertikal");
  run(3);
  EXPECT_EQ(a().current_slide().transition.dir, slidora::model::Dir::Up);

  // Ticking the automatic advance starts at five seconds, whatever was there before.
  a().doc.deck.slides[0].transition.after = 12.0f;
  run(3);
  click_item("inspector/transition/Automatisch nach");
  run(3);
  EXPECT_FALSE(a().current_slide().transition.after);
  click_item("inspector/transition/Automatisch nach");
  run(3);
  EXPECT_EQ(a().current_slide().transition.after, 5.0f);
  EXPECT_EQ(a().current_slide().transition.duration, 1.0f);
  EXPECT_EQ(a().doc.deck.slides[1].transition.duration, 3.0f);  // only the current slide
}

TEST_F(InspectorPages, DocumentDesignsAndSlideSize) {
  open_on(prefs::InspectorTab::Document);
  ASSERT_EQ(a().doc.deck.theme.name, "Orbela");
  shot("inspector_document");
  // The deck's own design: nothing happens.
  click_item("inspector/document/Orbela");
  run(3);
  EXPECT_TRUE(a().doc.undo.empty());
  click_item("inspector/document/Nacht");
  run(3);
  EXPECT_EQ(a().doc.deck.theme.name, "Nacht");
  EXPECT_EQ(a().doc.undo.size(), 1u);

  click_item("inspector/document/size");
  run(2);
  click_item("inspector/document/Standard (4:3)");
  run(3);
  EXPECT_EQ(a().doc.deck.width, 720.0f);
  EXPECT_EQ(a().doc.deck.height, 540.0f);
  EXPECT_EQ(a().doc.undo.size(), 2u);
}

// The English words of the animation classes and effects, the transition list and its rows.
TEST_F(InspectorPages, AnimateAndTransitionInEnglish) {
  env_.set("ORBELA_SPRACHE", "en");
  open_on(prefs::InspectorTab::Animate);
  const std::vector<slidora::model::Shape> shapes = a().current_slide().shapes;
  ASSERT_FALSE(shapes.empty());
  a().selection = {shapes[0].id};
  run(4);
  EXPECT_TRUE(shown("inspector/animate/Split"));
  EXPECT_TRUE(shown("inspector/animate/Bounce"));
  shot("inspector_animate_en");
  a().selection.clear();
  a().doc.deck.slides[0].transition.kind = slidora::model::TransitionKind::Reveal;
  run(3);
  EXPECT_TRUE(shown("inspector/transition/Reveal"));
  EXPECT_TRUE(shown("inspector/transition/Apply to All"));
  shot("inspector_transition_en");
}

TEST_F(InspectorPages, DocumentShowsCommentsToWriteResolveAndAnswer) {
  open_on(prefs::InspectorTab::Format);
  a().prefs.author.clear();
  EXPECT_FALSE(shown("inspector/document/comments/Comments on this slide"));
  a().commands.emplace_back(command::INSERT_COMMENT);
  run(4);
  ASSERT_EQ(a().current_slide().comments.size(), 1u);
  EXPECT_EQ(a().current_slide().comments[0].author, "Ich");
  EXPECT_EQ(a().prefs.inspector, prefs::InspectorTab::Document);
  EXPECT_TRUE(shown("inspector/document/comments/Comments on this slide"));
  EXPECT_EQ(a().doc.undo.size(), 1u);
  // The new comment's text field has the keyboard.
  type("Titel");
  run(2);
  EXPECT_EQ(a().current_slide().comments[0].text, "Titel");
  EXPECT_EQ(a().doc.undo.size(), 2u);

  // A second comment, written and answered in an earlier session.
  a().doc.deck.slides[0].comments.push_back({.author = "Ana Weber", .text = "Die Zahlen bitte noch einmal prüfen.", .x = 0, .y = 0,
                                             .date = "2026-12-15T09:30:00Z", .replies = {{"Ben", "Erledige ich morgen.", "2026-12-16T08:00:00Z"}},
                                             .done = false});
  run(3);
  click_in_panel("inspector/document/comments/comment 2/Resolve");
  run(3);
  EXPECT_TRUE(a().current_slide().comments[1].done);
  EXPECT_EQ(a().doc.undo.size(), 3u);
  EXPECT_TRUE(shown("inspector/document/comments/comment 2/Reopen"));
  click_in_panel("inspector/document/comments/comment 1/Reply");
  run(3);
  ASSERT_EQ(a().current_slide().comments[0].replies.size(), 1u);
  EXPECT_EQ(a().current_slide().comments[0].replies[0].author, "Ich");
  EXPECT_EQ(a().doc.undo.size(), 4u);
  move(testsupport::centre(testsupport::item("inspector/panel")));
  for (int i = 0; i < 8; ++i) send(gui::Event::wheel_event({0, -40.0f}), 2);
  shot("inspector_document_comments");
  // The resolved card's content is faded, its author's name included (bold text is painted twice,
  // so it fades less than the 55 % of one layer).
  const auto darkest = [&](const std::string& path) {
    const gui::Rect r = testsupport::item(path);
    int least = 255;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y) && y < last_shot_.height; ++y)
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x) && x < last_shot_.width; ++x)
        least = std::min<int>(least, last_shot_.pixel(x, y)[0]);
    return least;
  };
  EXPECT_GT(darkest("inspector/document/comments/comment 2/author"), darkest("inspector/document/comments/comment 1/author") + 30);

  // Typing into a card's text is one undo step.
  click_in_panel("inspector/document/comments/comment 1/text");
  const std::size_t before = a().doc.undo.size();
  type("!");
  type("?");
  run(3);
  EXPECT_EQ(a().current_slide().comments[0].text, "Titel!?");
  EXPECT_EQ(a().doc.undo.size(), before + 1);

  click_in_panel("inspector/document/comments/comment 1/Delete Comment");
  run(3);
  ASSERT_EQ(a().current_slide().comments.size(), 1u);
  EXPECT_EQ(a().current_slide().comments[0].author, "Ana Weber");
  EXPECT_EQ(a().current_slide().comments[0].replies.size(), 1u);
  ASSERT_TRUE(a().doc.undo_step());
  EXPECT_EQ(a().current_slide().comments.size(), 2u);
}

}  // namespace
