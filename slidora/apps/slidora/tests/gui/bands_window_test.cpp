// The window's bands: each ribbon tab with its buttons in the items registry, a button that
// runs its command, the selection's tab, the compact row, the status bar and the selection pane.
#include "window_fixture.h"

#include <set>

#include "slidora/i18n/i18n.h"
#include "look/items.h"
#include "ribbon/ribbon.h"

namespace {

class BandsWindow : public SlidoraWindowTest {};

std::string last_part(const std::string& path) { return path.substr(path.rfind('/') + 1); }

TEST_F(BandsWindow, EveryTabShowsItsButtonsAndEachNamesACommand) {
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  a().prefs.ribbon = true;
  settle();
  for (const ribbon::Tab& tab : ribbon::fixed_tabs()) {
    const std::string name(tab.name);
    click_item("ribbon/tabs/" + name);
    repaint();
    EXPECT_EQ(ribbon::tab_list(ribbon::Selected::None)[a().ribbon.active]->name, tab.name);
    std::set<std::string> expected;
    for (const ribbon::Group& g : tab.groups)
      for (const ribbon::Entry& e : g.entries) expected.emplace(e.name);
    std::set<std::string> drawn;
    for (const std::string& path : look::items_under("ribbon/" + name + "/")) {
      // A group's own fields and galleries are not buttons of the table.
      if (path.starts_with("ribbon/" + name + "/controls/")) continue;
      drawn.insert(last_part(path));
      EXPECT_TRUE(expected.contains(last_part(path))) << path;
    }
    EXPECT_EQ(drawn, expected) << name;
    // Each button lies in the band, above the slide.
    for (const std::string& item : drawn) EXPECT_LT(testsupport::item("ribbon/" + name + "/" + item).max.y, testsupport::item("slide").min.y);
    shot("ribbon-" + name);
  }
}

TEST_F(BandsWindow, AButtonRunsItsCommandAndTheSelectionHasItsTab) {
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  a().prefs.ribbon = true;
  settle();
  click_item("ribbon/tabs/View");
  repaint();
  EXPECT_FALSE(a().prefs.grid);
  click_item("ribbon/View/Gridlines");
  run(2);
  EXPECT_TRUE(a().prefs.grid);

  ASSERT_FALSE(a().current_slide().shapes.empty());
  a().selection = {a().current_slide().shapes.front().id};
  repaint();
  click_item("ribbon/tabs/Shape Format");
  repaint();
  EXPECT_EQ(a().ribbon.active, 9u);
  EXPECT_TRUE(look::item("ribbon/Shape Format/Bring Forward"));
  shot("ribbon-shape-format");
  // The tab goes with the selection, and Home is active again.
  a().selection.clear();
  look::forget_items();
  repaint();
  EXPECT_EQ(a().ribbon.active, 0u);
  EXPECT_FALSE(look::item("ribbon/tabs/Shape Format"));
}

TEST_F(BandsWindow, CompactRowAndStatusBar) {
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  look::forget_items();
  settle();
  ASSERT_FALSE(a().prefs.ribbon);
  EXPECT_TRUE(look::item("toolbar/Play"));
  EXPECT_FALSE(look::item("ribbon/tabs/Home"));
  EXPECT_TRUE(look::item("status/position"));
  EXPECT_TRUE(look::item("status/language"));
  shot("compact-toolbar");
  // The fit button brings back the fitting zoom.
  a().zoom.fixed = 2.0f;
  repaint();
  click_item("status/Fit");
  run(2);
  EXPECT_FALSE(a().zoom.fixed);
}

TEST_F(BandsWindow, TheSelectionPaneListsTheShapesAndSelectsOnClick) {
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  a().selection_pane = true;
  look::forget_items();
  settle();
  const auto& shapes = a().current_slide().shapes;
  ASSERT_GE(shapes.size(), 2u);
  const auto rows = look::items_under("selection/rows/");
  ASSERT_EQ(rows.size(), shapes.size()) << testing::PrintToString(rows);
  const std::uint64_t first = shapes.front().id;
  // The topmost shape comes first: the slide's first shape is the lowest row.
  const std::string bottom_row = "selection/rows/" + slidora::i18n::shape_name(shapes.front().name);
  for (const std::string& row : rows) EXPECT_LE(testsupport::item(row).min.y, testsupport::item(bottom_row).min.y) << row;
  click_item(bottom_row);
  repaint();
  EXPECT_EQ(a().selection, std::vector<std::uint64_t>{first});
  shot("selection-pane");
  click_item("selection/Close");
  repaint();
  EXPECT_FALSE(a().selection_pane);
}

}  // namespace
