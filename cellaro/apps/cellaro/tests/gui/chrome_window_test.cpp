// The bands of a real Cellaro window under Xvfb: the sample in the grid view with a selection
// (PNG of the whole window), and the tabs and the name box driven by pointer and keys.
#include <gtest/gtest.h>
#include <imgui/imgui.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "plattform/gui/inspect.h"
#include "plattform/gui/items.h"
#include "app/sheets.h"
#include "chrome/chrome.h"
#include "dialogs/dialog.h"
#include "files/files.h"
#include "cellaro/kern/xlsx/read.h"
#include "window_fixture.h"

namespace app {
namespace {

namespace fs = std::filesystem;
namespace gui = plattform::gui;

class ChromeWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    repaint_frames_ = true;
    apply_lang(cellaro::kern::Lang::De);
    dialogs_ = std::make_shared<gui::ScriptedDialogs>();
    files::set_dialogs(dialogs_);
  }
  void TearDown() override {
    WindowTest::TearDown();
    files::set_dialogs(nullptr);
  }

  // The registry path of a control of the window's bands.
  std::string band(std::string_view what) { return chrome::placed_path(&app(), what); }
  void shoot(const std::string& name) {
    shot(name);
    if (HasFatalFailure()) return;
    EXPECT_EQ(last_shot_.width, 1240);
    EXPECT_EQ(last_shot_.height, 780);
  }

  std::shared_ptr<gui::ScriptedDialogs> dialogs_;
};

TEST_F(ChromeWindow, TheCommandSearchLeavesTheTitleFree) {
  for (float width : {1240.0f, 900.0f, 760.0f, 640.0f}) {
    start(sample_doc(), gui::Vec2{width, 520});
    app().doc.change([](cellaro::doc::Doc& d) { d.current().hidden_rows.insert(40); });  // the mark shows too
    run(4);
    const gui::Rect title = testsupport::item(band("title")), search = testsupport::item(band("search"));
    const bool overlap = title.min.x < search.max.x && search.min.x < title.max.x;
    EXPECT_FALSE(overlap) << width << ": search " << search.min.x << "–" << search.max.x << ", title "
                          << title.min.x << "–" << title.max.x;
    EXPECT_GT(title.width(), 0) << width;
    EXPECT_GE(search.width(), 120) << width;
    if (width == 640.0f) shot("chrome_narrow_title");
    close();
  }
}

TEST_F(ChromeWindow, TheSampleInTheGridWithASelection) {
  start(sample_doc());
  App& a = app();
  a.view = View::Grid;
  a.doc.sel = {{1, 1}, {6, 3}};  // B2:D7, the monthly figures
  a.doc.change([](cellaro::doc::Doc& d) { d.current().hidden_rows.insert(40); });  // unsaved: the marks show
  run(6);
  EXPECT_EQ(window().shown_title, "Ohne Titel (bearbeitet)");
  EXPECT_FALSE(chrome::status_right(a.doc).empty());
  shoot("chrome_window_grid");
  a.inspector = false;
  a.ribbon = false;
  a.notice = "Diese Mappe ist eine Kopie.";
  run(6);
  shoot("chrome_window_plain");
  a.look = settings::Look::Dark;
  a.inspector = true;
  run(6);
  shoot("chrome_window_dark");
}

// A workbook that loses several kinds of content at the window's size: the band's text wraps
// at word boundaries into as many lines as it needs, in German and English, every glyph whole
// inside the band and clear of its close button.
TEST_F(ChromeWindow, TheCopyNoticeShowsItsWholeTextInEveryLanguage) {
  testsupport::TempDir dir{"cellaro-notice"};
  for (cellaro::kern::Lang lang : {cellaro::kern::Lang::De, cellaro::kern::Lang::En}) {
    apply_lang(lang);
    cellaro::doc::Doc d = sample_doc();
    d.path = dir.path / "Haushaltsplanung Quartal drei.xlsx";
    d.keep_copy = true;
    d.book.unkept = {cellaro::kern::Unkept::PivotTables, cellaro::kern::Unkept::Charts, cellaro::kern::Unkept::Pictures, cellaro::kern::Unkept::Macros,
                     cellaro::kern::Unkept::Connections};
    start(std::move(d));
    const std::optional<chrome::Notice> shown = choose_notice(app());
    ASSERT_TRUE(shown);
    const std::string name = lang == cellaro::kern::Lang::De ? "de" : "en";
    shoot("chrome_window_copy_notice_" + name);
    const std::optional<gui::Rect> band = gui::drawn_window("notice");
    ASSERT_TRUE(band) << name;
    EXPECT_EQ(testsupport::cut_glyphs(*band), std::vector<std::string>{}) << name;
    std::string text = shown->text;
    std::erase(text, ' ');
    EXPECT_EQ(testsupport::drawn_text(*band), text) << name;
    // The text keeps clear of the close button at the right edge.
    EXPECT_EQ(testsupport::drawn_text({{band->max.x - 36, band->min.y}, band->max}), "") << name;
    close();
  }
}

// An id that no record runs is said in the notice band, in the interface language.
TEST_F(ChromeWindow, AnUnknownCommandIsSaidInTheNoticeBand) {
  apply_lang(cellaro::kern::Lang::De);
  start(sample_doc());
  run(4);
  app().run(*app().ctx, "file.nothing");
  run(4);
  shoot("chrome_window_unknown_command");
  const std::optional<gui::Rect> band = gui::drawn_window("notice");
  ASSERT_TRUE(band);
  EXPECT_EQ(testsupport::drawn_text(*band), "UnbekannterBefehl:file.nothing");
}

TEST_F(ChromeWindow, TabsAddRenameAndDelete) {
  start(sample_doc());
  App& a = app();
  a.ribbon = false;
  run(4);
  ASSERT_EQ(a.doc.book.sheets.size(), 2u);

  click_item(band("sheet-add"));
  ASSERT_EQ(a.doc.book.sheets.size(), 3u);
  EXPECT_EQ(a.doc.sheet, 1u);

  // Double-click the new tab, type a name, Enter.
  run(2);
  click_item(band("tab:1"), 2);
  ASSERT_TRUE(a.rename);
  EXPECT_EQ(a.rename->first, 1u);
  for (int i = 0; i < 12; ++i) key(gui::Key::backspace);
  type("Plan");
  key(gui::Key::enter);
  EXPECT_FALSE(a.rename);
  EXPECT_EQ(a.doc.book.sheets[1].name.view(), "Plan");

  // A click on another tab shows that sheet.
  click_item(band("tab:2"));
  EXPECT_EQ(a.doc.sheet, 2u);
}

TEST_F(ChromeWindow, DraggingATabReordersTheSheets) {
  start(sample_doc());
  App& a = app();
  a.ribbon = false;
  run(4);
  gui::Rect first = testsupport::item(band("tab:0"));
  auto root = gui::ViewportId::root();
  gui::Vec2 p = centre(first);
  loop_->inject(root, gui::Event::moved(p));
  run(2);
  loop_->inject(root, gui::Event::button_event(gui::PointerButton::primary, true, p));
  run(2);
  for (float dx = 4; dx <= first.width() * 1.2f; dx += 4) {
    loop_->inject(root, gui::Event::moved({p.x + dx, p.y}));
    run(1);
  }
  loop_->inject(root, gui::Event::button_event(gui::PointerButton::primary, false, {p.x + first.width() * 1.2f, p.y}));
  run(3);
  EXPECT_EQ(a.doc.book.sheets[0].name.view(), "Kosten");
  EXPECT_EQ(a.doc.book.sheets[1].name.view(), "Umsatz");
  EXPECT_EQ(a.doc.sheet, 1u);
  EXPECT_EQ(a.doc.undo.size(), 1u);
}

TEST_F(ChromeWindow, NameBoxJumps) {
  start(sample_doc());
  App& a = app();
  a.view = View::Grid;
  run(4);
  click_item(band("name-box"));
  type("B200");
  key(gui::Key::enter);
  EXPECT_EQ(a.doc.sel.anchor.a1(), "B200");
  EXPECT_EQ(a.doc.sel.cursor.a1(), "B200");
  // The grid took the request and scrolled the cell into view.
  EXPECT_FALSE(a.grid.reveal);
  EXPECT_GT(a.grid.scroll[0].y, 22.0f * 150);

  // Clicking in again starts from the current address; a sheet-qualified range switches.
  a.grid.reveal = false;
  click_item(band("name-box"));
  for (int i = 0; i < 6; ++i) key(gui::Key::backspace);
  type("Kosten!A1:C3");
  key(gui::Key::enter);
  EXPECT_EQ(a.doc.sheet, 1u);
  EXPECT_EQ(a.doc.sel.area().a1(), "A1:C3");
  EXPECT_FALSE(a.grid.reveal);
}

// Ctrl+G goes to a cell and shows it: the grid scrolls to a cell far off screen; the sheet
// view (where the sample opens) shows a cell of its tables itself and hands any other cell
// to the grid.
TEST_F(ChromeWindow, GoToShowsTheCell) {
  struct Case {
    View view;
    std::string cell;
    View shown;
    bool scrolled;
  };
  for (const Case& c : {Case{View::Grid, "Z500", View::Grid, true}, Case{View::Canvas, "Z500", View::Grid, true},
                        Case{View::Canvas, "B5", View::Canvas, false}}) {
    start(sample_doc());
    App& a = app();
    a.view = c.view;
    run(4);
    // As a keyboard sends them: a press, the text of a character key, a release; one a frame.
    gui::Mods ctrl;
    ctrl.ctrl = true;
    std::vector<gui::Event> events = {gui::Event::key_event(gui::Key::g, true, ctrl),
                                      gui::Event::key_event(gui::Key::g, false, ctrl)};
    for (char ch : c.cell) {
      const gui::Key k = ch >= 'A' && ch <= 'Z' ? static_cast<gui::Key>(static_cast<int>(gui::Key::a) + (ch - 'A'))
                                                : static_cast<gui::Key>(static_cast<int>(gui::Key::num0) + (ch - '0'));
      events.push_back(gui::Event::key_event(k, true));
      events.push_back(gui::Event::text_event(std::string(1, ch)));
      events.push_back(gui::Event::key_event(k, false));
    }
    events.push_back(gui::Event::key_event(gui::Key::enter, true));
    events.push_back(gui::Event::key_event(gui::Key::enter, false));
    for (const gui::Event& e : events) {
      loop_->inject(gui::ViewportId::root(), e);
      loop_->step(0.0);
    }
    run(3);
    const std::string name = c.cell + (c.view == View::Grid ? " from the grid" : " from the sheet view");
    EXPECT_EQ(a.doc.sel.cursor.a1(), c.cell) << name;
    EXPECT_EQ(a.view, c.shown) << name;
    if (c.scrolled) {
      // Z500 lies some 11,000 points down and 1,500 across.
      EXPECT_GT(a.grid.scroll[0].y, 22.0f * 450) << name;
      EXPECT_GT(a.grid.scroll[0].x, 60.0f * 15) << name;
    }
    if (c.view == View::Canvas && c.cell == "Z500") shot("goto-from-sheet-view");
  }
}

TEST_F(ChromeWindow, ClosingAChangedWorkbookFollowsTheAnswer) {
  start(sample_doc());
  auto root = gui::ViewportId::root();
  auto close = [&] {
    loop_->context().send(root, gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
    run(3);
  };
  app().doc.change([](cellaro::doc::Doc& d) { d.current().hidden_rows.insert(5); });

  dialogs_->alert_answers = {2};  // "Abbrechen"
  close();
  ASSERT_TRUE(loop_->running());
  ASSERT_EQ(dialogs_->requests.size(), 1u);
  EXPECT_EQ(dialogs_->requests[0].options.title, "Möchten Sie die Änderungen an „Ohne Titel“ sichern?");
  EXPECT_TRUE(app().doc.dirty);

  dialogs_->alert_answers = {0};  // "Sichern", then the save dialog is cancelled
  close();
  ASSERT_TRUE(loop_->running());
  ASSERT_EQ(dialogs_->requests.size(), 3u);
  EXPECT_EQ(dialogs_->requests[2].kind, gui::ScriptedDialogs::Request::Kind::save);
  EXPECT_EQ(dialogs_->requests[2].options.file_name, "Ohne Titel.xlsx");
  EXPECT_FALSE(app().closing);

  dialogs_->alert_answers = {1};  // "Nicht sichern"
  close();
  EXPECT_FALSE(loop_->running());
}

TEST_F(ChromeWindow, AnUnchangedWorkbookClosesWithoutAQuestion) {
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  loop_->context().send(gui::ViewportId::root(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
  run(3);
  EXPECT_FALSE(loop_->running());
  EXPECT_TRUE(dialogs_->requests.empty());
}

TEST_F(ChromeWindow, SavingOnCloseWritesAndCloses) {
  fs::path target = fs::path(testing::TempDir()) / ("Schliessen_" + std::to_string(::getpid()) + ".xlsx");
  start(sample_doc());
  app().doc.change([](cellaro::doc::Doc& d) { d.current().hidden_rows.insert(5); });
  dialogs_->alert_answers = {0};
  dialogs_->answers = {{target}};
  loop_->context().send(gui::ViewportId::root(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
  run(3);
  EXPECT_FALSE(loop_->running());
  EXPECT_TRUE(fs::exists(target));
  fs::remove(target);
}

TEST_F(ChromeWindow, TheAboutBoxIsASecondWindow) {
  start(sample_doc());
  app().about_open = true;
  run(4);
  auto views = loop_->context().viewports();
  ASSERT_EQ(views.size(), 2u);
  auto info = loop_->context().viewport_info(views[1]);
  ASSERT_TRUE(info);
  app().about_open = false;
  run(4);
  EXPECT_EQ(loop_->context().viewports().size(), 1u);
}

TEST_F(ChromeWindow, TheFormatPainterWaitsForANewSelection) {
  start(sample_doc());
  App& a = app();
  a.view = View::Grid;
  cellaro::kern::Style bold;
  bold.bold = true;
  a.doc.sel = {{0, 0}, {0, 0}};
  a.painter = std::make_pair(bold, a.doc.sel);
  run(3);
  EXPECT_TRUE(a.painter);  // the selection is still the one it was taken from
  a.doc.sel = {{10, 2}, {11, 3}};
  run(3);
  EXPECT_FALSE(a.painter);
  EXPECT_TRUE(a.doc.current().style(11, 3).bold);
  EXPECT_FALSE(a.doc.current().style(12, 3).bold);
  EXPECT_EQ(a.doc.undo.size(), 1u);
}

TEST_F(ChromeWindow, ZoomAndChartMenus) {
  start(sample_doc());
  App& a = app();
  a.view = View::Grid;
  a.ribbon = false;
  run(4);
  click_item(band("zoom"));
  shoot("chrome_zoom_menu");
  click_item(band("zoom"));  // closes it again
  EXPECT_EQ(a.zoom, 1.0f);
  // Each entry of the menu sets its zoom.
  click_item(band("zoom"));
  ASSERT_TRUE(gui::top_popup());
  EXPECT_EQ(look::items_under("zoom-menu/").size(), chrome::ZOOM_CHOICES.size());
  click_item("zoom-menu/" + std::to_string(std::lround(chrome::ZOOM_CHOICES[4] * 100)));
  EXPECT_EQ(a.zoom, chrome::ZOOM_CHOICES[4]);
  a.zoom = 1.21f;
  run(2);
  click_item(band("tool-chart"));
  shoot("chrome_chart_menu");
}

TEST_F(ChromeWindow, ManySheetsScrollTheTabRow) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  for (int i = 1; i < 40; ++i) wb.add_sheet(wb.sheets.size());
  start(cellaro::doc::Doc::new_(std::move(wb)));
  App& a = app();
  run(2);
  gui::Rect add = testsupport::item(band("sheet-add"));
  a.doc.sheet = 39;
  run(4);
  gui::Rect last = testsupport::item(band("tab:39"));
  EXPECT_GT(last.min.x, add.max.x);  // scrolled into view, right of the add button
  EXPECT_LT(last.max.x, 1240);
  EXPECT_EQ(testsupport::item(band("sheet-add")).min.x, add.min.x);  // the add button stays
  shoot("chrome_many_tabs");
}

// A launcher on a desktop without a PDF viewer.
class NoViewer : public gui::Launcher {
 public:
  tl::expected<void, plattform::Error> open_url(const std::string&) override { return {}; }
  tl::expected<void, plattform::Error> open_file(const std::filesystem::path&) override {
    return tl::unexpected(plattform::Error{plattform::ErrorKind::Unavailable, "no program opens this file"});
  }
};

// Print with no viewer says so and tells where the preview lies; the window keeps telling it.
TEST_F(ChromeWindow, PrintWithoutAViewerSaysWhereThePreviewIs) {
  testsupport::TempDir root("cellaro-print");
  files::set_preview_root(root.path);
  files::set_launcher(std::make_shared<NoViewer>());
  start(sample_doc());
  // Results with many decimals in the sample's narrow columns: printed, not marked "###".
  app().doc.change([](cellaro::doc::Doc& d) {
    d.current().set_input(1, 6, *cellaro::kern::Formula::parse("NORM.DIST(1,0,1,TRUE)", false));
    d.current().set_input(2, 6, *cellaro::kern::Formula::parse("XIRR({-1000,1100},{45292,45658})", false));
  });
  // Print… offers the preview beside the printers.
  app().run(loop_->context(), "file.print");
  repaint();
  ASSERT_TRUE(app().dialog && std::holds_alternative<dialogs::Print>(*app().dialog));
  click_item("print/preview");
  for (int i = 0; i < 500 && app().exporting; ++i) run(1);
  ASSERT_FALSE(app().exporting);
  repaint();
  ASSERT_EQ(dialogs_->requests.size(), 1u);
  EXPECT_EQ(dialogs_->requests[0].options.title, "Die Druckansicht lässt sich nicht öffnen.");
  ASSERT_TRUE(app().notice);
  EXPECT_NE(app().notice->find(root.path.string()), std::string::npos) << *app().notice;
  EXPECT_NE(app().notice->find("Die Druckansicht liegt unter"), std::string::npos) << *app().notice;
  shoot("print-no-viewer");
  // The preview itself, for a look at the page.
  for (const auto& e : fs::directory_iterator(root.path / "cellaro-druckansicht"))
    fs::copy_file(e.path(), shot_dir() / "print-preview.pdf", fs::copy_options::overwrite_existing);
  files::set_launcher(nullptr);
  files::set_preview_root(std::nullopt);
}

}  // namespace
}  // namespace app
