// A workbook whose one shared text of 1 MB fills a sheet, and a broken one, dropped on a
// window with unsaved edits: the sheet opens in a window of its own and is drawn, the broken
// file gives its alert, and the edited window saves to disk as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "../recorders.h"
#include "app/app.h"
#include "app/start.h"
#include "app/window.h"
#include "cellaro/doc/job.h"
#include "i18n/i18n.h"
#include "cellaro/kern/xlsx/messages.h"
#include "cellaro/kern/xlsx/read.h"
#include "plattform/files.h"
#include "plattform/zip/archive.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"
#include "window_fixture.h"

namespace app {
namespace {

namespace fs = std::filesystem;
namespace gui = plattform::gui;
using namespace std::chrono_literals;

// Twenty columns of a thousand rows, every cell the one shared string of 1 MB.
std::string one_text_everywhere() {
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  std::string rows = "<worksheet><sheetData>";
  for (int r = 1; r <= 1000; ++r) {
    rows += "<row r=\"" + std::to_string(r) + "\">";
    for (int c = 0; c < 20; ++c) rows += "<c t=\"s\"><v>0</v></c>";
    rows += "</row>";
  }
  rows += "</sheetData></worksheet>";
  auto w = plattform::zip::Writer::create();
  (void)w->add("[Content_Types].xml", "<Types/>");
  (void)w->add("_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel +
                                  "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
  (void)w->add("xl/workbook.xml", "<workbook xmlns:r=\"r\"><sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
  (void)w->add("xl/_rels/workbook.xml.rels",
               "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
               "<Relationship Id=\"rT\" Type=\"" + rel + "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
  (void)w->add("xl/sharedStrings.xml", "<sst><si><t>Anfang " + std::string(std::size_t{1} << 20, 'x') + "</t></si></sst>");
  (void)w->add("xl/worksheets/sheet1.xml", rows);
  return *w->finish();
}

class LongTextWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    work::WAIT = 0ms;
    cellaro_test::record_alerts(alerts_);
    apply_lang(cellaro::kern::Lang::En);
  }
  void TearDown() override {
    WindowTest::TearDown();
    work::WAIT.reset();
    set_alert(nullptr);
  }
  // Frames until `done` holds; the limit only ends a test that would hang (a sanitized
  // read on a loaded machine takes a while).
  bool frames_until(const std::function<bool()>& done) {
    return testsupport::eventually(
        [&] {
          if (done()) return true;
          if (loop_->running()) loop_->step(0.02);
          return done();
        },
        600s);
  }
  App* app_of(gui::ViewportId id) {
    App* found = nullptr;
    fenster::host::with_kind<Window>(id, [&](fenster::host::Kind<Window>& k) { found = &k.fenster->app; });
    return found;
  }
  void drop(const fs::path& file) {
    gui::Event e;
    e.kind = gui::Event::Kind::file_dropped;
    e.text = file.string();
    loop_->inject(gui::ViewportId::root(), e);
  }

  testsupport::TempDir dir_{"long_text_window"};
  std::vector<std::string> alerts_;
};

TEST_F(LongTextWindow, OneLongSharedTextAndABrokenFileLeaveTheUnsavedWindowSaving) {
  const fs::path long_text = dir_.path / "ein_text.xlsx";
  testsupport::spit(long_text, one_text_everywhere());
  const fs::path broken = dir_.path / "kaputt.xlsx";
  testsupport::spit(broken, "PK not a zip");

  cellaro::kern::Workbook book = cellaro::kern::Workbook::new_();
  book.sheets[0].set_input(0, 0, cellaro::kern::Value::number(1));
  start(cellaro::doc::Doc::new_(std::move(book)));
  app().doc.change([](cellaro::doc::Doc& d) { d.current().set_input(0, 0, cellaro::kern::Value::text(cellaro::kern::Text("unsaved"))); });
  run(3);
  ASSERT_TRUE(app().doc.dirty);
  const std::uint64_t first_id = app().doc.id;

  // The window holds edits: the file opens in a window of its own, which draws the sheet.
  drop(long_text);
  ASSERT_TRUE(frames_until([&] {
    if (host().plaetze().size() != 1) return false;
    App* other = app_of(host().plaetze()[0].id);
    return other != nullptr && !other->working() && other->doc.path.has_value();
  })) << (alerts_.empty() ? "" : alerts_.back());
  const gui::ViewportId second = host().plaetze()[0].id;
  App* other = app_of(second);
  const cellaro::kern::Sheet& sheet = other->doc.book.sheets[0];
  ASSERT_EQ(sheet.cells.size(), 20'000u);
  const cellaro::kern::Text& first = std::get<cellaro::kern::Value>(sheet.input(0, 0)).str();
  EXPECT_EQ(first.size(), (std::size_t{1} << 20) + 7);
  EXPECT_TRUE(std::get<cellaro::kern::Value>(sheet.input(999, 19)).str().shares(first));
  run(10);
  shot("long_text_sheet", second);
  EXPECT_TRUE(alerts_.empty()) << alerts_.front();

  // The broken file: one alert in the interface language, its window goes again.
  drop(broken);
  ASSERT_TRUE(frames_until([&] { return !alerts_.empty() && host().plaetze().size() == 1; }));
  run(10);
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(alerts_[0], std::string(i18n::t("The file can't be opened.")) + " | " + i18n::words(cellaro::kern::xlsx::damaged()));
  EXPECT_EQ(alerts_[0], "The file can't be opened. | The file is damaged or not an Excel file (.xlsx).");

  // The edited window is as it was and saves.
  EXPECT_TRUE(loop_->running());
  EXPECT_EQ(app().doc.id, first_id);
  EXPECT_TRUE(app().doc.dirty);
  const fs::path kept = dir_.path / "kept.xlsx";
  ASSERT_TRUE(app().doc.save(kept));
  auto bytes = plattform::read_file(kept);
  ASSERT_TRUE(bytes);
  auto saved = cellaro::kern::xlsx::read(*bytes);
  ASSERT_TRUE(saved) << saved.error().message;
  EXPECT_EQ(std::get<cellaro::kern::Value>(saved->sheets[0].input(0, 0)), cellaro::kern::Value::text(cellaro::kern::Text("unsaved")));
}

}  // namespace
}  // namespace app
