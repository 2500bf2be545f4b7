// The navigator's folds, edge and outline in a real window: a folded section hides its slides
// and a drop among the rest still lands at the right slide index; the edge drags the strip
// between its limits; typing in the outline changes the slide's title in one undo step, Tab and
// Shift+Tab move a body paragraph's level, Enter in a title makes a new slide.
#include <gtest/gtest.h>

#include "app/commands.h"
#include "command/ids.h"
#include "look/items.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class NavigatorViewWindow : public SlidoraWindowTest {
 protected:
  // Frames drawn afresh, so that items not drawn any more are gone.
  void redraw() {
    look::forget_items();
    repaint();
  }
  std::string plain(std::size_t slide, std::size_t shape) {
    const slidora::model::Shape& s = a().doc.deck.slides.at(slide).shapes.at(shape);
    return s.text ? s.text->plain() : "";
  }
};

TEST_F(NavigatorViewWindow, ASecondaryClickOnASectionOpensItsMenuWhichRemovesItWithItsSlides) {
  open_app({deck_file("abschnitt-menue.slidora", "Klar", 4)});
  ASSERT_TRUE(loop_);
  settle();
  const std::vector<std::uint64_t> was = ids();
  a().doc.deck.sections = {{"Anfang", was[0]}, {"Hauptteil", was[2]}};
  redraw();
  const gui::Vec2 at = testsupport::centre(testsupport::item("navigator/section/Hauptteil"));
  move(at);
  send(gui::Event::button_event(gui::PointerButton::secondary, true, at, 1), 1);
  send(gui::Event::button_event(gui::PointerButton::secondary, false, at, 1), 1);
  redraw();
  ASSERT_TRUE(look::item("section-menu/Rename Section…"));
  shot("navigator-section-menu");
  click_item("section-menu/Remove Section & Slides");
  redraw();
  EXPECT_EQ(ids(), (std::vector<std::uint64_t>{was[0], was[1]}));
  ASSERT_EQ(a().doc.deck.sections.size(), 1u);
  EXPECT_EQ(a().doc.deck.sections[0].name, "Anfang");
  EXPECT_EQ(a().doc.undo.size(), 1u);
  EXPECT_FALSE(look::item("section-menu/Remove Section"));
}

TEST_F(NavigatorViewWindow, AFoldedSectionHidesItsSlidesAndADropAmongTheRestLandsAtTheSlidesIndex) {
  open_app({deck_file("abschnitte.slidora", "Klar", 5)});
  ASSERT_TRUE(loop_);
  settle();
  const std::vector<std::uint64_t> was = ids();
  a().doc.deck.sections = {{"Anfang", was[0]}, {"Hauptteil", was[2]}};
  redraw();
  ASSERT_TRUE(look::item("navigator/1"));
  click_item("navigator/section/Anfang");
  redraw();
  EXPECT_EQ(a().folded_sections, std::vector<std::uint64_t>{was[0]});
  EXPECT_FALSE(look::item("navigator/1"));
  EXPECT_FALSE(look::item("navigator/2"));
  ASSERT_TRUE(look::item("navigator/3"));
  EXPECT_TRUE(look::item("navigator/section/Hauptteil"));
  shot("navigator-folded");
  // Slide 4 below the centre of slide 5, the last card shown: to the end.
  const gui::Rect fourth = testsupport::item("navigator/4");
  const gui::Rect fifth = testsupport::item("navigator/5");
  drag(testsupport::centre(fourth), {testsupport::centre(fifth).x, fifth.max.y - 4});
  EXPECT_EQ(ids(), (std::vector<std::uint64_t>{was[0], was[1], was[2], was[4], was[3]}));
  EXPECT_EQ(a().doc.undo.size(), 1u);
  // Unfolded, the first slides come back; the fold is the window's, not the document's.
  click_item("navigator/section/Anfang");
  redraw();
  EXPECT_TRUE(a().folded_sections.empty());
  EXPECT_TRUE(look::item("navigator/1"));
  EXPECT_EQ(a().doc.undo.size(), 1u);
}

TEST_F(NavigatorViewWindow, DraggingTheEdgeWidensAndNarrowsTheStripWithinItsLimits) {
  open_app({deck_file("breite.slidora", "Klar", 3)});
  ASSERT_TRUE(loop_);
  settle();
  EXPECT_FLOAT_EQ(a().navigator_width, 196);
  const auto drag_edge = [&](float dx) {
    const gui::Vec2 at = testsupport::centre(testsupport::item("navigator/edge"));
    drag(at, {at.x + dx, at.y});
    settle();
  };
  drag_edge(60);
  EXPECT_NEAR(a().navigator_width, 256, 1);
  EXPECT_NEAR(a().canvas_area.min.x, a().navigator_width, 1);
  const float thumb = testsupport::item("navigator/1").width();
  drag_edge(200);
  EXPECT_FLOAT_EQ(a().navigator_width, 320);
  EXPECT_GT(testsupport::item("navigator/1").width(), thumb);
  shot("navigator-wide");
  drag_edge(-400);
  EXPECT_FLOAT_EQ(a().navigator_width, 140);
  EXPECT_NEAR(a().canvas_area.min.x, 140, 1);
  EXPECT_TRUE(a().doc.undo.empty());
}

TEST_F(NavigatorViewWindow, TypingInTheOutlineChangesTheTitleInOneStepAndTabMovesTheLevel) {
  open_app({deck_file("gliederung.slidora", "Klar", 3)});
  ASSERT_TRUE(loop_);
  a().prefs.outline = true;
  settle();
  // A slide without title and body shows that it has no text.
  ASSERT_EQ(a().doc.deck.slides.size(), 3u);
  a().doc.deck.slides[2].shapes.clear();
  repaint();
  EXPECT_TRUE(look::item("navigator/outline/3/none"));
  EXPECT_FALSE(look::item("navigator/outline/2/none"));
  const std::uint64_t second = a().doc.deck.slides[1].id;
  const std::string title = "navigator/outline/" + std::to_string(second) + "/title";
  const std::string body = "navigator/outline/" + std::to_string(second) + "/body";
  ASSERT_EQ(a().current, 0u);
  click_item(title);
  type("Ziele");
  type(" 2027");
  repaint();
  EXPECT_EQ(a().current, 1u);
  EXPECT_EQ(a().current_slide().title(), "Ziele 2027");
  EXPECT_EQ(a().doc.undo.size(), 1u);

  click_item(body);
  type("Umsatz");
  key(gui::Key::enter);
  type("Europa");
  repaint();
  const slidora::model::Shape* shape = nullptr;
  for (const slidora::model::Shape& s : a().current_slide().shapes)
    if (s.placeholder && s.placeholder->kind == slidora::model::PhKind::Body) shape = &s;
  ASSERT_NE(shape, nullptr);
  const std::uint64_t body_id = shape->id;
  const auto level = [&](std::size_t para) { return a().current_slide().shape(body_id)->text->paras.at(para).level(); };
  EXPECT_EQ(a().current_slide().shape(body_id)->text->plain(), "Umsatz\nEuropa");
  const std::size_t typed = a().doc.undo.size();
  EXPECT_EQ(typed, 2u);
  key(gui::Key::tab);
  repaint();
  EXPECT_EQ(level(1), 1);
  EXPECT_EQ(level(0), 0);
  EXPECT_EQ(a().current_slide().shape(body_id)->text->plain(), "Umsatz\nEuropa");
  EXPECT_EQ(a().doc.undo.size(), typed + 1);
  shot("navigator-outline");
  key(gui::Key::tab, gui::Mods{.shift = true});
  repaint();
  EXPECT_EQ(level(1), 0);

  // Undo takes the whole title burst back at once: the level steps, the body, the title.
  EXPECT_EQ(a().doc.undo.size(), typed + 2);
  a().commands.push_back(command::EDIT_UNDO);
  a().commands.push_back(command::EDIT_UNDO);
  a().commands.push_back(command::EDIT_UNDO);
  repaint();
  EXPECT_EQ(a().doc.deck.slides[1].title(), "Ziele 2027");
  a().commands.push_back(command::EDIT_UNDO);
  repaint();
  EXPECT_EQ(a().doc.deck.slides[1].title(), "");

  // Enter in a title makes a new slide after it and leaves the title one line.
  click_item(title);
  key(gui::Key::enter);
  repaint();
  EXPECT_EQ(a().doc.deck.slides.size(), 4u);
  EXPECT_EQ(a().current, 2u);
  EXPECT_EQ(a().doc.deck.slides[1].title(), "");
  // Typing goes on in the new slide's title.
  repaint();
  type("Neu");
  repaint();
  EXPECT_EQ(a().doc.deck.slides[2].title(), "Neu");
  // Undo while the field is typed in: the field lets go, its old copy never comes back.
  a().commands.push_back(command::EDIT_UNDO);
  repaint();
  EXPECT_EQ(a().doc.deck.slides[2].title(), "");
  type("?");
  repaint();
  EXPECT_EQ(a().doc.deck.slides[2].title(), "");
}

}  // namespace
