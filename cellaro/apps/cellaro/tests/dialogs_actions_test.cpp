// The dialogs without a window: first values per command, find and replace across sheets,
// and each dialog's confirmation (accepted: one undo step; refused: nothing changed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/dialogs.h"
#include "app/start.h"
#include "dialogs/dialogs.h"
#include "cellaro/doc/changes.h"
#include "i18n/i18n.h"
#include "cellaro/kern/function_names.h"
#include "cellaro/kern/functions.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/tools.h"

namespace dialogs {
namespace {

using app::App;

// Confirms one dialog record and gives its edited fields back.
template <class D>
bool confirm(app::App& a, D& d) {
  Dialog v = d;
  bool keep = app::confirm_dialog(a, v);
  d = std::get<D>(v);
  return keep;
}

class Dialogs : public testing::Test {
 protected:
  void SetUp() override {
    app::apply_lang(cellaro::kern::Lang::De);
    app::set_alert([this](std::string_view title, std::string_view text) {
      alerts_.push_back(std::string(title) + ": " + std::string(text));
    });
  }
  void TearDown() override {
    app::set_alert(nullptr);
    app::apply_lang(cellaro::kern::Lang::De);
  }

  App blank() { return App::with_ctx(ctx_, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_())); }

  // Types into a cell of a sheet the way the user would, without an undo step.
  static void type(App& a, std::size_t sheet, std::string_view cell, std::string_view text) {
    auto ref = cellaro::kern::addr::parse_ref(cell);
    ASSERT_TRUE(ref) << cell;
    auto typed = cellaro::kern::input::parse(text, 2025);
    ASSERT_TRUE(typed) << text;
    a.doc.book.sheets[sheet].set_input(ref->row, ref->col, typed->input);
  }
  static std::string shown(const App& a, std::size_t sheet, std::string_view cell) {
    auto ref = cellaro::kern::addr::parse_ref(cell);
    return cellaro::kern::tools::shown(a.doc.book, a.doc.calc, sheet, ref->row, ref->col);
  }
  static void select(App& a, std::string_view from, std::string_view to) {
    auto f = cellaro::kern::addr::parse_ref(from);
    auto t = cellaro::kern::addr::parse_ref(to);
    a.doc.sel = cellaro::doc::Sel{{f->row, f->col}, {t->row, t->col}};
  }

  plattform::gui::Context ctx_{[] {}};
  std::vector<std::string> alerts_;
};

// [SECTION] Opening

TEST_F(Dialogs, CommandsOpenTheirDialogWithTheFirstValues) {
  App a = blank();
  select(a, "B7", "B7");
  a.doc.current().links.set({6, 1}, cellaro::kern::Text("https://example.org"));
  a.doc.current().notes.set({6, 1}, cellaro::kern::Text("Prüfen"));
  a.doc.current().validations.push_back({{cellaro::kern::Text("Offen"), cellaro::kern::Text("Erledigt")}, std::nullopt, {0, 0, 9, 3}});

  EXPECT_TRUE(std::holds_alternative<Find>(*app::dialog_for(a, "edit.find")));
  EXPECT_TRUE(std::holds_alternative<Find>(*app::dialog_for(a, "edit.replace")));
  EXPECT_EQ(std::get<Goal>(*app::dialog_for(a, "data.goal")).target, "B7");
  EXPECT_EQ(std::get<Link>(*app::dialog_for(a, "insert.link")).address, "https://example.org");
  EXPECT_EQ(std::get<Note>(*app::dialog_for(a, "insert.note")).text, "Prüfen");
  EXPECT_EQ(std::get<List>(*app::dialog_for(a, "data.list")).values, "Offen; Erledigt");
  EXPECT_EQ(std::get<Split>(*app::dialog_for(a, "data.split")).separator, 0);
  EXPECT_EQ(std::get<Function>(*app::dialog_for(a, "insert.function")).category, 0);
  EXPECT_TRUE(std::holds_alternative<Names>(*app::dialog_for(a, "formula.names")));
  EXPECT_EQ(app::dialog_for(a, "edit.undo"), std::nullopt);

  a.doc.current().validations[0].source = cellaro::kern::Text("=$A$1:$A$9");
  EXPECT_EQ(std::get<List>(*app::dialog_for(a, "data.list")).values, "=$A$1:$A$9");
  select(a, "Z99", "Z99");  // outside the validation, no link, no note
  EXPECT_EQ(std::get<List>(*app::dialog_for(a, "data.list")).values, "");
  EXPECT_EQ(std::get<Link>(*app::dialog_for(a, "insert.link")).address, "");
  EXPECT_EQ(std::get<Note>(*app::dialog_for(a, "insert.note")).text, "");

  struct Case {
    const char* id;
    std::optional<int> kind;
  };
  for (const Case& c : {Case{"rule.dialog.0", 0}, Case{"rule.dialog.6", 6}, Case{"rule.dialog.x", 0},
                        Case{"rule.dialog.", 0}, Case{"rule.dialog.7", std::nullopt}}) {
    std::optional<Dialog> d = app::dialog_for(a, c.id);
    ASSERT_EQ(d.has_value(), c.kind.has_value()) << c.id;
    if (d) {
      EXPECT_EQ(std::get<Rule>(*d).kind, *c.kind) << c.id;
    }
  }

  a.dialog = Goal{};
  EXPECT_TRUE(app::show_dialog(a, "edit.find"));
  EXPECT_TRUE(std::holds_alternative<Find>(*a.dialog));  // replaces what was open
  EXPECT_FALSE(app::show_dialog(a, "view.zoom_in"));
  EXPECT_TRUE(std::holds_alternative<Find>(*a.dialog));
}

// [SECTION] Find and replace

class FindAndReplace : public Dialogs {
 protected:
  App book() {
    App a = blank();
    a.doc.book.add_sheet(1);
    type(a, 0, "A1", "Berlin");
    type(a, 0, "B2", "Berlin-Mitte");
    type(a, 0, "C1", "=A1&\"!\"");  // shows Berlin!
    type(a, 1, "C3", "berlin");
    type(a, 1, "D4", "=A1+1");
    a.doc.recalc();
    return a;
  }
  static std::vector<std::tuple<std::size_t, std::uint32_t, std::uint32_t>> cells(
      std::initializer_list<std::tuple<std::size_t, const char*>> list) {
    std::vector<std::tuple<std::size_t, std::uint32_t, std::uint32_t>> out;
    for (const auto& [sheet, cell] : list) {
      auto r = cellaro::kern::addr::parse_ref(cell);
      out.emplace_back(sheet, r->row, r->col);
    }
    return out;
  }
};

TEST_F(FindAndReplace, TheFlagsDecideWhatIsFound) {
  App a = book();
  struct Case {
    const char* find;
    bool match_case, whole, formulas;
    std::vector<std::tuple<std::size_t, std::uint32_t, std::uint32_t>> want;
  };
  const Case cases[] = {
      {"Berlin", false, false, false, cells({{0, "A1"}, {0, "C1"}, {0, "B2"}, {1, "C3"}})},
      {"berlin", true, false, false, cells({{1, "C3"}})},
      {"Berlin", false, true, false, cells({{0, "A1"}, {1, "C3"}})},
      {"Berlin", true, true, false, cells({{0, "A1"}})},
      {"A1", false, false, false, {}},
      {"A1", false, false, true, cells({{0, "C1"}, {1, "D4"}})},
      {"", false, false, false, {}},
  };
  for (const Case& c : cases) {
    Find f{.find = c.find, .match_case = c.match_case, .whole_cell = c.whole, .in_formulas = c.formulas};
    find_refresh(a.doc, f);
    EXPECT_EQ(f.hits, c.want) << c.find << c.match_case << c.whole << c.formulas;
  }
}

TEST_F(FindAndReplace, SteppingVisitsEveryHitAcrossSheetsAndStartsAgain) {
  App a = book();
  a.doc.object = cellaro::doc::PickChart{0};
  Find f{.find = "Berlin"};
  find_refresh(a.doc, f);
  ASSERT_EQ(f.hits.size(), 4u);
  const std::pair<std::size_t, cellaro::kern::Pos> want[] = {
      {0, {0, 0}}, {0, {0, 2}}, {0, {1, 1}}, {1, {2, 2}}, {0, {0, 0}}};
  for (const auto& [sheet, pos] : want) {
    a.grid.reveal = false;
    find_step(a, f);
    EXPECT_EQ(a.doc.sheet, sheet);
    EXPECT_EQ(a.doc.sel, (cellaro::doc::Sel{pos, pos}));
    EXPECT_TRUE(a.grid.reveal);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(a.doc.object));
  }
}

TEST_F(FindAndReplace, ReplaceAtTheActiveCellThenMoveOn) {
  App a = book();
  Find f{.find = "Berlin", .replace = "Paris"};
  find_refresh(a.doc, f);
  std::size_t steps = a.doc.undo.size();

  // The active cell is not a hit: only move.
  select(a, "H8", "H8");
  find_replace_one(a, f);
  EXPECT_EQ(a.doc.undo.size(), steps);
  EXPECT_EQ(a.doc.sel.cursor, (cellaro::kern::Pos{0, 0}));
  EXPECT_TRUE(f.status.empty());

  // Now A1 is active and a hit: it is replaced, and the next hit follows.
  find_replace_one(a, f);
  EXPECT_EQ(shown(a, 0, "A1"), "Paris");
  EXPECT_EQ(f.status, "1 Zellen ersetzt.");
  EXPECT_EQ(a.doc.undo.size(), steps + 1);
  EXPECT_EQ(f.hits.size(), 2u);                     // C1 now shows Paris! too
  EXPECT_EQ(a.doc.sel.cursor, (cellaro::kern::Pos{1, 1}));  // B2 follows
}

TEST_F(FindAndReplace, ReplaceAllIsOneUndoStep) {
  App a = book();
  Find f{.find = "berlin", .replace = "Paris"};
  find_refresh(a.doc, f);
  std::size_t steps = a.doc.undo.size();
  find_replace_all(a, f);
  // C1 is found by what it shows but its input is a formula without the text.
  EXPECT_EQ(f.status, "3 Zellen ersetzt.");
  EXPECT_EQ(a.doc.undo.size(), steps + 1);
  EXPECT_EQ(shown(a, 0, "A1"), "Paris");
  EXPECT_EQ(shown(a, 0, "B2"), "Paris-Mitte");
  EXPECT_EQ(shown(a, 1, "C3"), "Paris");
  EXPECT_EQ(shown(a, 0, "C1"), "Paris!");
  EXPECT_EQ(f.hits.size(), 0u);

  a.doc.undo_step();
  EXPECT_EQ(shown(a, 0, "A1"), "Berlin");
  EXPECT_EQ(shown(a, 0, "B2"), "Berlin-Mitte");
  EXPECT_EQ(shown(a, 1, "C3"), "berlin");

  // Nothing to change leaves no empty step behind.
  Find none{.find = "Berlin", .replace = "Berlin", .whole_cell = true, .in_formulas = true};
  find_refresh(a.doc, none);
  none.hits = cells({{0, "C1"}});
  steps = a.doc.undo.size();
  find_replace_all(a, none);
  EXPECT_EQ(none.status, "0 Zellen ersetzt.");
  EXPECT_EQ(a.doc.undo.size(), steps);
}

// [SECTION] Goal seek

TEST_F(Dialogs, GoalSeekChecksItsInputsAndSolvesInOneStep) {
  struct Case {
    const char* target;
    const char* value;
    const char* changing;
    const char* message;  // empty: accepted
  };
  const Case cases[] = {
      {"B7", "12", "A1", ""},
      {"$B$7", "12", " A1 ", ""},
      {"Blatt2!B7", "12", "A1", "Bitte Zellen wie B7 angeben."},
      {"B7", "12", "A", "Bitte Zellen wie B7 angeben."},
      {"B7", "zwölf", "A1", "Der Zielwert ist keine Zahl."},
      {"C1", "12", "A1", "Es wurde keine Lösung gefunden."},
  };
  for (const Case& c : cases) {
    App a = blank();
    type(a, 0, "A1", "2");
    type(a, 0, "B7", "=A1*3");
    type(a, 0, "C1", "=5");
    a.doc.recalc();
    std::size_t steps = a.doc.undo.size();
    Goal g{.target = c.target, .value = c.value, .changing = c.changing};
    bool keep = confirm(a, g);
    EXPECT_EQ(keep, *c.message != '\0') << c.target;
    EXPECT_EQ(g.message, c.message) << c.target;
    if (keep) {
      EXPECT_EQ(a.doc.undo.size(), steps);
      EXPECT_EQ(shown(a, 0, "A1"), "2");
    } else {
      EXPECT_EQ(a.doc.undo.size(), steps + 1);
      EXPECT_EQ(shown(a, 0, "B7"), "12");
      const auto* v = std::get_if<cellaro::kern::Value>(&a.doc.current().input(0, 0));
      ASSERT_NE(v, nullptr);  // a plain number, no formula
      EXPECT_NEAR(v->num(), 4.0, 1e-9);
    }
  }
}

// [SECTION] List validation

TEST_F(Dialogs, ListValidationReadsItemsOrARange) {
  std::string items64, items85;
  for (int i = 0; i < 85; ++i) items85 += (i ? ";" : "") + std::string("abc");
  for (int i = 0; i < 64; ++i) items64 += (i ? ";" : "") + std::string("abc");
  struct Case {
    std::string values;
    std::vector<std::string> items;
    std::optional<std::string> source;
    bool refused;
  };
  const Case cases[] = {
      {"Offen; Erledigt;; In Arbeit", {"Offen", "Erledigt", "In Arbeit"}, std::nullopt, false},
      {"  =$A$1:$A$9 ", {}, "=$A$1:$A$9", false},
      {"=a,b", {}, "=a,b", false},
      {"Ja, Nein", {}, std::nullopt, true},
      {items85, {}, std::nullopt, true},
      {items64, std::vector<std::string>(64, "abc"), std::nullopt, false},
  };
  for (const Case& c : cases) {
    App a = blank();
    select(a, "C3", "B2");
    a.doc.current().validations.push_back({{cellaro::kern::Text("alt")}, std::nullopt, {0, 0, 1, 1}});   // overlaps B2
    a.doc.current().validations.push_back({{cellaro::kern::Text("fern")}, std::nullopt, {9, 9, 9, 9}});  // apart
    std::size_t steps = a.doc.undo.size();
    List l{.values = c.values};
    EXPECT_EQ(confirm(a, l), c.refused) << c.values;
    const auto& vs = a.doc.current().validations;
    if (c.refused) {
      EXPECT_FALSE(l.message.empty());
      EXPECT_EQ(vs.size(), 2u);
      EXPECT_EQ(a.doc.undo.size(), steps);
      continue;
    }
    EXPECT_EQ(a.doc.undo.size(), steps + 1);
    ASSERT_EQ(vs.size(), 2u) << c.values;
    EXPECT_EQ(vs[0].values[0], "fern");
    EXPECT_EQ(vs[1].area, (cellaro::kern::Area{1, 1, 2, 2}));
    std::vector<std::string> got;
    for (const auto& t : vs[1].values) got.push_back(t.str());
    EXPECT_EQ(got, c.items);
    EXPECT_EQ(vs[1].source ? std::optional<std::string>(vs[1].source->str()) : std::nullopt, c.source);
  }
  // An empty list only removes the validations of the selection.
  App a = blank();
  a.doc.current().validations.push_back({{cellaro::kern::Text("alt")}, std::nullopt, {0, 0, 1, 1}});
  List empty{.values = "   "};
  EXPECT_FALSE(confirm(a, empty));
  EXPECT_TRUE(a.doc.current().validations.empty());
}

// [SECTION] Conditional formatting rule

TEST_F(Dialogs, RulesTakeTheKindTheNumbersAndTheFormat) {
  using cellaro::kern::rule::Compare;
  using cellaro::kern::rule::Contains;
  using cellaro::kern::rule::Top;
  struct Case {
    std::uint8_t kind;
    const char* value;
    const char* value2;
    cellaro::kern::RuleKind want;
  };
  const cellaro::kern::Look red{cellaro::kern::Rgb{249, 215, 213}, cellaro::kern::Rgb{156, 28, 20}, false};
  const Case cases[] = {
      {0, "5", "", Compare{cellaro::kern::Text(">"), 5, 5, red}},
      {1, "-1,5", "", Compare{cellaro::kern::Text("<"), -1.5, -1.5, red}},
      {2, "1", "", Compare{cellaro::kern::Text("between"), 1, 1, red}},
      {2, "1", "3", Compare{cellaro::kern::Text("between"), 1, 3, red}},
      {3, "7", "x", Compare{cellaro::kern::Text("="), 7, 7, red}},
      {4, " Nord", "", Contains{cellaro::kern::Text(" Nord"), red}},
      {5, "0", "", Top{1, red, false}},
      {5, "-3", "", Top{1, red, false}},
      {6, "2,7", "", Top{2, red, true}},
      {6, "99999999999", "", Top{4294967295u, red, true}},
  };
  for (const Case& c : cases) {
    App a = blank();
    select(a, "B2", "A1");
    Rule r{.value = c.value, .value2 = c.value2, .kind = c.kind};
    EXPECT_FALSE(confirm(a, r)) << c.value;
    ASSERT_EQ(a.doc.current().rules.size(), 1u);
    EXPECT_EQ(a.doc.current().rules[0].kind, c.want) << int(c.kind) << " " << c.value;
    EXPECT_EQ(a.doc.current().rules[0].area, (cellaro::kern::Area{0, 0, 1, 1}));
  }
  App a = blank();
  Rule green{.value = "1", .kind = 0, .format = 2};
  confirm(a, green);
  EXPECT_EQ(std::get<Compare>(a.doc.current().rules[0].kind).look,
            (cellaro::kern::Look{cellaro::kern::Rgb{213, 238, 220}, cellaro::kern::Rgb{30, 94, 52}, false}));

  for (std::uint8_t kind : {0, 2, 5, 6}) {
    App b = blank();
    alerts_.clear();
    Rule bad{.value = "viele", .kind = kind};
    EXPECT_TRUE(confirm(b, bad));
    EXPECT_TRUE(b.doc.current().rules.empty());
    EXPECT_EQ(alerts_, std::vector<std::string>{"Bedingte Formatierung: Bitte geben Sie eine Zahl ein."});
  }
}

// [SECTION] Text to columns

TEST_F(Dialogs, TextToColumnsSplitsAtTheChosenSeparator) {
  struct Case {
    std::uint8_t separator;
    const char* other;
    const char* text;
  };
  const Case cases[] = {{0, "", "a;b"}, {1, "", "a,b"}, {2, "", "a\tb"}, {3, "", "a b"},
                        {4, "", "a;b"}, {4, "|x", "a|b"}, {4, "€", "a€b"}};
  for (const Case& c : cases) {
    App a = blank();
    cellaro::kern::Cell cell;
    cell.input = cellaro::kern::Value::text(std::string(c.text));
    a.doc.current().put(0, 0, cell);
    a.doc.recalc();
    std::size_t steps = a.doc.undo.size();
    Split s{.other = c.other, .separator = c.separator};
    EXPECT_FALSE(confirm(a, s)) << c.text;
    EXPECT_EQ(shown(a, 0, "A1"), "a") << c.text;
    EXPECT_EQ(shown(a, 0, "B1"), "b") << c.text;
    EXPECT_EQ(a.doc.undo.size(), steps + 1);
  }
  // A split that would run past the last column is refused and says why.
  App a = blank();
  select(a, "XFD1", "XFD1");
  type(a, 0, "XFD1", "x;y");
  Split s;
  EXPECT_TRUE(confirm(a, s));
  EXPECT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(shown(a, 0, "XFD1"), "x;y");
}

// [SECTION] Link and note

TEST_F(Dialogs, LinksAndNotes) {
  App a = blank();
  select(a, "A1", "A1");
  Link mail{.address = "  mailto:info  "};
  EXPECT_FALSE(confirm(a, mail));
  EXPECT_EQ(shown(a, 0, "A1"), "info");
  EXPECT_EQ(*a.doc.current().links.get({0, 0}), "mailto:info");

  type(a, 0, "B1", "42");
  select(a, "B1", "B1");
  Link web{.address = "https://example.org"};
  confirm(a, web);
  EXPECT_EQ(shown(a, 0, "B1"), "42");
  EXPECT_EQ(*a.doc.current().links.get({0, 1}), "https://example.org");
  Link none{.address = " "};
  confirm(a, none);
  EXPECT_EQ(a.doc.current().links.get({0, 1}), nullptr);

  std::size_t steps = a.doc.undo.size();
  Note note{.text = " Bitte prüfen\n"};
  EXPECT_FALSE(confirm(a, note));
  EXPECT_EQ(*a.doc.current().notes.get({0, 1}), "Bitte prüfen");
  Note blank_note{.text = "   "};
  confirm(a, blank_note);
  EXPECT_EQ(a.doc.current().notes.get({0, 1}), nullptr);
  EXPECT_EQ(a.doc.undo.size(), steps + 2);
}

// [SECTION] Names

TEST_F(Dialogs, NamesAreCheckedReplacedAndMovedToTheEnd) {
  for (const char* bad : {"A1", "Um satz", "", "x$", "XFD1048576"}) {
    App a = blank();
    alerts_.clear();
    Names n{.name = bad, .refers_to = "=Blatt1!$A$1"};
    EXPECT_TRUE(confirm(a, n)) << bad;
    EXPECT_TRUE(a.doc.book.names.empty());
    EXPECT_EQ(alerts_.size(), 1u);
  }
  App a = blank();
  alerts_.clear();
  Names broken{.name = "Gut", .refers_to = "=(1+"};
  EXPECT_TRUE(confirm(a, broken));
  EXPECT_EQ(alerts_.size(), 1u);

  for (const char* good : {"Umsatz_2024", "Grüße.Netto", "Netto1"}) EXPECT_TRUE(valid_name(good)) << good;

  Names first{.name = " Umsatz ", .refers_to = "=Blatt1!$B$2:$B$9"};
  EXPECT_FALSE(confirm(a, first));
  Names other{.name = "Kosten", .refers_to = "Blatt1!$C$2"};
  EXPECT_FALSE(confirm(a, other));
  Names again{.name = "umsatz", .refers_to = "SUMME(1;2)"};
  EXPECT_FALSE(confirm(a, again));
  ASSERT_EQ(a.doc.book.names.size(), 2u);
  EXPECT_EQ(a.doc.book.names[0].first, "Kosten");
  EXPECT_EQ(a.doc.book.names[1].first, "umsatz");
  EXPECT_EQ(a.doc.book.names[1].second.text, "SUM(1,2)");
  EXPECT_EQ(a.doc.book.names[0].second.text, "Blatt1!$C$2");
}

// A name is read from every sheet: the dialog proposes the selection on its sheet, and a
// reference typed without a sheet is stored on the current one.
TEST_F(Dialogs, NamesReferToTheSheetTheyWereDefinedOn) {
  App a = blank();
  a.doc.book.add_sheet(1);
  ASSERT_TRUE(a.doc.book.rename_sheet(1, "Data"));
  ASSERT_TRUE(a.doc.book.rename_sheet(0, "Umsatz 2025"));
  for (const char* n : {"1", "2", "3", "4", "5"}) type(a, 1, std::string("D") + std::to_string(std::stoi(n) + 1), n);
  a.doc.sheet = 1;
  select(a, "D2", "D6");
  EXPECT_EQ(std::get<Names>(*app::dialog_for(a, "formula.names")).refers_to, "=Data!$D$2:$D$6");
  a.doc.sheet = 0;
  select(a, "B7", "B7");
  EXPECT_EQ(std::get<Names>(*app::dialog_for(a, "formula.names")).refers_to, "='Umsatz 2025'!$B$7");
  EXPECT_EQ(dialogs::absolute("Blatt 1", {6, 1, 6, 1}), "='Blatt 1'!$B$7");

  a.doc.sheet = 1;
  Names typed{.name = "Totals", .refers_to = "$D$2:$D$6"};
  EXPECT_FALSE(confirm(a, typed));
  Names proposed{.name = "Mitte", .refers_to = "=Data!$D$3:$D$5"};
  EXPECT_FALSE(confirm(a, proposed));
  Names constant{.name = "Satz", .refers_to = "0,19"};
  EXPECT_FALSE(confirm(a, constant));
  ASSERT_EQ(a.doc.book.names.size(), 3u);
  EXPECT_EQ(a.doc.book.names[0].second.text, "Data!$D$2:$D$6");
  EXPECT_EQ(a.doc.book.names[1].second.text, "Data!$D$3:$D$5");
  EXPECT_EQ(a.doc.book.names[2].second.text, "0.19");

  a.doc.sheet = 0;
  a.doc.change([](cellaro::doc::Doc& d) {
    d.book.sheets[0].set_input(0, 0, cellaro::kern::input::parse("=SUMME(Totals)", 2025)->input);
    d.book.sheets[0].set_input(1, 0, cellaro::kern::input::parse("=SUMME(Mitte)", 2025)->input);
  });
  EXPECT_EQ(shown(a, 0, "A1"), "15");
  EXPECT_EQ(shown(a, 0, "A2"), "9");
}

// [SECTION] Insert function

// A search that no longer lists the chosen function drops it: its signature goes too.
TEST_F(Dialogs, TheChosenFunctionGoesWhenTheListNoLongerShowsIt) {
  Function f;
  f.selected = std::string_view("SUM");
  drop_unlisted(f, functions("sum", 0));
  EXPECT_EQ(f.selected, std::optional<std::string_view>("SUM"));
  f.search = "wenn";
  drop_unlisted(f, functions(f.search, 0));
  EXPECT_FALSE(f.selected);
  f.selected = std::string_view("SUM");
  drop_unlisted(f, functions("", 1 + 6));  // the text category
  EXPECT_FALSE(f.selected);
}

TEST_F(Dialogs, TheFunctionListOffersOnlyFunctionsThatExist) {
  std::vector<const cellaro::kern::hilfe::Hilfe*> all = functions("", 0);
  EXPECT_EQ(all.size(), cellaro::kern::functions::names().size());
  for (const cellaro::kern::hilfe::Hilfe* h : all) {
    EXPECT_NE(cellaro::kern::functions::find_name(h->name), nullptr) << h->name;
    EXPECT_NE(cellaro::kern::functions::get(h->name), nullptr) << h->name << " is listed but has no implementation";
    EXPECT_FALSE(h->syntax.empty()) << h->name;
  }
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1]->name, all[i]->name);

  for (const cellaro::kern::hilfe::Hilfe* h : functions("", 1 + 6)) EXPECT_EQ(h->category, 6) << h->name;
  EXPECT_FALSE(functions("", 1 + 6).empty());

  auto names = [](std::string_view q, std::uint8_t cat) {
    std::vector<std::string_view> out;
    for (const cellaro::kern::hilfe::Hilfe* h : functions(q, cat)) out.push_back(h->name);
    return out;
  };
  // German: the German name and the description count.
  std::vector<std::string_view> de = names("summe", 0);
  EXPECT_NE(std::find(de.begin(), de.end(), "SUM"), de.end());
  EXPECT_NE(std::find(de.begin(), de.end(), "SUMIF"), de.end());
  bool by_description = false;
  for (std::string_view n : de)
    by_description |= n.find("SUM") == std::string_view::npos &&
                      std::string_view(cellaro::kern::formula::german_name(n)).find("SUMME") == std::string_view::npos;
  EXPECT_TRUE(by_description);

  // English: the English description counts, the German one no longer does.
  app::apply_lang(cellaro::kern::Lang::En);
  std::vector<std::string_view> en = names("interest", 0);
  EXPECT_NE(std::find(en.begin(), en.end(), "IPMT"), en.end());
  EXPECT_NE(std::find(en.begin(), en.end(), "RATE"), en.end());
  EXPECT_TRUE(names("Zinsanteil", 0).empty());
}

TEST_F(Dialogs, InsertingAFunctionIntoARunningEdit) {
  struct Case {
    cellaro::kern::Lang lang;
    const char* before;
    const char* after;
  };
  const Case cases[] = {{cellaro::kern::Lang::De, "Umsatz", "=SUMME("},
                        {cellaro::kern::Lang::De, "=A1+", "=A1+SUMME("},
                        {cellaro::kern::Lang::De, "", "=SUMME("},
                        {cellaro::kern::Lang::En, "=A1+", "=A1+SUM("}};
  for (const Case& c : cases) {
    app::apply_lang(c.lang);
    App a = blank();
    a.edit = app::Edit{.text = c.before, .fresh = false};
    Function f{.selected = "SUM"};
    EXPECT_FALSE(confirm(a, f));
    ASSERT_TRUE(a.edit);
    EXPECT_EQ(a.edit->text, c.after);
    EXPECT_TRUE(a.edit->fresh);  // the caret goes after the "("
  }
}

// A refusal names the field its message is about, so the window can put the focus there.
TEST_F(Dialogs, ARefusalNamesItsField) {
  App a = blank();
  struct Case {
    Dialog d;
    std::string_view field;
  };
  const Case cases[] = {
      {Goal{.target = "", .value = "1", .changing = "A1"}, "Set cell"},
      {Goal{.target = "B7", .value = "1", .changing = "1x"}, "By changing cell"},
      {Goal{.target = "B7", .value = "viel", .changing = "A1"}, "To value"},
      {Names{.name = "A1", .refers_to = "=$A$1"}, "Name"},
      {Names{.name = "Umsatz", .refers_to = "=)("}, "Refers to"},
      {List{.values = "Ja, Nein"}, "Values"},
      {Rule{.value = "viel", .kind = 0}, "Value"},
      {Rule{.value = "viel", .kind = 5}, "Count"},
  };
  for (const Case& c : cases) {
    Dialog d = c.d;
    std::string_view about = "unset";
    EXPECT_TRUE(app::confirm_dialog(a, d, &about)) << c.field;
    EXPECT_EQ(about, c.field);
  }
  // Accepted: no field.
  Dialog ok = Link{.address = "https://example.org"};
  std::string_view about = "unset";
  EXPECT_FALSE(app::confirm_dialog(a, ok, &about));
  EXPECT_EQ(about, "");
}

}  // namespace
}  // namespace dialogs
