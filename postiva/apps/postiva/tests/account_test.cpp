// The account thread against the local fake: commands carried out in order, the lookup's
// problem sentence, the company choice, and a service fixed by a setting needing no lookup.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "app/account.h"
#include "app/window.h"
#include "postiva/engine/demo.h"
#include "orbela_fake/konto_world.h"

namespace app::account_test {
namespace {

namespace ui = postiva::ui;
using namespace std::chrono_literals;

constexpr const char* LOOKUP = "/api/app/firma-suchen";

struct World : orbela_fake::KontoWorld {
  World() : KontoWorld({"postiva", "Postiva", "0.1.0"}) {}
  // A handle whose service is found by looking the address up, or fixed (`fixed`).
  konto::Konto account(bool fixed) {
    konto::Options o;
    if (fixed) o.server = fake.base();
    o.prefer_app = false;
    o.tick = 50ms;
    o.lookup = fake.base() + LOOKUP;
    o.opener = [](const std::string&) { return true; };
    return konto::Konto::in_dir(app, dir.path, secrets, o);
  }
  void lookup_answers(const nlohmann::json& j, int status = 200) {
    fake.script({{"method", "POST"}, {"path", LOOKUP}, {"status", status}, {"json", j}});
  }
};

TEST(AccountThread, AnUnknownAddressLeavesItsSentenceUntilTheNextCommand) {
  World world;
  world.lookup_answers({{"error", "unbekannt"}}, 404);
  std::atomic<int> wakes{0};
  Host host(world.account(false), plattform::Lang::De, [&wakes] { ++wakes; });
  host.send(ui::command::UseEmail{"niemand@example.org"});
  const std::string unknown =
      "We don\u2019t know this e-mail address. Please check the spelling or ask your Orbela administration.";
  ASSERT_TRUE(orbela_fake::eventually([&] {
    const std::optional<plattform::Error> said = host.problem();
    // Shown as written in every language: no key to word it again.
    return said && said->key.empty() && said->message == unknown;
  }));
  EXPECT_EQ(host.status(), ui::Account{ui::account::SignedOut{}});
  EXPECT_GT(wakes.load(), 0);

  host.send(ui::command::CancelSignIn{});
  ASSERT_TRUE(orbela_fake::eventually([&] { return !host.problem().has_value(); }));
}

TEST(AccountThread, TwoCompaniesAreOfferedAndTheChosenOneSignsIn) {
  World world;
  world.lookup_answers({{"firmen",
                         {{{"orbela", world.fake.base()}, {"name", "Bau Nord"}, {"firmencode", "AB12CD"}},
                          {{"orbela", "https://bau-sued.example"}, {"name", "Bau Süd"}, {"firmencode", "XY34ZZ"}}}}});
  Host host(world.account(false), plattform::Lang::En, [] {});
  host.send(ui::command::UseEmail{"ada@example.org"});
  ASSERT_TRUE(orbela_fake::eventually(
      [&] { return host.status() == ui::Account{ui::account::Choose{{"Bau Nord", "Bau Süd"}}}; }));
  host.send(ui::command::ChooseCompany{1});
  // The second company is taken and its sign-in begun (its service is not reachable here).
  ASSERT_TRUE(orbela_fake::eventually([&] {
    auto origin = host.konto().origin();
    return origin && origin->name == "Bau Süd" && !std::holds_alternative<ui::account::Choose>(host.status());
  }));
  EXPECT_EQ(host.konto().server(), "https://bau-sued.example");
}

TEST(AccountThread, AFixedServiceSignsInWithoutALookup) {
  World world;
  Host host(world.account(true), plattform::Lang::De, [] {});
  host.send(ui::command::UseEmail{"ada@example.org"});
  ASSERT_TRUE(orbela_fake::eventually([&] { return std::holds_alternative<ui::account::SigningIn>(host.status()); }));
  EXPECT_TRUE(world.fake.requests_to(LOOKUP).empty());
}

TEST(AccountThread, TheAccountClientFollowsTheInterfaceLanguage) {
  World world;
  auto host = std::make_shared<Host>(world.account(true), plattform::Lang::Pl, [] {});
  EXPECT_EQ(host->konto().lang(), plattform::Lang::Pl);
  postiva::worker::Options quick;
  quick.wait_seconds = 1;
  Started s;
  ui::Prefs prefs;
  prefs.lang = plattform::Lang::Pl;
  s.app = ui::MailApp::make(postiva::demo::Demo::sample(), ui::Services{}, prefs, [] {}, 0, quick);
  s.host = host;
  Window w(std::move(s));
  w.step({});
  EXPECT_EQ(host->konto().lang(), plattform::Lang::Pl);
  w.app().prefs.lang = plattform::Lang::En;
  w.step({});
  EXPECT_EQ(host->konto().lang(), plattform::Lang::En);
  w.app().prefs.lang = plattform::Lang::Pl;
  w.step({});
  EXPECT_EQ(host->konto().lang(), plattform::Lang::Pl);
}

}  // namespace
}  // namespace app::account_test
