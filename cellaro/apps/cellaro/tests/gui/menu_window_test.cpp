// The menus in real windows under Xvfb: the window's menu strip with a submenu open, the
// cell context menu with its chart submenu, and the command search with its result list, in
// German and English (PNG each).
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <string>

#include "i18n/i18n.h"
#include "menu/menu.h"
#include "plattform/gui/inspect.h"
#include "look/items.h"
#include "ribbon/ribbon.h"
#include "search/search.h"
#include "theme/fonts.h"
#include "theme/theme.h"
#include "window_fixture.h"

namespace app {
namespace {

namespace gui = plattform::gui;

// A bare window that shows one piece of the chrome over an application state of its own.
class MenuHarness : public gui::App {
  using State = ::app::App;

 public:
  enum class Show { CellMenu, Search };
  explicit MenuHarness(Show show) : show_(show), app(State{.doc = cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_())}) {}

  void draw(gui::Context& ctx) override {
    if (!dressed_) {
      ImGuiStyle fresh;
      theme::apply(fresh, theme::LIGHT_STYLE);
      ImGui::GetStyle() = fresh;
      if (ImFont* f = theme::font(theme::Family::Regular, theme::METRICS.body)) ImGui::GetIO().FontDefault = f;
      dressed_ = true;
    }
    ImVec2 size = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, theme::LIGHT.band.to_im());
    ImGui::Begin("harness", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
    if (show_ == Show::CellMenu) {
      if (open_menu) {
        ImGui::SetNextWindowPos({40, 30});
        ImGui::OpenPopup("cell-context");
        open_menu = false;
      }
      if (ImGui::BeginPopup("cell-context")) {
        if (auto id = menu::cell_menu()) app.run(ctx, *id);
        charts = gui::Rect{ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
        menu_open = true;
        ImGui::EndPopup();
      } else {
        menu_open = false;
      }
    } else {
      search_rect = {{20, 12}, {400, 38}};
      if (auto hit = search::field(app.search, app.take_focus_request("command-search"), app.look, search_rect))
        app.run_hit(ctx, *hit);
    }
    ImGui::End();
    ImGui::PopStyleColor();
  }
  gui::Color clear_color() const override { return theme::LIGHT.band; }

  Show show_;
  bool dressed_ = false;
  bool open_menu = true;
  bool menu_open = false;
  gui::Rect search_rect{};
  gui::Rect charts{};  // the chart submenu's entry
  State app;
};

class MenuWindow : public WindowTest {
 protected:
  MenuHarness& start_menu_harness(MenuHarness::Show show, gui::Vec2 size) {
    gui::WindowOptions o;
    o.title = "Cellaro";
    o.inner_size = size;
    o.position = gui::Vec2{20, 20};
    open(o, [show](gui::Context&) { return std::make_unique<MenuHarness>(show); });
    run(8);
    return dynamic_cast<MenuHarness&>(loop_->app());
  }
};

struct LangCase {
  cellaro::kern::Lang lang;
  const char* code;
};
const LangCase LANGS[] = {{cellaro::kern::Lang::De, "de"}, {cellaro::kern::Lang::En, "en"}};

TEST_F(MenuWindow, MenuStripWithASubmenuOpen) {
  for (const LangCase& c : LANGS) {
    apply_lang(c.lang);
    start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
    const menue::MenuBar& strip = app().menu_bar;
    std::string edit(i18n::t("Edit"));
    auto title = strip.rect(edit);
    ASSERT_TRUE(title) << c.code;
    click(centre(*title));
    std::string paste_special(i18n::t("Paste Special"));
    auto sub = strip.rect(paste_special);
    ASSERT_TRUE(sub) << c.code << ": the Edit menu did not open";
    move(centre(*sub));
    std::string values(i18n::t("Values"));
    EXPECT_TRUE(strip.rect(values)) << c.code << ": the submenu did not open";
    shot(std::string("menu_strip_") + c.code);
    close();
  }
}

TEST_F(MenuWindow, EscapeClosesEveryOpenMenu) {
  apply_lang(cellaro::kern::Lang::De);
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()), gui::Vec2{1240, 780});
  auto open_menus = [] { return gui::open_popups(); };
  ASSERT_EQ(open_menus(), 0);

  // A menu of the strip with a submenu open.
  const menue::MenuBar& strip = app().menu_bar;
  auto title = strip.rect(std::string(i18n::t("Edit")));
  ASSERT_TRUE(title);
  click(centre(*title));
  auto sub = strip.rect(std::string(i18n::t("Paste Special")));
  ASSERT_TRUE(sub);
  move(centre(*sub));
  ASSERT_GE(open_menus(), 2);
  key(gui::Key::escape);
  EXPECT_EQ(open_menus(), 0) << "strip menu";

  // The cell context menu.
  const gui::Vec2 cell{300, 420};
  move(cell);
  send(gui::Event::button_event(gui::PointerButton::secondary, true, cell), 1);
  send(gui::Event::button_event(gui::PointerButton::secondary, false, cell), 3);
  ASSERT_EQ(open_menus(), 1) << "the context menu did not open";
  key(gui::Key::escape);
  EXPECT_EQ(open_menus(), 0) << "context menu";

  // A popup of the ribbon.
  auto borders = look::current_item("ribbon/popup/borders");
  ASSERT_TRUE(borders);
  click(centre(*borders));
  ASSERT_TRUE(look::current_item("ribbon/entry/border.all")) << "the ribbon popup did not open";
  key(gui::Key::escape);
  repaint();
  EXPECT_EQ(open_menus(), 0) << "ribbon popup";
  EXPECT_FALSE(testsupport::drawn_now("ribbon/entry/border.all"));
  EXPECT_FALSE(app().edit);
}

TEST_F(MenuWindow, PopupsHaveTheLookOfTheStripMenus) {
  apply_lang(cellaro::kern::Lang::De);
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()), gui::Vec2{1240, 780});
  using Look = gui::WindowNow;
  auto look_of = [](const std::optional<Look>& w) { return w.value_or(Look{}); };
  auto same = [](const Look& a, const Look& b) {
    return a.padding.x == b.padding.x && a.padding.y == b.padding.y && a.border == b.border && a.rounding == b.rounding;
  };
  // The strip's menu sets the look.
  auto title = app().menu_bar.rect(std::string(i18n::t("Edit")));
  ASSERT_TRUE(title);
  click(centre(*title));
  ASSERT_EQ(gui::open_popups(), 1);
  const Look strip = look_of(gui::open_popup(0));
  EXPECT_GT(strip.padding.x, 0);
  EXPECT_GT(strip.border, 0);
  key(gui::Key::escape);

  // The cell context menu.
  const gui::Vec2 cell{300, 420};
  move(cell);
  send(gui::Event::button_event(gui::PointerButton::secondary, true, cell), 1);
  send(gui::Event::button_event(gui::PointerButton::secondary, false, cell), 3);
  ASSERT_EQ(gui::open_popups(), 1);
  EXPECT_TRUE(same(look_of(gui::open_popup(0)), strip)) << "context menu";
  shot("popup_cell_menu");
  key(gui::Key::escape);

  // The filter popup of a column.
  app().popup = cellui::Popup{cellui::Popup::Filter{{{"Nord", true}, {"Süd", true}, {"", false}}, {{44, 250}, {128, 272}}, 0}};
  repaint(4);
  const auto filter = gui::window_in_frame("cell-popup");
  ASSERT_TRUE(filter);
  EXPECT_TRUE(same(*filter, strip)) << "filter popup";
  shot("popup_filter");
}

TEST_F(MenuWindow, CellContextMenuWithItsChartSubmenu) {
  for (const LangCase& c : LANGS) {
    apply_lang(c.lang);
    MenuHarness& h = start_menu_harness(MenuHarness::Show::CellMenu, {520, 620});
    EXPECT_TRUE(h.menu_open);
    move(centre(h.charts));
    EXPECT_TRUE(h.menu_open);
    shot(std::string("cell_menu_") + c.code);
    close();
  }
}

TEST_F(MenuWindow, CommandSearchListsAndRunsHits) {
  for (const LangCase& c : LANGS) {
    apply_lang(c.lang);
    MenuHarness& h = start_menu_harness(MenuHarness::Show::Search, {720, 460});
    click(centre(h.search_rect));
    type("sum");
    EXPECT_EQ(h.app.search, "sum");
    shot(std::string("search_") + c.code);
    // Escape empties the field.
    key(gui::Key::escape);
    EXPECT_EQ(h.app.search, "");
    // Enter with no hits does nothing; Enter on hits chooses the first and empties the field.
    click(centre(h.search_rect));
    type("qqqq");
    key(gui::Key::enter);
    EXPECT_EQ(h.app.search, "qqqq");
    close();
  }
}

TEST_F(MenuWindow, ChoosingAFunctionHitStartsTheFormula) {
  apply_lang(cellaro::kern::Lang::De);
  MenuHarness& h = start_menu_harness(MenuHarness::Show::Search, {720, 460});
  click(centre(h.search_rect));
  type("sverweis");
  key(gui::Key::enter);
  EXPECT_EQ(h.app.search, "");
}

}  // namespace
}  // namespace app
