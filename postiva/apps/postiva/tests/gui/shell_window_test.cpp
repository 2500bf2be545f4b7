// The window shell under Xvfb: the sign-in card against the local fake of the service (an
// address typed, the company choice, cancel, the browser, a service that is not there), the
// first-load card, and the mail window with its sidebar driven by real key presses that run
// the shortcuts through the command table. Every step leaves a PNG a person looks at.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/account.h"
#include "app/window.h"
#include "postiva/engine/demo.h"
#include "postiva/engine/orbela/client.h"
#include "look/items.h"
#include "orbela_fake/konto_world.h"
#include "plattform/gui/services.h"
#include "testsupport/window.h"
#include "postiva/ui/ids.h"
#include "postiva/ui/shell/keys.h"
#include "postiva/ui/theme.h"

namespace app::shell_window_test {
namespace {

namespace gui = plattform::gui;
namespace ui = postiva::ui;
using namespace std::chrono_literals;

constexpr const char* LOOKUP = "/api/app/firma-suchen";

struct World : orbela_fake::KontoWorld {
  World() : KontoWorld({"postiva", "Postiva", "0.1.0"}) { postiva::orbela::test_hooks::set_ca_file(orbela_fake::tls().ca); }
  ~World() { postiva::orbela::test_hooks::set_ca_file({}); }
  // A handle that finds its service by the address; `lookup` replaces the fake's route.
  konto::Konto account(std::string lookup = {}) {
    konto::Options o;
    o.prefer_app = true;  // the sign-in goes to the platform app first, as on a desktop
    o.tick = 50ms;
    o.lookup = lookup.empty() ? fake.base() + LOOKUP : lookup;
    o.opener = [](const std::string&) { return true; };
    return konto::Konto::in_dir(app, dir.path, secrets, o);
  }
  void companies(const std::string& hold = {}) {
    nlohmann::json s{{"method", "POST"},
                     {"path", LOOKUP},
                     {"status", 200},
                     {"json",
                      {{"firmen",
                        {{{"orbela", fake.base()}, {"name", "Bau Nord"}, {"firmencode", "AB12CD"}},
                         {{"orbela", "https://bau-sued.example"}, {"name", "Bau Süd"}, {"firmencode", "XY34ZZ"}}}}}}};
    if (!hold.empty()) s["hold"] = hold;
    fake.script(s);
  }
};

class ShellWindow : public testsupport::GuiTest {
 protected:
  void prepare(gui::Loop& loop) override {
    auto baked = ui::theme::install_fonts(loop.fonts(), library_, 1.0f);
    ASSERT_TRUE(baked) << baked.error().message;
    loop.rebuild_fonts();
    // The account thread and the workers change the state from outside.
    repaint_frames_ = true;
  }
  std::filesystem::path shots() const override { return testsupport::shot_dir("TARVOLO_SHOT_DIR", "postiva_shots"); }

  void open_window(std::function<Started()> make) {
    gui::WindowOptions o = window_options();
    o.inner_size = {1440, 900};
    open(o, [this, make, o](gui::Context& ctx) {
      auto main = std::make_unique<Window>(make());
      window_ = main.get();
      return std::make_unique<HostApp>(ctx, o, std::move(main),
                                       [](gui::Context&, std::vector<std::string>) { return std::make_unique<Window>(Started{}); });
    });
  }
  // A window over `backend` with the account thread of `host`.
  void open_with(std::shared_ptr<Host> host, std::function<std::unique_ptr<postiva::backend::Backend>()> backend,
                 ui::Prefs prefs = {}) {
    open_window([this, host, backend, prefs] {
      Started s;
      s.host = host;
      s.app = ui::MailApp::make(backend(), services(machine, host, false), prefs, wake_window, 0, quick());
      return s;
    });
    ASSERT_NE(window_, nullptr);
  }
  // A window over the built-in demonstration, with no account thread.
  void open_demo() {
    open_with(nullptr, [] { return postiva::demo::Demo::sample(); });
  }
  bool frames_until(const std::function<bool()>& done) {
    return testsupport::eventually([&] {
      run(1);
      return done();
    });
  }
  std::string card_text() {
    const std::optional<gui::Rect> card = look::current_item("card");
    return card ? testsupport::drawn_text(*card) : std::string();
  }
  // Whether the card shows `words`; the drawn text has no blanks.
  bool card_shows(std::string words) {
    std::erase(words, ' ');
    return card_text().find(words) != std::string::npos;
  }
  static postiva::worker::Options quick() {
    postiva::worker::Options o;
    o.wait_seconds = 1;
    return o;
  }
  ui::Account status() { return window_->app().services.account_host->status(); }

  Machine machine{std::make_shared<gui::ScriptedDialogs>(), std::make_shared<gui::RecordingLauncher>(),
                  std::make_shared<gui::RecordingNotifier>()};
  plattform::text::FontLibrary library_;
  Window* window_ = nullptr;
};

TEST_F(ShellWindow, SignInTypedAddressCompanyChoiceCancelAndTheBrowser) {
  World world;
  auto host = std::make_shared<Host>(world.account(), plattform::Lang::De, wake_window);
  open_with(host, [] { return postiva::demo::Demo::sample(); });
  run(30);
  shot("shell-sign-in");
  EXPECT_TRUE(card_shows("E-Mail-Adresse")) << card_text();

  // The field has the keyboard from the start; blanks around the address do not go along.
  world.companies("lookup");
  type("  ada@example.org ");
  key(gui::Key::enter);
  ASSERT_TRUE(frames_until([&] { return std::holds_alternative<ui::account::LookingUp>(status()); }));
  run(4);
  shot("shell-sign-in-looking-up");
  EXPECT_TRUE(card_shows("Orbela wird gesucht")) << card_text();
  world.fake.release("lookup");
  ASSERT_TRUE(frames_until([&] { return std::holds_alternative<ui::account::Choose>(status()); }))
      << (host->problem() ? host->problem()->message : "no problem") << " " << status().index() << " lookups "
      << world.fake.requests_to(LOOKUP).size() << " origin " << (host->konto().origin() ? host->konto().origin()->name : "none")
      << " server " << host->konto().server();
  run(4);
  shot("shell-sign-in-choose");
  EXPECT_TRUE(card_shows("Bau Süd")) << card_text();
  const nlohmann::json lookups = world.fake.requests_to(LOOKUP);
  ASSERT_EQ(lookups.size(), 1u);
  const std::string asked = lookups[0]["body"].get<std::string>();
  EXPECT_NE(asked.find("\"ada@example.org\""), std::string::npos) << asked;

  // Cancel goes back to the address, which is still there to be corrected.
  click_item("cancel");
  ASSERT_TRUE(frames_until([&] { return std::holds_alternative<ui::account::SignedOut>(status()); }));
  EXPECT_EQ(window_->app().email, "  ada@example.org ");

  // The company picked: the sign-in opens in the browser, where only Cancel is left to do.
  world.companies();
  run(4);
  click_item("continue");
  ASSERT_TRUE(frames_until([&] { return std::holds_alternative<ui::account::Choose>(status()); }));
  run(2);
  const std::vector<std::string> rows = look::items_under("company-0/");
  ASSERT_FALSE(rows.empty());
  click_item(rows.front());
  ASSERT_TRUE(frames_until([&] { return std::holds_alternative<ui::account::SigningIn>(status()); }));
  EXPECT_EQ(host->konto().origin()->name, "Bau Nord");
  ASSERT_FALSE(std::get<ui::account::SigningIn>(status()).in_app) << "no platform app on the test machine";
  run(4);
  shot("shell-sign-in-browser");
  EXPECT_FALSE(look::current_item("browser")) << "in the browser only Cancel is offered";
  EXPECT_TRUE(look::current_item("cancel"));
  EXPECT_TRUE(card_shows("im Browser")) << card_text();
  click_item("cancel");
  ASSERT_TRUE(frames_until([&] { return std::holds_alternative<ui::account::SignedOut>(status()); }));
}

// The account thread as a script: the sign-in handed to the platform app, with a problem.
class ScriptedHost final : public ui::AccountHost {
 public:
  ui::Account state;
  std::optional<std::string> sentence;
  std::vector<ui::AccountCommand> sent;
  ui::Account status() override { return state; }
  std::optional<plattform::ErrorKind> lookup;
  std::optional<plattform::Error> problem() override {
    if (lookup) return plattform::outside_words(*lookup, lookup_problem(*lookup));
    if (!sentence) return std::nullopt;
    return account_problem(plattform::ErrorKind::Failed, *sentence);
  }
  void send(ui::AccountCommand c) override { sent.push_back(std::move(c)); }
};

TEST_F(ShellWindow, ASignInInThePlatformAppOffersTheBrowserAndShowsTheProblemBelow) {
  auto host = std::make_shared<ScriptedHost>();
  host->state = ui::account::SigningIn{true};
  host->sentence = "The sign-in did not finish. Please try again.";
  open_window([this, host] {
    Started s;
    s.app = ui::MailApp::make(postiva::demo::Demo::sample(), services(machine, host, false), ui::Prefs{}, wake_window, 0, quick());
    return s;
  });
  run(30);
  shot("shell-sign-in-app");
  EXPECT_TRUE(card_shows("Die Anmeldung ist in der Zelmar-Orbela-App geöffnet.")) << card_text();
  EXPECT_TRUE(card_shows(*host->sentence)) << card_text();
  click_item("browser");
  ASSERT_EQ(host->sent.size(), 1u);
  EXPECT_EQ(host->sent[0], ui::AccountCommand{ui::command::SignInWithBrowser{}});
  host->state = ui::account::Choose{{"Bau Nord", "Bau Süd"}};
  repaint(4);
  EXPECT_TRUE(card_shows(*host->sentence)) << "also under the company list: " << card_text();
  click_item(look::items_under("company-1/").front());
  ASSERT_EQ(host->sent.size(), 2u);
  EXPECT_EQ(host->sent[1], ui::AccountCommand{ui::command::ChooseCompany{1}});
}

// The account client's own sentences are worded with the kit's account texts in the window's
// language, in the frame after each switch; a failed lookup's sentence stays as written.
TEST_F(ShellWindow, TheSignInProblemSpeaksTheLanguageOfTheWindow) {
  auto host = std::make_shared<ScriptedHost>();
  host->state = ui::account::SignedOut{};
  host->sentence = "Your Orbela sign-in has ended. Please sign in again.";
  open_window([this, host] {
    Started s;
    s.app = ui::MailApp::make(postiva::demo::Demo::sample(), services(machine, host, false), ui::Prefs{}, wake_window, 0, quick());
    return s;
  });
  run(30);
  EXPECT_TRUE(card_shows("Ihre Anmeldung bei Orbela ist abgelaufen.")) << card_text();
  struct Case {
    plattform::Lang lang;
    const char* words;
  };
  for (const Case& c : {Case{plattform::Lang::En, "Your Orbela sign-in has ended. Please sign in again."},
                        Case{plattform::Lang::Tr, "Orbela oturumunuz sona erdi. Lütfen yeniden oturum açın."},
                        Case{plattform::Lang::Pl, "Twoja sesja w Orbela wygasła. Zaloguj się ponownie."}}) {
    window_->app().prefs.lang = c.lang;
    repaint(2);
    EXPECT_TRUE(card_shows(c.words)) << static_cast<int>(c.lang) << ": " << card_text();
  }
  shot("shell-sign-in-problem-in-polish");
}

TEST_F(ShellWindow, AFailedLookupsSentenceIsEnglishInEveryLanguage) {
  auto host = std::make_shared<ScriptedHost>();
  host->state = ui::account::SignedOut{};
  host->lookup = plattform::ErrorKind::NotFound;
  open_window([this, host] {
    Started s;
    s.app = ui::MailApp::make(postiva::demo::Demo::sample(), services(machine, host, false), ui::Prefs{}, wake_window, 0, quick());
    return s;
  });
  run(30);
  const std::string english = lookup_problem(plattform::ErrorKind::NotFound);
  for (plattform::Lang lang : {plattform::Lang::De, plattform::Lang::En, plattform::Lang::Tr, plattform::Lang::Pl}) {
    window_->app().prefs.lang = lang;
    repaint(2);
    EXPECT_TRUE(card_shows(english)) << static_cast<int>(lang) << ": " << card_text();
  }
}

TEST_F(ShellWindow, ADeadServiceGivesALineInTheCardAndTheWindowGoesOn) {
  World world;
  // Nothing listens on this port: the lookup fails at once.
  auto host = std::make_shared<Host>(world.account("https://127.0.0.1:9/api/app/firma-suchen"), plattform::Lang::En,
                                     wake_window);
  ui::Prefs prefs;
  prefs.lang = plattform::Lang::En;
  open_with(host, [] { return postiva::demo::Demo::sample(); }, prefs);
  run(4);
  type("ada@example.org");
  click_item("continue");
  ASSERT_TRUE(frames_until([&] { return host->problem().has_value(); }));
  run(4);
  shot("shell-sign-in-dead-service");
  EXPECT_TRUE(std::holds_alternative<ui::account::SignedOut>(status()));
  const std::string shown = card_text();
  EXPECT_TRUE(card_shows("E-mail address")) << shown;
  // The sentence shows in the card under the field, on one notice.
  EXPECT_TRUE(look::current_item("problem/notice")) << shown;
  EXPECT_TRUE(card_shows(host->problem()->message)) << shown;
}

TEST_F(ShellWindow, TheFirstLoadCardWaitsThenOffersTryAgainAndSignOut) {
  World world;
  world.fake.script({{"method", "GET"}, {"path", "/api/mail/start"}, {"status", 503}, {"json", {{"error", "busy"}}},
                     {"hold", "start"}});
  // The news stream's first sync asks for the start data again; the service is busy for that
  // one too, and only the newest answer stands. It is held as well: its answer may not end the
  // waiting before the first one's (the job threads ask side by side).
  world.fake.script({{"method", "GET"}, {"path", "/api/mail/start"}, {"status", 503}, {"json", {{"error", "busy"}}},
                     {"hold", "start"}});
  auto host = std::make_shared<Host>(world.signed_in(), plattform::Lang::De, wake_window);
  open_with(host, [host] { return std::make_unique<postiva::orbela::OrbelaBackend>(host->konto()); });
  run(30);
  ASSERT_TRUE(frames_until([&] { return world.fake.requests_to("/api/mail/start").size() >= 2; }));
  run(4);
  shot("shell-first-load");
  EXPECT_TRUE(card_shows("Postfächer werden geladen")) << card_text();
  world.fake.release("start");
  ASSERT_TRUE(frames_until([&] { return window_->app().start_error.has_value(); }));
  run(4);
  shot("shell-first-load-failed");
  EXPECT_TRUE(look::current_item("again"));
  EXPECT_TRUE(look::current_item("sign-out"));
  EXPECT_TRUE(look::current_item("problem/notice"));
  // Try again loads anew: the fake answers with its own start data now.
  world.fake.set_state({{"mail_start",
                         {{"ich", {{"id", "u-1"}, {"name", "Ada Lovelace"}, {"email", "ada@example.org"}}},
                          {"postfaecher", {{{"id", "pf-1"}, {"adresse", "ada@example.org"}, {"name", "Ada Lovelace"}}}}}}});
  click_item("again");
  ASSERT_TRUE(frames_until([&] { return window_->app().start.has_value(); }));
  run(4);
  shot("shell-after-first-load");
  EXPECT_NE(testsupport::drawn_text({{0, 0}, {232, 900}}).find("AdaLovelace"), std::string::npos);
}

TEST_F(ShellWindow, TheDemonstrationHasNoSignOutOnItsFirstLoad) {
  open_demo();
  ui::MailApp& a = window_->app();
  ASSERT_TRUE(frames_until([&] { return a.start.has_value() && !a.starting; }));
  a.start.reset();
  a.start_error = postiva::backend::Error{plattform::ErrorKind::Offline, "offline", "", {}};
  repaint(30);
  shot("shell-first-load-demo-failed");
  EXPECT_TRUE(look::current_item("again"));
  EXPECT_FALSE(look::current_item("sign-out"));
}

// The sidebar's avatar of the account writes its initials once, not every frame.
TEST_F(ShellWindow, TheAccountsInitialsAreWrittenOnce) {
  open_demo();
  ui::MailApp& a = window_->app();
  ASSERT_TRUE(frames_until([&] { return a.start && !a.threads.empty() && !a.list_loading; }));
  run(4);
  ASSERT_TRUE(a.account_initials.made);
  EXPECT_FALSE(a.account_initials.initials.empty());
  // A mark no writing leaves: it stays only while the initials are kept.
  a.account_initials.initials = "kept";
  repaint(3);
  EXPECT_EQ(a.account_initials.initials, "kept");
}

// The mail window with real key presses: Down opens the first thread, E archives it, the
// toast's Undo brings it back, Ctrl+2 and Ctrl+1 switch the pages.
TEST_F(ShellWindow, ShortcutsRunThroughTheCommandTableInTheMailWindow) {
  open_demo();
  ui::MailApp& a = window_->app();
  ASSERT_TRUE(frames_until([&] { return a.start && !a.threads.empty() && !a.list_loading; }));
  run(4);
  shot("shell-mail-window");
  const std::string side = testsupport::drawn_text({{0, 0}, {a.prefs.sidebar_width, 900}});
  for (const char* s : {"Postiva", "E-Mail", "Kalender", "Posteingang", "Papierkorb", "(gemeinsam)"})
    EXPECT_NE(side.find(s), std::string::npos) << s << " in " << side;

  key(gui::Key::down);
  ASSERT_TRUE(a.opened);
  const std::string first = a.threads.front().id;
  EXPECT_EQ(a.opened->thread, first);
  EXPECT_EQ(a.selected, std::set<std::string>{first});
  run(4);
  shot("shell-mail-opened");

  const std::size_t listed = a.threads.size();
  key(gui::Key::e);
  EXPECT_EQ(a.threads.size(), listed - 1) << "archived at once";
  ASSERT_TRUE(frames_until([&] { return !a.toasts.empty() && a.toasts.back().undo.has_value(); }));
  run(8);
  shot("shell-mail-archived");
  EXPECT_NE(testsupport::drawn_text({{440, 700}, {1440, 900}}).find("archiviert"), std::string::npos);
  click_item("toasts/undo/" + std::to_string(a.toasts.size() - 1));
  ASSERT_TRUE(frames_until([&] {
    return std::any_of(a.threads.begin(), a.threads.end(), [&](const postiva::model::Thread& t) { return t.id == first; });
  }));

  gui::Mods ctrl;
  ctrl.ctrl = true;
  key(gui::Key::num2, ctrl);
  EXPECT_EQ(a.prefs.page, ui::Page::Calendar);
  run(4);
  shot("shell-calendar-page");
  key(gui::Key::num1, ctrl);
  EXPECT_EQ(a.prefs.page, ui::Page::Mail);
  key(gui::Key::slash);
  EXPECT_FALSE(a.focus_search) << "the top bar's search field took the keyboard";
  key(gui::Key::escape);  // leaves the field
  key(gui::Key::escape);
  EXPECT_FALSE(a.opened);
  EXPECT_TRUE(a.selected.empty());
}

// The page shown at the start is drawn whole in the window's first frame with the mail page: a
// start is not a change of page. Switching to the calendar still fades it in from nothing.
TEST_F(ShellWindow, TheFirstPageComesAtOnceAndAChangeOfPageFadesIn) {
  open_demo();
  ui::MailApp& a = window_->app();
  ASSERT_TRUE(frames_until([&] { return !look::items_under("sidebar/").empty(); }));
  EXPECT_FALSE(look::items_under("mail/").empty()) << "the mail page faded in at the start";
  ASSERT_TRUE(frames_until([&] { return a.start && !a.threads.empty() && !a.list_loading; }));
  run(2);
  shot("shell-first-frame-mail");

  gui::Mods ctrl;
  ctrl.ctrl = true;
  send(gui::Event::key_event(gui::Key::num2, true, ctrl), 1);
  EXPECT_EQ(a.prefs.page, ui::Page::Calendar);
  EXPECT_TRUE(look::items_under("calendar/").empty()) << "the calendar came without its fade";
  send(gui::Event::key_event(gui::Key::num2, false, ctrl), 1);
  EXPECT_TRUE(frames_until([&] { return !look::items_under("calendar/").empty(); }));
}

// The sidebar with the pointer: a folder opened, a favourite added from the folder's menu,
// a mailbox collapsed.
TEST_F(ShellWindow, TheSidebarOpensFoldersAddsFavouritesAndCollapsesMailboxes) {
  open_demo();
  ui::MailApp& a = window_->app();
  ASSERT_TRUE(frames_until([&] { return a.start && !a.threads.empty() && !a.list_loading; }));
  const std::string mine = a.start->mailboxes.at(0).id, shared = a.start->mailboxes.at(1).id;
  run(4);
  click_item("sidebar/folder/" + mine + "/archiv");
  EXPECT_EQ(a.folder, "archiv");

  const std::string row = "sidebar/folder/" + mine + "/" + std::string(ui::inbox);
  const gui::Rect r = *look::current_item(row);
  const gui::Vec2 at{(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2};
  move(at);
  send(gui::Event::button_event(gui::PointerButton::secondary, true, at), 1);
  send(gui::Event::button_event(gui::PointerButton::secondary, false, at), 4);
  run(8);
  shot("shell-sidebar-folder-menu");
  const std::vector<std::string> entries = look::items_under("sidebar/folder-menu/" + mine + "/");
  const auto add = std::find_if(entries.begin(), entries.end(),
                                [](const std::string& e) { return e.find("Zu Favoriten") != std::string::npos; });
  ASSERT_NE(add, entries.end()) << entries.size();
  click_item(*add);
  ASSERT_EQ(a.prefs.favorites, (std::vector<ui::Favorite>{{mine, std::string(ui::inbox)}}));

  click_item("sidebar/mailbox/" + shared);
  EXPECT_EQ(a.prefs.collapsed, std::vector<std::string>{shared});
  run(8);
  shot("shell-sidebar-favourite-collapsed");
  const std::string side = testsupport::drawn_text({{0, 0}, {a.prefs.sidebar_width, 900}});
  EXPECT_NE(side.find("Favoriten"), std::string::npos) << side;
  EXPECT_FALSE(look::current_item("sidebar/folder/" + shared + "/archiv")) << "a collapsed mailbox shows its header only";
}

}  // namespace
}  // namespace app::shell_window_test
