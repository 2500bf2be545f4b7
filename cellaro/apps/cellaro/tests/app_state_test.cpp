// The application state without a window: which document a window shows after opening a
// file, where saving writes, and hiding rows and columns.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/window.h"
#include "fenster/register.h"
#include "cellaro/kern/xlsx/write.h"
#include "plattform/zip/archive.h"
#include "orbela_world.h"
#include "recorders.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::vector<std::vector<std::string>> window_requests() {
  std::vector<std::vector<std::string>> out;
  for (fenster::Anfrage& a : fenster::nimm_anfragen())
    if (auto* o = std::get_if<fenster::Anfrage::Oeffnen>(&a.was)) out.push_back(o->argumente);
  return out;
}

class AppState : public testing::Test {
 protected:
  void SetUp() override {
    set_konto_start([this] { return std::optional(cellaro_test::offline_konto(konto_dir_.path)); });
    dir_ = fs::path(testing::TempDir()) / ("app_state_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });
    cellaro_test::record_alerts(alerts_);
    set_pick_save([this](std::string_view name, std::string_view ext) -> std::optional<fs::path> {
      proposals_.push_back(std::string(name) + " (" + std::string(ext) + ")");
      if (answers_.empty()) return std::nullopt;
      fs::path p = answers_.front();
      answers_.erase(answers_.begin());
      return p;
    });
  }
  void TearDown() override {
    set_konto_start(nullptr);
    set_alert(nullptr);
    set_pick_save(nullptr);
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });
    fs::remove_all(dir_);
  }
  fs::path write(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  fs::path xlsx(const std::string& name, bool with_table) {
    cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
    cellaro::kern::Cell c;
    c.input = cellaro::kern::Input{cellaro::kern::Value::number(4)};
    wb.sheets[0].put(0, 0, c);
    if (with_table) wb.sheets[0].tables.push_back(cellaro::kern::Table{cellaro::kern::Text("Tabelle1"), {0, 0, 2, 1}});
    cellaro::doc::Doc d = cellaro::doc::Doc::new_(std::move(wb));
    auto bytes = cellaro::kern::xlsx::write(d.book, d.calc);
    EXPECT_TRUE(bytes) << (bytes ? "" : bytes.error().message);
    return write(name, bytes ? *bytes : std::string());
  }
  App blank() { return App::with_ctx(ctx_, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_())); }

  plattform::gui::Context ctx_{[] {}};
  testsupport::TempDir konto_dir_{"cellaro-konto"};
  fs::path dir_;
  std::vector<std::string> alerts_;
  std::vector<std::string> proposals_;
  std::vector<fs::path> answers_;
};

TEST_F(AppState, AnUntouchedBlankWindowTakesTheFile) {
  App a = blank();
  fs::path csv = write("Daten.csv", "1;2\n");
  a.open_here_or_new(csv);
  ASSERT_TRUE(a.doc.path);
  EXPECT_EQ(*a.doc.path, csv);
  EXPECT_TRUE(window_requests().empty());
  // The same file again: nothing happens; another file: a new window.
  a.open_here_or_new(dir_ / "." / "Daten.csv");
  EXPECT_TRUE(window_requests().empty());
  fs::path other = write("Andere.csv", "3\n");
  a.open_here_or_new(other);
  EXPECT_EQ(*a.doc.path, csv);
  EXPECT_EQ(window_requests(), (std::vector<std::vector<std::string>>{{other.string()}}));
}

// A file already shown in another window of the process brings that window to the front,
// however its path is spelled: two windows on one file would save over each other's work.
TEST_F(AppState, AFileOpenInAnotherWindowBringsThatWindowForward) {
  const fs::path many = xlsx("many.xlsx", false);
  fs::create_directories(dir_ / "sub");
  fs::create_symlink(many, dir_ / "sub" / "link.xlsx");
  const plattform::gui::ViewportId other = plattform::gui::ViewportId::derive("test-window", 7);
  note_shown_file(other, many);

  App busy = blank();  // a window with its own file
  busy.open_here_or_new(xlsx("own.xlsx", false));
  busy.open_here_or_new(dir_ / "sub" / ".." / "many.xlsx");
  EXPECT_TRUE(window_requests().empty());
  EXPECT_EQ(fenster::aktiv_id(), other);
  busy.open_here_or_new(dir_ / "sub" / "link.xlsx");
  EXPECT_TRUE(window_requests().empty());

  App untouched = blank();  // would otherwise take the file itself
  untouched.open_here_or_new(many);
  EXPECT_FALSE(untouched.doc.path);
  EXPECT_TRUE(window_requests().empty());

  // Once that window lets the file go, the file opens again.
  note_shown_file(other, std::nullopt);
  busy.open_here_or_new(many);
  EXPECT_EQ(window_requests(), (std::vector<std::vector<std::string>>{{many.string()}}));
  untouched.open_here_or_new(many);
  ASSERT_TRUE(untouched.doc.path);
  EXPECT_TRUE(same_file(*untouched.doc.path, many));
}

TEST_F(AppState, AChangedOrCloudBlankWindowIsNeverReplaced) {
  fs::path csv = write("Daten.csv", "1;2\n");
  App changed = blank();
  changed.doc.change([](cellaro::doc::Doc& d) { d.current().hidden_rows.insert(3); });
  changed.open_here_or_new(csv);
  EXPECT_FALSE(changed.doc.path);

  App cloud = blank();
  cloud.doc.remote = cellaro::doc::Remote{"id1", "Budget"};
  cloud.open_here_or_new(csv);
  EXPECT_TRUE(cloud.doc.remote);
  EXPECT_EQ(window_requests().size(), 2u);
}

// Hostile files: each that cannot be opened gives one alert and leaves the window as it
// was; the others open within their limits; another window goes on working throughout.
TEST_F(AppState, HostileFilesGiveOneAlertEachAndOtherWindowsWork) {
  App other = blank();
  other.doc.change([](cellaro::doc::Doc& d) {
    d.current().set_input(0, 0, *cellaro::kern::Formula::parse("=2*21", cellaro::kern::Notation::english()));
  });
  auto package = [](std::string sheet_view, std::string styles) {
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    auto w = plattform::zip::Writer::create();
    (void)w->add("[Content_Types].xml", "<Types/>");
    (void)w->add("_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel +
                                    "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    (void)w->add("xl/workbook.xml", "<workbook xmlns:r=\"r\"><sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    (void)w->add("xl/_rels/workbook.xml.rels",
                 "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                 "<Relationship Id=\"rS\" Type=\"" + rel + "styles\" Target=\"styles.xml\"/></Relationships>");
    (void)w->add("xl/styles.xml", std::move(styles));
    (void)w->add("xl/worksheets/sheet1.xml", "<worksheet>" + sheet_view +
                                                 "<sheetData><row r=\"1\"><c r=\"A1\"><f>SUM(LEN(REPT(\"x\",SEQUENCE(50000,1,32767,0))))</f></c></row></sheetData></worksheet>");
    return *w->finish();
  };
  // Three million elements in a style sheet of a few kilobytes.
  std::string elements = "<styleSheet>";
  for (int i = 0; i < 3'000'000; ++i) elements += "<a/>";
  elements += "</styleSheet>";
  fs::path tree_bomb = write("baum.xlsx", package("", elements));
  // A frozen pane over the whole sheet and a formula asking for 1.6 GB: they open.
  fs::path frozen = write("fixiert.xlsx", package(
      "<sheetViews><sheetView><pane xSplit=\"16384\" ySplit=\"1048576\" state=\"frozen\"/></sheetView></sheetViews>",
      "<styleSheet/>"));
  fs::path fifo = dir_ / "rohr.csv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  App a = blank();
  std::uint64_t id = a.doc.id;
  a.open_here_or_new(tree_bomb);
  EXPECT_EQ(a.doc.id, id);
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_NE(alerts_[0].find("zu groß"), std::string::npos) << alerts_[0];
  a.open_here_or_new(fifo);  // opening a pipe would wait for a writer for ever
  EXPECT_EQ(a.doc.id, id);
  EXPECT_EQ(alerts_.size(), 2u);
  a.open_here_or_new(frozen);
  EXPECT_EQ(alerts_.size(), 2u);
  ASSERT_TRUE(a.doc.path);
  EXPECT_EQ(a.doc.current().frozen_rows, cellaro::kern::addr::ROWS);
  EXPECT_EQ(a.doc.calc.value(a.doc.book, 0, 0, 0), cellaro::kern::Value::error(cellaro::kern::CellError::Value));

  other.doc.change([](cellaro::doc::Doc& d) { d.current().set_input(1, 0, cellaro::kern::Value::number(1)); });
  EXPECT_EQ(other.doc.calc.value(other.doc.book, 0, 0, 0), cellaro::kern::Value::number(42));
  EXPECT_TRUE(window_requests().empty());
}

TEST_F(AppState, AFileThatCannotBeOpenedKeepsTheWindowAsItWas) {
  App a = blank();
  std::uint64_t id = a.doc.id;
  a.open_here_or_new(write("kaputt.xlsx", "no zip"));
  a.open_here_or_new(dir_ / "fehlt.csv");
  EXPECT_EQ(a.doc.id, id);
  EXPECT_FALSE(a.doc.path);
  ASSERT_EQ(alerts_.size(), 2u);
  for (const std::string& m : alerts_) EXPECT_EQ(m.rfind("Die Datei lässt sich nicht öffnen. | ", 0), 0u) << m;
  EXPECT_TRUE(window_requests().empty());
}

TEST_F(AppState, LoadingSwitchesToTheCanvasOnlyForTablesAndCharts) {
  App a = blank();
  EXPECT_EQ(a.view, View::Grid);
  a.notice = "alt";
  a.notice_closed = true;
  a.load(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  EXPECT_EQ(a.view, View::Grid);
  EXPECT_FALSE(a.notice);
  EXPECT_FALSE(a.notice_closed);
  a.open_here_or_new(xlsx("Tabelle.xlsx", true));
  ASSERT_TRUE(a.doc.path) << (alerts_.empty() ? "" : alerts_[0]);
  EXPECT_EQ(a.view, View::Canvas);
  // A later document without objects keeps the view the user has.
  a.load(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  EXPECT_EQ(a.view, View::Canvas);
  EXPECT_EQ(App::with_ctx(ctx_, sample_doc()).view, View::Canvas);
}

TEST_F(AppState, LoadingDropsTheOldHistory) {
  App a = blank();
  a.doc.change([](cellaro::doc::Doc& d) { d.current().hidden_rows.insert(1); });
  ASSERT_FALSE(a.doc.undo.empty());
  a.load(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  EXPECT_TRUE(a.doc.undo.empty());
  EXPECT_FALSE(a.doc.dirty);
}

TEST_F(AppState, SavingANewWorkbookAsksWithTheUntitledName) {
  App a = blank();
  EXPECT_FALSE(a.save(false));  // cancelled
  EXPECT_EQ(proposals_, (std::vector<std::string>{"Ohne Titel.xlsx (xlsx)"}));
  fs::path target = dir_ / "Neu.xlsx";
  answers_.push_back(target);
  a.doc.change([](cellaro::doc::Doc& d) { d.current().hidden_rows.insert(1); });
  EXPECT_TRUE(a.save(false));
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(a.doc.path, target);
  EXPECT_FALSE(a.doc.dirty);
  // Now it has an xlsx file: saving writes it without asking.
  a.doc.change([](cellaro::doc::Doc& d) { d.current().hidden_rows.insert(2); });
  EXPECT_TRUE(a.save(false));
  EXPECT_EQ(proposals_.size(), 2u);
  EXPECT_FALSE(a.doc.dirty);
}

TEST_F(AppState, WhereSavingWrites) {
  struct Case {
    const char* file;
    bool save_as;
    const char* proposal;  // empty: no dialog
  };
  const Case cases[] = {
      {"Daten.csv", false, "Daten.xlsx (xlsx)"},
      {"Bericht.XLSX", false, ""},
      {"Bericht.xlsx", true, "Bericht.xlsx (xlsx)"},
      {".xlsx", false, ".xlsx.xlsx (xlsx)"},
  };
  for (const Case& c : cases) {
    proposals_.clear();
    std::string file = c.file;
    fs::path path = std::string(c.file).find("csv") != std::string::npos ? write(file, "1;2\n") : xlsx(file, false);
    App a = blank();
    a.open_here_or_new(path);
    ASSERT_TRUE(a.doc.path) << file;
    bool saved = a.save(c.save_as);
    if (*c.proposal == 0) {
      EXPECT_TRUE(saved) << file;
      EXPECT_TRUE(proposals_.empty()) << file;
    } else {
      EXPECT_FALSE(saved) << file;  // the dialog was cancelled
      EXPECT_EQ(proposals_, (std::vector<std::string>{c.proposal})) << file;
    }
  }
}

TEST_F(AppState, AFileThatMayOnlyBeCopiedProposesTheCopyName) {
  App a = blank();
  a.open_here_or_new(xlsx("Budget.xlsx", false));
  a.doc.keep_copy = true;
  EXPECT_FALSE(a.save(false));
  ASSERT_EQ(proposals_.size(), 1u);
  EXPECT_NE(proposals_[0].find("Kopie"), std::string::npos) << proposals_[0];

  // Someone else's file that the user may only view goes to a copy as well.
  App b = blank();
  b.doc.remote = cellaro::doc::Remote{.id = "f-1", .name = "Plan.xlsx", .owner = "Eva", .right = konto::dateien::Right::View};
  b.doc.view_only = true;
  proposals_.clear();
  EXPECT_FALSE(b.save(false));
  EXPECT_EQ(proposals_, (std::vector<std::string>{"Plan (Kopie).xlsx (xlsx)"}));
}

TEST_F(AppState, AFailedWriteAlertsAndChangesNothing) {
  App a = blank();
  a.doc.change([](cellaro::doc::Doc& d) { d.current().hidden_rows.insert(1); });
  answers_.push_back(dir_ / "fehlt" / "nirgends.xlsx");
  EXPECT_FALSE(a.save(true));
  EXPECT_FALSE(a.doc.path);
  EXPECT_TRUE(a.doc.dirty);
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(alerts_[0].rfind("Die Datei lässt sich nicht sichern. | ", 0), 0u) << alerts_[0];
}

TEST_F(AppState, SavingAStoreFileUnderANewNameMakesItLocal) {
  App a = blank();
  a.doc.remote = cellaro::doc::Remote{.id = "id1", .name = "Budget", .owner = "Eva", .right = konto::dateien::Right::Edit};
  a.doc.edited = true;
  answers_.push_back(dir_ / "Lokal.xlsx");
  EXPECT_TRUE(a.save(true));
  EXPECT_FALSE(a.doc.remote);
  EXPECT_FALSE(cellaro::doc::shared(a.doc));
  EXPECT_FALSE(a.doc.edited);
  EXPECT_EQ(a.doc.title(), "Lokal.xlsx");
}

TEST_F(AppState, HidingAndShowingRows) {
  App a = blank();
  a.doc.sel = {{9, 2}, {5, 0}};
  a.hide(true, true);
  std::vector<std::uint32_t> hidden;
  a.doc.current().hidden_rows.for_each([&](std::uint32_t r) { hidden.push_back(r); });
  EXPECT_EQ(hidden, (std::vector<std::uint32_t>{5, 6, 7, 8, 9}));
  EXPECT_EQ(a.doc.undo.size(), 1u);

  a.doc.change([](cellaro::doc::Doc& d) {
    d.current().hidden_rows.insert(4);
    d.current().hidden_rows.insert(10);
    d.current().hidden_rows.insert(11);
  });
  a.hide(true, false);
  hidden.clear();
  a.doc.current().hidden_rows.for_each([&](std::uint32_t r) { hidden.push_back(r); });
  EXPECT_EQ(hidden, (std::vector<std::uint32_t>{11}));
  a.doc.undo_step();
  EXPECT_EQ(a.doc.current().hidden_rows.size(), 8u);
}

TEST_F(AppState, HidingIsBoundedAndStaysInsideTheSheet) {
  App a = blank();
  a.doc.sel = {{0, 3}, {cellaro::kern::addr::LAST_ROW, 3}};  // whole column D
  a.hide(true, true);
  EXPECT_EQ(a.doc.current().hidden_rows.size(), 100'001u);
  a.doc.sel = {{0, cellaro::kern::addr::LAST_COL}, {0, cellaro::kern::addr::LAST_COL}};
  a.hide(false, true);
  a.hide(false, false);
  EXPECT_TRUE(a.doc.current().hidden_cols.empty());
  a.doc.sel = {{0, 0}, {0, 0}};
  a.hide(false, true);
  EXPECT_TRUE(a.doc.current().hidden_cols.contains(0));
  a.hide(false, false);
  EXPECT_TRUE(a.doc.current().hidden_cols.empty());
}

TEST_F(AppState, AWindowKeepsAFileStoreRequestUntilItIsSignedIn) {
  using V = std::vector<std::string>;
  auto w = Window::start(ctx_, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()),
                         V{"--orbela", "abc", "7", "Budget", "bearbeiten", "Eva"});
  ASSERT_TRUE(w->app.orbela && w->app.orbela->pending);
  EXPECT_EQ(w->app.orbela->pending->file, (cellaro::doc::Remote{"abc", "Budget", "", 7, "Eva", konto::dateien::Right::Edit}));
  // Signed out, the request waits.
  w->app.orbela_step(0, false);
  EXPECT_TRUE(w->app.orbela->pending);
  EXPECT_FALSE(w->app.notice);
  EXPECT_TRUE(w->commands.empty());
  EXPECT_TRUE(w->shown_title.empty());

  auto plain = Window::start(ctx_, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()), V{"--orbela", "abc", "x", "Budget"});
  ASSERT_TRUE(plain->app.orbela);
  EXPECT_FALSE(plain->app.orbela->pending);
  EXPECT_FALSE(plain->app.notice);
}

TEST_F(AppState, QueuedEventsGoBeforeTheFramesOwn) {
  auto w = Window::start(ctx_, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()), {});
  using plattform::gui::Event;
  w->app.queued_events = {Event::text_event("a"), Event::text_event("b")};
  plattform::gui::RawInput raw;
  raw.events = {Event::text_event("c")};
  w->input(ctx_, plattform::gui::ViewportId::root(), raw);
  ASSERT_EQ(raw.events.size(), 3u);
  EXPECT_EQ(raw.events[0].text, "a");
  EXPECT_EQ(raw.events[1].text, "b");
  EXPECT_EQ(raw.events[2].text, "c");
  EXPECT_TRUE(w->app.queued_events.empty());
}

}  // namespace
}  // namespace app
