// The settings window in a real window on the demonstration account, rendered to PNGs a person
// looks at: each page changed and saved with "Fertig", then reopened with the change kept, the
// connect card in its states, and a mistyped end date that keeps the window open.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <memory>
#include <string>

#include "../harness.h"
#include "postiva/engine/demo.h"
#include "look/items.h"
#include "plattform/gui/context.h"
#include "plattform/gui/inspect.h"
#include "testsupport/eventually.h"
#include "testsupport/window.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/settings/settings.h"
#include "postiva/ui/theme.h"

namespace settings_window_test {
namespace {

namespace gui = plattform::gui;
namespace ui = postiva::ui;
namespace settings = postiva::ui::settings;
namespace theme = postiva::ui::theme;

// The window behind the settings, and the settings over it.
class Shell final : public gui::App {
 public:
  explicit Shell(ui::MailApp& app) : app_(app) {}
  void logic(gui::Context& ctx) override { app_.logic(ui::Frame{ui::harness::now(), ctx.time()}); }
  void draw(gui::Context&) override {
    if (!styled_) {
      theme::apply(ImGui::GetStyle());
      ImGui::GetIO().IniFilename = nullptr;
      styled_ = true;
    }
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    ImGui::Begin("shell", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::End();
    settings::show(app_, {.confirm_disconnect = [this](ui::MailApp&, std::string id) { disconnect_asked = id; }});
  }
  gui::Color clear_color() const override { return theme::BACKGROUND; }
  std::string disconnect_asked;

 private:
  ui::MailApp& app_;
  bool styled_ = false;
};

class SettingsWindow : public testsupport::GuiTest {
 protected:
  void prepare(gui::Loop& loop) override {
    auto baked = theme::install_fonts(loop.fonts(), library_, 1.0f);
    ASSERT_TRUE(baked) << baked.error().message;
    loop.rebuild_fonts();
  }
  std::filesystem::path shots() const override { return testsupport::shot_dir("TARVOLO_SHOT_DIR", "postiva_ui_shots"); }

  void SetUp() override {
    postiva::worker::Options o;
    o.wait_seconds = 1;
    app = ui::MailApp::make(postiva::demo::Demo::sample(ui::harness::now), ui::Services{}, ui::Prefs{}, [] {},
                            ui::harness::now(), o);
    gui::WindowOptions w;
    w.inner_size = {1440, 900};
    open(w, [this](gui::Context&) {
      auto s = std::make_unique<Shell>(*app);
      shell = s.get();
      return s;
    });
    repaint_frames_ = true;
    ASSERT_TRUE(testsupport::eventually([&] {
      run(1);
      return app->start.has_value();
    }));
  }
  void open_on(settings::Tab tab) {
    app->settings = settings::State::make(*app);
    app->settings->tab = tab;
    run(20);
  }
  // "Fertig", then frames until every save has answered.
  void done() {
    click_item("settings/Fertig");
    ASSERT_FALSE(app->settings) << "the window closed";
    const auto idle = [&] {
      return testsupport::eventually([&] {
        run(1);
        return app->worker.busy() == 0 && !app->settings_saving.sending && app->settings_saving.queue.empty();
      });
    };
    ASSERT_TRUE(idle());
    // The reloads asked for by several saves may answer out of order: one more on its own.
    app->load_start();
    ASSERT_TRUE(idle());
  }

  std::unique_ptr<ui::MailApp> app;
  Shell* shell = nullptr;
  plattform::text::FontLibrary library_;
};

TEST_F(SettingsWindow, EveryPageChangedSavedAndReopenedWithTheChangeKept) {
  open_on(settings::Tab::General);
  shot("settings-general");
  {
    // The working hours read as one line: the word between the fields sits on their middle.
    const auto from = look::item("settings/page/day-start"), to = look::item("settings/page/day-end");
    const auto word = look::item("settings/page/bis");
    ASSERT_TRUE(from && to && word);
    EXPECT_NEAR((word->min.y + word->max.y) / 2, (from->min.y + from->max.y) / 2, 1.0f);
    EXPECT_NEAR(to->min.y, from->min.y, 0.5f);
  }
  click_item("settings/page/English");
  EXPECT_EQ(app->prefs.lang, plattform::Lang::En);
  run(4);
  EXPECT_TRUE(look::current_item("settings/Done")) << "the window redraws in English at once";
  shot("settings-general-english");
  click_item("settings/Done");
  app->prefs.lang = plattform::Lang::De;

  open_on(settings::Tab::Signature);
  app->settings->signature.clear();
  run(2);
  // Typed into the wrapping editor, a line break included.
  click_item("settings/page/signature");
  type("Mit freundlichen Grüßen");
  key(gui::Key::enter);
  type("Anna Brandt");
  EXPECT_EQ(app->settings->signature, "Mit freundlichen Grüßen\nAnna Brandt");
  EXPECT_TRUE(app->settings->signature_changed);
  run(4);
  shot("settings-signature");
  done();
  open_on(settings::Tab::Signature);
  EXPECT_EQ(app->settings->signature, "Mit freundlichen Grüßen\nAnna Brandt");
  click_item("settings/Fertig");

  open_on(settings::Tab::Rules);
  click_item("settings/page/Neue Regel");
  ASSERT_TRUE(app->settings->editing);
  auto& rule = app->settings->rules.back();
  rule.name = "Rechnungen";
  rule.conditions = {postiva::model::condition::Subject{"Rechnung"}};
  rule.actions = {postiva::model::rule_action::Move{""}, postiva::model::rule_action::Flag{}};
  run(4);
  click_item("settings/Fertig");
  ASSERT_TRUE(app->settings) << "a move without a folder keeps the window open";
  run(4);
  shot("settings-rules-problem");
  std::get<postiva::model::rule_action::Move>(app->settings->rules.back().actions[0]).folder = "archiv";
  run(4);
  shot("settings-rules-editor");
  done();
  open_on(settings::Tab::Rules);
  ASSERT_EQ(app->settings->rules.size(), 2u);
  EXPECT_EQ(app->settings->rules.back().name, "Rechnungen");
  shot("settings-rules");
  click_item("settings/Fertig");

  open_on(settings::Tab::Categories);
  app->settings->new_category = "Gutachten";
  run(2);
  click_item("settings/page/new/Hinzufügen");
  run(4);
  shot("settings-categories");
  done();
  open_on(settings::Tab::Categories);
  EXPECT_EQ(app->settings->categories.back().name, "Gutachten");
  click_item("settings/Fertig");

  open_on(settings::Tab::Absence);
  ASSERT_FALSE(app->settings->absence.on);
  const std::string text_before = app->settings->absence.text;
  click_item("settings/page/text");
  type("nichts");
  EXPECT_EQ(app->settings->absence.text, text_before) << "the text takes no typing while the reply is off";
  EXPECT_FALSE(app->settings->absence_changed);
  shot("settings-absence-off");
  click_item("settings/page/Automatisch antworten");
  EXPECT_TRUE(app->settings->absence.on);
  app->settings->absence_until = "31.02.2027 17:00";
  app->settings->absence.subject = "Urlaub";
  app->settings->absence.text = "Ab dem 3. März bin ich wieder erreichbar.";
  run(2);
  click_item("settings/Fertig");
  ASSERT_TRUE(app->settings) << "a mistyped end date keeps the window open";
  run(4);
  shot("settings-absence-problem");
  app->settings->absence_until = "28.02.2027 17:00";
  run(4);
  shot("settings-absence");
  done();
  open_on(settings::Tab::Absence);
  EXPECT_TRUE(app->settings->absence.on);
  EXPECT_EQ(app->settings->absence_until, "28.02.2027 17:00");
  click_item("settings/Fertig");

  open_on(settings::Tab::Account);
  shot("settings-account");
  EXPECT_TRUE(look::current_item("settings/page/Postfach verbinden"));
  // The same version as --version prints.
  EXPECT_TRUE(look::current_item("settings/page/Postiva " TARVOLO_VERSION));
}

TEST_F(SettingsWindow, TabLeavesTheAddressFieldAndStartsTheDetection) {
  open_on(settings::Tab::Account);
  const auto box = gui::top_popup();
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->width() - 2 * 26, 720, 1) << "the settings window is 720 wide inside its margins";
  click_item("settings/page/Postfach verbinden");
  ASSERT_TRUE(app->settings->connect_open);
  run(4);
  std::string field;
  for (const std::string& p : look::items_under("settings/page/connect/"))
    if (p.find("email") != std::string::npos) field = p;
  ASSERT_FALSE(field.empty());
  click_item(field);
  type("anna@gmx.example");
  run(4);
  EXPECT_TRUE(app->settings->detected_for.empty()) << "typing asks nothing";
  key(gui::Key::tab);
  run(2);
  EXPECT_EQ(app->settings->detected_for, "anna@gmx.example") << "Tab leaves the field and asks once";
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return app->settings->detected.has_value();
  }));
  run(4);
  shot("settings-connect-tabbed");
  EXPECT_FALSE(look::current_item("settings/page/connect/spinner")) << "no spinner once detection answered";
}

TEST_F(SettingsWindow, TheRuleMenusShowTheirEntriesWhole) {
  open_on(settings::Tab::Rules);
  click_item("settings/page/Neue Regel");
  ASSERT_TRUE(app->settings->editing);
  run(4);
  std::string button;
  for (const std::string& p : look::items_under("settings/page/"))
    if (p.ends_with("/Bedingung") && look::current_item(p)) button = p;
  ASSERT_FALSE(button.empty());
  click_item(button);
  run(4);
  const auto menu = gui::top_popup();
  ASSERT_TRUE(menu);
  shot("settings-rules-conditions");
  EXPECT_EQ(testsupport::cut_glyphs(*menu), std::vector<std::string>{});
  const std::string drawn = testsupport::drawn_text(*menu);
  for (const char* whole : {"IstalswichtiggekennzeichnetIst", "IstnuranmichgerichtetIch"})
    EXPECT_NE(drawn.find(whole), std::string::npos) << whole << " in " << drawn;
}

TEST_F(SettingsWindow, TheConnectCardInItsStates) {
  open_on(settings::Tab::Account);
  click_item("settings/page/Postfach verbinden");
  ASSERT_TRUE(app->settings->connect_open);
  run(4);
  shot("settings-connect-empty");
  app->settings->connect_email = "anna@gmx.example";
  run(4);
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return app->settings->detected.has_value();
  }));
  run(4);
  shot("settings-connect-password");
  EXPECT_TRUE(look::current_item("settings/page/connect/password"));
  app->settings->connect_email = "anna@outlook.example";
  run(2);
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return app->settings->detected && app->settings->detected->microsoft;
  }));
  run(4);
  shot("settings-connect-microsoft");
  app->settings->connect_email = "anna@brandt-bau.example";
  app->settings->detected.reset();
  app->settings->detected_for.clear();
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return app->settings->detected.has_value();
  }));
  run(4);
  shot("settings-connect-hint");
  app->settings->connect_error = postiva::backend::failed("Der Dienst lehnt ab.");
  app->settings->detected.reset();
  run(4);
  shot("settings-connect-error");
  click_item("settings/page/connect/Abbrechen");
  EXPECT_FALSE(app->settings->connect_open);
}

}  // namespace
}  // namespace settings_window_test
