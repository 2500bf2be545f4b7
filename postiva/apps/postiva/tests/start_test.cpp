// The program's start without a window: the command line, the problem sentences of the account
// thread and which links the window opens.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/account.h"
#include "app/services.h"
#include "app/window.h"
#include "postiva/engine/demo.h"
#include "fenster/einzeln.h"
#include "plattform/gui/services.h"
#include "testsupport/env.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"
#include "postiva/ui/prefs.h"
#include "postiva/ui/files/files.h"

namespace app::start_test {
namespace {

TEST(CommandLine, SwitchesAreWholeCaseSensitiveWordsAndVersionWins) {
  struct Case {
    std::vector<std::string> args;
    bool version, demo;
  };
  const Case cases[] = {
      {{}, false, false},
      {{"--demo"}, false, true},
      {{"--demo", "-V"}, true, true},
      {{"x", "--version"}, true, false},
      {{"-v", "--Demo", "--demo=1", "-Vx"}, false, false},
  };
  for (const Case& c : cases) {
    const Args a = read_args(c.args);
    EXPECT_EQ(a.version, c.version) << c.args.size();
    EXPECT_EQ(a.demo, c.demo) << c.args.size();
  }
}

TEST(CommandLine, VersionPrintsTheNameAndEndsWithoutAWindow) {
  std::string out;
  FILE* p = ::popen((std::string(POSTIVA_PROGRAM) + " --demo -V 2>&1").c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[256];
  while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
  EXPECT_EQ(::pclose(p), 0);
  EXPECT_EQ(out, "Postiva " TARVOLO_VERSION "\n");  // the suite's version
}

TEST(Account, ProblemSentencesByKindAreEnglish) {
  using K = plattform::ErrorKind;
  EXPECT_EQ(lookup_problem(K::Invalid), "Please enter your e-mail address.");
  EXPECT_EQ(lookup_problem(K::NotFound),
            "We don\u2019t know this e-mail address. Please check the spelling or ask your Orbela administration.");
  EXPECT_EQ(lookup_problem(K::TooLarge), "Too many attempts. Please try again in a few minutes.");
  EXPECT_EQ(lookup_problem(K::Offline), "No connection. Please check your internet connection.");
  EXPECT_EQ(lookup_problem(K::Exists), "Please sign out first.");
  EXPECT_EQ(lookup_problem(K::Failed), "That didn\u2019t work just now. Please try again in a few minutes.");
}

TEST(Links, OnlyWebAndMailLinksOpenWhateverTheirCase) {
  auto launcher = std::make_shared<plattform::gui::RecordingLauncher>();
  const auto s = services(Machine{nullptr, launcher, nullptr}, nullptr, false);
  for (const char* link : {"HTTPS://example.org/a", "http://example.org", "MailTo:anna@example.org"}) {
    EXPECT_TRUE(opens_link(link)) << link;
    s.open_link(link);
  }
  for (const char* link : {"file:///etc/passwd", "/home/anna/x.pdf", "javascript:alert(1)", "ftp://x", "https:/"}) {
    EXPECT_FALSE(opens_link(link)) << link;
    s.open_link(link);
  }
  EXPECT_EQ(launcher->urls, (std::vector<std::string>{"HTTPS://example.org/a", "http://example.org",
                                                      "MailTo:anna@example.org"}));
}

TEST(Services, NotificationsCarryTitleAndTextAsDataAndDemoKeepsNoDrafts) {
  auto notifier = std::make_shared<plattform::gui::RecordingNotifier>();
  const auto demo = services(Machine{nullptr, nullptr, notifier}, nullptr, false);
  demo.notify("Anna \"<b>\"", "Angebot & Rechnung");
  ASSERT_EQ(notifier->notes.size(), 1u);
  EXPECT_EQ(notifier->notes[0].title, "Anna \"<b>\"");
  EXPECT_EQ(notifier->notes[0].body, "Angebot &amp; Rechnung");  // markup in the text is escaped
  EXPECT_FALSE(demo.keep_drafts);
  EXPECT_FALSE(demo.kept_drafts);
  EXPECT_FALSE(demo.account_host);
  const auto full = services(Machine{nullptr, nullptr, notifier}, nullptr, true);
  EXPECT_TRUE(full.keep_drafts && full.kept_drafts);
}

}  // namespace
}  // namespace app::start_test

namespace app::start_test {
namespace {

// A second start while one runs: it hands over and ends before it touches the running one's
// opened attachments (nor opens a window: there is no display here).
TEST(SecondStart, HandsOverAndLeavesTheRunningOnesFilesAlone) {
  testsupport::TempDir runtime("postiva-handover", "/tmp");
  testsupport::EnvGuard env;
  env.set("XDG_RUNTIME_DIR", runtime.path.c_str());
  env.set("DISPLAY", nullptr);
  env.set("WAYLAND_DISPLAY", nullptr);
  std::atomic<int> woken{0};
  auto running = fenster::einzeln::starte("postiva", {}, [&woken] { ++woken; });
  ASSERT_TRUE(running) << running.error().message;
  ASSERT_FALSE(running->uebergeben);
  ASSERT_EQ(postiva::ui::files::opened_folder(), runtime.path / "postiva");
  std::filesystem::create_directories(postiva::ui::files::opened_folder());
  testsupport::spit(postiva::ui::files::opened_folder() / "Angebot.pdf", "%PDF");

  EXPECT_EQ(testsupport::run(std::string(POSTIVA_PROGRAM) + " --demo >/dev/null 2>&1"), 0);
  EXPECT_EQ(testsupport::slurp(postiva::ui::files::opened_folder() / "Angebot.pdf"), "%PDF");
  EXPECT_TRUE(testsupport::eventually([&] { return woken.load() > 0; }));
}

TEST(Exit, WritesThePreferencesEvenUnchangedAndNothingInDemonstration) {
  testsupport::TempDir dir("postiva-exit");
  postiva::worker::Options quick;
  quick.wait_seconds = 1;
  {
    Started s;
    s.app = postiva::ui::MailApp::make(postiva::demo::Demo::sample(), postiva::ui::Services{}, postiva::ui::Prefs{},
                                       [] {}, 0, quick);
    s.folder = dir.path / "Postiva";
    Window w(std::move(s));
    w.finish();
  }
  EXPECT_EQ(testsupport::slurp(dir.path / "Postiva" / "ui.json"), postiva::ui::prefs_to_json(postiva::ui::Prefs{}));
  {
    Started s;
    s.app = postiva::ui::MailApp::make(postiva::demo::Demo::sample(), postiva::ui::Services{}, postiva::ui::Prefs{},
                                       [] {}, 0, quick);
    Window w(std::move(s));  // demonstration: no folder
    w.finish();
  }
  EXPECT_EQ(testsupport::names_in(dir.path), std::vector<std::string>{"Postiva"});
}

}  // namespace
}  // namespace app::start_test
