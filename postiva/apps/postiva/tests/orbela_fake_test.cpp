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
#include "engine/orbela/client.h"
#include "engine/orbela/connection.h"
#include "engine/orbela/stream.h"
#include "orbela_fake/konto_world.h"
#include "plattform/gui/services.h"
#include "ui/mail_app.h"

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

}  // namespace
}  // namespace app::orbela_fake_test
