// The menus in real windows under Xvfb: the window's menu strip with a submenu open, the
// cell context menu with its chart submenu, and the command search with its result list, in
// German and English (PNG each).
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/window.h"
#include "fenster/host.h"
#include "fenster/register.h"
#include "i18n/i18n.h"
#include "menu/menu.h"
#include "plattform/gui/loop.h"
#include "ribbon/look.h"
#include "search/search.h"
#include "theme/theme.h"

namespace app {
namespace {

namespace fs = std::filesystem;
namespace gui = plattform::gui;
using Host = fenster::host::App<Window>;

fs::path shot_dir() {
  const char* d = std::getenv("CELLARO_SHOT_DIR");
  fs::path p = d != nullptr ? fs::path(d) : fs::path(testing::TempDir()) / "cellaro_shots";
  fs::create_directories(p);
  return p;
}

gui::Vec2 centre(const gui::Rect& r) { return {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2}; }

// A bare window that shows one piece of the chrome over an application state of its own.
class Harness : public gui::App {
  using State = ::app::App;

 public:
  enum class Show { CellMenu, Search };
  explicit Harness(Show show) : show_(show), app(State{.doc = doc::Doc::new_(kern::Workbook::new_())}) {}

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
    ImGui::PushStyleColor(ImGuiCol_WindowBg, theme::LIGHT.bar.to_im());
    ImGui::Begin("harness", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
    if (show_ == Show::CellMenu) {
      if (open_menu) {
        ImGui::SetNextWindowPos({40, 30});
        ImGui::OpenPopup("cell-context");
        open_menu = false;
      }
      if (ImGui::BeginPopup("cell-context")) {
        menu::cell_menu(app, ctx);
        charts = gui::Rect{ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
        menu_open = true;
        ImGui::EndPopup();
      } else {
        menu_open = false;
      }
    } else {
      search_rect = {{20, 12}, {400, 38}};
      search::field(app, ctx, search_rect);
    }
    ImGui::End();
    ImGui::PopStyleColor();
  }
  gui::Color clear_color() const override { return theme::LIGHT.bar; }

  Show show_;
  bool dressed_ = false;
  bool open_menu = true;
  bool menu_open = false;
  gui::Rect search_rect{};
  gui::Rect charts{};  // the chart submenu's entry
  State app;
};

class MenuWindow : public testing::Test {
 protected:
  void SetUp() override { fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; }); }
  void TearDown() override {
    loop_.reset();
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });
    apply_lang(kern::Lang::De);
  }

  void start_window() {
    doc::Doc first = doc::Doc::new_(kern::Workbook::new_());
    gui::WindowOptions o = window_options(first);
    o.position = gui::Vec2{20, 20};
    auto made = gui::Loop::create(o, [&](gui::Context& ctx) {
      auto main = Window::start(ctx, std::move(first), {});
      return std::make_unique<Host>(ctx, o, std::move(main), [](gui::Context& c, std::vector<std::string> a) {
        return Window::start(c, start_doc(a), a);
      });
    });
    ASSERT_TRUE(made) << made.error().message;
    loop_ = std::move(*made);
    install_fonts(*loop_);
    run(12);
  }
  Harness& start_harness(Harness::Show show, gui::Vec2 size) {
    gui::WindowOptions o;
    o.title = "Cellaro";
    o.inner_size = size;
    o.position = gui::Vec2{20, 20};
    auto made = gui::Loop::create(o, [show](gui::Context&) { return std::make_unique<Harness>(show); });
    EXPECT_TRUE(made) << made.error().message;
    loop_ = std::move(*made);
    install_fonts(*loop_);
    run(8);
    return dynamic_cast<Harness&>(loop_->app());
  }
  void run(int steps) {
    for (int i = 0; i < steps && loop_->running(); ++i) loop_->step(0.02);
  }
  App& window_app() { return dynamic_cast<Host&>(loop_->app()).host().haupt()->app; }

  void move(gui::Vec2 p) {
    loop_->inject(gui::ViewportId::root(), gui::Event::moved(p));
    run(4);
  }
  void click(gui::Vec2 p) {
    move(p);
    loop_->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, true, p));
    run(2);
    loop_->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, false, p));
    run(4);
  }
  void type(const std::string& text) {
    loop_->inject(gui::ViewportId::root(), gui::Event::text_event(text));
    run(4);
  }
  void key(gui::Key k) {
    loop_->inject(gui::ViewportId::root(), gui::Event::key_event(k, true));
    run(2);
    loop_->inject(gui::ViewportId::root(), gui::Event::key_event(k, false));
    run(3);
  }
  void shot(const std::string& name) {
    auto image = loop_->screenshot(gui::ViewportId::root());
    ASSERT_TRUE(image) << image.error().message;
    fs::path png = shot_dir() / (name + ".png");
    ASSERT_TRUE(gui::write_png(*image, png.string()));
    std::printf("screenshot: %s\n", png.c_str());
  }

  std::unique_ptr<gui::Loop> loop_;
};

struct LangCase {
  kern::Lang lang;
  const char* code;
};
const LangCase LANGS[] = {{kern::Lang::De, "de"}, {kern::Lang::En, "en"}};

TEST_F(MenuWindow, MenuStripWithASubmenuOpen) {
  for (const LangCase& c : LANGS) {
    apply_lang(c.lang);
    start_window();
    const menue::MenuBar& strip = window_app().menu_bar;
    std::string edit(i18n::t("Bearbeiten"));
    auto title = strip.rect(edit);
    ASSERT_TRUE(title) << c.code;
    click(centre(*title));
    std::string paste_special(i18n::t("Inhalte einfügen"));
    auto sub = strip.rect(paste_special);
    ASSERT_TRUE(sub) << c.code << ": the Edit menu did not open";
    move(centre(*sub));
    std::string values(i18n::t("Werte"));
    EXPECT_TRUE(strip.rect(values)) << c.code << ": the submenu did not open";
    shot(std::string("menu_strip_") + c.code);
    loop_.reset();
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });
  }
}

TEST_F(MenuWindow, CellContextMenuWithItsChartSubmenu) {
  for (const LangCase& c : LANGS) {
    apply_lang(c.lang);
    Harness& h = start_harness(Harness::Show::CellMenu, {520, 620});
    EXPECT_TRUE(h.menu_open);
    move(centre(h.charts));
    EXPECT_TRUE(h.menu_open);
    shot(std::string("cell_menu_") + c.code);
    loop_.reset();
  }
}

TEST_F(MenuWindow, CommandSearchListsAndRunsHits) {
  for (const LangCase& c : LANGS) {
    apply_lang(c.lang);
    Harness& h = start_harness(Harness::Show::Search, {720, 460});
    click(centre(h.search_rect));
    type("sum");
    EXPECT_EQ(h.app.search, "sum");
    shot(std::string("search_") + c.code);
    // Escape empties the field.
    key(gui::Key::escape);
    EXPECT_EQ(h.app.search, "");
    // Enter with no hits does nothing; Enter on hits chooses the first and empties the field.
    click({60, 25});
    type("qqqq");
    key(gui::Key::enter);
    EXPECT_EQ(h.app.search, "qqqq");
    loop_.reset();
  }
}

TEST_F(MenuWindow, ChoosingAFunctionHitStartsTheFormula) {
  apply_lang(kern::Lang::De);
  Harness& h = start_harness(Harness::Show::Search, {720, 460});
  click({60, 25});
  type("sverweis");
  key(gui::Key::enter);
  EXPECT_EQ(h.app.search, "");
}

}  // namespace
}  // namespace app
