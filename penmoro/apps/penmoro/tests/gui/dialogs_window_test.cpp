// Every dialog drawn in a real window, for a person to look at, and the keys that answer them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../app_support.h"
#include "app/host.h"
#include "app/window.h"
#include "editor/typing.h"
#include "fenster/host.h"
#include "plattform/gui/loop.h"
#include "testsupport/files.h"
#include "testsupport/shots.h"

namespace {

namespace gui = plattform::gui;
namespace fs = std::filesystem;
using Host = fenster::host::App<app::Window>;

class DialogWindow : public testing::Test, public AppFixture {
 public:
  void SetUp() override {
    settings::Settings s = settings();
    s.gallery = false;
    gui::WindowOptions o = app::window_options();
    o.position = gui::Vec2{0, 0};
    auto main = std::make_unique<app::Window>(app::Window{app::App::make(app::Launch{app::Launch::Blank{}}, std::move(s), services())});
    auto made = gui::Loop::create(o, [&](gui::Context& c) {
      return std::make_unique<Host>(c, o, std::move(main), [](gui::Context& cc, std::vector<std::string> a) {
        return app::make_window(cc, a);
      });
    });
    ASSERT_TRUE(made) << made.error().message;
    loop = std::move(*made);
    run(3);
  }
  app::App& a() { return dynamic_cast<Host&>(loop->app()).host().haupt()->app; }
  void run(int frames) {
    for (int i = 0; i < frames && loop->running(); ++i) {
      loop->context().request_repaint();
      loop->step(0.02);
    }
  }
  void command(const char* id) {
    a().pending_commands.emplace_back(id);
    run(4);
  }
  void key(gui::Key k) {
    loop->inject(gui::ViewportId::root(), gui::Event::key_event(k, true));
    run(1);
    loop->inject(gui::ViewportId::root(), gui::Event::key_event(k, false));
    run(2);
  }
  // The shot, and how many of its pixels are darker than the page: the dimmed backdrop.
  void shot(const std::string& name) {
    auto img = loop->screenshot(gui::ViewportId::root());
    ASSERT_TRUE(img) << img.error().message;
    testsupport::save_shot(*img, testsupport::shot_dir("PENMORO_SHOT_DIR", "penmoro_shots"), name);
  }

  std::unique_ptr<gui::Loop> loop;
};

TEST_F(DialogWindow, ModalDialogsOpenFromTheirCommandsAndCloseByKey) {
  editor::type_text(a().editor, "Hallo Welt");
  struct Case {
    const char* id;
    const char* shot;
    gui::Key closes;
    bool (*open)(const app::App&);
  };
  const Case cases[] = {
      {"tools.word_count", "penmoro-dialog-word-count", gui::Key::enter, [](const app::App& x) { return x.word_count_open; }},
      {"fmt.paragraph", "penmoro-dialog-paragraph", gui::Key::escape, [](const app::App& x) { return x.paragraph_open; }},
      {"fmt.font_dialog", "penmoro-dialog-font", gui::Key::escape, [](const app::App& x) { return x.font_dialog.has_value(); }},
      {"insert.link", "penmoro-dialog-link", gui::Key::escape, [](const app::App& x) { return x.link_dialog.has_value(); }},
      {"help.shortcuts", "penmoro-dialog-shortcuts", gui::Key::escape, [](const app::App& x) { return x.shortcuts_open; }},
      {"design.watermark_dialog", "penmoro-dialog-watermark", gui::Key::escape,
       [](const app::App& x) { return x.watermark_dialog.has_value(); }},
      {"file.properties", "penmoro-dialog-properties", gui::Key::escape,
       [](const app::App& x) { return x.properties_dialog.has_value(); }},
  };
  for (const Case& c : cases) {
    command(c.id);
    ASSERT_TRUE(c.open(a())) << c.id;
    shot(c.shot);
    key(c.closes);
    EXPECT_FALSE(c.open(a())) << c.id;
  }
  // None of them changed the text.
  EXPECT_EQ(a().editor.doc.body[0].text(), "Hallo Welt");
}

TEST_F(DialogWindow, FloatingWindowsAndTheAboutBox) {
  editor::type_text(a().editor, "eins zwei eins");
  a().editor.find_text = "eins";
  command("edit.replace");
  ASSERT_TRUE(a().find_open);
  a().spelling_dialog = spelling::State{"zwei", {"zwie", "zwie"}, {0, 5}, {0, 9}};
  run(3);
  shot("penmoro-dialog-find-spelling");
  a().find_open = false;
  a().spelling_dialog.reset();
  command("app.about");
  ASSERT_TRUE(a().about_open);
  a().about_licences = true;
  run(3);
  shot("penmoro-dialog-about");
  key(gui::Key::escape);
  EXPECT_FALSE(a().about_open);
}

TEST_F(DialogWindow, OpenFromOrbelaListsOwnAndSharedFiles) {
  a().files_dialog_open = true;
  a().cloud_files.loading = true;
  run(3);
  shot("penmoro-dialog-orbela-loading");
  a().cloud_files = {{{"Angebot Müller", "2026-12-14 09:12"}, {"Protokoll", "2026-12-01 16:40"}},
                     {{"Budget 2027", "Eva Kranz · 2026-12-10 11:05"}},
                     false};
  run(3);
  shot("penmoro-dialog-orbela");
  key(gui::Key::escape);
  EXPECT_FALSE(a().files_dialog_open);
  EXPECT_FALSE(a().cloud_choice);
}

}  // namespace
