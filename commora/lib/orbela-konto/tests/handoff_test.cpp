// Preparing and opening a handover: the page address, the e-mail hint, the proof file, the
// Orbela app list from the environment, desktop-file Exec lines and the browser.
#include "konto/handoff.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <thread>

#include <nlohmann/json.hpp>

#include "konto/crypto.h"
#include "plattform/base64.h"
#include "plattform/sha256.h"
#include "support.h"
#include "testsupport/eventually.h"

namespace konto::handoff {
namespace {

using namespace std::chrono_literals;
using konto::testing::TempDir;

TEST(Handoff, PageUrlAndEmailHint) {
  Pending p;
  p.challenge = "c-_1";
  p.state = "s";
  p.redirect = "http://127.0.0.1:5/orbela-anmeldung";
  EXPECT_EQ(page_url("https://o.de", "cellaro", p),
            "https://o.de/?app-anmeldung=1&app=cellaro&challenge=c-_1&redirect=http%3A%2F%2F127.0.0.1%3A5%2Forbela-anmeldung&state=s");
  p.still = true;
  auto quiet = page_url("https://o.de", "cellaro", p);
  EXPECT_EQ(quiet.substr(quiet.size() - 16), "&state=s&still=1");
  EXPECT_EQ(with_email("https://o.de/?a=1", " ada+x@example.org "), "https://o.de/?a=1#email=ada%2Bx%40example.org");
  EXPECT_EQ(with_email("https://o.de/#x", "ada@example.org"), "https://o.de/#x");
  EXPECT_EQ(with_email("https://o.de/", "  "), "https://o.de/");
}

TEST(Handoff, OrbelaAppsComeOnlyFromTheEnvironment) {
  ::unsetenv("ORBELA_APP_BUNDLE");
  EXPECT_TRUE(orbela_apps().empty());
  EXPECT_FALSE(orbela_app_installed());
  ::setenv("ORBELA_APP_BUNDLE", " com.a.b , ,com.c.d", 1);
  EXPECT_EQ(orbela_apps(), (std::vector<App>{{"com.a.b", "kelmont-orbela"}, {"com.c.d", "kelmont-orbela"}}));
  EXPECT_TRUE(orbela_app_installed());
  ::unsetenv("ORBELA_APP_BUNDLE");
}

TEST(Handoff, ExecLines) {
  const std::string u = "kelmont-orbela://open?url=x";
  EXPECT_EQ(exec_argv("orbela %u", u), (std::vector<std::string>{"orbela", u}));
  EXPECT_EQ(exec_argv("\"/opt/My App/orbela\" --x %U %i", u), (std::vector<std::string>{"/opt/My App/orbela", "--x", u}));
  EXPECT_EQ(exec_argv("orbela --flag", u), (std::vector<std::string>{"orbela", "--flag", u}));
  EXPECT_EQ(exec_argv("orbela 100%% \"a\\\"b\"", u), (std::vector<std::string>{"orbela", "100%", "a\"b", u}));
  EXPECT_EQ(exec_argv("\"unclosed", u), std::nullopt);
  EXPECT_EQ(exec_argv("  ", u), std::nullopt);
}

TEST(Handoff, TheOrbelaAppIsStartedFromItsDesktopFileWithoutAShell) {
  TempDir t;
  auto apps = t / "data" / "applications";
  std::filesystem::create_directories(apps);
  auto out = t / "got";
  auto script = t / "orbela-app";
  konto::testing::write(script, "#!/bin/sh\nprintf '%s' \"$1\" > '" + out.string() + "'\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  konto::testing::write(apps / "org.test.Orbela.desktop",
                        "[Desktop Entry]\nType=Application\nName=Orbela\nExec=" + script.string() + " %u\n");
  const std::string data_home = std::getenv("XDG_DATA_HOME");
  ::setenv("XDG_DATA_HOME", (t / "data").c_str(), 1);
  ::setenv("ORBELA_APP_BUNDLE", "org.missing.App,org.test.Orbela", 1);
  const std::string url = "https://o.de/?a=1&b=$(touch x);`id`";
  EXPECT_TRUE(open_in_orbela_app(url));
  const std::string want = "kelmont-orbela://open?url=https%3A%2F%2Fo.de%2F%3Fa%3D1%26b%3D%24%28touch%20x%29%3B%60id%60";
  // The script writes the file in one go, so the whole of it is there once it is not empty.
  EXPECT_TRUE(testsupport::eventually([&] { return !konto::testing::read(out).empty(); }));
  EXPECT_EQ(konto::testing::read(out), want);
  ::setenv("ORBELA_APP_BUNDLE", "org.missing.App", 1);
  EXPECT_FALSE(open_in_orbela_app(url));
  ::unsetenv("ORBELA_APP_BUNDLE");
  ::setenv("XDG_DATA_HOME", data_home.c_str(), 1);
}

TEST(Handoff, ProofFileLivesAsLongAsItsOwner) {
  TempDir t;
  std::filesystem::path path;
  {
    auto proof = write_proof(t.path, "slidora", "CH", "http://127.0.0.1:9/orbela-anmeldung", "ST", true);
    ASSERT_TRUE(proof);
    path = (*proof)->path();
    EXPECT_EQ(path, t / "anmeldung-anfragen" / "ST.json");
    auto j = nlohmann::json::parse(konto::testing::read(path));
    EXPECT_EQ(konto::testing::read(path).rfind(R"({"app":"slidora","challenge":"CH","erstellt":)", 0), 0u);
    EXPECT_EQ(j["redirect"], "http://127.0.0.1:9/orbela-anmeldung");
    EXPECT_EQ(j["still"], true);
    EXPECT_NEAR(j["erstellt"].get<double>(), std::time(nullptr), 5);
    EXPECT_EQ(konto::testing::mode_of(path), 0600u);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Handoff, BeginMakesFreshValuesAListenerAndAProof) {
  TempDir t;
  std::promise<Outcome> got;
  Timing timing;
  auto p = begin("cellaro", t.path, {"Cellaro", plattform::Lang::En}, false, timing,
                 [&](Outcome o) { got.set_value(o); });
  ASSERT_TRUE(p);
  EXPECT_EQ(p->challenge.size(), 43u);
  EXPECT_EQ(p->state.size(), 22u);
  EXPECT_EQ(p->redirect.rfind("http://127.0.0.1:", 0), 0u);
  ASSERT_TRUE(p->proof);
  EXPECT_TRUE(std::filesystem::exists(proof_path(t.path, p->state)));
  // The callback's verifier is the one whose SHA-256 is the challenge.
  std::string url = p->redirect + "?state=" + p->state + "&ticket=T";
  auto r = std::system(("curl -s -o /dev/null '" + url + "'").c_str());
  EXPECT_EQ(r, 0);
  auto out = got.get_future().get();
  ASSERT_EQ(out.kind, Outcome::Kind::Ticket);
  auto d = plattform::sha256(out.verifier);
  EXPECT_EQ(plattform::base64::encode(std::string_view(reinterpret_cast<const char*>(d.data()), 32),
                                       plattform::base64::Alphabet::UrlSafe, false),
            p->challenge);
  // A second attempt gets new values.
  std::promise<Outcome> got2;
  auto q = begin("cellaro", t.path, {"Cellaro", plattform::Lang::En}, true, timing, [&](Outcome o) { got2.set_value(o); });
  ASSERT_TRUE(q);
  EXPECT_NE(q->state, p->state);
  EXPECT_NE(q->redirect, p->redirect);
  q->cancel->store(true);
  EXPECT_EQ(got2.get_future().get().kind, Outcome::Kind::Cancelled);
}

TEST(Handoff, BrowserIsXdgOpenFromThePathWithTheUrlAsItsOnlyArgument) {
  TempDir t;
  auto bin = t / "bin";
  std::filesystem::create_directories(bin);
  auto out = t / "args";
  konto::testing::write(bin / "xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" > '" + out.string() + "'\nexit ${XDG_FAIL:-0}\n");
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH");
  ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  EXPECT_TRUE(open_in_browser("https://o.de/?a=1 b;c"));
  EXPECT_EQ(konto::testing::read(out), "https://o.de/?a=1 b;c|");
  konto::testing::LogCapture log;
  ::setenv("XDG_FAIL", "3", 1);
  EXPECT_FALSE(open_in_browser("https://o.de/"));
  ::unsetenv("XDG_FAIL");
  ::setenv("PATH", path.c_str(), 1);
  ASSERT_EQ(log.at(plattform::log::Level::Warn).size(), 1u);
  EXPECT_EQ(log.at(plattform::log::Level::Warn)[0], "orbela: the browser didn't open (exit status 3)");
}

}  // namespace
}  // namespace konto::handoff
