// Long work while the window draws: a recalculation or a file being read that takes longer
// than the window waits goes on on its own thread, shows as working, and stops on request
// with nothing lost and nothing half done.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "app/sheets.h"
#include "app/start.h"
#include "cellaro/doc/job.h"
#include "fenster/register.h"
#include "i18n/i18n.h"
#include "cellaro/kern/xlsx/write.h"
#include "recorders.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Doubles its calls forty times: it never ends within a test.
constexpr const char* ENDLESS = "=LET(f,LAMBDA(g,n,IF(n=0,1,g(g,n-1)+g(g,n-1))),f(f,40))";

cellaro::kern::Input formula(const char* text) { return *cellaro::kern::Formula::parse(text, cellaro::kern::Notation::english()); }

std::size_t windows_asked() {
  std::size_t n = 0;
  for (fenster::Anfrage& a : fenster::nimm_anfragen())
    if (std::holds_alternative<fenster::Anfrage::Oeffnen>(a.was)) ++n;
  return n;
}

class Work : public testing::Test {
 protected:
  void SetUp() override {
    work::WAIT = 0ms;
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });
    cellaro_test::record_alerts(alerts_);
  }
  void TearDown() override {
    work::WAIT.reset();
    set_alert(nullptr);
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });
  }
  App blank() { return App::with_ctx(ctx_, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_())); }
  // Takes finished work, as each frame does, until `done` holds (at most 60 s).
  template <class F>
  bool until(App& a, F&& done) {
    return testsupport::eventually([&] {
      a.finish_work();
      return static_cast<bool>(done());
    }, 60s);
  }
  cellaro::kern::Value b1(const App& a) const { return a.doc.calc.value(a.doc.book, 0, 0, 1); }

  plattform::gui::Context ctx_{[] {}};
  testsupport::TempDir dir_{"app_work"};
  std::vector<std::string> alerts_;
};

TEST_F(Work, ALongRecalculationKeepsThePreviousResultsAndStopsOnRequest) {
  App a = blank();
  a.doc.change([](cellaro::doc::Doc& d) {
    d.current().set_input(0, 0, cellaro::kern::Value::number(1));
    d.current().set_input(0, 1, formula("=A1*2"));
  });
  ASSERT_TRUE(until(a, [&] { return !a.working(); }));
  EXPECT_EQ(b1(a), cellaro::kern::Value::number(2));
  const std::uint64_t recalcs = a.doc.recalcs;

  a.doc.change([](cellaro::doc::Doc& d) {
    d.current().set_input(0, 0, cellaro::kern::Value::number(5));
    d.current().set_input(0, 2, formula(ENDLESS));
  });
  // The window goes on drawing the previous results and says what runs.
  EXPECT_EQ(b1(a), cellaro::kern::Value::number(2));
  auto shown = a.working();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->what, i18n::t("Recalculating…"));
  a.finish_work();
  EXPECT_EQ(a.doc.recalcs, recalcs);

  a.cancel_work();
  EXPECT_FALSE(a.working());
  a.finish_work();
  EXPECT_EQ(b1(a), cellaro::kern::Value::number(2));
  EXPECT_EQ(a.doc.recalcs, recalcs);
  EXPECT_FALSE(a.doc.recalc_error);
  EXPECT_TRUE(alerts_.empty());

  // The next change recalculates everything again.
  a.doc.change([](cellaro::doc::Doc& d) { d.current().set_input(0, 2, cellaro::kern::Value::number(0)); });
  ASSERT_TRUE(until(a, [&] { return !a.working(); }));
  EXPECT_EQ(b1(a), cellaro::kern::Value::number(10));
}

// A recalculation that runs out of steps ends: the cells show #CALC! and the notice band
// says why, once.
TEST_F(Work, ARecalculationOutOfStepsEndsAndSaysSo) {
  App a = blank();
  cellaro::kern::eval::StepBudget tight(1'000'000);  // the job of the change gets it
  a.doc.change([](cellaro::doc::Doc& d) { d.current().set_input(0, 1, formula(ENDLESS)); });
  ASSERT_TRUE(until(a, [&] { return !a.working(); }));
  EXPECT_EQ(b1(a), cellaro::kern::Value::error(cellaro::kern::CellError::Calc));
  ASSERT_TRUE(a.doc.calc.stopped);
  ASSERT_TRUE(a.notice);
  EXPECT_EQ(*a.notice, a.doc.calc.stopped->message);
  EXPECT_FALSE(a.doc.notice);
  EXPECT_FALSE(a.doc.recalc_error);
  close_notice(a);
  a.finish_work();
  EXPECT_FALSE(a.notice);
}

TEST_F(Work, AChangeDuringALongRecalculationStopsItAndCounts) {
  App a = blank();
  a.doc.change([](cellaro::doc::Doc& d) {
    d.current().set_input(0, 1, formula("=A1*2"));
    d.current().set_input(0, 2, formula(ENDLESS));
  });
  ASSERT_TRUE(a.working());
  a.doc.change([](cellaro::doc::Doc& d) {
    d.current().set_input(0, 0, cellaro::kern::Value::number(7));
    d.current().set_input(0, 2, cellaro::kern::Value::number(0));
  });
  ASSERT_TRUE(until(a, [&] { return !a.working(); }));
  EXPECT_EQ(b1(a), cellaro::kern::Value::number(14));
  // Saving writes the values of the book as it is, never those of a running recalculation.
  a.doc.change([](cellaro::doc::Doc& d) {
    d.current().set_input(0, 0, cellaro::kern::Value::number(8));
    d.current().set_input(0, 2, formula("=LET(f,LAMBDA(g,n,IF(n=0,1,g(g,n-1)+g(g,n-1))),f(f,15))"));
  });
  ASSERT_TRUE(a.doc.save(dir_.path / "werte.csv"));
  const std::string csv = testsupport::slurp(dir_.path / "werte.csv");
  EXPECT_NE(csv.find("8;16;32768"), std::string::npos) << csv;
}

TEST_F(Work, WhatDecidesByValuesWaitsForTheRunningRecalculation) {
  App a = blank();
  a.clipboard = std::make_shared<plattform::gui::MemoryClipboard>();
  a.doc.change([](cellaro::doc::Doc& d) {
    d.current().set_input(0, 0, cellaro::kern::Value::number(3));
    d.current().set_input(0, 1, formula("=A1+0*LET(f,LAMBDA(g,n,IF(n=0,1,g(g,n-1)+g(g,n-1))),f(f,15))"));
  });
  a.doc.sel = {{0, 0}, {0, 1}};
  a.copy(ctx_, false);
  ASSERT_TRUE(a.clip);
  EXPECT_EQ(a.clip->cells.text, "3\t3") << "the copy holds the values of the book as it is";
  EXPECT_FALSE(a.working());
}

TEST_F(Work, AFileStillBeingReadIsDroppedOnCancelAndItsWindowGoes) {
  // A tiny file whose one formula never finishes.
  cellaro::kern::Workbook book = cellaro::kern::Workbook::new_();
  book.sheets[0].set_input(0, 0, formula(ENDLESS));
  auto bytes = cellaro::kern::xlsx::write(book, cellaro::kern::Calc{});
  ASSERT_TRUE(bytes);
  const fs::path slow = dir_.path / "Langsam.xlsx";
  testsupport::spit(slow, *bytes);

  App a = blank();
  const std::uint64_t id = a.doc.id;
  a.open_here_or_new(slow);
  auto shown = a.working();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->what, i18n::tf("Opening {}…", "Langsam.xlsx"));
  a.finish_work();
  EXPECT_EQ(a.doc.id, id);
  a.cancel_work();
  EXPECT_FALSE(a.working());
  a.finish_work();
  EXPECT_EQ(a.doc.id, id);
  EXPECT_FALSE(a.doc.path);
  EXPECT_TRUE(a.to_window.empty());  // the window was there before the file
  EXPECT_TRUE(alerts_.empty());
  EXPECT_EQ(windows_asked(), 0u);

  // A window opened for the file goes with it.
  App fresh = blank();
  fresh.open_for_window(slow);
  ASSERT_TRUE(fresh.working());
  fresh.cancel_work();
  ASSERT_EQ(fresh.to_window.size(), 1u);
  EXPECT_EQ(fresh.to_window[0].kind, plattform::gui::ViewportCommand::Kind::close);

  // And one that fails goes after its one alert.
  App failing = blank();
  failing.open_for_window(dir_.path / "fehlt.csv");
  ASSERT_TRUE(until(failing, [&] { return !failing.working(); }));
  EXPECT_EQ(alerts_.size(), 1u);
  ASSERT_EQ(failing.to_window.size(), 1u);
  EXPECT_EQ(failing.to_window[0].kind, plattform::gui::ViewportCommand::Kind::close);

  // A file read after the wait still goes into the window that asked for it.
  testsupport::spit(dir_.path / "Daten.csv", "1;2\n");
  App later = blank();
  later.open_here_or_new(dir_.path / "Daten.csv");
  ASSERT_TRUE(until(later, [&] { return !later.working(); }));
  ASSERT_TRUE(later.doc.path);
  EXPECT_EQ(later.doc.path->filename(), "Daten.csv");
  EXPECT_TRUE(later.to_window.empty());
}

// A workbook named on the command line whose recalculation never ends: the start returns
// with the file read and the recalculation running beside the window, which can cancel it.
TEST_F(Work, AnEndlessWorkbookNamedAtStartShowsItsWindowAndCancels) {
  cellaro::kern::Workbook book = cellaro::kern::Workbook::new_();
  book.sheets[0].set_input(0, 0, cellaro::kern::Value::number(3));
  book.sheets[0].set_input(0, 1, formula(ENDLESS));
  auto bytes = cellaro::kern::xlsx::write(book, cellaro::kern::Calc{});
  ASSERT_TRUE(bytes);
  const fs::path slow = dir_.path / "Endlos.xlsx";
  testsupport::spit(slow, *bytes);

  App a = App::with_ctx(ctx_, start_doc({slow.string()}));
  ASSERT_TRUE(a.doc.path);
  EXPECT_EQ(a.doc.path->filename(), "Endlos.xlsx");
  auto shown = a.working();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->what, i18n::t("Recalculating…"));
  a.cancel_work();
  EXPECT_FALSE(a.working());
  a.finish_work();
  const cellaro::kern::Cell* a1 = a.doc.book.sheets[0].cell(0, 0);
  ASSERT_TRUE(a1);
  EXPECT_EQ(std::get<cellaro::kern::Value>(a1->input), cellaro::kern::Value::number(3));
  EXPECT_TRUE(alerts_.empty());
}

TEST_F(Work, AnExportWritesWhenItsBytesAreReadyAndNothingWhenCancelled) {
  App a = blank();
  std::atomic<bool> go{false};
  // The work holds `token` until its thread ends; it waits for `go`, not for a time.
  auto held = [&go](std::shared_ptr<int> token = {}) {
    return [&go, token]() -> plattform::Result<std::string> {
      (void)testsupport::eventually([&go] { return go.load(); });
      return std::string("1;2\n");
    };
  };
  const fs::path target = dir_.path / "Export.csv";
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> running = token;
  a.start_export(target, "Fehler", false, held(std::move(token)));
  auto shown = a.working();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->what, i18n::tf("Writing {}…", "Export.csv"));
  a.cancel_work();
  EXPECT_FALSE(a.working());
  go = true;
  ASSERT_TRUE(testsupport::eventually([&] { return running.expired(); }));  // the stopped thread is done
  a.finish_work();
  EXPECT_FALSE(fs::exists(target));

  go = false;
  a.start_export(target, "Fehler", false, held());
  a.finish_work();
  EXPECT_FALSE(fs::exists(target));
  go = true;
  ASSERT_TRUE(until(a, [&] { return !a.working(); }));
  EXPECT_EQ(testsupport::slurp(target), "1;2\n");
  EXPECT_TRUE(alerts_.empty());

  // A failure: one alert with the export's title.
  a.start_export(dir_.path / "fehlt" / "x.csv", "Fehler", false, [] { return plattform::Result<std::string>("x"); });
  ASSERT_TRUE(until(a, [&] { return !a.working(); }));
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(alerts_[0].rfind("Fehler | ", 0), 0u) << alerts_[0];
}

}  // namespace
}  // namespace app
