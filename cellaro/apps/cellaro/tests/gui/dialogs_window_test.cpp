// The dialogs and the settings, about and guide windows in real windows under Xvfb: the
// keyboard protocol of the dialog host, the child windows opening and closing, and a PNG of
// each for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/window.h"
#include "dialogs/dialogs.h"
#include "dialogs/ui.h"
#include "fenster/host.h"
#include "fenster/register.h"
#include "i18n/i18n.h"
#include "kern/input.h"
#include "plattform/gui/loop.h"

namespace app {
namespace {

namespace fs = std::filesystem;
namespace gui = plattform::gui;
using Host = fenster::host::App<Window>;

class DialogsWindow : public testing::Test {
 protected:
  void SetUp() override { fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; }); }
  void TearDown() override {
    loop_.reset();
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });
    apply_lang(kern::Lang::De);
  }

  void start(doc::Doc first) {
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
    run(8);
  }
  // Frames of every window, as if something had changed in each.
  void run(int steps) {
    for (int i = 0; i < steps && loop_->running(); ++i) {
      for (gui::ViewportId v : loop_->context().viewports()) loop_->context().request_repaint(v);
      loop_->step(0.02);
    }
  }
  App& app() { return dynamic_cast<Host&>(loop_->app()).host().haupt()->app; }
  void press(gui::ViewportId id, gui::Key key, gui::Mods mods = {}) {
    loop_->inject(id, gui::Event::key_event(key, true, mods));
    loop_->inject(id, gui::Event::key_event(key, false, mods));
    run(4);
  }
  void shot(gui::ViewportId id, const std::string& name) {
    auto image = loop_->screenshot(id);
    ASSERT_TRUE(image) << image.error().message;
    const char* d = std::getenv("CELLARO_SHOT_DIR");
    fs::path dir = d != nullptr ? fs::path(d) : fs::path(testing::TempDir()) / "cellaro_shots";
    fs::create_directories(dir);
    fs::path png = dir / (name + ".png");
    ASSERT_TRUE(gui::write_png(*image, png.string()));
    std::printf("screenshot: %s\n", png.c_str());
  }
  static doc::Doc book() {
    kern::Workbook wb = kern::Workbook::new_();
    const char* cells[][2] = {{"A1", "Berlin"}, {"A2", "Hamburg"}, {"B1", "12"}, {"B2", "=B1*2"}};
    for (auto& [at, text] : cells) {
      auto r = kern::addr::parse_ref(at);
      wb.sheets[0].set_input(r->row, r->col, kern::input::parse(text, 2025)->input);
    }
    return doc::Doc::new_(std::move(wb));
  }

  std::unique_ptr<gui::Loop> loop_;
};

TEST_F(DialogsWindow, EveryDialogHasItsLook) {
  start(book());
  App& a = app();
  a.doc.book.names.emplace_back(kern::Text("Umsatz"), *kern::Formula::parse("=Blatt1!$B$1:$B$2", true));
  struct Case {
    const char* name;
    dialogs::Dialog d;
  };
  dialogs::Find find{.find = "Berlin"};
  dialogs::find_refresh(a, find);
  const Case cases[] = {
      {"find", find},
      {"goal", dialogs::Goal{.target = "B2", .message = "Es wurde keine Lösung gefunden."}},
      {"names", dialogs::Names{.refers_to = "=Blatt1!$A$1"}},
      {"link", dialogs::Link{.address = "https://example.org"}},
      {"note", dialogs::Note{.text = "Bitte bis Freitag prüfen."}},
      {"list", dialogs::List{.values = "Ja, Nein", .message = "Ein Wert der Liste darf kein Komma enthalten."}},
      {"rule", dialogs::Rule{.value = "1", .kind = 2}},
      {"split", dialogs::Split{.separator = 4}},
      {"function", dialogs::Function{.search = "sum", .selected = "SUMIF"}},
  };
  for (const Case& c : cases) {
    a.dialog = c.d;
    run(6);
    ASSERT_TRUE(a.dialog) << c.name;
    EXPECT_EQ(a.dialog->index(), c.d.index());
    EXPECT_TRUE(a.dialog_seen);
    shot(gui::ViewportId::root(), std::string("dialog_") + c.name);
  }
}

TEST_F(DialogsWindow, EscapeClosesEnterConfirms) {
  start(book());
  App& a = app();
  const gui::ViewportId root = gui::ViewportId::root();

  a.dialog = dialogs::Goal{.target = "Blatt2!B7", .value = "1", .changing = "A1"};
  run(4);
  press(root, gui::Key::enter, gui::Mods{.shift = true});  // Shift+Enter does not confirm
  ASSERT_TRUE(a.dialog);
  EXPECT_EQ(std::get<dialogs::Goal>(*a.dialog).message, "");
  press(root, gui::Key::enter);
  ASSERT_TRUE(a.dialog);
  EXPECT_EQ(std::get<dialogs::Goal>(*a.dialog).message, "Bitte Zellen wie B7 angeben.");
  std::size_t steps = a.doc.undo.size();
  press(root, gui::Key::escape);
  EXPECT_FALSE(a.dialog);
  EXPECT_FALSE(a.dialog_seen);
  EXPECT_EQ(a.doc.undo.size(), steps);

  // A goal that can be met closes with one undo step.
  a.dialog = dialogs::Goal{.target = "B2", .value = "30", .changing = "B1"};
  run(4);
  press(root, gui::Key::enter);
  EXPECT_FALSE(a.dialog);
  EXPECT_EQ(a.doc.undo.size(), steps + 1);

  // Enter does nothing in the function dialog until a function is chosen.
  a.dialog = dialogs::Function{};
  run(4);
  press(root, gui::Key::enter);
  EXPECT_TRUE(a.dialog);
  press(root, gui::Key::escape);
  EXPECT_FALSE(a.dialog);

  // In find and replace Enter steps to the next hit.
  a.dialog = dialogs::Find{};
  run(4);
  loop_->inject(root, gui::Event::text_event("Hamburg"));
  run(4);
  ASSERT_TRUE(a.dialog);
  EXPECT_EQ(std::get<dialogs::Find>(*a.dialog).hits.size(), 1u);
  press(root, gui::Key::enter);
  EXPECT_EQ(a.doc.sel.cursor, (kern::Pos{1, 0}));
  EXPECT_TRUE(a.dialog);

  // The category list stays open although the search field keeps the focus.
  a.dialog = dialogs::Function{};
  run(4);
  auto click = [&](gui::Vec2 at) {
    loop_->inject(root, gui::Event::moved(at));
    loop_->inject(root, gui::Event::button_event(gui::PointerButton::primary, true, at));
    loop_->inject(root, gui::Event::button_event(gui::PointerButton::primary, false, at));
    run(6);
  };
  click({660, 184});
  shot(root, "dialog_function_categories");
  click({660, 360});  // "Text", the eighth entry after "Alle"
  ASSERT_TRUE(a.dialog);
  EXPECT_EQ(std::get<dialogs::Function>(*a.dialog).category, 7);
  press(root, gui::Key::escape);

  // Goal seek replacing find and replace: its first frame puts the focus on "Zielwert".
  a.dialog = dialogs::Find{};
  run(4);
  a.dialog = dialogs::Goal{.target = "B2"};
  run(4);
  loop_->inject(root, gui::Event::text_event("42"));
  run(4);
  ASSERT_TRUE(a.dialog);
  EXPECT_EQ(std::get<dialogs::Goal>(*a.dialog).value, "42");
  press(root, gui::Key::escape);

  // The file-store dialog waits for the file store: nothing is shown.
  a.dialog = dialogs::Open{};
  run(3);
  EXPECT_FALSE(a.dialog);
}

TEST_F(DialogsWindow, SettingsAboutAndGuideAreWindowsOfTheirOwn) {
  start(book());
  App& a = app();
  const gui::ViewportId root = gui::ViewportId::root();
  struct Case {
    const char* word;
    bool App::*flag;
  };
  const Case cases[] = {{"settings", &App::settings_open}, {"about", &App::about_open}, {"guide", &App::guide_open}};
  for (const Case& c : cases) {
    gui::ViewportId id = ui::child_id(c.word, root);
    a.*c.flag = true;
    run(10);
    ASSERT_TRUE(loop_->native_window_id(id)) << c.word;
    shot(id, std::string("window_") + c.word);
    press(id, gui::Key::escape);
    run(6);
    EXPECT_FALSE(a.*c.flag) << c.word;
    EXPECT_FALSE(loop_->native_window_id(id)) << c.word;
  }

  // A click on a card chooses the look; a click on a segment the language. The preference
  // file is not touched: LIVE stays off in tests.
  ASSERT_FALSE(settings::LIVE);
  a.settings_open = true;
  run(10);
  gui::ViewportId settings_id = ui::child_id("settings", root);
  auto click = [&](gui::Vec2 at) {
    loop_->inject(settings_id, gui::Event::moved(at));
    loop_->inject(settings_id, gui::Event::button_event(gui::PointerButton::primary, true, at));
    loop_->inject(settings_id, gui::Event::button_event(gui::PointerButton::primary, false, at));
    run(6);
  };
  click({210, 107});  // the middle card: light
  EXPECT_EQ(a.look, settings::Look::Light);
  click({210 + 124, 107});
  EXPECT_EQ(a.look, settings::Look::Dark);
  click({28 + 91 * 1.5f, 224});  // "English"
  EXPECT_EQ(i18n::LANG.load(), 1);
  click({28 + 91 * 0.5f, 224});  // "Deutsch"
  EXPECT_EQ(i18n::LANG.load(), 0);
  a.look = settings::Look::System;
  click({392 - 40, 17});  // "Schließen"
  EXPECT_FALSE(a.settings_open);

  // Ctrl+W closes only the small window.
  a.about_open = true;
  run(10);
  press(ui::child_id("about", root), gui::Key::w, gui::Mods{.ctrl = true, .command = true});
  run(6);
  EXPECT_FALSE(a.about_open);
  EXPECT_TRUE(loop_->running());

  // The guide's second tab and the dark look, in English.
  apply_lang(kern::Lang::En);
  a.look = settings::Look::Dark;
  a.guide_open = true;
  a.guide_tab = 1;
  run(10);
  shot(ui::child_id("guide", root), "window_guide_keys_en");
  a.settings_open = true;
  a.about_open = true;
  run(10);
  shot(ui::child_id("settings", root), "window_settings_dark_en");
  shot(ui::child_id("about", root), "window_about_dark_en");

  // The acknowledgements page.
  gui::ViewportId about_id = ui::child_id("about", root);
  gui::Vec2 at{160, 112 + 234 + 6};
  loop_->inject(about_id, gui::Event::moved(at));
  loop_->inject(about_id, gui::Event::button_event(gui::PointerButton::primary, true, at));
  loop_->inject(about_id, gui::Event::button_event(gui::PointerButton::primary, false, at));
  run(6);
  shot(about_id, "window_about_libraries_en");
}

}  // namespace
}  // namespace app
