// The navigator, the sorter and the notes strip in a real window: a slide dragged to another
// place is one undo step, the sorter shows the deck as a grid, typed notes land in the slide.
#include <gtest/gtest.h>

#include "app/commands.h"
#include "command/ids.h"
#include "look/items.h"
#include "slidora/model/layout.h"
#include "navigator/navigator.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class NavigatorWindow : public SlidoraWindowTest {};

// A deck of thousands of slides, the first twenty crowded with shapes: a frame paints only the
// thumbnails in view, new ones within its budget (the rest wait on plain cards for the frames
// that follow), in the strip and in the sorter.
TEST_F(NavigatorWindow, AHugeDeckPaintsTheThumbnailsInViewWithinEachFramesBudget) {
  slidora::model::Deck deck = slidora::model::templates::new_deck("Klar", "", "2026-12-17 09:00:00");
  for (std::size_t i = 1; i < 3000; ++i) slidora::model::templates::add_slide(deck, deck.layouts[1].id, i);
  for (std::size_t i = 0; i < 20; ++i)
    for (int k = 0; k < 120; ++k)
      deck.slides[i].shapes.push_back(slidora::model::Shape::geom(++deck.next_id, "Form", {4.0f * k, 4.0f * k, 60, 40}, "rect"));
  const std::size_t crowded = navigator::paint_cost(deck.slides[0]);
  ASSERT_GT(crowded * 3, navigator::FRAME_BUDGET / 2);
  const auto path = tmp_.path / "riesig.slidora";
  ASSERT_TRUE(slidora::model::file::save_to(path, deck));
  open_app({path.string()});
  ASSERT_TRUE(loop_);
  for (int i = 0; i < 20 && a().doc.path != path; ++i) run(1);
  ASSERT_EQ(a().doc.path, path);
  ASSERT_EQ(a().doc.deck.slides.size(), 3000u);

  // The frame the deck came in: the first crowded thumbnails as the budget allows, the others
  // in view on plain cards.
  std::size_t fresh = 0;
  for (int i = 0; i < 4 && fresh == 0; ++i) {
    if (a().thumbs.fresh > 0) fresh = a().thumbs.fresh;
    else run(1);
  }
  EXPECT_LE(a().thumbs.fresh * crowded, navigator::FRAME_BUDGET + crowded);
  EXPECT_GT(a().thumbs.waiting, 0u);
  // The frames that follow bring the rest in view, and only those.
  for (int i = 0; i < 20 && a().thumbs.waiting > 0; ++i) run(1);
  EXPECT_EQ(a().thumbs.waiting, 0u);
  EXPECT_GE(a().thumbs.painted.size(), 5u);
  EXPECT_LE(a().thumbs.painted.size(), 12u);
  EXPECT_TRUE(look::item("navigator/5"));
  EXPECT_FALSE(look::item("navigator/2000"));
  shot("navigator-huge");

  a().sorter = true;
  run(1);
  EXPECT_GT(a().thumbs.waiting, 0u) << "the crowded slides in the grid wait for their frames";
  for (int i = 0; i < 20 && a().thumbs.waiting > 0; ++i) run(1);
  EXPECT_EQ(a().thumbs.waiting, 0u);
  EXPECT_GE(a().thumbs.painted.size(), 10u);
  EXPECT_LE(a().thumbs.painted.size(), 40u);
  EXPECT_TRUE(look::item("sorter/20"));
  EXPECT_FALSE(look::item("sorter/2000"));
  shot("sorter-huge");

  // The outline draws the rows in view, and its strip scrolls over all of them.
  a().sorter = false;
  a().prefs.outline = true;
  run(3);
  EXPECT_GE(a().thumbs.rows_drawn, 5u);
  EXPECT_LE(a().thumbs.rows_drawn, 60u);
  EXPECT_TRUE(look::item("navigator/outline/3"));
  EXPECT_FALSE(look::item("navigator/outline/2000"));
}

TEST_F(NavigatorWindow, DraggingTheFirstSlideBelowTheThirdMovesItToTheEndInOneStep) {
  open_app({deck_file("ziehen.slidora", "Klar", 3)});
  ASSERT_TRUE(loop_);
  settle();
  const std::vector<std::uint64_t> was = ids();
  const gui::Rect first = testsupport::item("navigator/1");
  const gui::Rect third = testsupport::item("navigator/3");
  drag(testsupport::centre(first), {testsupport::centre(third).x, third.max.y - 4});
  EXPECT_EQ(ids(), (std::vector<std::uint64_t>{was[1], was[2], was[0]}));
  EXPECT_EQ(a().current, 2u);
  EXPECT_EQ(a().doc.undo.size(), 1u);
  a().commands.push_back(command::EDIT_UNDO);
  repaint();
  EXPECT_EQ(ids(), was);
}

TEST_F(NavigatorWindow, KeysOverTheStripDeleteAndAddSlidesAndAHiddenSlideIsStruck) {
  open_app({deck_file("tasten.slidora", "Klar", 3)});
  ASSERT_TRUE(loop_);
  settle();
  a().commands.push_back(command::with_arg(command::SLIDE_GO_TO, "1"));
  a().commands.push_back(command::SLIDE_HIDE);
  repaint();
  EXPECT_TRUE(a().doc.deck.slides[1].hidden);
  shot("navigator-hidden");
  const std::uint64_t hidden = a().doc.deck.slides[1].id;
  move(testsupport::centre(testsupport::item("navigator/3")));
  key(gui::Key::delete_);
  EXPECT_EQ(a().doc.deck.slides.size(), 2u);
  EXPECT_EQ(a().doc.deck.slides[0].id, ids()[0]);
  EXPECT_NE(a().doc.deck.slides[1].id, hidden);
  key(gui::Key::enter);
  EXPECT_EQ(a().doc.deck.slides.size(), 3u);
  EXPECT_EQ(a().doc.undo.size(), 3u);  // hide, delete, new
}

TEST_F(NavigatorWindow, TheSorterShowsTheSlidesAsAGridAndTakesADrag) {
  open_app({deck_file("sorter.slidora", "Klar", 6)});
  ASSERT_TRUE(loop_);
  settle();
  a().commands.push_back(command::VIEW_SORTER);
  repaint(8);
  const std::vector<std::uint64_t> was = ids();
  const gui::Rect one = testsupport::item("sorter/1");
  const gui::Rect two = testsupport::item("sorter/2");
  EXPECT_NEAR(one.width(), 220, 1);
  EXPECT_NEAR(two.min.y, one.min.y, 1);  // side by side
  shot("sorter");
  // The sixth card onto the right half of the first.
  drag(testsupport::centre(testsupport::item("sorter/6")), {one.max.x - 20, testsupport::centre(one).y});
  EXPECT_EQ(ids(), (std::vector<std::uint64_t>{was[0], was[5], was[1], was[2], was[3], was[4]}));
  EXPECT_EQ(a().doc.undo.size(), 1u);
  // A double click goes back to that slide in the normal view.
  click(testsupport::centre(testsupport::item("sorter/4")), 2);
  EXPECT_FALSE(a().sorter);
  EXPECT_EQ(a().current, 3u);
}

TEST_F(NavigatorWindow, TheNotesStripUnderTheCanvasEditsTheSlidesNotes) {
  open_app({deck_file("notizen.slidora", "Klar", 2)});
  ASSERT_TRUE(loop_);
  a().prefs.notes = true;
  settle();
  const gui::Rect field = testsupport::item("notes/field");
  EXPECT_GT(field.min.y, testsupport::item("slide").max.y);
  shot("notes-empty");
  click(testsupport::centre(field));
  type("Zuerst die Zahlen");
  repaint();
  EXPECT_EQ(a().current_slide().notes, "Zuerst die Zahlen");
  EXPECT_EQ(a().doc.undo.size(), 1u);
  shot("notes");
  // Typing into the next slide's notes is a step of its own.
  a().commands.push_back(command::with_arg(command::SLIDE_GO_TO, "1"));
  repaint();
  click(testsupport::centre(field));
  type("!");
  repaint();
  EXPECT_EQ(a().current_slide().notes, "!");
  EXPECT_EQ(a().doc.undo.size(), 2u);
  EXPECT_EQ(a().doc.deck.slides[0].notes, "Zuerst die Zahlen");
  // Undo while the field is typed in: the field lets go, its old copy never comes back.
  a().commands.push_back(command::EDIT_UNDO);
  repaint();
  type("?");
  repaint();
  EXPECT_EQ(a().current_slide().notes, "");
}

// The strip's top edge makes it taller or shorter, never below 60 px and never so tall that the
// canvas loses its room; the document is not touched.
TEST_F(NavigatorWindow, DraggingTheNotesEdgeMakesTheStripTallerOrShorterWithinItsLimits) {
  open_app({deck_file("notizen-hoehe.slidora", "Klar", 1)});
  ASSERT_TRUE(loop_);
  a().prefs.notes = true;
  settle();
  const auto strip_height = [&] { return testsupport::item("notes/field").height() + 20; };
  EXPECT_NEAR(strip_height(), 120, 1);
  const auto drag_edge = [&](float dy) {
    const gui::Vec2 at = testsupport::centre(testsupport::item("notes/edge"));
    drag(at, {at.x, at.y + dy});
    settle();
  };
  drag_edge(-80);
  EXPECT_NEAR(a().notes_height, 200, 1);
  EXPECT_NEAR(strip_height(), 200, 1);
  EXPECT_NEAR(a().canvas_area.max.y, testsupport::item("notes/edge").min.y, 1);
  shot("notes-tall");
  drag_edge(400);
  EXPECT_FLOAT_EQ(a().notes_height, 60);
  EXPECT_NEAR(strip_height(), 60, 1);
  drag_edge(-5000);
  EXPECT_GE(a().canvas_area.height(), 99);
  EXPECT_TRUE(a().doc.undo.empty());
}

// Escape ends typing in the notes and keeps what was typed, as in every other field; the edit
// is one undo step of its own.
TEST_F(NavigatorWindow, EscapeInTheNotesKeepsTheTypedText) {
  open_app({deck_file("notiz-escape.slidora", "Klar", 1)});
  ASSERT_TRUE(loop_);
  a().prefs.notes = true;
  settle();
  const gui::Rect field = testsupport::item("notes/field");
  click(testsupport::centre(field));
  type("Notiz eins");
  repaint();
  ASSERT_EQ(a().current_slide().notes, "Notiz eins");
  key(gui::Key::escape);
  repaint();
  shot("notes-after-escape");
  EXPECT_EQ(a().current_slide().notes, "Notiz eins");
  EXPECT_EQ(a().doc.undo.size(), 1u);
  // A second edit right after is a step of its own.
  click(testsupport::centre(field));  // below the text: the caret at its end
  type(" und zwei");
  key(gui::Key::escape);
  repaint();
  EXPECT_EQ(a().current_slide().notes, "Notiz eins und zwei");
  EXPECT_EQ(a().doc.undo.size(), 2u);
  key(gui::Key::z, gui::Mods{.ctrl = true});
  repaint();
  EXPECT_EQ(a().current_slide().notes, "Notiz eins");
  key(gui::Key::z, gui::Mods{.ctrl = true});
  repaint();
  EXPECT_EQ(a().current_slide().notes, "");
  key(gui::Key::z, gui::Mods{.ctrl = true, .shift = true});
  repaint();
  EXPECT_EQ(a().current_slide().notes, "Notiz eins");
}

}  // namespace

namespace {

// Undo and redo by their chords go to the slide the step touched: a slide added after the first,
// undone from the third slide and redone, is current again.
TEST_F(NavigatorWindow, RedoOfAnAddedSlideGoesBackToIt) {
  open_app({deck_file("zurueck.slidora", "Klar", 3)});
  ASSERT_TRUE(loop_);
  settle();
  click_item("navigator/1");
  key(gui::Key::m, gui::Mods{.ctrl = true});
  ASSERT_EQ(a().doc.deck.slides.size(), 4u);
  ASSERT_EQ(a().current, 1u);
  const std::uint64_t added = a().doc.deck.slides[1].id;
  click_item("navigator/4");
  ASSERT_EQ(a().current, 3u);
  key(gui::Key::z, gui::Mods{.ctrl = true});
  ASSERT_EQ(a().doc.deck.slides.size(), 3u);
  EXPECT_EQ(a().current, 1u);
  click_item("navigator/3");
  ASSERT_EQ(a().current, 2u);
  key(gui::Key::z, gui::Mods{.ctrl = true, .shift = true});
  ASSERT_EQ(a().doc.deck.slides.size(), 4u);
  EXPECT_EQ(a().current, 1u);
  EXPECT_EQ(a().doc.deck.slides[a().current].id, added);
}

}  // namespace
