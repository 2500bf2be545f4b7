// Long work in real windows under Xvfb: the bar that a long recalculation shows (PNG), its
// Cancel button and Escape, and hostile files dropped on one window while another one is
// used: one alert each, and the other window goes on working.
#include <gtest/gtest.h>
#include <imgui/imgui.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../recorders.h"
#include "app/app.h"
#include "app/start.h"
#include "files/files.h"
#include "app/window.h"
#include "cellaro/doc/job.h"
#include "fenster/register.h"
#include "cellaro/kern/xlsx/write.h"
#include "plattform/gui/inspect.h"
#include "plattform/zip/archive.h"
#include "print/ipp_printer.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"
#include "window_fixture.h"

namespace app {
namespace {

namespace fs = std::filesystem;
namespace gui = plattform::gui;
using namespace std::chrono_literals;

// Doubles its calls forty times: it never ends within a test.
constexpr const char* ENDLESS = "=LET(f,LAMBDA(g,n,IF(n=0,1,g(g,n-1)+g(g,n-1))),f(f,40))";

cellaro::kern::Input formula(const char* text) { return *cellaro::kern::Formula::parse(text, cellaro::kern::Notation::english()); }

class WorkWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    work::WAIT = 0ms;
    cellaro_test::record_alerts(alerts_);
  }
  void TearDown() override {
    WindowTest::TearDown();
    work::WAIT.reset();
    set_alert(nullptr);
  }
  // Frames until `done` holds. The deadline only ends a test that would hang: a sanitized
  // read of the tree bomb takes half a minute alone and several on a loaded machine.
  template <class F>
  bool run_until(F&& done) {
    auto end = std::chrono::steady_clock::now() + 600s;
    while (loop_->running() && std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      loop_->step(0.02);
    }
    return done();
  }
  // The bar's box in the last frame, if it showed.
  std::optional<gui::Rect> bar() { return gui::drawn_window("##progress"); }
  cellaro::kern::Value b1() { return app().doc.calc.value(app().doc.book, 0, 0, 1); }
  cellaro::doc::Doc numbers() {
    cellaro::kern::Workbook book = cellaro::kern::Workbook::new_();
    book.sheets[0].set_input(0, 0, cellaro::kern::Value::number(1));
    book.sheets[0].set_input(0, 1, formula("=A1*2"));
    return cellaro::doc::Doc::new_(std::move(book));
  }
  void endless_change() {
    app().doc.change([](cellaro::doc::Doc& d) {
      d.current().set_input(0, 0, cellaro::kern::Value::number(5));
      d.current().set_input(0, 2, formula(ENDLESS));
    });
    loop_->context().request_repaint();
  }

  testsupport::TempDir dir_{"work_window"};
  std::vector<std::string> alerts_;
};

TEST_F(WorkWindow, ALongRecalculationShowsABarThatCancelAndEscapeStop) {
  start(numbers());
  app().look = settings::Look::Light;
  ASSERT_EQ(b1(), cellaro::kern::Value::number(2));

  endless_change();
  run(2);
  ASSERT_TRUE(app().working());
  // The bar waits half a second of work; the window asks for the frame it shows in.
  constexpr double delay = 0.5;  // the window's half second before the bar
  if (app().working()->seconds < delay) {
    EXPECT_FALSE(bar()) << "the bar waits half a second";
    const std::optional<double> next = loop_->next_repaint_in();
    ASSERT_TRUE(next);
    EXPECT_LE(*next, delay);
  }
  ASSERT_TRUE(run_until([&] { return bar().has_value(); }));
  // The window goes on drawing while the work runs.
  const std::uint64_t frames = loop_->frames(gui::ViewportId::root());
  ASSERT_TRUE(run_until([&] { return loop_->frames(gui::ViewportId::root()) > frames + 5; }));
  auto box = bar();
  ASSERT_TRUE(box);
  shot("work_recalculation_bar");
  EXPECT_GT(ink(last_shot_, {{box->min.x + 16, box->min.y + 40}, {box->max.x - 16, box->min.y + 46}}, theme::LIGHT.surface),
            0.1) << "the bar's moving part";
  EXPECT_GT(ink(last_shot_, {{box->min.x + 16, box->min.y + 8}, {box->max.x - 16, box->min.y + 32}}, theme::LIGHT.surface),
            0.01) << "what runs";
  EXPECT_EQ(b1(), cellaro::kern::Value::number(2));  // the previous results stand meanwhile

  // Cancel: the previous results stay and the bar goes.
  click_item("progress/Abbrechen");
  EXPECT_FALSE(app().working());
  run(4);
  EXPECT_FALSE(bar());
  EXPECT_EQ(b1(), cellaro::kern::Value::number(2));

  // Escape, as soon as the work runs.
  endless_change();
  run(4);
  ASSERT_TRUE(app().working());
  key(gui::Key::escape);
  EXPECT_FALSE(app().working());
  EXPECT_EQ(b1(), cellaro::kern::Value::number(2));
  EXPECT_TRUE(alerts_.empty());

  apply_lang(cellaro::kern::Lang::Pl);
  endless_change();
  // On a busy machine one frame may outlast the bar's delay: wait for the bar itself.
  ASSERT_TRUE(run_until([&] { return bar().has_value(); }));
  run(2);
  ASSERT_TRUE(bar());
  shot("work_recalculation_bar_pl");
  EXPECT_EQ(cut_glyphs(*bar()), std::vector<std::string>{});
  key(gui::Key::escape);
}

// A recalculation that ends on its own thread asks the host for a frame: a window waiting
// for input would otherwise show the new results only at the next key or pointer move.
TEST_F(WorkWindow, AnEndedRecalculationWakesTheHost) {
  start(numbers());
  std::atomic<int> woken{0};
  auto counting = std::make_shared<fenster::Wecker>([&woken] { ++woken; });
  auto host_wake = fenster::stand([&](fenster::Stand& s) { return std::exchange(s.context, counting); });
  ASSERT_TRUE(host_wake);
  app().doc.change([](cellaro::doc::Doc& d) { d.current().set_input(0, 0, cellaro::kern::Value::number(5)); });
  EXPECT_TRUE(testsupport::eventually([&] { return woken.load() > 0; }));
  app().doc.finish_recalc();
  EXPECT_EQ(b1(), cellaro::kern::Value::number(10));
  counting->trennen();
  fenster::stand([&](fenster::Stand& s) { s.context = host_wake; });
}

// A print server that takes the connection and never answers: the band says what is printed,
// the window takes typing meanwhile, and Escape gives the print up without an alert.
TEST_F(WorkWindow, APrintToAServerThatNeverAnswersLeavesTheWindowWorking) {
  print::testing::SilentServer silent;
  ASSERT_EQ(::setenv("CUPS_SERVER", silent.address().c_str(), 1), 0);
  files::set_printing({});
  start(numbers());
  app().look = settings::Look::Light;
  print::Choices choices;
  choices.printers = {{"Büro-Laser", "", true}};
  app().start_print(choices, {});
  loop_->context().request_repaint();
  ASSERT_TRUE(app().working()) << "the print waits on its own thread";
  ASSERT_TRUE(run_until([&] { return bar().has_value(); }));
  ASSERT_TRUE(run_until([&] { return silent.connections() > 0; }));
  EXPECT_EQ(app().working()->what, i18n::tf("Printing {}…", app().doc.title()));
  shot("work_print_bar");

  // Typed into A1 while the print waits: B1 follows.
  loop_->inject(gui::ViewportId::root(), gui::Event::text_event("5"));
  send(gui::Event::key_event(gui::Key::enter, true), 1);
  send(gui::Event::key_event(gui::Key::enter, false), 1);
  ASSERT_TRUE(run_until([&] { return b1() == cellaro::kern::Value::number(10); }));
  ASSERT_TRUE(app().working());

  key(gui::Key::escape);
  EXPECT_FALSE(app().working());
  run(4);
  EXPECT_FALSE(bar());
  EXPECT_TRUE(alerts_.empty());
  ::unsetenv("CUPS_SERVER");
}

TEST_F(WorkWindow, HostileFilesGiveOneAlertEachAndTheOtherWindowGoesOnWorking) {
  // Three million elements in a style sheet of a few kilobytes.
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  auto w = plattform::zip::Writer::create();
  (void)w->add("[Content_Types].xml", "<Types/>");
  (void)w->add("_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel +
                                  "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
  (void)w->add("xl/workbook.xml", "<workbook xmlns:r=\"r\"><sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
  (void)w->add("xl/_rels/workbook.xml.rels",
               "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
               "<Relationship Id=\"rS\" Type=\"" + rel + "styles\" Target=\"styles.xml\"/></Relationships>");
  std::string elements = "<styleSheet>";
  for (int i = 0; i < 3'000'000; ++i) elements += "<a/>";
  (void)w->add("xl/styles.xml", elements + "</styleSheet>");
  (void)w->add("xl/worksheets/sheet1.xml", "<worksheet><sheetData/></worksheet>");
  const fs::path tree_bomb = dir_.path / "baum.xlsx";
  testsupport::spit(tree_bomb, *w->finish());
  const fs::path broken = dir_.path / "kaputt.xlsx";
  testsupport::spit(broken, "PK not a zip");
  const fs::path fifo = dir_.path / "rohr.csv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  cellaro::kern::Workbook endless = cellaro::kern::Workbook::new_();
  endless.sheets[0].set_input(0, 0, formula(ENDLESS));
  const fs::path slow = dir_.path / "endlos.xlsx";
  testsupport::spit(slow, *cellaro::kern::xlsx::write(endless, cellaro::kern::Calc{}));

  start(numbers());
  const std::uint64_t first_id = app().doc.id;
  spawn(std::nullopt);
  run(20);
  ASSERT_EQ(host().plaetze().size(), 1u);
  const gui::ViewportId second = host().plaetze()[0].id;
  auto second_app = [&]() -> App* {
    App* found = nullptr;
    fenster::host::with_kind<Window>(second, [&](fenster::host::Kind<Window>& k) { found = &k.fenster->app; });
    return found;
  };
  ASSERT_TRUE(second_app());

  // Each file dropped on the first window: one alert, the window as it was.
  std::size_t expected = 0;
  for (const fs::path& bomb : {tree_bomb, broken, fifo}) {
    SCOPED_TRACE(bomb.filename().string());
    gui::Event drop;
    drop.kind = gui::Event::Kind::file_dropped;
    drop.text = bomb.string();
    loop_->inject(gui::ViewportId::root(), drop);
    // The other window takes typing while the file is read.
    std::string digit = std::to_string(expected + 1);
    loop_->inject(second, gui::Event::text_event(digit));
    ASSERT_TRUE(run_until([&] { return alerts_.size() > expected && !app().working(); }));
    run(6);
    EXPECT_EQ(alerts_.size(), ++expected);
    EXPECT_EQ(app().doc.id, first_id);
    EXPECT_FALSE(app().doc.path);
    send(gui::Event::key_event(gui::Key::enter, true), 1, second);
    send(gui::Event::key_event(gui::Key::enter, false), 3, second);
    EXPECT_EQ(second_app()->doc.calc.value(second_app()->doc.book, 0, 0, expected - 1),
              cellaro::kern::Value::number(static_cast<double>(expected)))
        << "typed into the other window meanwhile";
    // Back to the top row, one column on.
    send(gui::Event::key_event(gui::Key::up, true), 1, second);
    send(gui::Event::key_event(gui::Key::up, false), 1, second);
    send(gui::Event::key_event(gui::Key::right, true), 1, second);
    send(gui::Event::key_event(gui::Key::right, false), 3, second);
  }

  // A file that takes for ever: its bar shows, Escape drops it without an alert.
  gui::Event drop;
  drop.kind = gui::Event::Kind::file_dropped;
  drop.text = slow.string();
  loop_->inject(gui::ViewportId::root(), drop);
  run(4);
  ASSERT_TRUE(app().working());
  ASSERT_TRUE(run_until([&] { return bar().has_value(); }));
  shot("work_opening_bar");  // its frame leaves the first window's toolkit state current
  ASSERT_TRUE(bar());
  key(gui::Key::escape);
  EXPECT_FALSE(app().working());
  EXPECT_EQ(app().doc.id, first_id);
  EXPECT_EQ(alerts_.size(), expected);

  // A hostile file asked for in a window of its own: one alert, and that window goes again.
  spawn(tree_bomb.string());
  ASSERT_TRUE(run_until([&] { return alerts_.size() > expected; }));
  run(20);
  EXPECT_EQ(alerts_.size(), expected + 1);
  EXPECT_EQ(host().plaetze().size(), 1u);

  // Both remaining windows still work.
  app().doc.change([](cellaro::doc::Doc& d) { d.current().set_input(0, 0, cellaro::kern::Value::number(21)); });
  ASSERT_TRUE(run_until([&] { return !app().working(); }));
  EXPECT_EQ(b1(), cellaro::kern::Value::number(42));
  ASSERT_TRUE(second_app());
  EXPECT_TRUE(loop_->running());
}

}  // namespace
}  // namespace app
