// Sheet operations: adding, removing, renaming, duplicating and moving sheets, and the
// formulas and defined names that follow renamed and removed sheets.
#include <gtest/gtest.h>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/model.h"

namespace cellaro::kern {
namespace {

Formula f(std::string_view text) { return Formula::parse(text, false).value(); }

std::string formula_text(const Sheet& s, std::uint32_t r, std::uint32_t c) {
  return std::get<Formula>(s.input(r, c)).text.str();
}

std::vector<std::string> names_of(const Workbook& wb) {
  std::vector<std::string> out;
  for (const Sheet& s : wb.sheets) out.push_back(s.name.str());
  return out;
}

Workbook german(std::initializer_list<const char*> names) {
  LangScope de(Lang::De);
  Workbook wb = Workbook::new_();
  wb.sheets.clear();
  for (const char* n : names) wb.sheets.emplace_back(Text(n));
  return wb;
}

TEST(EditSheets, AddSheetNamesAndPlaces) {
  LangScope de(Lang::De);
  Workbook wb = german({"blatt 1", "Blatt 3"});
  EXPECT_EQ(wb.add_sheet(99), 2u);  // beyond the end: appended
  EXPECT_EQ(names_of(wb), (std::vector<std::string>{"blatt 1", "Blatt 3", "Blatt 2"}));
  EXPECT_EQ(wb.add_sheet(0), 0u);
  EXPECT_EQ(wb.sheets[0].name, "Blatt 4");
  EXPECT_TRUE(wb.sheets[0].gridlines);
  EXPECT_TRUE(wb.sheets[0].cells.empty());
}

TEST(EditSheets, FreeSheetNameFollowsTheLanguage) {
  Workbook wb = german({"Blatt 1"});
  {
    LangScope en(Lang::En);
    EXPECT_EQ(wb.free_sheet_name(), "Sheet 1");
  }
  LangScope de(Lang::De);
  EXPECT_EQ(wb.free_sheet_name(), "Blatt 2");
}

TEST(EditSheets, RemoveSheet) {
  Workbook one = german({"Blatt 1"});
  EXPECT_FALSE(one.remove_sheet(0));
  EXPECT_EQ(one.sheets.size(), 1u);

  Workbook wb = german({"Blatt 1", "Daten", "Rest"});
  wb.sheets[0].set_input(0, 0, f("Daten!A1*2"));
  wb.sheets[0].set_input(1, 0, f("SUM(daten!A1:B3)+A1"));
  wb.sheets[2].set_input(0, 0, f("'Blatt 1'!A1"));
  wb.sheets[0].validations = {Validation{.values = {}, .source = Text("=Daten!$A$1:$A$3"), .area = {}}};
  wb.names = {{Text("Wert"), f("Daten!$B$2")}, {Text("Anders"), f("'Blatt 1'!A1")}};
  const Formula untouched = std::get<Formula>(wb.sheets[2].input(0, 0));

  EXPECT_FALSE(wb.remove_sheet(3));
  ASSERT_TRUE(wb.remove_sheet(1));
  EXPECT_EQ(names_of(wb), (std::vector<std::string>{"Blatt 1", "Rest"}));
  EXPECT_EQ(formula_text(wb.sheets[0], 0, 0), "#REF!*2");
  EXPECT_EQ(formula_text(wb.sheets[0], 1, 0), "SUM(#REF!)+A1");
  EXPECT_EQ(std::get<Formula>(wb.sheets[1].input(0, 0)).expr.get(), untouched.expr.get());
  EXPECT_EQ(wb.names[0].second.text, "#REF!");
  EXPECT_EQ(wb.names[1].second.text, "'Blatt 1'!A1");
  EXPECT_EQ(*wb.sheets[0].validations[0].source, "=Daten!$A$1:$A$3") << "sources stay";
}

TEST(EditSheets, RenameRefusals) {
  struct Case {
    Lang lang;
    std::string name;
    std::string message;
  };
  const std::string bad_de = "Ein Blattname braucht 1 bis 31 Zeichen ohne [ ] : * ? / \\.";
  const Case cases[] = {
      {Lang::De, "", bad_de},
      {Lang::De, "   ", bad_de},
      {Lang::De, std::string(32, 'x'), bad_de},
      {Lang::De, "a/b", bad_de},
      {Lang::De, "Q1[2]", bad_de},
      {Lang::De, "a:b", bad_de},
      {Lang::De, "x*", bad_de},
      {Lang::De, "wo?", bad_de},
      {Lang::De, "a\\b", bad_de},
      {Lang::En, "", "A sheet name needs 1 to 31 characters without [ ] : * ? / \\."},
      {Lang::De, " DATEN ", "Es gibt schon ein Blatt „DATEN“."},
      {Lang::En, "daten", "There is already a sheet “daten”."},
      {Lang::Tr, "daten", "“daten” adlı bir sayfa zaten var."},
      {Lang::Pl, "daten", "Arkusz „daten” już istnieje."},
  };
  for (const Case& c : cases) {
    LangScope scope(c.lang);
    Workbook wb = german({"Blatt 1", "Daten"});
    auto r = wb.rename_sheet(0, c.name);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().message, c.message) << c.name;
    EXPECT_EQ(wb.sheets[0].name, "Blatt 1");
  }
}

TEST(EditSheets, RenameStoresTrimmedNameAndRewrites) {
  Workbook wb = german({"Blatt 1", "Daten"});
  wb.sheets[0].set_input(0, 0, f("daten!A1+Daten!B2+A1"));
  wb.sheets[1].set_input(0, 0, f("SUM(DATEN!A1:A3)"));
  wb.names = {{Text("N"), f("Daten!$A$1")}};
  ASSERT_TRUE(wb.rename_sheet(1, "  Umsatz 2024 \t"));
  EXPECT_EQ(wb.sheets[1].name, "Umsatz 2024");
  EXPECT_EQ(formula_text(wb.sheets[0], 0, 0), "'Umsatz 2024'!A1+'Umsatz 2024'!B2+A1");
  EXPECT_EQ(formula_text(wb.sheets[1], 0, 0), "SUM('Umsatz 2024'!A1:A3)");
  EXPECT_EQ(wb.names[0].second.text, "'Umsatz 2024'!$A$1");
}

TEST(EditSheets, RenameEdgeCases) {
  Workbook wb = german({"Blatt 1", "Daten"});
  wb.sheets[0].set_input(0, 0, f("Daten!A1"));
  const Workbook before = wb;

  ASSERT_TRUE(wb.rename_sheet(1, "Daten"));  // its own name: nothing changes
  EXPECT_TRUE(same_root(wb.sheets[0].cells, before.sheets[0].cells));

  ASSERT_TRUE(wb.rename_sheet(1, "DATEN"));  // another case of its own name
  EXPECT_EQ(wb.sheets[1].name, "DATEN");
  EXPECT_EQ(formula_text(wb.sheets[0], 0, 0), "DATEN!A1");

  EXPECT_TRUE(wb.rename_sheet(0, std::string(31, 'x')));
  std::string umlauts;
  for (int i = 0; i < 31; ++i) umlauts += "ä";
  EXPECT_TRUE(wb.rename_sheet(0, umlauts)) << "31 characters, 62 bytes";
  EXPECT_FALSE(wb.rename_sheet(0, umlauts + "ä"));
}

TEST(EditSheets, Duplicate) {
  LangScope de(Lang::De);
  Workbook wb = german({"Blatt 1", "Blatt 1 (3)"});
  Sheet& s = wb.sheets[0];
  s.set_input(0, 0, f("A2+'Blatt 1'!B1"));
  s.heights.set(2, 40.0f);
  s.frozen_rows = 2;
  s.gridlines = false;
  s.right_to_left = true;
  s.tables = {Table{.name = Text("Tabelle 1"), .area = {0, 0, 2, 2}},
              Table{.name = Text("Tabelle 3"), .area = {5, 0, 6, 2}}};
  wb.sheets[1].tables = {Table{.name = Text("Tabelle 2"), .area = {0, 0, 1, 1}}};

  EXPECT_EQ(wb.duplicate_sheet(0), 1u);
  EXPECT_EQ(wb.duplicate_sheet(0), 1u);
  EXPECT_EQ(names_of(wb), (std::vector<std::string>{"Blatt 1", "Blatt 1 (4)", "Blatt 1 (2)", "Blatt 1 (3)"}));
  const Sheet& copy = wb.sheets[2];
  EXPECT_EQ(copy.tables[0].name, "Tabelle 4");
  EXPECT_EQ(copy.tables[1].name, "Tabelle 5");
  EXPECT_EQ(wb.sheets[1].tables[0].name, "Tabelle 6");
  EXPECT_EQ(wb.sheets[1].tables[1].name, "Tabelle 7");
  EXPECT_EQ(copy.tables[1].area, (Area{5, 0, 6, 2}));
  EXPECT_EQ(std::get<Formula>(copy.input(0, 0)).text, "A2+'Blatt 1'!B1") << "formulas unchanged";
  EXPECT_TRUE(same_root(copy.cells, wb.sheets[0].cells));
  EXPECT_EQ(copy.frozen_rows, 2u);
  EXPECT_FALSE(copy.gridlines);
  EXPECT_TRUE(copy.right_to_left);
  EXPECT_EQ(copy.heights, wb.sheets[0].heights);

  EXPECT_EQ(wb.duplicate_sheet(2), 3u);
  EXPECT_EQ(wb.sheets[3].name, "Blatt 1 (2) (2)");
}

TEST(EditSheets, Move) {
  Workbook wb = german({"A", "B", "C"});
  wb.move_sheet(0, 2);
  EXPECT_EQ(names_of(wb), (std::vector<std::string>{"B", "C", "A"}));
  wb.move_sheet(2, 1);
  EXPECT_EQ(names_of(wb), (std::vector<std::string>{"B", "A", "C"}));
  for (auto [from, to] : {std::pair{1, 1}, std::pair{3, 0}, std::pair{0, 3}}) {
    wb.move_sheet(from, to);
    EXPECT_EQ(names_of(wb), (std::vector<std::string>{"B", "A", "C"}));
  }
}

TEST(EditSheets, StaleSheetIndicesChangeNothing) {
  LangScope en(Lang::En);
  Workbook wb = german({"A", "B"});
  wb.sheets[0].set_input(0, 0, f("B!A1"));
  const Workbook before = wb;
  const std::size_t stale = 7;
  wb.style_area(stale, Area{0, 0, 5, 5}, [](Style& s) { s.bold = true; });
  EXPECT_TRUE(wb.shift(stale, true, 0, 3));
  EXPECT_GE(wb.add_table(stale, Area{0, 0, 1, 1}, 0), 2u);
  EXPECT_FALSE(wb.new_table(stale, 3, 3, 0));
  EXPECT_TRUE(wb.rename_sheet(stale, "C"));
  EXPECT_EQ(wb.duplicate_sheet(stale), 2u);
  EXPECT_TRUE(wb.rewrite(stale, [](const Expr& e) { return e.moved(1, 1); }).empty());
  EXPECT_EQ(names_of(wb), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(same_root(wb.sheets[0].cells, before.sheets[0].cells));
  EXPECT_TRUE(wb.sheets[0].tables.empty() && wb.sheets[1].tables.empty());
}

TEST(EditSheets, RewriteCollectsOnlyChangedFormulas) {
  Workbook wb = german({"A", "B"});
  Sheet& s = wb.sheets[0];
  s.set_input(0, 0, f("B!A1+1"));
  s.set_input(1, 0, f("A1+1"));
  s.set_input(2, 0, Value::number(3));
  const Workbook before = wb;
  auto changed = wb.rewrite(0, [](const Expr& e) { return e.renamed("b", std::string_view("Neu")); });
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].first, (Pos{0, 0}));
  EXPECT_EQ(changed[0].second.text, "Neu!A1+1");
  EXPECT_TRUE(same_root(s.cells, before.sheets[0].cells)) << "collecting changes nothing";
  wb.store_formulas(0, changed);
  EXPECT_EQ(formula_text(s, 0, 0), "Neu!A1+1");
  EXPECT_EQ(std::get<Formula>(before.sheets[0].input(0, 0)).text, "B!A1+1");
}

}  // namespace
}  // namespace cellaro::kern
