// Postiva against the local fake of the service: signed in on the account thread, the first
// load, and news on the event stream that bring a new message into the list without input
// and raise one notification.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/account.h"
#include "app/services.h"
#include "postiva/engine/orbela/client.h"
#include "postiva/engine/orbela/connection.h"
#include "postiva/engine/orbela/stream.h"
#include "orbela_fake/konto_world.h"
#include "plattform/gui/services.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/mail_app.h"

namespace app::orbela_fake_test {
namespace {

using json = nlohmann::json;
using namespace std::chrono_literals;
namespace ui = postiva::ui;

struct World : orbela_fake::KontoWorld {
  World() : KontoWorld({"postiva", "Postiva", "0.1.0"}) {
    postiva::orbela::test_hooks::set_ca_file(orbela_fake::tls().ca);
    // Each stream connection lives half a second: the next one brings what the test scripted.
    postiva::orbela::test_hooks::set_stream_times(500ms, 50ms, 0ms);
  }
  ~World() {
    postiva::orbela::test_hooks::set_stream_times(0ms, 0ms, 0ms);
    postiva::orbela::test_hooks::set_ca_file({});
  }
};

json thread(const std::string& id, const std::string& subject) {
  return {{"id", id}, {"betreff", subject}, {"vorschau", "…"}, {"von", {{"name", "Grace"}, {"adresse", "grace@example.org"}}}};
}

TEST(AgainstTheFake, SignInFirstLoadAndNewsThatShowWithoutInput) {
  World world;
  world.fake.set_state({{"mail_start",
                         {{"ich", {{"id", "u-1"}, {"name", "Ada Lovelace"}, {"email", "ada@example.org"}}},
                          {"postfaecher", {{{"id", "pf-1"}, {"adresse", "ada@example.org"}, {"name", "Ada Lovelace"}}}}}},
                        {"mail_faeden", {thread("t1", "Erste Nachricht")}}});

  std::atomic<int> wakes{0};
  auto wake = [&wakes] { ++wakes; };
  auto host = std::make_shared<Host>(world.signed_in(), plattform::Lang::De, wake);
  ASSERT_EQ(ui::account_key(host->status()), std::optional<std::string>("ada@example.org"));
  auto notifier = std::make_shared<plattform::gui::RecordingNotifier>();
  postiva::worker::Options options;
  options.wait_seconds = 1;
  auto app = ui::MailApp::make(std::make_unique<postiva::orbela::OrbelaBackend>(host->konto()),
                               services(Machine{nullptr, nullptr, notifier}, host, false), ui::Prefs{}, wake, 0, options);
  EXPECT_EQ(app->account, "ada@example.org");

  // A frame only when something woke the window: no input ever comes. The frame clock moves
  // on by more than the news interval from one wake to the next.
  int seen = 0;
  auto frames_until = [&](const std::function<bool()>& done) {
    return orbela_fake::eventually([&] {
      if (wakes.load() != seen) {
        seen = wakes.load();
        app->logic(ui::Frame{0, 10.0 * seen});
      }
      return done();
    });
  };
  ASSERT_TRUE(frames_until([&] { return app->start && app->threads.size() == 1; }));
  EXPECT_EQ(app->mailbox, "pf-1");
  EXPECT_EQ(app->threads.front().subject, "Erste Nachricht");
  EXPECT_TRUE(notifier->notes.empty());

  world.fake.set_state({{"mail_faeden", {thread("t2", "Angebot ist da"), thread("t1", "Erste Nachricht")}},
                        {"strom", {{{"zeilen", {"data: {\"typ\":\"neu\",\"postfach_id\":\"pf-1\",\"von\":\"Grace\","
                                                "\"betreff\":\"Angebot ist da\",\"faden_id\":\"t2\"}\n"}},
                                    {"offen", 5}}}}});
  ASSERT_TRUE(frames_until([&] { return app->threads.size() == 2 && !notifier->notes.empty(); }));
  EXPECT_EQ(app->threads.front().id, "t2");
  ASSERT_EQ(notifier->notes.size(), 1u);
  EXPECT_EQ(notifier->notes[0].title, "Grace");
  EXPECT_EQ(notifier->notes[0].body, "Angebot ist da");
  app.reset();
}

// The service takes a mail but its answer never comes: the editor reopens with the failure, and
// sending again names the mail by the same client id, so the service delivers it once.
TEST(AgainstTheFake, ASendWhoseAnswerNeverCameIsDeliveredOnceWhenSentAgain) {
  World world;
  postiva::orbela::test_hooks::set_limits(5000ms, 1000ms);
  world.fake.set_state({{"mail_start",
                         {{"ich", {{"id", "u-1"}, {"name", "Ada Lovelace"}, {"email", "ada@example.org"}}},
                          {"postfaecher", {{{"id", "pf-1"}, {"adresse", "ada@example.org"}, {"name", "Ada Lovelace"}}}}}},
                        {"mail_faeden", json::array()}});
  std::atomic<int> wakes{0};
  auto wake = [&wakes] { ++wakes; };
  auto host = std::make_shared<Host>(world.signed_in(), plattform::Lang::De, wake);
  postiva::worker::Options options;
  options.wait_seconds = 1;
  auto app = ui::MailApp::make(std::make_unique<postiva::orbela::OrbelaBackend>(host->konto()),
                               services(Machine{}, host, false), ui::Prefs{}, wake, 0, options);
  app->prefs.undo_send = 0;
  int seen = 0;
  auto frames_until = [&](const std::function<bool()>& done) {
    return orbela_fake::eventually([&] {
      if (wakes.load() != seen) {
        seen = wakes.load();
        app->logic(ui::Frame{0, 1});
      }
      return done();
    });
  };
  ASSERT_TRUE(frames_until([&] { return app->start.has_value(); }));

  // The first send is taken by the service only after its answer is given up.
  world.fake.script({{"method", "POST"}, {"path", "/api/mail/senden"}, {"hold", "stalled"}, {"builtin", true}});
  postiva::ui::compose::new_mail(*app);
  ASSERT_TRUE(app->compose);
  app->compose->draft.to = {{"Grace", "grace@example.org"}};
  app->compose->draft.subject = "Angebot";
  app->compose->draft.text = "Bis morgen.";
  const std::string first_id = app->compose->client_id;
  postiva::ui::compose::send_request(*app, 1);
  ASSERT_FALSE(app->compose);
  ASSERT_TRUE(frames_until([&] { return app->compose && app->compose->send_error; }));
  EXPECT_EQ(app->compose->client_id, first_id);

  postiva::ui::compose::send_request(*app, 2);
  ASSERT_TRUE(frames_until([&] {
    for (const ui::Toast& t : app->toasts)
      if (t.text == "E-Mail gesendet") return true;
    return false;
  }));
  world.fake.release("stalled");
  // Both requests done: a second delivery, or the repeat answered without one.
  ASSERT_TRUE(orbela_fake::eventually([&] {
    const json st = world.fake.state();
    const bool repeat_seen = st.contains("mail_client_ids") && st["mail_client_ids"].value(first_id, 0) == 2;
    return repeat_seen || st["mail_gesendet"].size() >= 2;
  }));
  const json sent = world.fake.state()["mail_gesendet"];
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["client_id"], first_id);
  const json requests = world.fake.requests_to("/api/mail/senden");
  ASSERT_EQ(requests.size(), 2u);
  for (const json& r : requests) EXPECT_EQ(json::parse(r["body"].get<std::string>())["client_id"], first_id);
  postiva::orbela::test_hooks::set_limits(0ms, 0ms);
  app.reset();
}

}  // namespace
}  // namespace app::orbela_fake_test
