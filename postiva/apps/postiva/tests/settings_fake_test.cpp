// The settings window's copies against the local fake of the service: signature, rules,
// automatic reply and categories saved through the real client, then read back from the start
// data the service sends; a save the service refuses comes back into the window as typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/account.h"
#include "app/services.h"
#include "postiva/engine/orbela/client.h"
#include "postiva/engine/orbela/stream.h"
#include "orbela_fake/konto_world.h"
#include "plattform/gui/services.h"
#include "testsupport/env.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/settings/settings.h"

namespace app::settings_fake_test {
namespace {

using json = nlohmann::json;
namespace ui = postiva::ui;
namespace model = postiva::model;
namespace settings = postiva::ui::settings;

struct Fixture {
  orbela_fake::KontoWorld world{{"postiva", "Postiva", "0.1.0"}};
  std::atomic<int> wakes{0};
  int seen = -1;
  std::shared_ptr<Host> host;
  std::unique_ptr<ui::MailApp> app;

  Fixture() {
    postiva::orbela::test_hooks::set_ca_file(orbela_fake::tls().ca);
    // Short news-stream connections, so that closing the program does not wait on one.
    postiva::orbela::test_hooks::set_stream_times(std::chrono::milliseconds(500), std::chrono::milliseconds(50),
                                                  std::chrono::milliseconds(0));
    serve_start();
    auto wake = [this] { ++wakes; };
    host = std::make_shared<Host>(world.signed_in(), plattform::Lang::De, wake);
    postiva::worker::Options options;
    options.wait_seconds = 1;
    auto notifier = std::make_shared<plattform::gui::RecordingNotifier>();
    app = ui::MailApp::make(std::make_unique<postiva::orbela::OrbelaBackend>(host->konto()),
                            services(Machine{nullptr, nullptr, notifier}, host, false), ui::Prefs{}, wake, 0, options);
  }
  ~Fixture() {
    app.reset();
    postiva::orbela::test_hooks::set_stream_times({}, {}, {});
    postiva::orbela::test_hooks::set_ca_file({});
  }

  // The start data as the service builds it: the mailboxes and categories it keeps now.
  void serve_start() {
    const json kept = world.fake.state();
    json boxes = json::array();
    for (const auto& [id, box] : kept["postfaecher"].items()) boxes.push_back(box);
    world.fake.set_state({{"mail_start",
                           {{"ich", {{"id", "u-1"}, {"name", "Ada Lovelace"}, {"email", "ada@example.org"}}},
                            {"postfaecher", boxes},
                            {"kategorien", kept["kategorien"]}}},
                          {"mail_faeden", json::array()}});
  }

  // A logic step whenever something woke the window, until `done`.
  bool frames_until(const std::function<bool()>& done) {
    return orbela_fake::eventually([&] {
      if (wakes.load() != seen) {
        seen = wakes.load();
        app->logic(ui::Frame{0, 0});
      }
      return done();
    });
  }
  bool saves_done() {
    const settings::Saving& s = app->settings_saving;
    return s.queue.empty() && !s.sending;
  }
  // Opens the window, lets `edit` change it, closes it (which saves) and waits for the service.
  bool edit_and_close(const std::function<void(settings::State&)>& edit) {
    app->settings = settings::State::make(*app);
    edit(*app->settings);
    if (!settings::save_all(*app, *app->settings)) return false;
    app->settings.reset();
    return frames_until([&] { return saves_done(); });
  }
  // Loads the start data again, with the fake serving what it keeps now, until the mailbox's
  // signature reads `signature` (a reload the saves asked for may still be under way).
  bool reload_start(const std::string& signature) {
    serve_start();
    app->after(ui::Refresh{true, false, false, false});
    return frames_until([&] {
      return app->start && !app->start->mailboxes.empty() && app->start->mailboxes.front().signature == signature;
    });
  }
  bool toast_reads(const std::string& text) {
    return frames_until([&] { return !app->toasts.empty() && app->toasts.back().text.find(text) != std::string::npos; });
  }
};

// The fake names its folders as the service does: its inbox is the one the window opens.
TEST(SettingsAgainstTheFake, TheFakesInboxIsTheFolderTheWindowOpens) {
  Fixture f;
  ASSERT_TRUE(f.frames_until([&] { return f.app->start && !f.app->start->mailboxes.empty(); }));
  const std::vector<model::Folder>& folders = f.app->start->mailboxes.front().folders;
  const auto inbox = std::find_if(folders.begin(), folders.end(), [&](const model::Folder& x) { return x.key == f.app->folder; });
  ASSERT_NE(inbox, folders.end()) << "the window's folder \"" << f.app->folder << "\" is one of the fake's";
  EXPECT_EQ(inbox->role, model::Role::Inbox);
  EXPECT_EQ(inbox->unread, 2u);
}

TEST(SettingsAgainstTheFake, EveryCopySavedIsReadBackFromTheStartData) {
  testsupport::EnvGuard env;
  env.set("TZ", "Europe/Berlin");
  Fixture f;
  ASSERT_TRUE(f.frames_until([&] { return f.app->start && !f.app->start->mailboxes.empty(); }));

  model::Rule rule;
  rule.name = "Rechnungen";
  rule.enabled = true;
  rule.conditions = {model::condition::Subject{"Rechnung"}};
  rule.actions = {model::rule_action::Flag{}};
  ASSERT_TRUE(f.edit_and_close([&](settings::State& s) {
    s.signature = "Viele Grüße\nAda";
    s.signature_changed = true;
    s.rules = {rule};
    s.rules_changed = true;
    s.absence.on = true;
    s.absence.subject = "Im Urlaub";
    s.absence.text = "Ab dem 20. Juli wieder da.";
    s.absence_from = "03.07.2026 09:05";
    s.absence_until = "2026-07-19 18:00";
    s.absence_changed = true;
    s.new_category = "Projekt";
    settings::add_category(s);
    s.categories_changed = true;
  }));
  ASSERT_TRUE(f.toast_reads("Abwesenheitsnotiz eingeschaltet"));
  EXPECT_FALSE(f.app->toasts.back().alert);

  const json kept = f.world.fake.state();
  EXPECT_EQ(kept["postfaecher"]["pf-1"]["signatur"], "Viele Grüße\nAda");
  ASSERT_EQ(kept["postfaecher"]["pf-1"]["regeln"].size(), 1u);
  EXPECT_EQ(kept["kategorien"], json::array({{{"name", "Projekt"}, {"farbe", 0}}}));
  EXPECT_EQ(kept["postfaecher"]["pf-1"]["abwesenheit"]["an"], true);

  ASSERT_TRUE(f.reload_start("Viele Grüße\nAda"));
  const settings::State back = settings::State::make(*f.app);
  EXPECT_EQ(back.mailbox, "pf-1");
  EXPECT_EQ(back.signature, "Viele Grüße\nAda");
  ASSERT_EQ(back.rules.size(), 1u);
  EXPECT_EQ(back.rules[0].name, "Rechnungen");
  EXPECT_EQ(back.rules[0].conditions, rule.conditions);
  EXPECT_EQ(back.rules[0].actions, rule.actions);
  EXPECT_TRUE(back.absence.on);
  EXPECT_EQ(back.absence.subject, "Im Urlaub");
  EXPECT_EQ(back.absence.text, "Ab dem 20. Juli wieder da.");
  EXPECT_EQ(back.absence_from, "03.07.2026 09:05");
  EXPECT_EQ(back.absence_until, "19.07.2026 18:00");
  ASSERT_EQ(back.categories.size(), 1u);
  EXPECT_EQ(back.categories[0].name, "Projekt");
  EXPECT_FALSE(back.signature_changed || back.rules_changed || back.absence_changed || back.categories_changed);
}

TEST(SettingsAgainstTheFake, ARefusedSaveKeepsWhatTheUserTyped) {
  Fixture f;
  ASSERT_TRUE(f.frames_until([&] { return f.app->start && !f.app->start->mailboxes.empty(); }));
  f.world.fake.script({{"method", "PUT"}, {"path", "/api/mail/einstellungen"}, {"status", 500},
                       {"json", {{"error", "Die Einstellungen konnten nicht gespeichert werden."}}}});
  ASSERT_TRUE(f.edit_and_close([](settings::State& s) {
    s.signature = "Mit freundlichen Grüßen";
    s.signature_changed = true;
  }));
  ASSERT_TRUE(f.toast_reads("nicht gespeichert"));
  EXPECT_TRUE(f.app->toasts.back().alert) << "the refusal is shown as an error";
  EXPECT_EQ(f.world.fake.state()["postfaecher"]["pf-1"]["signatur"], "") << "the service kept its old value";

  ASSERT_TRUE(f.reload_start(""));
  settings::State again = settings::State::make(*f.app);
  EXPECT_EQ(again.signature, "Mit freundlichen Grüßen") << "reopening shows the text that was refused";
  EXPECT_TRUE(again.signature_changed) << "closing tries again";

  // The next close goes through and the service keeps the text.
  f.app->settings = std::move(again);
  ASSERT_TRUE(settings::save_all(*f.app, *f.app->settings));
  f.app->settings.reset();
  ASSERT_TRUE(f.frames_until([&] { return f.saves_done(); }));
  EXPECT_EQ(f.world.fake.state()["postfaecher"]["pf-1"]["signatur"], "Mit freundlichen Grüßen");
  EXPECT_TRUE(f.app->settings_saving.refused.empty());
}

}  // namespace
}  // namespace app::settings_fake_test
