// The commands that change the view, not the document: zoom steps, the format painter's
// double click, the ink pens, and the preferences the view entries flip.
#include <gtest/gtest.h>

#include "app/app.h"
#include "command/command.h"
#include "command/view.h"
#include "menu/entries.h"
#include "slidora/model/layout.h"
#include "ribbon/ribbon.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

using app::App;

class ViewCommands : public testing::Test {
 protected:
  ViewCommands() { env_.set("ORBELA_SPRACHE", "de"); }
  App make() {
    App a = App::with_args({}, tmp_.path / "Slidora");
    a.start.reset();
    return a;
  }
  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-view"};
  plattform::gui::Context ctx_{[] {}};
};

TEST_F(ViewCommands, TheZoomSequence) {
  App a = make();
  a.zoom.fit = 0.5f;
  a.zoom.pan_x = 30;
  a.zoom.pan_y = 40;
  // In from the fitted zoom: larger than the fit, the scroll offset stays.
  a.run(ctx_, command::VIEW_ZOOM_IN);
  ASSERT_TRUE(a.zoom.fixed);
  EXPECT_FLOAT_EQ(*a.zoom.fixed, 0.625f);
  EXPECT_EQ(a.zoom.pan_x, 30);
  a.run(ctx_, command::VIEW_ZOOM_IN);
  EXPECT_FLOAT_EQ(*a.zoom.fixed, 0.78125f);
  // Out, back to the fitting size: nothing left to scroll.
  a.run(ctx_, command::VIEW_ZOOM_OUT);
  EXPECT_FLOAT_EQ(*a.zoom.fixed, 0.625f);
  EXPECT_EQ(a.zoom.pan_x, 30);
  a.run(ctx_, command::VIEW_ZOOM_OUT);
  EXPECT_FLOAT_EQ(*a.zoom.fixed, 0.5f);
  EXPECT_EQ(a.zoom.pan_x, 0);
  EXPECT_EQ(a.zoom.pan_y, 0);
  a.zoom.pan_x = 12;
  a.run(ctx_, command::VIEW_ACTUAL);
  EXPECT_EQ(a.zoom.fixed, 1.0f);
  EXPECT_EQ(a.zoom.pan_x, 12);
  a.run(ctx_, command::VIEW_FIT);
  EXPECT_EQ(a.zoom.fixed, std::nullopt);
}

TEST_F(ViewCommands, ZoomStaysBetweenATenthAndEightfold) {
  command::Zoom z{.fixed = 7.5f};
  command::zoom_by(z, command::ZOOM_STEP_IN);
  EXPECT_EQ(z.fixed, command::ZOOM_MAX);
  z.fixed = 0.11f;
  command::zoom_by(z, command::ZOOM_STEP_OUT);
  EXPECT_EQ(z.fixed, command::ZOOM_MIN);
}

TEST_F(ViewCommands, ADoubleClickLeavesAStickyPainter) {
  using command::Painter;
  App a = make();
  // A double click sends the single press, then the sticky one. Arming says what to do next.
  a.run(ctx_, command::EDIT_PAINTER);
  EXPECT_EQ(a.painter, Painter::Once);
  ASSERT_TRUE(a.notice);
  EXPECT_EQ(a.notice->text, "Klicken Sie auf die Form, die so aussehen soll.");
  a.notice.reset();
  a.run(ctx_, command::EDIT_PAINTER_STICKY);
  EXPECT_EQ(a.painter, Painter::Sticky);
  // A single press disarms whatever is armed, without a word.
  a.run(ctx_, command::EDIT_PAINTER);
  EXPECT_EQ(a.painter, Painter::Off);
  EXPECT_FALSE(a.notice);
  a.run(ctx_, command::EDIT_PAINTER_STICKY);
  EXPECT_EQ(a.painter, Painter::Sticky);
}

TEST_F(ViewCommands, InkPensSwitchAndTheSamePenSwitchesOff) {
  App a = make();
  a.painter = command::Painter::Once;
  a.run(ctx_, command::DRAW_RED);
  EXPECT_EQ(a.ink, 1);
  EXPECT_EQ(a.painter, command::Painter::Off);
  a.run(ctx_, command::DRAW_HIGHLIGHTER);
  EXPECT_EQ(a.ink, 3);
  a.run(ctx_, command::DRAW_HIGHLIGHTER);
  EXPECT_EQ(a.ink, std::nullopt);
}

TEST_F(ViewCommands, ViewEntriesFlipTheirPreferencesAndKeepThem) {
  App a = make();
  const struct {
    const char* id;
    bool prefs::Prefs::*flag;
  } cases[] = {{command::VIEW_GRID, &prefs::Prefs::grid},         {command::VIEW_SNAP, &prefs::Prefs::snap_grid},
               {command::VIEW_GUIDES, &prefs::Prefs::guides},     {command::VIEW_NOTES, &prefs::Prefs::notes},
               {command::VIEW_RIBBON, &prefs::Prefs::ribbon},     {command::FILE_AUTOSAVE, &prefs::Prefs::autosave},
               {command::PLAY_PRESENTER, &prefs::Prefs::presenter_view}};
  for (const auto& c : cases) {
    const bool before = a.prefs.*c.flag;
    a.run(ctx_, c.id);
    EXPECT_NE(a.prefs.*c.flag, before) << c.id;
    EXPECT_EQ(prefs::load(tmp_.path / "Slidora").*c.flag, !before) << c.id;
  }
  a.run(ctx_, command::VIEW_SLIDE);
  EXPECT_FALSE(a.prefs.navigator);
  a.sorter = true;
  a.run(ctx_, command::VIEW_NAVIGATOR);
  EXPECT_TRUE(a.prefs.navigator);
  EXPECT_FALSE(a.sorter);
  a.run(ctx_, command::VIEW_DOCUMENT);
  EXPECT_EQ(a.prefs.inspector, prefs::InspectorTab::Document);
  a.run(ctx_, command::VIEW_DOCUMENT);
  EXPECT_EQ(a.prefs.inspector, std::nullopt);
  a.run(ctx_, command::LOOK_DARK);
  EXPECT_EQ(prefs::load(tmp_.path / "Slidora").appearance, prefs::Appearance::Dark);
}

}  // namespace

namespace {

TEST_F(ViewCommands, GoingToASlideClampsAndClearsTheSelection) {
  App a = make();
  slidora::model::templates::add_slide(a.doc.deck, a.doc.deck.layouts[1].id, 1);
  a.selection = {5};
  a.run(ctx_, command::with_arg(command::SLIDE_GO_TO, "0"));
  EXPECT_EQ(a.selection, std::vector<std::uint64_t>{5});  // already there: nothing happens
  a.run(ctx_, command::with_arg(command::SLIDE_GO_TO, "7"));
  EXPECT_EQ(a.current, 1u);
  EXPECT_TRUE(a.selection.empty());
  a.run(ctx_, command::with_arg(command::SLIDE_GO_TO, "x"));
  EXPECT_EQ(a.current, 1u);
}

TEST_F(ViewCommands, RecentLabelsAreNamesElseThePath) {
  EXPECT_EQ(menu::recent_label("/home/a/Vortrag.slidora"), "Vortrag.slidora");
  EXPECT_EQ(menu::recent_label("/"), "/");
  EXPECT_EQ(menu::recent_label("/a/\xff.slidora"), "\xef\xbf\xbd.slidora");
}

// The View tab's "Normal" is the normal view: navigator shown, sorter left, from either.
TEST_F(ViewCommands, TheRibbonsNormalViewShowsTheNavigator) {
  const ribbon::Entry* normal = nullptr;
  for (const ribbon::Tab& tab : ribbon::fixed_tabs())
    if (tab.name == "View")
      for (const ribbon::Group& g : tab.groups)
        for (const ribbon::Entry& e : g.entries)
          if (e.label == "Normal") normal = &e;
  ASSERT_NE(normal, nullptr);
  App a = make();
  for (const bool sorter : {false, true}) {
    a.prefs.navigator = false;
    a.sorter = sorter;
    a.run(ctx_, normal->id);
    EXPECT_TRUE(a.prefs.navigator) << sorter;
    EXPECT_FALSE(a.sorter) << sorter;
  }
}

}  // namespace
