// The bands' logic without a window: title-band metrics, zoom label, sheet-tab edits with
// their undo steps, the name box's targets, the status statistics and the notice choice.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/sheets.h"
#include "app/window.h"
#include "chrome/chrome.h"
#include "dialogs/dialogs.h"
#include "files/files.h"
#include "i18n/i18n.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/xlsx/read.h"
#include "recorders.h"

namespace chrome {
namespace {

namespace gui = plattform::gui;
using app::App;

using Dialogs = cellaro_test::RecordingDialogs;

cellaro::kern::Workbook book_of(std::vector<std::string> names) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  for (std::size_t i = 1; i < names.size(); ++i) wb.add_sheet(i);
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_TRUE(wb.rename_sheet(i, names[i]));
  return wb;
}

void put(cellaro::kern::Workbook& wb, std::size_t sheet, std::uint32_t row, std::uint32_t col, std::string_view typed) {
  auto in = cellaro::kern::input::parse(typed, 2026);
  ASSERT_TRUE(in) << typed;
  wb.sheets[sheet].set_input(row, col, in->input);
}

class Chrome : public testing::Test {
 protected:
  void SetUp() override {
    app::apply_lang(cellaro::kern::Lang::De);
    dialogs_ = std::make_shared<Dialogs>();
    files::set_dialogs(dialogs_);
    files::set_alert_hook([this](std::string_view title, std::string_view text) {
      alerts_.push_back(std::string(title) + " | " + std::string(text));
    });
  }
  void TearDown() override {
    files::set_dialogs(nullptr);
    files::set_alert_hook(nullptr);
    app::apply_lang(cellaro::kern::Lang::De);
  }
  App make(cellaro::kern::Workbook wb) { return App::with_ctx(ctx_, cellaro::doc::Doc::new_(std::move(wb))); }
  static std::vector<std::string> names(const App& a) {
    std::vector<std::string> out;
    for (const cellaro::kern::Sheet& s : a.doc.book.sheets) out.push_back(s.name.str());
    return out;
  }

  gui::Context ctx_{[] {}};
  std::shared_ptr<Dialogs> dialogs_;
  std::vector<std::string> alerts_;
};

// [SECTION] Title band

TEST(TitleBand, MetricsFollowTheSystemsMajorVersion) {
  auto plist = [](std::string v) {
    return "<dict>\n\t<key>ProductName</key>\n\t<string>macOS</string>\n\t<key>ProductVersion</key>\n\t<string>" + v +
           "</string>\n</dict>";
  };
  struct Case {
    std::optional<std::string> file;
    float height, inset;
  };
  const Case cases[] = {
      {plist("15.7.1"), 28, 79}, {plist("26.0"), 31, 84}, {plist("16.0"), 31, 84},  {plist("+26.1"), 31, 84},
      {plist("x26"), 28, 79},    {plist(" 16 "), 31, 84}, {plist(""), 28, 79},       {plist("99999999999999999999999"), 28, 79},
      {std::string("<key>ProductName</key><string>16</string>"), 28, 79},            {std::nullopt, 28, 79},
      {std::string("<key>ProductVersion</key> no string"), 28, 79},
  };
  for (const Case& c : cases) {
    auto m = band_metrics(c.file ? std::optional<std::string_view>(*c.file) : std::nullopt);
    EXPECT_EQ(m.first, c.height) << c.file.value_or("(none)");
    EXPECT_EQ(m.second, c.inset) << c.file.value_or("(none)");
  }
  // Computed once; the toolbar keeps a margin instead of the room for system buttons.
  EXPECT_EQ(title_band(), title_band());
  EXPECT_EQ(title_band().first, 28);
}

TEST(TitleBand, ZoomLabelRoundsToWholePercent) {
  app::apply_lang(cellaro::kern::Lang::De);
  const std::pair<float, const char*> cases[] = {{1.0f, "100 %"}, {1.21f, "121 %"}, {0.25f, "25 %"},
                                                 {1.1f, "110 %"}, {1.1f * 1.1f, "121 %"}, {4.0f, "400 %"}};
  for (auto [zoom, want] : cases) EXPECT_EQ(zoom_label(zoom), want) << zoom;
}

TEST(TitleBand, WindowTitleMarksUnsavedChanges) {
  app::apply_lang(cellaro::kern::Lang::De);
  cellaro::doc::Doc d = cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_(), std::filesystem::path("/tmp/Mappe.xlsx"));
  EXPECT_EQ(app::window_title(d), "Mappe.xlsx");
  d.change([](cellaro::doc::Doc& x) { x.current().hidden_rows.insert(3); });
  EXPECT_EQ(app::window_title(d), "Mappe.xlsx (bearbeitet)");
  app::apply_lang(cellaro::kern::Lang::En);
  EXPECT_EQ(app::window_title(d), "Mappe.xlsx (edited)");
}

TEST(Closing, StepsFollowTheDocumentsPlace) {
  using app::CloseStep;
  struct Case {
    bool cloud, own, saving, cloud_dirty, changed;
    CloseStep want;
  };
  const Case cases[] = {
      {false, false, false, false, false, CloseStep::Proceed},  // new blank workbook
      {false, false, false, false, true, CloseStep::Ask},       // changed local file
      {true, true, true, false, false, CloseStep::CloudSave},   // own file, upload running
      {true, true, false, true, true, CloseStep::CloudSave},    // own file, changes not uploaded
      {true, true, false, false, true, CloseStep::Proceed},     // own file is never asked about
      {true, false, true, false, false, CloseStep::CloudSave},  // shared file, upload running
      {true, false, true, true, true, CloseStep::Ask},          // shared file with new changes
      {true, false, false, false, false, CloseStep::Proceed},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::close_step(c.cloud, c.own, c.saving, c.cloud_dirty, c.changed), c.want)
        << c.cloud << c.own << c.saving << c.cloud_dirty << c.changed;
}

// [SECTION] Sheet tabs

TEST_F(Chrome, AddAndDuplicatePutTheNewSheetAfterTheCurrentOne) {
  App a = make(book_of({"Eins", "Zwei"}));
  a.doc.sheet = 0;
  add_sheet(a);
  EXPECT_EQ(a.doc.book.sheets.size(), 3u);
  EXPECT_EQ(a.doc.sheet, 1u);
  EXPECT_EQ(names(a)[0], "Eins");
  EXPECT_EQ(names(a)[2], "Zwei");
  EXPECT_EQ(a.doc.undo.size(), 1u);
  duplicate_sheet(a);
  EXPECT_EQ(a.doc.book.sheets.size(), 4u);
  EXPECT_EQ(a.doc.sheet, 2u);
  EXPECT_EQ(a.doc.undo.size(), 2u);
  a.doc.undo_step();
  a.doc.undo_step();
  EXPECT_EQ(names(a), (std::vector<std::string>{"Eins", "Zwei"}));
  EXPECT_EQ(a.doc.sheet, 0u);
}

TEST_F(Chrome, DeletingASheetAsksFirst) {
  struct Case {
    std::optional<size_t> answer;
    bool deleted;
  };
  for (Case c : {Case{0, true}, Case{1, false}, Case{std::nullopt, false}}) {
    App a = make(book_of({"Eins", "Zwei", "Drei"}));
    a.doc.sheet = 1;
    dialogs_->requests.clear();
    dialogs_->buttons.clear();
    dialogs_->alert_answers = {c.answer};
    EXPECT_EQ(delete_sheet(a), c.deleted);
    ASSERT_EQ(dialogs_->requests.size(), 1u);
    EXPECT_EQ(dialogs_->requests[0].options.title, "Möchten Sie das Blatt „Zwei“ löschen?");
    EXPECT_EQ(dialogs_->buttons[0], (std::vector<std::string>{"Löschen", "Abbrechen"}));
    if (c.deleted) {
      EXPECT_EQ(names(a), (std::vector<std::string>{"Eins", "Drei"}));
      EXPECT_EQ(a.doc.sheet, 0u);  // the one before
      EXPECT_EQ(a.doc.undo.size(), 1u);
      a.doc.undo_step();
      EXPECT_EQ(names(a), (std::vector<std::string>{"Eins", "Zwei", "Drei"}));
    } else {
      EXPECT_EQ(a.doc.book.sheets.size(), 3u);
      EXPECT_TRUE(a.doc.undo.empty());
    }
  }
  // The first sheet gives way to the next one, which becomes the first.
  App first = make(book_of({"Eins", "Zwei"}));
  dialogs_->alert_answers = {0};
  EXPECT_TRUE(delete_sheet(first));
  EXPECT_EQ(names(first), std::vector<std::string>{"Zwei"});
  EXPECT_EQ(first.doc.sheet, 0u);
  // The last sheet stays, without a question.
  dialogs_->requests.clear();
  EXPECT_FALSE(delete_sheet(first));
  EXPECT_TRUE(dialogs_->requests.empty());
}

TEST_F(Chrome, RenameInPlace) {
  App a = make(book_of({"Eins", "Zwei"}));
  start_rename(a, 1);
  ASSERT_TRUE(a.rename);
  EXPECT_EQ(a.doc.sheet, 1u);
  EXPECT_EQ(a.rename->second, "Zwei");
  a.rename->second = "Kosten";
  end_rename(a, false);
  EXPECT_FALSE(a.rename);
  EXPECT_EQ(names(a)[1], "Kosten");
  EXPECT_EQ(a.doc.undo.size(), 1u);

  // Escape leaves the name.
  start_rename(a, 0);
  a.rename->second = "Anders";
  end_rename(a, true);
  EXPECT_EQ(names(a)[0], "Eins");
  EXPECT_EQ(a.doc.undo.size(), 1u);

  // A refused name: an alert, the old name, no undo step.
  for (const std::string& bad : std::vector<std::string>{"", "kosten", "A/B", std::string(32, 'x')}) {
    alerts_.clear();
    start_rename(a, 0);
    a.rename->second = bad;
    end_rename(a, false);
    EXPECT_EQ(names(a)[0], "Eins") << bad;
    ASSERT_EQ(alerts_.size(), 1u) << bad;
    EXPECT_EQ(alerts_[0].rfind("Der Name geht nicht. | ", 0), 0u) << alerts_[0];
    EXPECT_GT(alerts_[0].size(), std::string("Der Name geht nicht. | ").size());
  }
  EXPECT_EQ(a.doc.undo.size(), 1u);
}

TEST_F(Chrome, DragTargetRoundsHalfATabAway) {
  struct Case {
    std::size_t index, count;
    float offset;  // in tab widths from the centre
    std::optional<std::size_t> want;
  };
  const Case cases[] = {
      {0, 3, 0.0f, std::nullopt}, {0, 3, 0.49f, std::nullopt}, {0, 3, 0.5f, 1}, {0, 3, 1.6f, 2},
      {0, 3, 9.0f, 2},            {0, 3, -0.6f, std::nullopt}, {2, 3, -0.5f, 1}, {2, 3, -7.0f, 0},
      {0, 1, 3.0f, std::nullopt},
  };
  for (const Case& c : cases) {
    float width = 80, centre = 500;
    EXPECT_EQ(drag_target(c.index, c.count, centre + c.offset * width, centre, width), c.want)
        << c.index << " " << c.offset;
  }
}

TEST_F(Chrome, ADraggedTabBesideAWiderOneDoesNotSwapBack) {
  // Tab A (40 wide) at 0..40, B (120 wide) at 42..162; the pointer is at A's right edge.
  EXPECT_EQ(drag_target(0, 2, 40, 20, 40, -1e9f, 162), std::nullopt);  // A would land left of it
  EXPECT_EQ(drag_target(0, 2, 123, 20, 40, -1e9f, 162), 1u);
  // Now B is at 0..120 and A at 122..162, the pointer at 123: A stays.
  EXPECT_EQ(drag_target(1, 2, 123, 142, 40, 0, 1e9f), std::nullopt);
  EXPECT_EQ(drag_target(1, 2, 39, 142, 40, 0, 1e9f), 0u);  // going back for real
}

TEST_F(Chrome, DraggingTheFirstTabAlongTheStripMovesItOnePlaceAtATime) {
  App a = make(book_of({"A", "B", "C"}));
  // Tabs 80 wide and 2 apart; the pointer starts at the centre of the first and moves right.
  auto left_of = [](std::size_t i) { return 82.0f * static_cast<float>(i); };
  std::size_t at = 0;
  for (float pointer = 40; pointer <= 40 + 1.6f * 80; pointer += 8) {
    float left = at > 0 ? left_of(at - 1) : -1e9f, right = at < 2 ? left_of(at + 1) + 80 : 1e9f;
    if (auto to = drag_target(at, a.doc.book.sheets.size(), pointer, left_of(at) + 40, 80, left, right))
      if (move_sheet(a, at, *to)) at = *to;
  }
  EXPECT_EQ(names(a), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(a.doc.sheet, 2u);
  EXPECT_EQ(a.doc.undo.size(), 2u);  // one step per place
  a.doc.undo_step();
  EXPECT_EQ(names(a), (std::vector<std::string>{"B", "A", "C"}));
}

TEST_F(Chrome, ATabClickCommitsUnlessAFormulaIsPointing) {
  App a = make(book_of({"Eins", "Zwei"}));
  a.doc.object = cellaro::doc::PickChart{0};
  a.edit = app::Edit{.text = "=A1+"};
  click_sheet(a, 1);
  EXPECT_EQ(a.doc.sheet, 1u);
  EXPECT_TRUE(a.edit);  // still typing the formula
  a.edit = app::Edit{.text = "42"};
  click_sheet(a, 0);
  EXPECT_EQ(a.doc.sheet, 0u);
  EXPECT_FALSE(a.edit);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(a.doc.object));
}

TEST(Pointing, FormulaEndsWhereAReferenceGoes) {
  // The last character before trailing blanks decides.
  const std::pair<const char*, bool> cases[] = {{"=A1+", true}, {"=SUMME(", true}, {"=A1;  ", true}, {"=A1", false},
                                                {"A1+", false},  {"=", true},       {"", false},      {"=B2:", true},
                                                {"=\"x\"", false}};
  for (auto [text, want] : cases) EXPECT_EQ(pointing(app::Edit{.text = text}), want) << text;
  app::Edit pointed{.point = std::make_pair(std::size_t{1}, std::size_t{3}), .text = "=A1"};
  EXPECT_TRUE(pointing(pointed));
}

// [SECTION] Name box

TEST_F(Chrome, NameBoxTargets) {
  cellaro::kern::Workbook wb = book_of({"Blatt1", "Blatt2", "Umsatz 2025"});
  wb.names.push_back({cellaro::kern::Text("Umsatz"), *cellaro::kern::Formula::parse("=Blatt2!$B$2:$B$9", false)});
  wb.names.push_back({cellaro::kern::Text("Satz"), *cellaro::kern::Formula::parse("=0,19", true)});
  wb.names.push_back({cellaro::kern::Text("Hier"), *cellaro::kern::Formula::parse("=$C$4", false)});
  wb.names.push_back({cellaro::kern::Text("Weg"), *cellaro::kern::Formula::parse("=Gibtsnicht!$A$1", false)});
  struct Case {
    const char* text;
    bool ok;
    std::size_t sheet;
    const char* anchor;  // the far corner
    const char* cursor;  // the active cell: a range's first cell
  };
  const Case cases[] = {
      {"B12", true, 0, "B12", "B12"},
      {"B7", true, 0, "B7", "B7"},
      {"$A$1:$C$3", true, 0, "C3", "A1"},
      {"C3:A1", true, 0, "C3", "A1"},
      {"  umsatz ", true, 1, "B9", "B2"},
      {"Blatt2!A1:C3", true, 1, "C3", "A1"},
      {"blatt2!b7", true, 1, "B7", "B7"},
      {"'Umsatz 2025'!B7", true, 2, "B7", "B7"},
      {"Hier", true, 0, "C4", "C4"},  // a reference without sheet stays on the current one
      {"Weg", true, 0, "A1", "A1"},   // a sheet that is gone: the area on the current sheet
      {"Satz", false, 0, "D5", "D5"},
      {"Nirgends!A1", false, 0, "D5", "D5"},
      {"Blatt2!", false, 0, "D5", "D5"},
      {"xyz", false, 0, "D5", "D5"},
      {"", false, 0, "D5", "D5"},
  };
  for (const Case& c : cases) {
    App a = make(wb);
    a.doc.sel = {{4, 3}, {4, 3}};
    EXPECT_EQ(go_to(a.doc, c.text), c.ok) << c.text;
    EXPECT_EQ(a.doc.sheet, c.sheet) << c.text;
    EXPECT_EQ(a.doc.sel.anchor.a1(), c.anchor) << c.text;
    EXPECT_EQ(a.doc.sel.cursor.a1(), c.cursor) << c.text;
    EXPECT_TRUE(a.doc.undo.empty());
  }
}

TEST(NameBox, ShowsTheSelectionInOrder) {
  EXPECT_EQ(selection_address({{4, 3}, {1, 1}}), "B2:D5");
  EXPECT_EQ(selection_address({{6, 1}, {6, 1}}), "B7");
}

TEST(Absolute, CellsAndAreas) {
  EXPECT_EQ(dialogs::absolute({6, 1, 6, 1}), "$B$7");
  EXPECT_EQ(dialogs::absolute({0, 0, 8, 2}), "$A$1:$C$9");
  EXPECT_EQ(dialogs::absolute({8, 2, 0, 0}), "$A$1:$C$9");
  EXPECT_EQ(dialogs::absolute({0, 26, 1048575, 16383}), "$AA$1:$XFD$1048576");
}

// [SECTION] Status bar

TEST_F(Chrome, StatusStatistics) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  put(wb, 0, 0, 0, "1");
  put(wb, 0, 1, 0, "2");
  put(wb, 0, 2, 0, "Text");
  put(wb, 0, 0, 1, "a");
  put(wb, 0, 1, 1, "b");
  put(wb, 0, 0, 2, "5");
  put(wb, 0, 0, 3, "=A1+A2");
  wb.style_area(0, {0, 4, 1, 4}, [](cellaro::kern::Style& s) { s.format = cellaro::kern::Text("0.00"); });
  put(wb, 0, 0, 4, "2");
  put(wb, 0, 1, 4, "3");
  App a = make(wb);
  struct Case {
    cellaro::doc::Sel sel;
    const char* want;
  };
  const Case cases[] = {
      {{{0, 0}, {2, 0}}, "Summe 3     Mittelwert 1,5     Min 1     Max 2     Anzahl 3"},
      {{{2, 0}, {0, 0}}, "Summe 3     Mittelwert 1,5     Min 1     Max 2     Anzahl 3"},
      {{{0, 1}, {1, 1}}, "Anzahl 2"},
      {{{0, 2}, {0, 2}}, ""},
      {{{0, 0}, {0, 0}}, ""},
      {{{2, 0}, {2, 1}}, ""},                                                        // one text
      {{{0, 2}, {0, 3}}, "Summe 8     Mittelwert 4     Min 3     Max 5     Anzahl 2"},  // with a formula
      {{{0, 4}, {1, 4}}, "Summe 5,00     Mittelwert 2,50     Min 2,00     Max 3,00     Anzahl 2"},
      {{{0, 1}, {0, 2}}, "Summe 5     Mittelwert 5     Min 5     Max 5     Anzahl 2"},  // c >= 2, k = 1
  };
  for (const Case& c : cases) {
    a.doc.sel = c.sel;
    EXPECT_EQ(status_right(a.doc), c.want) << a.doc.sel.area().a1();
  }
}

TEST_F(Chrome, StatusOfLargeSelections) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  for (std::uint32_t r = 0; r < 100; ++r) put(wb, 0, r, 0, "1");
  put(wb, 0, 3, 1, "=A1*10");  // computed: also counted when only stored cells are visited
  App a = make(wb);
  // Whole column A: clipped to the used rows.
  a.doc.sel = {{0, 0}, {cellaro::kern::addr::LAST_ROW, 0}};
  EXPECT_EQ(stats_area(a.doc.current(), a.doc.sel.area()), (cellaro::kern::Area{0, 0, 99, 0}));
  EXPECT_EQ(status_right(a.doc), "Summe 100     Mittelwert 1     Min 1     Max 1     Anzahl 100");
  // 5,000 cells: only the stored ones are visited, formulas with their computed value.
  a.doc.sel = {{0, 0}, {999, 4}};
  Stats s = collect(a.doc.book, a.doc.calc, 0, a.doc.sel.area());
  EXPECT_TRUE(s.collected);
  EXPECT_EQ(s.count, 101u);
  EXPECT_EQ(s.sum, 110);

  // 700 by 700 inside a used range of that size: too many cells to look at.
  cellaro::kern::Workbook big = cellaro::kern::Workbook::new_();
  put(big, 0, 0, 0, "1");
  put(big, 0, 699, 699, "2");
  App b = make(big);
  b.doc.sel = {{0, 0}, {699, 699}};
  EXPECT_FALSE(collect(b.doc.book, b.doc.calc, 0, stats_area(b.doc.current(), b.doc.sel.area())).collected);
  EXPECT_EQ(status_right(b.doc), "");
  // A whole sheet of an empty workbook clips to its first cell.
  App empty = make(cellaro::kern::Workbook::new_());
  empty.doc.sel = {{0, 0}, {cellaro::kern::addr::LAST_ROW, cellaro::kern::addr::LAST_COL}};
  EXPECT_EQ(stats_area(empty.doc.current(), empty.doc.sel.area()), cellaro::kern::Area::cell({0, 0}));
  EXPECT_EQ(status_right(empty.doc), "");
}

TEST_F(Chrome, StatusLeftNamesTheSelectionOrTheSheet) {
  App a = make(book_of({"Umsatz"}));
  a.doc.sel = {{4, 3}, {1, 1}};
  a.view = app::View::Grid;
  EXPECT_EQ(status_left(a), "B2:D5");
  a.view = app::View::Canvas;
  EXPECT_EQ(status_left(a), "Umsatz");
}

// [SECTION] Notices

TEST_F(Chrome, NoticeChoice) {
  App a = make(cellaro::kern::Workbook::new_());
  EXPECT_FALSE(notice_text(a));

  a.doc.remote = cellaro::doc::Remote{.id = "f-1", .name = "Plan.xlsx", .owner = "Ada", .right = konto::dateien::Right::View};
  EXPECT_EQ(notice_text(a),
            "Diese Datei gehört Ada. Sie können sie ansehen, aber nicht ändern. Was Sie hier ändern, speichern Sie "
            "als eigene Kopie.");
  app::apply_lang(cellaro::kern::Lang::En);
  EXPECT_EQ(notice_text(a),
            "This file belongs to Ada. You can view it but not change it. Anything you change here is saved as your "
            "own copy.");
  app::apply_lang(cellaro::kern::Lang::De);
  a.doc.remote->right = konto::dateien::Right::Edit;
  EXPECT_EQ(notice_text(a)->rfind("Diese Datei gehört Ada. Speichern schreibt", 0), 0u);

  // A one-off message wins; closing it brings the document's notice back.
  a.notice = "Gespeichert als Kopie.";
  EXPECT_EQ(notice_text(a), "Gespeichert als Kopie.");
  close_notice(a);
  EXPECT_FALSE(a.notice);
  EXPECT_TRUE(notice_text(a));
  close_notice(a);
  EXPECT_FALSE(notice_text(a));
  a.load(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  EXPECT_FALSE(a.notice_closed);
}

TEST_F(Chrome, NoticeOfFeaturesThatAreNotKept) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  wb.unkept = {cellaro::kern::Unkept::PivotTables, cellaro::kern::Unkept::Charts};
  App a = make(wb);
  a.doc.keep_copy = false;  // saving writes the file itself
  auto n = choose_notice(a);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->features.size(), 2u);
  EXPECT_NE(n->text.find("Ihre Änderungen stehen in „Ohne Titel“. Das Original mit "), std::string::npos) << n->text;

  a.doc.book.unkept = {cellaro::kern::Unkept::PivotTables, cellaro::kern::Unkept::Charts, cellaro::kern::Unkept::Pictures,
                       cellaro::kern::Unkept::Macros};
  a.doc.keep_copy = true;
  n = choose_notice(a);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->features.size(), 4u);
  EXPECT_NE(n->text.find(" und mehr"), std::string::npos) << n->text;
  EXPECT_NE(n->text.find(a.doc.copy_name()), std::string::npos) << n->text;
  EXPECT_EQ(n->text.find(n->features[3]), std::string::npos);  // only in the tooltip
}

TEST(NoticeHeight, GrowsWithTheLines) {
  EXPECT_EQ(notice_height_for(0), 30);
  EXPECT_EQ(notice_height_for(1), 30);
  EXPECT_EQ(notice_height_for(2), 44);
  EXPECT_EQ(notice_height_for(3), 60);
  EXPECT_EQ(notice_height_for(4), 60);
}

}  // namespace
}  // namespace chrome
