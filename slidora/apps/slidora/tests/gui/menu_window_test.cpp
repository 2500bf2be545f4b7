// The menu strip of a Slidora window: drawn under the title band, its menus open, and a
// choice runs its record of the command table.
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class MenuWindow : public SlidoraWindowTest {};

gui::Vec2 mid(const gui::Rect& r) { return {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2}; }

TEST_F(MenuWindow, AChoiceInTheViewMenuRunsItsCommand) {
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  run(4);
  const auto view = a().menu_bar.rect("Darstellung");
  ASSERT_TRUE(view);
  // The strip lies under the title band.
  EXPECT_GE(view->min.y, testsupport::item("title").max.y - 1);
  click(mid(*view));
  const auto grid = a().menu_bar.rect("Gitternetzlinien");
  ASSERT_TRUE(grid);
  shot("menu-darstellung");
  EXPECT_FALSE(a().prefs.grid);
  click(mid(*grid));
  run(2);
  EXPECT_TRUE(a().prefs.grid);
}

TEST_F(MenuWindow, TheInsertMenuWithItsShapes) {
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  run(4);
  const auto insert = a().menu_bar.rect("Einfügen");
  ASSERT_TRUE(insert);
  click(mid(*insert));
  ASSERT_TRUE(a().menu_bar.rect("Form"));
  ASSERT_TRUE(a().menu_bar.rect("Kopf- und Fußzeile …"));
  shot("menu-einfuegen");
}

}  // namespace
