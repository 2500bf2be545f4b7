// The small menus in a real window: the shape menu on a secondary click on the slide, the
// slide menu on a thumbnail, the "Datei" menu of the tab row and the colour menu of a well;
// each opens where it belongs and a choice runs its command.
#include <gtest/gtest.h>

#include <string>

#include "command/ids.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class SmallMenusWindow : public SlidoraWindowTest {
 protected:
  void open_new() {
    open_app({"--neu", "Klar"});
    ASSERT_TRUE(loop_);
    settle();
    ASSERT_FALSE(a().start);
  }
  void right_click(gui::Vec2 at) {
    move(at);
    send(gui::Event::button_event(gui::PointerButton::secondary, true, at, 1), 1);
    send(gui::Event::button_event(gui::PointerButton::secondary, false, at, 1), 1);
    run(4);
  }
};

TEST_F(SmallMenusWindow, ShapeMenuOnTheSlideAddsASlide) {
  open_new();
  const gui::Rect slide = testsupport::item("slide");
  a().selection.clear();
  right_click({slide.min.x + 8, slide.min.y + 8});
  ASSERT_TRUE(look::item("shape-menu/New Slide")) << "the shape menu did not open";
  EXPECT_TRUE(look::item("shape-menu/Paste#menu"));
  EXPECT_FALSE(look::item("shape-menu/Group"));
  shot("kontextmenue-form");
  const std::size_t before = a().doc.deck.slides.size();
  click_item("shape-menu/New Slide");
  run(3);
  EXPECT_EQ(a().doc.deck.slides.size(), before + 1);
}

// A plain shape is offered no Ungroup; a group is, and a click takes it apart.
TEST_F(SmallMenusWindow, ShapeMenuOffersUngroupOnlyOnAGroup) {
  for (const bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "group" : "plain shape");
    open_new();
    const gui::Rect slide = testsupport::item("slide");
    const std::vector<slidora::model::Shape> shapes = a().doc.deck.slides[0].shapes;
    ASSERT_GE(shapes.size(), 2u);
    const float zoom = slide.width() / a().doc.deck.width;
    // The title's middle: on the group it is a member's, as the group's own may be a gap.
    const gui::Vec2 title{slide.min.x + (shapes[0].frame.x + shapes[0].frame.w / 2) * zoom,
                          slide.min.y + (shapes[0].frame.y + shapes[0].frame.h / 2) * zoom};
    click(title);
    if (grouped) {
      a().selection.push_back(shapes[1].id);
      key(gui::Key::g, {.ctrl = true});
      run(4);
      ASSERT_NE(a().doc.deck.slides[0].shapes[0].group(), nullptr);
    }
    ASSERT_EQ(a().selection.size(), 1u);
    const std::size_t steps = a().doc.undo.size();
    right_click(title);
    ASSERT_TRUE(look::current_item("shape-menu/Ungroup")) << "the shape menu did not open";
    shot(grouped ? "kontextmenue-gruppe" : "kontextmenue-einzeln");
    click_item("shape-menu/Ungroup");
    run(3);
    EXPECT_EQ(a().doc.deck.slides[0].shapes.size(), grouped ? 2u : shapes.size());
    EXPECT_EQ(a().doc.undo.size(), grouped ? steps + 1 : steps);
    EXPECT_EQ(bool(look::current_item("shape-menu/Ungroup")), !grouped);  // a greyed row keeps it open
  }
}

TEST_F(SmallMenusWindow, SlideMenuOnAThumbnailHidesThatSlide) {
  open_new();
  a().commands.emplace_back(command::INSERT_SLIDE);
  repaint(4);
  ASSERT_EQ(a().doc.deck.slides.size(), 2u);
  ASSERT_EQ(a().current, 1u);
  right_click(testsupport::centre(testsupport::item("navigator/1")));
  ASSERT_TRUE(look::item("slide-menu/Hide Slide")) << "the slide menu did not open";
  shot("kontextmenue-folie");
  click_item("slide-menu/Hide Slide");
  run(3);
  EXPECT_TRUE(a().doc.deck.slides[0].hidden);
  EXPECT_FALSE(a().doc.deck.slides[1].hidden);
}

// With one slide the slide menu greys out Delete Slide, which the dispatcher refuses: a click
// on it deletes nothing and leaves the menu open.
TEST_F(SmallMenusWindow, SlideMenuOfTheOnlySlideGreysOutDelete) {
  open_new();
  repaint(4);
  ASSERT_EQ(a().doc.deck.slides.size(), 1u);
  right_click(testsupport::centre(testsupport::item("navigator/1")));
  ASSERT_TRUE(look::item("slide-menu/Delete Slide")) << "the slide menu did not open";
  shot("kontextmenue-folie-einzige");
  click_item("slide-menu/Delete Slide");
  run(3);
  EXPECT_EQ(a().doc.deck.slides.size(), 1u);
  EXPECT_TRUE(look::current_item("slide-menu/Delete Slide")) << "a greyed row keeps the menu open";
}

TEST_F(SmallMenusWindow, FileMenuOpensUnderDateiAndRunsItsEntry) {
  open_new();
  a().prefs.ribbon = true;
  repaint(4);
  click_item("ribbon/tabs/File");
  ASSERT_TRUE(look::item("ribbon/tabs/file-menu/Options…")) << "the file menu did not open";
  const gui::Rect datei = testsupport::item("ribbon/tabs/File");
  EXPECT_GE(testsupport::item("ribbon/tabs/file-menu/New…").min.y, datei.max.y - 1);
  shot("dateimenue");
  // Signed out, the share row says why in the window's language when the pointer is on it.
  EXPECT_TRUE(a().ribbon.live.share_offered);
  EXPECT_FALSE(a().ribbon.live.share_hint.empty());
  EXPECT_NE(a().ribbon.live.share_hint, "Sign in to Orbela to share this document.");
  move(testsupport::centre(testsupport::item("ribbon/tabs/file-menu/Share")));
  run(4);
  shot("dateimenue-teilen");
  EXPECT_FALSE(a().settings_open);
  click_item("ribbon/tabs/file-menu/Options…");
  run(3);
  EXPECT_TRUE(a().settings_open);
}

}  // namespace

namespace {

TEST_F(SmallMenusWindow, ColourMenuOfAWellStoresAThemeColour) {
  open_new();
  const std::uint64_t title = 901;
  slidora::model::Shape rect = slidora::model::Shape::geom(title, "Rechteck 1", {60, 60, 200, 100}, "rect");
  rect.line = {slidora::model::Color::rgb(40, 40, 40), 2};
  a().doc.deck.slides[0].shapes.push_back(rect);
  a().selection = {title};
  look::forget_items();
  repaint(6);
  click_item("inspector/line");
  ASSERT_TRUE(look::item("inspector/theme-2-4")) << "the colour menu did not open";
  EXPECT_TRUE(look::item("inspector/theme-5-9"));
  EXPECT_TRUE(look::item("inspector/plain-9"));
  move(testsupport::centre(testsupport::item("inspector/theme-2-4")));
  shot("farbmenue");
  click_item("inspector/theme-2-4");
  run(3);
  const slidora::model::Shape* shape = a().current_slide().shape(title);
  ASSERT_NE(shape, nullptr);
  ASSERT_TRUE(shape->line.color);
  EXPECT_EQ(*shape->line.color, slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Accent1, 0.6f, 255}));
}

}  // namespace

namespace {

TEST_F(SmallMenusWindow, NewSlideOpensTheLayoutGallery) {
  open_new();
  a().prefs.ribbon = true;
  repaint(4);
  click_item("ribbon/Home/New Slide");
  repaint(4);
  const std::vector<std::string> cells = look::items_under("layouts/");
  ASSERT_EQ(cells.size(), a().doc.deck.layouts.size()) << "the layout gallery did not open";
  shot("layoutgalerie");
  const std::size_t before = a().doc.deck.slides.size();
  click_item("layouts/" + std::string(slidora::i18n::stored(a().doc.deck.layouts.back().name)));
  run(3);
  ASSERT_EQ(a().doc.deck.slides.size(), before + 1);
  EXPECT_EQ(a().current_slide().layout, a().doc.deck.layouts.back().id);
}

}  // namespace
