// Every assistant tool on an application state without a window: its result text, what it
// changes in the workbook and how many undo steps it takes; failed calls change nothing; the
// engine language is German during a call and what it was afterwards; the context text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <mutex>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/start.h"
#include "cellaro/kern/edit.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/text.h"
#include "cellaro/kern/tools.h"
#include "cellaro/kern/xlsx/write.h"
#include "ki/tools.h"
#include "recorders.h"
#include "sample/sample.h"
#include "testsupport/eventually.h"
#include "testsupport/threads.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using cellaro::kern::Pos;

// One call: its arguments as JSON text, what to prepare, what it must answer and change.
struct KiCase {
  std::string tool;
  std::string args;
  std::string answer;      // the whole result text
  bool error = false;
  int undo = 0;            // undo steps the call adds
  std::function<void(App&)> setup = nullptr;
  std::function<void(const App&)> check = nullptr;
};

const cellaro::kern::Sheet& sheet(const App& a, std::size_t i = 0) { return a.doc.book.sheets[i]; }
const cellaro::kern::Style& style(const App& a, Pos p, std::size_t i = 0) { return sheet(a, i).style(p.row, p.col); }
double number_at(const App& a, Pos p, std::size_t i = 0) {
  return cellaro::kern::Calc::value(a.doc.calc, a.doc.book, i, p.row, p.col).num();
}
float width(const App& a, std::uint32_t col, std::size_t i = 0) {
  return sheet(a, i).widths.get_or(col, cellaro::kern::DEFAULT_WIDTH);
}
bool hidden_row(const App& a, std::uint32_t r) { return sheet(a).hidden_rows.contains(r); }

// Everything the file keeps of the workbook, the current sheet and the selection.
std::string state(const App& a) {
  auto bytes = cellaro::kern::xlsx::write(a.doc.book, a.doc.calc);
  return (bytes ? *bytes : std::string("?")) + "|" + std::to_string(a.doc.sheet) + "|" + a.doc.sel.area().a1();
}

class Ki : public testing::Test {
 protected:
  void SetUp() override {
    apply_lang(cellaro::kern::Lang::De);
    cellaro_test::record_alerts(alerts_);
  }
  void TearDown() override { set_alert(nullptr); }

  // "Blatt 1": Name/Wert over x 1, y 2, x 3 in A1:B4; a second sheet "Kosten"; cursor on B2.
  App make() {
    cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
    const char* texts[4][2] = {{"Name", "Wert"}, {"x", "1"}, {"y", "2"}, {"x", "3"}};
    for (std::uint32_t r = 0; r < 4; ++r)
      for (std::uint32_t c = 0; c < 2; ++c) (void)cellaro::kern::edit::enter(wb, 0, r, c, texts[r][c], 2026);
    wb.add_sheet(1);
    (void)wb.rename_sheet(1, "Kosten");
    App a = App::with_ctx(ctx_, cellaro::doc::Doc::new_(std::move(wb)));
    a.doc.sel = {{1, 1}, {1, 1}};
    return a;
  }

  std::pair<bool, std::string> call(App& a, std::string_view tool, std::string_view args) {
    return a.ki_call(tool, Json::parse(args));
  }

  void run(const KiCase& c) {
    App a = make();
    if (c.setup) c.setup(a);
    const std::string before = state(a);
    const std::size_t undo = a.doc.undo.size();
    auto [error, text] = call(a, c.tool, c.args);
    SCOPED_TRACE(c.tool + " " + c.args);
    EXPECT_EQ(text, c.answer);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(a.doc.undo.size() - undo, static_cast<std::size_t>(c.undo));
    if (c.error) {
      EXPECT_EQ(state(a), before) << "a failed call changed the document";
    }
    if (c.check) c.check(a);
  }

  plattform::gui::Context ctx_{[] {}};
  std::vector<std::string> alerts_;
};

// [SECTION] The cases of every tool

std::vector<KiCase> reading_and_writing() {
  return {
      {"bereich_lesen", R"({"bereich":"A1:B2"})", "A1: Name\nB1: Wert\nA2: x\nB2: 1\n"},
      {"bereich_lesen", R"({"bereich":"D1:F9"})", "Der Bereich ist leer."},
      {"bereich_lesen", R"({"bereich":"B9"})", "B9: 6  (=SUMME(B2:B4))\n", false, 0,
       [](App& a) { (void)cellaro::kern::edit::enter(a.doc.book, 0, 8, 1, "=SUMME(B2:B4)", 2026), a.doc.recalc(); }},
      {"bereich_lesen", R"({"bereich":"A1:A5000","blatt":"kosten"})", "A2001: 1\n", false, 0,
       [](App& a) {
         a.doc.book.sheets[1].set_input(2000, 0, cellaro::kern::Value::number(1));
         a.doc.book.sheets[1].set_input(2001, 0, cellaro::kern::Value::number(2));
         a.doc.recalc();
       }},
      {"bereich_lesen", R"({"bereich":"A1:CV100","blatt":"Kosten"})", "BI21: 1\n", false, 0,
       [](App& a) {
         a.doc.book.sheets[1].set_input(20, 60, cellaro::kern::Value::number(1));  // BI21: read
         a.doc.book.sheets[1].set_input(0, 61, cellaro::kern::Value::number(2));   // BJ1: beyond 61 columns
         a.doc.book.sheets[1].set_input(21, 0, cellaro::kern::Value::number(3));   // A22: beyond 2000 cells
         a.doc.recalc();
       }},
      {"bereich_lesen", R"({"bereich":"A1:Z"})", "„bereich“ ist kein Bereich wie A1:C9.", true},
      {"bereich_lesen", R"({})", "„bereich“ ist kein Bereich wie A1:C9.", true},

      {"zellen_schreiben",
       R"j({"zellen":[{"zelle":"C1","inhalt":"=SUMME(B2:B4)"},{"zelle":"C2","inhalt":"1.234,5"},)j"
       R"({"zelle":"C3","inhalt":"12 %"},{"zelle":"C4","inhalt":true},{"zelle":"B2","inhalt":null}]})",
       "5 Zellen geschrieben.", false, 1,
       [](App& a) { a.doc.book.style_area(0, {1, 1, 1, 1}, [](cellaro::kern::Style& s) { s.bold = true; }); },
       [](const App& a) {
         EXPECT_EQ(number_at(a, {0, 2}), 5);  // B2 emptied
         EXPECT_EQ(number_at(a, {1, 2}), 1234.5);
         EXPECT_DOUBLE_EQ(number_at(a, {2, 2}), 0.12);
         EXPECT_EQ(style(a, {2, 2}).format->view(), "0%");
         EXPECT_TRUE(std::get<cellaro::kern::Value>(sheet(a).input(3, 2)).is_bool());
         EXPECT_TRUE(std::get<cellaro::kern::Value>(sheet(a).input(1, 1)).is_empty());
         EXPECT_TRUE(style(a, {1, 1}).bold);  // the emptied cell keeps its style
       }},
      {"zellen_schreiben", R"({"start":"B2","zeilen":[["a","b"],["c"],"kein Feld"]})", "3 Zellen geschrieben.",
       false, 1, nullptr,
       [](const App& a) {
         EXPECT_EQ(cellaro::kern::tools::shown(a.doc.book, a.doc.calc, 0, 1, 1), "a");
         EXPECT_EQ(cellaro::kern::tools::shown(a.doc.book, a.doc.calc, 0, 1, 2), "b");
         EXPECT_EQ(cellaro::kern::tools::shown(a.doc.book, a.doc.calc, 0, 2, 1), "c");
       }},
      {"zellen_schreiben", R"({"start":"XFD1048576","zeilen":[["a","b"],["c"]]})", "1 Zellen geschrieben.", false,
       1},
      {"zellen_schreiben", R"({"start":"nirgends","zeilen":[["a"]]})", "0 Zellen geschrieben.", false, 1},
      {"zellen_schreiben", R"({})", "0 Zellen geschrieben.", false, 1},
      {"zellen_schreiben", R"({"zellen":[{"zelle":"C1","inhalt":"a"},{"zelle":"C0","inhalt":"b"}]})",
       "Eine Zelle fehlt oder ist ungültig.", true},
      {"zellen_schreiben", R"({"zellen":[{"inhalt":"b"}]})", "Eine Zelle fehlt oder ist ungültig.", true},
      {"zellen_schreiben", R"({"zellen":[{"zelle":"C1","inhalt":"ok"},{"zelle":"D7","inhalt":"=SUMME("}]})",
       "D7: Die Formel ist unvollständig.", true},
      {"zellen_schreiben", R"({"blatt":"Kosten","zellen":[{"zelle":"A1","inhalt":[1,"a"]}]})",
       "1 Zellen geschrieben.", false, 1, nullptr,
       [](const App& a) { EXPECT_EQ(cellaro::kern::tools::typed(a.doc.book, 1, 0, 0), R"([1,"a"])"); }},
  };
}

std::vector<KiCase> formatting() {
  return {
      {"formatieren",
       R"({"bereich":"A1:C3","fett":true,"kursiv":false,"groesse":200,"fuellfarbe":"#E6F2EA",)"
       R"("schriftfarbe":"1E5E34","zahlenformat":"waehrung","ausrichtung":"mitte","spaltenbreite":80})",
       "A1:C3 formatiert.", false, 1, nullptr,
       [](const App& a) {
         const cellaro::kern::Style& s = style(a, {2, 2});
         EXPECT_TRUE(s.bold);
         EXPECT_EQ(s.size, 96.0f);  // bounded like the font commands
         EXPECT_EQ(s.fill, (cellaro::kern::Rgb{0xE6, 0xF2, 0xEA}));
         EXPECT_EQ(s.color, (cellaro::kern::Rgb{0x1E, 0x5E, 0x34}));
         EXPECT_EQ(s.format->view(), "#,##0.00 €");
         EXPECT_EQ(s.align, 2);
         EXPECT_FALSE(style(a, {3, 0}).bold);
         for (std::uint32_t c = 0; c < 3; ++c) EXPECT_EQ(width(a, c), 80.0f);
         EXPECT_EQ(width(a, 3), cellaro::kern::DEFAULT_WIDTH);
       }},
      {"formatieren", R"({"bereich":"A1","fuellfarbe":"","zahlenformat":"TT.MM.JJJJ","groesse":1})",
       "A1 formatiert.", false, 1,
       [](App& a) { a.doc.book.style_area(0, {0, 0, 0, 0}, [](cellaro::kern::Style& s) { s.fill = cellaro::kern::Rgb{1, 2, 3}; }); },
       [](const App& a) {
         EXPECT_EQ(style(a, {0, 0}).fill, std::nullopt);
         EXPECT_EQ(cellaro::kern::numfmt::kind(style(a, {0, 0}).format->view()), cellaro::kern::numfmt::Kind::Date);
         EXPECT_EQ(style(a, {0, 0}).size, 6.0f);
       }},
      {"formatieren", R"({"bereich":"A1:B2","zahlenformat":"standard","fett":"ja"})", "A1:B2 formatiert.", false, 1,
       [](App& a) {
         a.doc.book.style_area(0, {0, 0, 1, 1}, [](cellaro::kern::Style& s) { s.format = cellaro::kern::Text("0%"), s.bold = true; });
       },
       [](const App& a) {
         EXPECT_EQ(style(a, {1, 1}).format, std::nullopt);
         EXPECT_TRUE(style(a, {1, 1}).bold);  // a text is no switch: left alone
       }},
      {"formatieren", R"({"bereich":"A1:C3","spaltenbreite":5000})", "A1:C3 formatiert.", false, 1, nullptr,
       [](const App& a) { EXPECT_EQ(width(a, 1), 2000.0f); }},
      {"formatieren", R"({"bereich":"A1:C3","spaltenbreite":-4})", "A1:C3 formatiert.", false, 1, nullptr,
       [](const App& a) { EXPECT_EQ(width(a, 1), cellaro::kern::DEFAULT_WIDTH); }},
      {"formatieren", R"({"bereich":"A1:C3","spaltenbreite":0})", "A1:C3 formatiert.", false, 4, nullptr,
       [](const App& a) {
         EXPECT_NE(width(a, 0), cellaro::kern::DEFAULT_WIDTH);
         EXPECT_TRUE(sheet(a).widths.contains(2));
         EXPECT_FALSE(sheet(a).widths.contains(3));
       }},
      {"formatieren", R"({"bereich":"A1:B2","blatt":"Kosten","rahmen":"alle","spaltenbreite":50})",
       "A1:B2 formatiert.", false, 2, nullptr,
       [](const App& a) {
         EXPECT_FALSE(style(a, {1, 1}, 1).borders.none());
         EXPECT_FALSE(style(a, {0, 0}, 1).borders.none());
         EXPECT_TRUE(style(a, {1, 1}, 0).borders.none());
         EXPECT_EQ(width(a, 1, 1), 50.0f);
         EXPECT_EQ(width(a, 1, 0), cellaro::kern::DEFAULT_WIDTH);
         EXPECT_EQ(a.doc.sheet, 0u);  // the window still shows what it showed
         EXPECT_EQ(a.doc.sel, (cellaro::doc::Sel{{1, 1}, {1, 1}}));
       }},
      {"formatieren", R"({"bereich":"A1:B2","rahmen":"quer"})", "A1:B2 formatiert.", false, 2,
       [](App& a) {
         a.doc.book.style_area(0, {0, 0, 1, 1}, [](cellaro::kern::Style& s) { s.borders.top = cellaro::kern::BorderLine{1, {}}; });
       },
       [](const App& a) { EXPECT_TRUE(style(a, {0, 0}).borders.none()); }},
      {"formatieren", R"({"fett":true})", "„bereich“ ist kein Bereich wie A1:C9.", true},
  };
}

std::vector<KiCase> structure() {
  return {
      {"tabelle_erstellen", R"({"bereich":"A1:D5","fusszeilen":9})", "Tabelle über A1:D5 angelegt.", false, 1,
       nullptr,
       [](const App& a) {
         ASSERT_EQ(sheet(a).tables.size(), 1u);
         EXPECT_EQ(sheet(a).tables[0].area, (cellaro::kern::Area{0, 0, 4, 3}));
         EXPECT_EQ(sheet(a).tables[0].footer_rows, 4u);
         EXPECT_EQ(sheet(a).tables[0].style, 1);
       }},
      {"tabelle_erstellen", R"({"bereich":"A1:B4","stil":3,"name":"Werte","blatt":"KOSTEN"})",
       "Tabelle über A1:B4 angelegt.", false, 1, nullptr,
       [](const App& a) {
         ASSERT_EQ(sheet(a, 1).tables.size(), 1u);
         EXPECT_EQ(sheet(a, 1).tables[0].name.view(), "Werte");
         EXPECT_EQ(sheet(a, 1).tables[0].style, 3);
         EXPECT_TRUE(sheet(a).tables.empty());
       }},
      {"tabelle_erstellen", R"({"bereich":"A1:B4","name":"werte","blatt":"Kosten"})", "Tabelle über A1:B4 angelegt.",
       false, 1, [](App& a) { a.doc.book.add_table(0, {0, 0, 3, 1}, 1), a.doc.book.sheets[0].tables[0].name = cellaro::kern::Text("Werte"); },
       [](const App& a) {
         // Table names are unique in the workbook: the taken one is not given twice.
         ASSERT_EQ(sheet(a, 1).tables.size(), 1u);
         EXPECT_FALSE(cellaro::kern::text::ascii_iequal(sheet(a, 1).tables[0].name.view(), "werte"));
       }},
      {"diagramm_erstellen", R"({"bereich":"B2:D7","art":"quer"})", "Diagramm angelegt.", false, 1, nullptr,
       [](const App& a) {
         ASSERT_EQ(sheet(a).charts.size(), 1u);
         const cellaro::kern::Chart& c = sheet(a).charts[0];
         EXPECT_EQ(c.kind, cellaro::kern::ChartKind::Column);
         EXPECT_EQ(c.anchor, (Pos{1, 5}));
         EXPECT_EQ(c.data, (cellaro::kern::Area{1, 1, 6, 3}));
         EXPECT_TRUE(c.legend);
         EXPECT_FALSE(c.by_rows);
         EXPECT_EQ(c.size, (cellaro::kern::Point{420, 280}));
         EXPECT_EQ(c.title.view(), "");
       }},
      {"diagramm_erstellen", R"({"bereich":"A1:B4","art":"ring","titel":"Werte"})", "Diagramm angelegt.", false, 1,
       nullptr,
       [](const App& a) {
         EXPECT_EQ(sheet(a).charts.at(0).kind, cellaro::kern::ChartKind::Donut);
         EXPECT_EQ(sheet(a).charts.at(0).title.view(), "Werte");
       }},
      {"blatt", R"({"aktion":"umbenennen","blatt":"Kosten","name":"Ausgaben"})", "Umbenannt.", false, 1, nullptr,
       [](const App& a) { EXPECT_EQ(sheet(a, 1).name.view(), "Ausgaben"); }},
      {"blatt", R"({"aktion":"umbenennen","name":"a/b"})", "", true},  // the model's message: checked below
      {"blatt", R"({"aktion":"anlegen","name":"Kosten"})", "Blatt „Blatt 2“ angelegt.", false, 1, nullptr,
       [](const App& a) {
         ASSERT_EQ(a.doc.book.sheets.size(), 3u);
         EXPECT_EQ(sheet(a, 1).name.view(), "Blatt 2");  // right after the current sheet
         EXPECT_EQ(a.doc.sheet, 1u);
       }},
      {"blatt", R"({"aktion":"anlegen","name":"Plan"})", "Blatt „Plan“ angelegt.", false, 1, nullptr,
       [](const App& a) { EXPECT_EQ(a.doc.current().name.view(), "Plan"); }},
      {"blatt", R"({"aktion":"waehlen","blatt":"kosten"})", "Blatt „Kosten“ gewählt.", false, 0, nullptr,
       [](const App& a) { EXPECT_EQ(a.doc.sheet, 1u); }},
      {"blatt", R"({})", "Blatt „Blatt 1“ gewählt.", false, 0},

      {"zeilen_spalten", R"({"aktion":"einfuegen","zeilen":"7:5"})", "Erledigt.", false, 1,
       [](App& a) { a.doc.book.sheets[0].set_input(6, 0, cellaro::kern::Value::number(7)); },
       [](const App& a) {
         EXPECT_TRUE(std::get<cellaro::kern::Value>(sheet(a).input(6, 0)).is_empty());
         EXPECT_EQ(number_at(a, {7, 0}), 7);  // one row went in at row 7
       }},
      {"zeilen_spalten", R"({"aktion":"einfuegen","zeilen":"2:5000"})", "Erledigt.", false, 1, nullptr,
       [](const App& a) { EXPECT_EQ(number_at(a, {1001, 1}), 1); }},  // at most the menus' 1,000 rows
      {"zeilen_spalten", R"({"aktion":"einfuegen","zeilen":"1"})", "", true,
       0, [](App& a) { a.doc.book.sheets[0].set_input(cellaro::kern::addr::LAST_ROW, 0, cellaro::kern::Value::number(1)); }},
      {"zeilen_spalten", R"({"aktion":"loeschen","spalten":"A"})", "Erledigt.", false, 1, nullptr,
       [](const App& a) { EXPECT_EQ(number_at(a, {1, 0}), 1); }},
      {"zeilen_spalten", R"({"aktion":"ausblenden","zeilen":"1:20000"})", "Erledigt.", false, 1, nullptr,
       [](const App& a) {
         EXPECT_TRUE(hidden_row(a, 0));
         EXPECT_TRUE(hidden_row(a, 10000));
         EXPECT_FALSE(hidden_row(a, 10001));
       }},
      {"zeilen_spalten", R"({"aktion":"ausblenden","zeilen":"5000000"})", "Erledigt.", false, 1, nullptr,
       [](const App& a) { EXPECT_TRUE(hidden_row(a, cellaro::kern::addr::LAST_ROW)); }},
      {"zeilen_spalten", R"({"aktion":"irgendwas","zeilen":"2:3"})", "Erledigt.", false, 1,
       [](App& a) { a.doc.book.sheets[0].hidden_rows.insert(2); },
       [](const App& a) { EXPECT_FALSE(hidden_row(a, 2)); }},
      {"zeilen_spalten", R"({"aktion":"ausblenden","spalten":"B:C","zeilen":"x"})", "Erledigt.", false, 1, nullptr,
       [](const App& a) { EXPECT_TRUE(sheet(a).hidden_cols.contains(2)); }},
      {"zeilen_spalten", R"({"aktion":"einfuegen"})", "Bitte 'zeilen' (z. B. 5:7) oder 'spalten' (z. B. C:E) angeben.",
       true},

      {"sortieren", R"({"bereich":"A1:B4","spalte":"b","absteigend":true})", "Sortiert.", false, 1, nullptr,
       [](const App& a) {
         EXPECT_EQ(cellaro::kern::tools::shown(a.doc.book, a.doc.calc, 0, 0, 1), "Wert");
         EXPECT_EQ(number_at(a, {1, 1}), 3);
         EXPECT_EQ(number_at(a, {3, 1}), 1);
       }},
      {"sortieren", R"({"bereich":"A2:B4","spalte":"B","kopfzeile":false,"absteigend":true})", "Sortiert.", false, 1,
       nullptr, [](const App& a) { EXPECT_EQ(number_at(a, {1, 1}), 3); }},
      {"sortieren", R"({"bereich":"A1:B4"})", "Die Spalte fehlt (z. B. C).", true},
      {"sortieren", R"({"bereich":"A1:B4","spalte":"B1"})", "Die Spalte fehlt (z. B. C).", true},

      {"filter", R"({"an":false})", "Filter ausgeschaltet.", false, 1},
      {"filter", R"({"bereich":"A1:B4"})", "Filter eingeschaltet.", false, 1, nullptr,
       [](const App& a) { EXPECT_EQ(sheet(a).filter->area, (cellaro::kern::Area{0, 0, 3, 1})); }},
      {"filter", R"({"an":true})", "Filter eingeschaltet.", false, 1, nullptr,
       [](const App& a) { EXPECT_EQ(sheet(a).filter->area, (cellaro::kern::Area{0, 0, 3, 1})); }},  // the used area
      {"filter", R"({"an":true,"blatt":"Kosten"})", "Filter eingeschaltet.", false, 1, nullptr,
       [](const App& a) { EXPECT_FALSE(sheet(a, 1).filter); }},  // an empty sheet gets none
      {"filter", R"({"an":false})", "Filter ausgeschaltet.", false, 1,
       [](App& a) {
         a.doc.book.sheets[0].filter = cellaro::kern::Filter{{}, {0, 0, 3, 1}};
         a.doc.book.sheets[0].hidden_rows.insert(2);
       },
       [](const App& a) {
         EXPECT_FALSE(sheet(a).filter);
         EXPECT_FALSE(hidden_row(a, 2));
       }},

      {"fixieren", R"({})", "Fixiert.", false, 1,
       [](App& a) { a.doc.book.sheets[0].frozen_rows = 2, a.doc.book.sheets[0].frozen_cols = 1; },
       [](const App& a) { EXPECT_EQ(sheet(a).frozen_rows + sheet(a).frozen_cols, 0u); }},
      {"fixieren", R"({"zeilen":1,"spalten":2})", "Fixiert.", false, 1, nullptr,
       [](const App& a) {
         EXPECT_EQ(sheet(a).frozen_rows, 1u);
         EXPECT_EQ(sheet(a).frozen_cols, 2u);
       }},
      {"fixieren", R"({"zeilen":99999999999,"spalten":-3})", "Fixiert.", false, 1, nullptr,
       [](const App& a) {
         EXPECT_EQ(sheet(a).frozen_rows, cellaro::kern::addr::ROWS);
         EXPECT_EQ(sheet(a).frozen_cols, 0u);
       }},

      {"ansicht", R"({"art":"blatt"})", "Ansicht gewechselt.", false, 0, nullptr,
       [](const App& a) { EXPECT_EQ(a.view, View::Canvas); }},
      {"ansicht", R"({"art":"Blatt"})", "Ansicht gewechselt.", false, 0, [](App& a) { a.view = View::Canvas; },
       [](const App& a) { EXPECT_EQ(a.view, View::Grid); }},
  };
}

std::vector<KiCase> rules_lists_names() {
  using namespace cellaro::kern::rule;
  const cellaro::kern::Look red{cellaro::kern::Rgb{0xF9, 0xD7, 0xD5}, cellaro::kern::Rgb{0x9C, 0x1C, 0x14}, false};
  const cellaro::kern::Look green{cellaro::kern::Rgb{0xD5, 0xEE, 0xDC}, cellaro::kern::Rgb{0x1E, 0x5E, 0x34}, false};
  auto only_rule = [](cellaro::kern::RuleKind want) {
    return [want](const App& a) {
      ASSERT_EQ(sheet(a).rules.size(), 1u);
      EXPECT_EQ(sheet(a).rules[0].kind, want);
      EXPECT_EQ(sheet(a).rules[0].area, (cellaro::kern::Area{1, 1, 3, 1}));
    };
  };
  auto two_rules = [](App& a) { a.doc.book.sheets[0].rules.push_back({Duplicates{}, {0, 0, 0, 0}}); };
  std::string many(128 * 2 - 1, ',');  // 128 one-letter values: 255 characters with the commas
  std::string values = "[";
  for (int i = 0; i < 128; ++i) values += std::string(i ? "," : "") + "\"a\"";
  return {
      {"bedingte_formatierung", R"({"bereich":"B2:B4","regel":"groesser","wert":"1,5"})",
       "Bedingte Formatierung gesetzt.", false, 1, nullptr, only_rule(Compare{cellaro::kern::Text(">"), 1.5, 1.5, red})},
      {"bedingte_formatierung", R"({"bereich":"B2:B4","regel":"zwischen","wert":5,"farbe":"gruen"})",
       "Bedingte Formatierung gesetzt.", false, 1, nullptr, only_rule(Compare{cellaro::kern::Text("between"), 5, 5, green})},
      {"bedingte_formatierung", R"({"bereich":"B2:B4","regel":"kleiner","wert":"2","wert2":"9"})",
       "Bedingte Formatierung gesetzt.", false, 1, nullptr, only_rule(Compare{cellaro::kern::Text("<"), 2, 9, red})},
      {"bedingte_formatierung", R"({"bereich":"B2:B4","regel":"gleich","wert":"abc"})", "Der Wert fehlt.", true},
      {"bedingte_formatierung", R"({"bereich":"B2:B4","regel":"obere"})", "Bedingte Formatierung gesetzt.", false, 1,
       nullptr, only_rule(Top{10, red, false})},
      {"bedingte_formatierung", R"({"bereich":"B2:B4","regel":"untere","wert":"3,7","farbe":"gelb"})",
       "Bedingte Formatierung gesetzt.", false, 1, nullptr,
       only_rule(Top{3, {cellaro::kern::Rgb{0xFC, 0xEF, 0xB5}, cellaro::kern::Rgb{0x7A, 0x5B, 0x00}, false}, true})},
      {"bedingte_formatierung", R"({"bereich":"B2:B4","regel":"enthaelt","wert":"x"})",
       "Bedingte Formatierung gesetzt.", false, 1, nullptr, only_rule(Contains{cellaro::kern::Text("x"), red})},
      {"bedingte_formatierung", R"({"bereich":"B2:B4","regel":"doppelte"})", "Bedingte Formatierung gesetzt.", false,
       1, nullptr, only_rule(Duplicates{red})},
      {"bedingte_formatierung", R"({"bereich":"B2:B4","regel":"farbskala"})", "Bedingte Formatierung gesetzt.", false,
       1, nullptr,
       only_rule(ColorScale{cellaro::kern::Rgb{0xF8, 0x69, 0x6B}, cellaro::kern::Rgb{0xFF, 0xEB, 0x84}, cellaro::kern::Rgb{0x63, 0xBE, 0x7B}})},
      {"bedingte_formatierung", R"({"bereich":"B2:B4","regel":"datenbalken"})", "Bedingte Formatierung gesetzt.",
       false, 1, nullptr, only_rule(DataBar{cellaro::kern::Rgb{0x63, 0x8E, 0xC6}})},
      {"bedingte_formatierung", R"({"bereich":"A1:C9","regel":"loeschen"})", "Bedingte Formatierung gesetzt.", false,
       1,
       [](App& a) {
         a.doc.book.sheets[0].rules.push_back({Duplicates{}, {0, 0, 0, 0}});
         a.doc.book.sheets[0].rules.push_back({Duplicates{}, {20, 0, 20, 0}});
       },
       [](const App& a) {
         ASSERT_EQ(sheet(a).rules.size(), 1u);
         EXPECT_EQ(sheet(a).rules[0].area.r0, 20u);
       }},
      {"bedingte_formatierung", R"({"bereich":"B2:B4","regel":"groesser","wert":1})", "Bedingte Formatierung gesetzt.",
       false, 1, two_rules, [](const App& a) { EXPECT_EQ(sheet(a).rules.size(), 2u); }},

      {"dropdown_liste", R"({"bereich":"C1:C9","werte":)" + values + "]}", "Auswahlliste gesetzt.", false, 1, nullptr,
       [](const App& a) { EXPECT_EQ(sheet(a).validations.at(0).values.size(), 128u); }},
      {"dropdown_liste", R"({"bereich":"C1:C9","werte":)" + values + R"(,"b"]})",
       "Die Werte einer Auswahlliste dürfen kein Komma enthalten und zusammen höchstens 255 Zeichen lang sein. Bitte "
       "die Werte in Zellen schreiben und die Liste auf diesen Bereich legen.",
       true},
      {"dropdown_liste", R"({"bereich":"C1","werte":["a,b"]})",
       "Die Werte einer Auswahlliste dürfen kein Komma enthalten und zusammen höchstens 255 Zeichen lang sein. Bitte "
       "die Werte in Zellen schreiben und die Liste auf diesen Bereich legen.",
       true},
      {"dropdown_liste", R"({"bereich":"C1:C3","werte":[1,"a"]})", "Auswahlliste gesetzt.", false, 1,
       [](App& a) { a.doc.book.sheets[0].validations.push_back(cellaro::kern::Validation{{cellaro::kern::Text("x")}, std::nullopt, {2, 2, 5, 2}}); },
       [](const App& a) {
         ASSERT_EQ(sheet(a).validations.size(), 1u);
         EXPECT_EQ(sheet(a).validations[0].values, std::vector<cellaro::kern::Text>{cellaro::kern::Text("a")});
         EXPECT_EQ(sheet(a).validations[0].area, (cellaro::kern::Area{0, 2, 2, 2}));
       }},

      {"notiz", R"({"zelle":"C4","text":"Prüfen"})", "Notiz gesetzt.", false, 1, nullptr,
       [](const App& a) { EXPECT_EQ(sheet(a).notes.get({3, 2})->view(), "Prüfen"); }},
      {"notiz", R"({"zelle":"C4"})", "Notiz gesetzt.", false, 1,
       [](App& a) { a.doc.book.sheets[0].notes.set({3, 2}, cellaro::kern::Text("alt")); },
       [](const App& a) { EXPECT_FALSE(sheet(a).notes.contains({3, 2})); }},
      {"notiz", R"({"zelle":"C4:C5","text":"x"})", "Die Zelle fehlt.", true},

      {"name_definieren", R"({"name":"umsatz","bereich":"A1:B12"})", "Name definiert.", false, 1,
       [](App& a) {
         a.doc.book.names.emplace_back(cellaro::kern::Text("Umsatz"), *cellaro::kern::Formula::parse("'Blatt 1'!$A$1", false));
       },
       [](const App& a) {
         ASSERT_EQ(a.doc.book.names.size(), 1u);
         EXPECT_EQ(a.doc.book.names[0].first.view(), "umsatz");
         EXPECT_EQ(a.doc.book.names[0].second.text.view(), "'Blatt 1'!$A$1:$B$12");
       }},
      {"name_definieren", R"({"name":"Kosten_1","bereich":"C3","blatt":"Kosten"})", "Name definiert.", false, 1,
       nullptr, [](const App& a) { EXPECT_EQ(a.doc.book.names.at(0).second.text.view(), "Kosten!$C$3"); }},
      {"name_definieren", R"({"name":"B7","bereich":"C3"})",
       "Der Name darf nur Buchstaben, Ziffern, _ und . enthalten und kein Zellbezug sein; der Bezug muss gültig sein.",
       true},
      {"name_definieren", R"({"bereich":"C3"})",
       "Der Name darf nur Buchstaben, Ziffern, _ und . enthalten und kein Zellbezug sein; der Bezug muss gültig sein.",
       true},
      {"name_definieren", R"({"name":"Gut"})", "„bereich“ ist kein Bereich wie A1:C9.", true},
  };
}

std::vector<KiCase> every_case() {
  std::vector<KiCase> all;
  for (auto part : {reading_and_writing, formatting, structure, rules_lists_names})
    for (KiCase& c : part()) all.push_back(std::move(c));
  return all;
}

// [SECTION] Tests

TEST_F(Ki, EveryToolHasItsAnswerEffectAndUndoSteps) {
  std::set<std::string> covered = {"arbeitsmappe_lesen"};  // TheWorkbookToolAnswersTheContext
  for (const KiCase& c : every_case()) {
    if (c.answer.empty()) continue;  // the model's own messages: tested below
    run(c);
    covered.insert(c.tool);
  }
  for (const Json& t : ki::tools()) EXPECT_TRUE(covered.contains(t["name"].get<std::string>())) << t["name"];
}

TEST_F(Ki, RefusalsOfTheModelComeInGermanAndChangeNothing) {
  for (KiCase c : every_case()) {
    if (!c.answer.empty()) continue;
    App a = make();
    if (c.setup) c.setup(a);
    const std::string before = state(a);
    const std::size_t undo = a.doc.undo.size();
    cellaro::kern::LangScope english(cellaro::kern::Lang::En);
    auto [error, text] = call(a, c.tool, c.args);
    SCOPED_TRACE(c.tool + " " + c.args);
    EXPECT_TRUE(error);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(state(a), before);
    EXPECT_EQ(a.doc.undo.size(), undo);
    {
      cellaro::kern::LangScope german(cellaro::kern::Lang::De);
      cellaro::kern::Workbook copy = a.doc.book;
      std::string want = c.tool == "blatt" ? copy.rename_sheet(0, "a/b").error().message
                                           : copy.shift(0, true, 0, 1).error().message;
      EXPECT_EQ(text, want);
    }
  }
}

TEST_F(Ki, TheWorkbookToolAnswersTheContext) {
  App a = make();
  auto [error, text] = call(a, "arbeitsmappe_lesen", "{}");
  EXPECT_FALSE(error);
  EXPECT_EQ(text, a.ki_context());
  EXPECT_TRUE(a.doc.undo.empty());
}

TEST_F(Ki, AnUnknownSheetFailsForEveryToolAndAnEmptyOneIsTheCurrent) {
  for (const Json& t : ki::tools()) {
    App a = make();
    const std::string before = state(a);
    auto [error, text] = call(a, t["name"].get<std::string>(), R"({"blatt":"Nirgends","bereich":"A1"})");
    EXPECT_TRUE(error) << t["name"];
    EXPECT_EQ(text, "Es gibt kein Blatt „Nirgends“.");
    EXPECT_EQ(state(a), before);
  }
  App a = make();
  EXPECT_EQ(call(a, "gibt_es_nicht", R"({"blatt":"Nirgends"})").second, "Es gibt kein Blatt „Nirgends“.");
  EXPECT_EQ(call(a, "bereich_lesen", R"({"blatt":"","bereich":"A1"})").second, "A1: Name\n");
  EXPECT_EQ(call(a, "bereich_lesen", R"({"blatt":7,"bereich":"A1"})").second, "A1: Name\n");
}

TEST_F(Ki, AnUnknownToolFailsAndLeavesTheGridAlone) {
  App a = make();
  a.doc.sel = {{9, 9}, {9, 9}};  // an empty cell: a success would reveal it
  auto [error, text] = call(a, "loeschen_alles", "{}");
  EXPECT_TRUE(error);
  EXPECT_EQ(text, "Unbekanntes Werkzeug loeschen_alles.");
  EXPECT_FALSE(a.grid.reveal);
  EXPECT_FALSE(call(a, "ansicht", R"({"art":"raster"})").first);
  EXPECT_TRUE(a.grid.reveal);
  a.grid.reveal = false;
  a.doc.sel = {{0, 0}, {0, 0}};  // a filled cell is in view already
  EXPECT_FALSE(call(a, "ansicht", R"({"art":"raster"})").first);
  EXPECT_FALSE(a.grid.reveal);
}

TEST_F(Ki, CallsReadGermanAndPutTheLanguageBack) {
  for (cellaro::kern::Lang lang : {cellaro::kern::Lang::En, cellaro::kern::Lang::Tr, cellaro::kern::Lang::Pl}) {
    App a = make();
    cellaro::kern::LangScope outer(lang);
    auto ok = call(a, "zellen_schreiben", R"({"zellen":[{"zelle":"D1","inhalt":"1.234,5"},)"
                                          R"j({"zelle":"D2","inhalt":"=SUMME(D1;1)"}]})j");
    EXPECT_FALSE(ok.first) << ok.second;
    EXPECT_EQ(cellaro::kern::HERE, static_cast<std::uint8_t>(lang));
    EXPECT_EQ(number_at(a, {0, 3}), 1234.5);
    EXPECT_EQ(number_at(a, {1, 3}), 1235.5);
    EXPECT_EQ(call(a, "bereich_lesen", R"({"bereich":"D2"})").second, "D2: 1235,5  (=SUMME(D1;1))\n");
    EXPECT_EQ(cellaro::kern::HERE, static_cast<std::uint8_t>(lang));
    EXPECT_TRUE(call(a, "zellen_schreiben", R"({"zellen":[{"zelle":"D3","inhalt":"=SUMME("}]})").first);
    EXPECT_EQ(cellaro::kern::HERE, static_cast<std::uint8_t>(lang));
    EXPECT_TRUE(call(a, "nichts", "{}").first);
    EXPECT_EQ(cellaro::kern::HERE, static_cast<std::uint8_t>(lang));
  }
  App a = make();
  EXPECT_FALSE(call(a, "ansicht", "{}").first);
  EXPECT_EQ(cellaro::kern::HERE, cellaro::kern::HERE_UNSET);
}

TEST_F(Ki, ArgumentsThatAreNoObjectReadAsAbsent) {
  App a = make();
  auto [error, text] = a.ki_call("bereich_lesen", Json::array({"A1"}));
  EXPECT_TRUE(error);
  EXPECT_EQ(text, "„bereich“ ist kein Bereich wie A1:C9.");
  EXPECT_EQ(a.ki_call("fixieren", Json()).second, "Fixiert.");
}

// [SECTION] The chat's step

// The service as a recorder: every exchange's request, answered with a plain text.
struct RecordingNetz : konto_ui::ki::Netz {
  std::mutex lock;
  std::vector<Json> bodies;
  plattform::Result<bool> an() override { return true; }
  plattform::Result<Json> runde(const Json& body) override {
    std::lock_guard<std::mutex> hold(lock);
    bodies.push_back(body);
    return Json{{"text", "Fertig."}};
  }
  std::size_t count() {
    std::lock_guard<std::mutex> hold(lock);
    return bodies.size();
  }
};

TEST_F(Ki, OneFrameRunsTheCallsInOrderAndSendsAllResultsWithOneContext) {
  App a = make();
  auto netz = std::make_shared<RecordingNetz>();
  a.chat.netz = netz;
  a.chat.runner = testsupport::own_threads();  // the window's worker, which a test has none of
  a.chat.verlauf.push_back({{"content", "Bitte"}, {"role", "user"}});
  a.chat.runden = 1;
  a.chat.empfangen(Json::parse(R"j({"text":"","aufrufe":[
      {"id":"1","name":"zellen_schreiben","args":{"zellen":[{"zelle":"C1","inhalt":"=B2*5"}]}},
      {"id":"2","name":"bereich_lesen","args":{"bereich":"C1"}},
      {"id":"3","name":"gibt_es_nicht","args":{}},
      {"id":"4","name":"blatt","args":{"aktion":"anlegen","name":"Neu"}}]})j"));
  apply_lang(cellaro::kern::Lang::Tr);
  a.ki_frame(ctx_, false);
  apply_lang(cellaro::kern::Lang::De);
  EXPECT_EQ(a.chat.sprache, cellaro::kern::Lang::Tr);
  EXPECT_FALSE(a.chat.asking);
  EXPECT_TRUE(a.chat.aufrufe.empty());
  EXPECT_EQ(a.doc.undo.size(), 2u);

  std::vector<std::pair<std::string, std::string>> results;
  for (const Json& m : a.chat.verlauf)
    if (m["role"] == "tool") results.emplace_back(m["tool_call_id"], m["content"]);
  const std::vector<std::pair<std::string, std::string>> want = {
      {"1", "1 Zellen geschrieben."},
      {"2", "C1: 5  (=B2*5)\n"},
      {"3", "Fehler: Unbekanntes Werkzeug gibt_es_nicht."},
      {"4", "Blatt „Neu“ angelegt."}};
  EXPECT_EQ(results, want) << Json(a.chat.verlauf).dump();

  // One continuation whose context already shows every call's work.
  ASSERT_TRUE(testsupport::eventually([&] {
    a.ki_frame(ctx_, false);
    return !a.chat.laufend;
  }));
  ASSERT_EQ(netz->count(), 1u);
  EXPECT_EQ(netz->bodies[0]["kontext"], a.ki_context());
  EXPECT_NE(a.ki_context().find("Aktives Blatt „Neu“"), std::string::npos);
  EXPECT_NE(a.ki_context().find("benutzt A1:C4"), std::string::npos);
  // The worker asks the window for a repaint last and then lets go of the service.
  EXPECT_TRUE(testsupport::eventually([&] { return netz.use_count() == 2; }));  // ours and the chat's
}

TEST_F(Ki, TheWindowHandsTheCatalogueToItsChat) {
  App a = make();
  EXPECT_EQ(a.chat.app, "cellaro");
  EXPECT_EQ(a.chat.werkzeuge, ki::tools());
}

// [SECTION] Context

TEST_F(Ki, ContextOfANewWorkbook) {
  App a = App::with_ctx(ctx_, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  EXPECT_EQ(a.ki_context(),
            "Cellaro, Arbeitsmappe „Ohne Titel“. Aktives Blatt „Blatt 1“, Auswahl A1. Ansicht Raster.\n"
            "Blatt „Blatt 1“: benutzt nichts\n"
            "Formeln deutsch eingeben (SUMME, WENN, SVERWEIS, ;, Dezimalkomma). Lies Bereiche, bevor du sie änderst.");
}

TEST_F(Ki, ContextStaysGermanInEveryInterfaceLanguage) {
  App a = make();
  apply_lang(cellaro::kern::Lang::En);
  a.doc.sel = {{3, 1}, {0, 0}};
  a.doc.book.add_table(0, {0, 0, 3, 1}, 1);
  a.doc.book.add_table(0, {5, 0, 6, 1}, 1);
  for (int i = 0; i < 3; ++i) a.doc.book.sheets[0].charts.push_back({});
  const std::string text = a.ki_context();
  apply_lang(cellaro::kern::Lang::De);
  EXPECT_EQ(text,
            "Cellaro, Arbeitsmappe „Ohne Titel“. Aktives Blatt „Blatt 1“, Auswahl A1:B4. Ansicht Raster.\n"
            "Blatt „Blatt 1“: benutzt A1:B4, Tabelle „" + a.doc.book.sheets[0].tables[0].name.str() + "“ A1:B4, "
            "Tabelle „" + a.doc.book.sheets[0].tables[1].name.str() + "“ A6:B7, 3 Diagramm(e)\n"
            "Blatt „Kosten“: benutzt nichts\n"
            "Formeln deutsch eingeben (SUMME, WENN, SVERWEIS, ;, Dezimalkomma). Lies Bereiche, bevor du sie änderst.");
}

TEST_F(Ki, ContextOfTheSampleWorkbookEqualsTheStoredCopy) {
  cellaro::kern::Workbook book;
  {
    cellaro::kern::LangScope german(cellaro::kern::Lang::De);
    book = sample::german();
  }
  App a = App::with_ctx(ctx_, cellaro::doc::Doc::new_(std::move(book)));
  std::ifstream in(fs::path(TARVOLO_TEST_DIR) / "tests/data/ki_context_sample.txt", std::ios::binary);
  std::ostringstream want;
  want << in.rdbuf();
  ASSERT_FALSE(want.str().empty());
  if (a.ki_context() != want.str()) {
    std::ofstream(fs::path(testing::TempDir()) / "ki_context_sample.txt", std::ios::binary) << a.ki_context();
    FAIL() << "the context differs from the stored copy; written to " << testing::TempDir();
  }
}

}  // namespace
}  // namespace app
