// What the program hands to the window host: events from the system's requests, the window
// buttons' metrics, the window factory, and a second start handing its file to the first.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "app/host.h"
#include "app/window.h"
#include "fenster/einzeln.h"
#include "penmoro/doc/files.h"
#include "plattform/gui/viewport.h"
#include "testsupport/env.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"
#include "testsupport/program.h"

namespace {

using fenster::host::Ereignis;

TEST(HostEvents, OnePerPathAndQuitLast) {
  const auto events = app::host_events({{{"/a.docx", "/b.docx", "/c.docx"}, false}, {{}, true}, {{}, false}});
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0], (Ereignis{Ereignis::Oeffnen{"/a.docx"}}));
  EXPECT_EQ(events[2], (Ereignis{Ereignis::Oeffnen{"/c.docx"}}));
  EXPECT_EQ(events[3], (Ereignis{Ereignis::Beenden{}}));
}

std::string plist(std::string_view version) {
  return "<?xml version=\"1.0\"?><plist><dict><key>ProductName</key><string>macOS</string>"
         "<key>ProductVersion</key><string>" + std::string(version) + "</string></dict></plist>";
}

TEST(MacLights, ChosenByTheMajorVersion) {
  const app::MacLights classic{28, 12, 20, 10}, current{31, 15, 22, 8};
  EXPECT_EQ(app::MacLights::from_version_file(plist("15.7.1")), classic);
  EXPECT_EQ(app::MacLights::from_version_file(plist("26.0")), current);
  EXPECT_EQ(app::MacLights::from_version_file(plist("26")), current);
  EXPECT_EQ(app::MacLights::from_version_file(plist(" +16 .1")), current);
  EXPECT_EQ(app::MacLights::from_version_file(plist("x16")), classic);
  EXPECT_EQ(app::MacLights::from_version_file(plist("99999999999")), classic);
  EXPECT_EQ(app::MacLights::from_version_file(std::string("<key>ProductVersion</key>")), classic);
  EXPECT_EQ(app::MacLights::from_version_file(std::string("<string>26</string>")), classic);
  EXPECT_EQ(app::MacLights::from_version_file(std::nullopt), classic);
  // This system has no such file.
  EXPECT_EQ(app::MacLights::current(), classic);
}

TEST(WindowOptions, AreThoseOfPenmoro) {
  const auto o = app::window_options();
  EXPECT_EQ(o.title, "Penmoro");
  EXPECT_EQ(o.inner_size.x, 1320);
  EXPECT_EQ(o.inner_size.y, 900);
  ASSERT_TRUE(o.min_size);
  EXPECT_EQ(o.min_size->x, 760);
  EXPECT_EQ(o.min_size->y, 480);
  ASSERT_TRUE(o.icon);
  // Held for the whole run: only the size the window system takes.
  EXPECT_EQ(o.icon->width, plattform::gui::WINDOW_ICON_SIDE);
  EXPECT_EQ(o.icon->height, plattform::gui::WINDOW_ICON_SIDE);
  EXPECT_EQ(o.icon->rgba.size(), 128u * 128u * 4u);
}

// A second `penmoro FILE` hands the file to the running instance and ends at once.
TEST(HandOver, ASecondStartGivesItsFileToTheFirst) {
  testsupport::TempDir runtime("penmoro-rt");
  testsupport::EnvGuard env;
  env.set("XDG_RUNTIME_DIR", runtime.path.c_str());
  auto first = fenster::einzeln::starte("penmoro", {}, [] {});
  ASSERT_TRUE(first) << first.error().message;
  ASSERT_TRUE(first->instanz);

  const auto file = runtime.path / "Brief.txt";
  testsupport::spit(file, "Hallo\n");
  const auto program = std::filesystem::canonical("/proc/self/exe").parent_path() / "penmoro";
  // On the test's display, as a second start from its desktop: it hands over before any window.
  const std::string cmd = "env XDG_RUNTIME_DIR='" + runtime.path.string() + "' '" +
                          program.string() + "' '" + file.string() + "'";
  EXPECT_EQ(testsupport::run(cmd), 0);

  std::vector<std::string> got;
  (void)testsupport::eventually([&] {
    got = first->instanz->nimm();
    return !got.empty();
  });
  EXPECT_EQ(got, (std::vector<std::string>{file.string()}));
  first->instanz.reset();
}

// Peers of the instance socket that go before their answer (one closes at once, one sends a
// start and closes without reading) must not end the running Penmoro: it takes a proper
// hand-over after them.
TEST(HandOver, PeersThatLeaveEarlyDoNotEndTheRunningProgram) {
  testsupport::RunningProgram first(std::filesystem::canonical("/proc/self/exe").parent_path() / "penmoro", "penmoro");
  ASSERT_TRUE(std::filesystem::exists(first.socket())) << first.end();
  ASSERT_TRUE(testsupport::leave_early(first.socket(), ""));
  ASSERT_TRUE(testsupport::leave_early(first.socket(), "orbela-instanz 1\n"));
  auto second = fenster::einzeln::starte(first.socket_folder(), "penmoro", {}, [] {});
  ASSERT_TRUE(second) << second.error().message << "; the program " << first.end();
  EXPECT_TRUE(second->uebergeben) << "the program " << first.end();
  EXPECT_TRUE(first.running()) << first.end();
}

// The system ends Penmoro (SIGTERM) while a document has unsaved changes: the document is
// kept in the user's data folder, where the next start offers it back, and the program ends
// at once, without waiting for an answer.
TEST(HandOver, TheSystemsEndKeepsTheUnsavedDocumentForTheNextStart) {
  testsupport::RunningProgram first(std::filesystem::canonical("/proc/self/exe").parent_path() / "penmoro", "penmoro");
  ASSERT_TRUE(std::filesystem::exists(first.socket())) << first.end();
  // A document handed over as a draft is unsaved from the start.
  const std::filesystem::path drafts = first.runtime() / "penmoro-neu";
  std::filesystem::create_directories(drafts);
  penmoro::doc::Doc d;
  d.body[0].runs[0].text = "Nicht gesichert";
  ASSERT_TRUE(penmoro::doc::save(d, drafts / "Entwurf.docx"));
  auto handed = fenster::einzeln::starte(first.socket_folder(), "penmoro", {(drafts / "Entwurf.docx").string()}, [] {});
  ASSERT_TRUE(handed) << handed.error().message;
  ASSERT_TRUE(handed->uebergeben);
  ASSERT_TRUE(testsupport::eventually([&] { return !std::filesystem::exists(drafts / "Entwurf.docx"); },
                                      std::chrono::seconds(60)))
      << "the draft was not taken; the program " << first.end();
  ASSERT_TRUE(first.terminate()) << "still running after SIGTERM";
  // It ended on its own (the sanitizers' leak report of the system's libraries may set the
  // status), not by the signal's default nor by a second signal.
  const auto code = first.exit_code();
  ASSERT_TRUE(code) << first.end();
  EXPECT_NE(*code, 128 + SIGTERM);
  const std::filesystem::path kept = first.home() / ".local" / "share" / "tarvolo" / "penmoro" / "ungesichert";
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(kept, ec)) files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u) << first.end();
  EXPECT_EQ(files[0].extension(), ".docx");
  auto read = penmoro::doc::open(files[0]);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->body[0].text(), "Nicht gesichert");
}

}  // namespace
