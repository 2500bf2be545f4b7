// Cellaro windows in real windows under Xvfb: the first window with the German sample in each
// interface language (PNG per language), its title and background, the application picture,
// and a further window of the same process for a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fenster/einzeln.h"
#include "plattform/gui/services.h"
#include "i18n/i18n.h"
#include "theme/theme.h"
#include "testsupport/files.h"
#include "testsupport/program.h"
#include "window_fixture.h"
#include "files/files.h"

namespace app {
namespace {

namespace fs = std::filesystem;
namespace gui = plattform::gui;

class AppWindow : public WindowTest {};

TEST_F(AppWindow, TheSampleWindowInEveryLanguage) {
  struct Case {
    cellaro::kern::Lang lang;
    const char* code;
    const char* title;
  };
  const Case cases[] = {{cellaro::kern::Lang::De, "de", "Ohne Titel"},
                        {cellaro::kern::Lang::En, "en", "Untitled"},
                        {cellaro::kern::Lang::Tr, "tr", nullptr},
                        {cellaro::kern::Lang::Pl, "pl", nullptr}};
  for (const Case& c : cases) {
    apply_lang(c.lang);
    start(sample_doc());
    Window* w = host().haupt();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->app.view, View::Canvas);  // the sample has tables and charts
    EXPECT_EQ(w->app.doc.book.sheets.at(0).name.view(), "Umsatz") << c.code << ": the German sample in every language";
    std::string want = c.title != nullptr ? c.title : std::string(i18n::t("Untitled"));
    EXPECT_EQ(w->shown_title, want) << c.code;
    EXPECT_EQ(w->title(), want);

    auto shot = loop_->screenshot(gui::ViewportId::root());
    ASSERT_TRUE(shot) << shot.error().message;
    EXPECT_EQ(shot->width, 1240);
    EXPECT_EQ(shot->height, 780);
    const std::uint8_t* px = shot->pixel(shot->width / 2, shot->height / 2);
    theme::Color sheet = theme::LIGHT.canvas;
    EXPECT_EQ(px[0], sheet.r);
    EXPECT_EQ(px[1], sheet.g);
    EXPECT_EQ(px[2], sheet.b);
    save_shot(*shot, std::string("app_window_") + c.code);
    close();
  }
}

// The window's requests of a frame reach the window: its close, and the host's quit.
TEST_F(AppWindow, AStartAlertComesInFrontOfTheDrawnWindow) {
  std::vector<std::string> told;
  set_alert([&](std::string_view title, std::string_view text) { told.push_back(std::string(title) + " | " + std::string(text)); });
  open_window(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  // The start's alert, as run() hands it to the first window.
  window().start_alerts = {{"Die Datei lässt sich nicht öffnen.", "cannot open /gibt/es/nicht.xlsx"}};
  run(1);
  EXPECT_TRUE(told.empty()) << "not before the window has drawn itself";
  run(4);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Die Datei lässt sich nicht öffnen. | cannot open /gibt/es/nicht.xlsx");
  EXPECT_TRUE(app().doc.book.sheets[0].cells.empty()) << "the blank workbook behind it";
  run(4);
  EXPECT_EQ(told.size(), 1u) << "once";
  set_alert(nullptr);
}

TEST_F(AppWindow, CloseAndQuitEndTheWindow) {
  for (const char* id : {"file.close", "app.quit"}) {
    start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
    ASSERT_TRUE(loop_->running());
    app().run(loop_->context(), id);
    repaint(10);
    EXPECT_FALSE(loop_->running()) << id;
    close();
  }
}

TEST_F(AppWindow, TheApplicationPictureIsATexture) {
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  const gui::Texture& icon = host().haupt()->app.app_icon();
  EXPECT_TRUE(icon.valid());
  EXPECT_EQ(icon.width(), 512);
  EXPECT_EQ(icon.height(), 512);
  EXPECT_EQ(&icon, &host().haupt()->app.app_icon());  // made once
  ASSERT_TRUE(window_options(host().haupt()->app.doc).icon);
}

TEST_F(AppWindow, AFileForAChangedWindowOpensASecondWindowInThisProcess) {
  fs::path csv = fs::path(testing::TempDir()) / ("Zweites_" + std::to_string(::getpid()) + ".csv");
  std::ofstream(csv) << "1;2\n";
  start(sample_doc());
  host().haupt()->app.doc.change([](cellaro::doc::Doc& d) { d.current().hidden_rows.insert(2); });
  host().haupt()->oeffnen(loop_->context(), csv.string());
  run(20);
  ASSERT_EQ(host().plaetze().size(), 1u);
  EXPECT_EQ(host().plaetze()[0].optionen.title, csv.filename().string());
  spawn(std::nullopt);
  run(20);
  ASSERT_EQ(host().plaetze().size(), 2u);
  EXPECT_EQ(host().plaetze()[1].optionen.title, "Ohne Titel");
  fs::remove(csv);
}

// Saving a write-protected workbook asks for another name; Cancel keeps the workbook as it
// is, unsaved, and shows no save error.
TEST_F(AppWindow, CancelOnTheReadOnlyQuestionCancels) {
  testsupport::TempDir dir{"cellaro-read-only"};
  const fs::path file = dir.path / "Budget.xlsx";
  {
    cellaro::doc::Doc made = cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_());
    made.current().set_input(0, 0, cellaro::kern::Value::number(1));
    ASSERT_TRUE(made.save(file));
  }
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  auto opened = cellaro::doc::Doc::open(file);
  ASSERT_TRUE(opened) << opened.error().message;
  auto dialogs = std::make_shared<gui::ScriptedDialogs>();
  dialogs->alert_answers = {1};  // Cancel
  files::set_dialogs(dialogs);
  std::vector<std::string> told;
  set_alert([&](std::string_view title, std::string_view text) { told.push_back(std::string(title) + " | " + std::string(text)); });
  start(std::move(*opened));
  app().doc.change([](cellaro::doc::Doc& d) { d.current().set_input(1, 0, cellaro::kern::Value::number(2)); });
  app().run(loop_->context(), "file.save");
  run(6);
  ASSERT_EQ(dialogs->requests.size(), 1u);  // the question, and no save dialog after it
  EXPECT_EQ(dialogs->requests[0].options.title, "„Budget.xlsx“ ist schreibgeschützt.");
  EXPECT_TRUE(told.empty()) << told.front();
  EXPECT_TRUE(app().doc.edited);
  shot("cellaro-read-only-cancelled");
  set_alert(nullptr);
  files::set_dialogs(nullptr);
  ::chmod(file.c_str(), 0644);
}

// Peers of the instance socket that go before their answer (one closes at once, one sends a
// start and closes without reading) must not end the running Cellaro: it takes a proper
// hand-over after them.
TEST(HandOver, PeersThatLeaveEarlyDoNotEndTheRunningProgram) {
  testsupport::RunningProgram first(CELLARO_PROGRAM, "cellaro");
  ASSERT_TRUE(std::filesystem::exists(first.socket())) << first.end();
  ASSERT_TRUE(testsupport::leave_early(first.socket(), ""));
  ASSERT_TRUE(testsupport::leave_early(first.socket(), "orbela-instanz 1\n"));
  auto second = fenster::einzeln::starte(first.socket_folder(), "cellaro", {}, [] {});
  ASSERT_TRUE(second) << second.error().message << "; the program " << first.end();
  EXPECT_TRUE(second->uebergeben) << "the program " << first.end();
  EXPECT_TRUE(first.running()) << first.end();
}

}  // namespace
}  // namespace app
