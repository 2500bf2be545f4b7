// The ribbon in a real Cellaro window under Xvfb: every tab at the full and at the minimum
// width in German and English (PNG each), tab clicks, collapsed groups, pressed toggles and
// the fill-colour popup.
#include <gtest/gtest.h>

#include <string>

#include "i18n/i18n.h"
#include "look/items.h"
#include "ribbon/tables.h"
#include "theme/theme.h"
#include "window_fixture.h"

namespace app {
namespace {

namespace gui = plattform::gui;

class RibbonWindow : public WindowTest {
 protected:
  // An empty workbook in a window `width` points wide.
  void start(float width) { WindowTest::start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()), gui::Vec2{width, 780}); }
};

TEST_F(RibbonWindow, EveryTabWideAndNarrowInGermanAndEnglish) {
  struct Case {
    cellaro::kern::Lang lang;
    const char* code;
  };
  for (const Case& c : {Case{cellaro::kern::Lang::De, "de"}, Case{cellaro::kern::Lang::En, "en"}}) {
    for (float width : {1240.0f, 680.0f}) {
      apply_lang(c.lang);
      start(width);
      for (std::size_t tab = 0; tab < ribbon::tabs().size(); ++tab) {
        app().ribbon_tab = tab;
        repaint();
        std::size_t expanded = 0, collapsed = 0;
        for (const ribbon::Group& g : ribbon::tabs()[tab].groups) {
          if (testsupport::drawn_now(std::string("ribbon/group/") + g.title))
            ++collapsed;
          else
            ++expanded;
        }
        if (width > 1000 && tab > 0) {
          EXPECT_EQ(collapsed, 0u) << c.code << " tab " << tab;
        }
        EXPECT_GT(expanded, 0u) << c.code << " tab " << tab;
        if (tab == 0 && width < 1000) {
          EXPECT_GT(collapsed, 0u) << c.code;
          // The first group is the last to collapse.
          EXPECT_FALSE(testsupport::drawn_now("ribbon/group/Clipboard")) << c.code;
          EXPECT_TRUE(testsupport::drawn_now("ribbon/group/Edit")) << c.code;
        }
        shot("ribbon_" + std::string(c.code) + "_" + std::to_string(static_cast<int>(width)) + "_tab" +
             std::to_string(tab));
      }
      close();
    }
  }
}

TEST_F(RibbonWindow, ClickingATabShowsItsGroups) {
  start(1240);
  auto data = look::current_item("ribbon/tab/3");
  ASSERT_TRUE(data);
  click(centre(*data));
  EXPECT_EQ(app().ribbon_tab, 3u);
  EXPECT_TRUE(testsupport::drawn_now("ribbon/item/data.split"));
  EXPECT_TRUE(testsupport::drawn_now("ribbon/item/data.goal"));
  EXPECT_FALSE(testsupport::drawn_now("ribbon/item/format.bold"));
  // An index outside the five tabs shows no groups.
  app().ribbon_tab = 9;
  repaint();
  EXPECT_FALSE(testsupport::drawn_now("ribbon/item/data.split"));
  EXPECT_TRUE(testsupport::drawn_now("ribbon/tab/0"));
}

TEST_F(RibbonWindow, FillPopupColoursTheSelectionAsOneStep) {
  start(1240);
  app().doc.sel = {{0, 0}, {1, 1}};
  auto fill = look::current_item("ribbon/popup/fill");
  ASSERT_TRUE(fill);
  click(centre(*fill));
  auto sixth = look::current_item("ribbon/swatch/5");
  ASSERT_TRUE(sixth) << "the popup did not open";
  std::size_t steps = app().doc.undo.size();
  click(centre(*sixth));
  EXPECT_EQ(app().doc.undo.size(), steps + 1);
  for (std::uint32_t r = 0; r < 2; ++r)
    for (std::uint32_t c = 0; c < 2; ++c) {
      auto f = app().doc.current().style(r, c).fill;
      ASSERT_TRUE(f);
      EXPECT_EQ(*f, (cellaro::kern::Rgb{47, 122, 79}));
    }
  EXPECT_FALSE(app().doc.current().style(2, 2).fill);
}

TEST_F(RibbonWindow, ABoldActiveCellShowsFPressed) {
  start(1240);
  auto pixel_at = [&](const gui::Rect& r) {
    auto image = loop_->screenshot(gui::ViewportId::root());
    EXPECT_TRUE(image);
    const std::uint8_t* px = image->pixel(static_cast<int>(r.min.x) + 3, static_cast<int>(centre(r).y));
    return theme::Color::rgb(px[0], px[1], px[2]);
  };
  auto bold = look::current_item("ribbon/item/format.bold");
  ASSERT_TRUE(bold);
  EXPECT_EQ(pixel_at(*bold), theme::LIGHT.band);
  cellaro::kern::Style s;
  s.bold = true;
  app().doc.current().set_style(0, 0, s);
  repaint();
  EXPECT_EQ(pixel_at(*bold), theme::LIGHT.header_selected);
  // Moving to a plain cell releases it in the next frame.
  app().doc.sel = {{3, 3}, {3, 3}};
  repaint();
  EXPECT_EQ(pixel_at(*bold), theme::LIGHT.band);
}

TEST_F(RibbonWindow, AChosenPopupEntryClosesThePopup) {
  start(1240);
  for (const char* popup : {"ribbon/popup/borders", "ribbon/popup/rules"}) {
    auto button = look::current_item(popup);
    ASSERT_TRUE(button) << popup;
    click(centre(*button));
    const char* entry =
        std::string_view(popup) == "ribbon/popup/borders" ? "ribbon/entry/border.all" : "ribbon/entry/rule.dialog.3";
    auto e = look::current_item(entry);
    ASSERT_TRUE(e) << popup << " did not open";
    click(centre(*e));
    repaint();
    EXPECT_FALSE(testsupport::drawn_now(entry)) << popup << " stayed open";
  }
}

TEST_F(RibbonWindow, DarkAppearanceRepaintsTheTabRow) {
  start(1240);
  auto tab = look::current_item("ribbon/tab/0");
  ASSERT_TRUE(tab);
  app().look = settings::Look::Dark;
  repaint();
  auto image = loop_->screenshot(gui::ViewportId::root());
  ASSERT_TRUE(image);
  // The active tab's underline in the dark accent.
  const std::uint8_t* px = image->pixel(static_cast<int>(centre(*tab).x), static_cast<int>(tab->max.y));
  EXPECT_EQ(theme::Color::rgb(px[0], px[1], px[2]), theme::DARK.accent);
  shot("ribbon_dark");
}

TEST_F(RibbonWindow, FunctionsByCategory) {
  for (cellaro::kern::Lang lang : {cellaro::kern::Lang::De, cellaro::kern::Lang::En}) {
    apply_lang(lang);
    start(1240);
    app().ribbon_tab = 2;
    repaint();
    auto button = look::current_item("ribbon/popup/functions");
    ASSERT_TRUE(button);
    click(centre(*button));
    auto maths = look::current_item("ribbon/category/2");
    ASSERT_TRUE(maths) << "the category popup did not open";
    move(centre(*maths));
    move({maths->max.x + 40, maths->min.y + 40});  // onto the list, a tooltip shows
    run(30);
    shot(std::string("ribbon_functions_") + (lang == cellaro::kern::Lang::De ? "de" : "en"));
    close();
  }
}

TEST_F(RibbonWindow, CollapsedGroupOpensItsItems) {
  start(680);
  auto group = look::current_item("ribbon/group/Edit");
  ASSERT_TRUE(group);
  EXPECT_FALSE(testsupport::drawn_now("ribbon/item/edit.fill_down"));
  click(centre(*group));
  EXPECT_TRUE(testsupport::drawn_now("ribbon/item/edit.fill_down"));
  EXPECT_TRUE(testsupport::drawn_now("ribbon/popup/autosum"));
  shot("ribbon_de_680_collapsed_open");
}

}  // namespace
}  // namespace app
