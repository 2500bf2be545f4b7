// Text extras (DOLLAR, USDOLLAR, ENCODEURL, the width conversions, the byte-counting
// variants) and the information functions (CELL, INFO, SHEET, SHEETS, FORMULATEXT, AREAS,
// HYPERLINK).
#include <string>

#include "num_cases.h"

namespace cellaro::kern::testing {
namespace {

const Case TEXT_EXTRAS[] = {
    {"", "=USDOLLAR(1234.567)", "$1,234.57"},
    {"", "=USDOLLAR(-1234.567,1)", "($1,234.6)"},
    {"", "=USDOLLAR(1234.567,-2)", "$1,200"},
    {"", "=USDOLLAR(1,128)", "#VALUE!"},
    {"", "=LEFT(USDOLLAR(1,127),4)", "$1.0"},
    {"", "=USDOLLAR(0.125,2)", "$0.13"},
    {"", "=USDOLLAR(-0.125,2)", "($0.13)"},
    {"", "=USDOLLAR(2.675,2)", "$2.68"},
    {"", "=USDOLLAR(\"x\")", "#VALUE!"},
    {"", "=USDOLLAR(1,\"x\")", "#VALUE!"},
    {"", "=USDOLLAR(#N/A)", "#N/A"},
    {"", "=USDOLLAR(5,-400)", "$0"},
    {"", "=DOLLAR(1234.567)", "$1,234.57"},
    {"A1=1|A2=2", "=ARRAYTOTEXT(USDOLLAR(A1:A2,0))", "$1, $2"},
    {"", "=ENCODEURL(\"a b/\u00e4\")", "a%20b%2F%C3%A4"},
    {"", "=ENCODEURL(\"A-Z_0.9~\")", "A-Z_0.9~"},
    {"", "=ENCODEURL(12.5)", "12.5"},
    {"", "=ENCODEURL(TRUE)", "TRUE"},
    {"", "=ENCODEURL(#N/A)", "#N/A"},
    {"", "=ASC(\"\uff21\uff22\")", "\uff21\uff22"},
    {"", "=JIS(5)", "5"},
    {"", "=DBCS(\"x\")", "x"},
    {"", "=LENB(\"\u00e4b\")", "2"},
    {"", "=LEFTB(\"abc\",2)", "ab"},
    {"", "=RIGHTB(\"abc\")", "c"},
    {"", "=MIDB(\"abcdef\",2,3)", "bcd"},
    {"", "=FINDB(\"c\",\"abc\")", "3"},
    {"", "=SEARCHB(\"C\",\"abc\")", "3"},
    {"", "=REPLACEB(\"abc\",2,1,\"X\")", "aXc"},
};

class TextExtraCases : public ::testing::TestWithParam<Case> {};
TEST_P(TextExtraCases, Case) { run_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Cases, TextExtraCases, ::testing::ValuesIn(TEXT_EXTRAS));

TEST(TextExtras, DollarFollowsTheKernelLanguage) {
  Book m(Lang::De);
  m.set("A1", "=DOLLAR(1234,567)");
  m.set("A2", "=USDOLLAR(1234,567)");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "1.234,57 \u20ac");
  EXPECT_EQ(m.text("A2"), "$1.234,57");
}

const Case INFORMATION[] = {
    {"", "=CELL(\"ROW\",C7)", "7"},
    {"", "=CELL(\"zeile\",C7)", "7"},
    {"", "=CELL(\"col\",C7)", "3"},
    {"", "=CELL(\"Spalte\",C7)", "3"},
    {"", "=CELL(\"address\",C7)", "$C$7"},
    {"", "=CELL(\"adresse\",AB10:AC12)", "$AB$10"},
    {"", "=CELL(\"type\",A1)", "b"},
    {"A1=x", "=CELL(\"type\",A1)", "l"},
    {"A1=5", "=CELL(\"typ\",A1)", "v"},
    {"A1=#N/A", "=CELL(\"type\",A1)", "v"},
    {"A1=x", "=CELL(\"prefix\",A1)", "'"},
    {"A1=5", "=CELL(\"pr\u00e4fix\",A1)", ""},
    {"A1=5|B1=6", "=CELL(\"contents\",A1:B2)", "5"},
    {"A1=#DIV/0!", "=CELL(\"inhalt\",A1)", "#DIV/0!"},
    {"", "=CELL(\"format\",A1)", "G"},
    {"", "=CELL(\"color\",A1)+CELL(\"parentheses\",A1)", "0"},
    {"", "=CELL(\"protect\",A1)", "1"},
    {"", "=CELL(\"filename\",A1)", ""},
    {"", "=CELL(\"row\",5)", "#VALUE!"},
    {"", "=CELL(\"nothing\",A1)", "#VALUE!"},
    {"", "=CELL(#N/A,A1)", "#N/A"},
    {"", "=CELL(\"row\")", "1"},
    {"", "=CELL(\"address\")", "$Z$1"},
    {"", "=INFO(\"ORIGIN\")", "$A:$A$1"},
    {"", "=INFO(\"numfile\")", "1"},
    {"", "=INFO(\"recalc\")", "Automatic"},
    {"", "=INFO(\"release\")&INFO(\"system\")&INFO(\"osversion\")&INFO(\"directory\")",
     "16.0macCellaro"},
    {"", "=INFO(\"x\")", "#VALUE!"},
    {"", "=SHEET()", "1"},
    {"", "=SHEET(A1)", "1"},
    {"", "=SHEET(\"sheet1\")", "1"},
    {"", "=SHEET(\"nope\")", "#N/A"},
    {"", "=SHEET(5)", "#VALUE!"},
    {"", "=SHEET(#DIV/0!)", "#DIV/0!"},
    {"", "=SHEETS()", "1"},
    {"", "=SHEETS(A1:B2)", "1"},
    {"", "=SHEETS(5)", "#VALUE!"},
    {"A1=5", "=FORMULATEXT(A1)", "#N/A"},
    {"A1==SUM(B1:B3)", "=FORMULATEXT(A1)", "=SUM(B1:B3)"},
    {"A1==SUM(B1:B3)", "=FORMULATEXT(A1:A2)", "=SUM(B1:B3)"},
    {"", "=FORMULATEXT(5)", "#N/A"},
    {"", "=AREAS(A1:C3)", "1"},
    {"", "=AREAS(5)", "#VALUE!"},
    // HYPERLINK shows its friendly name, else its address; an error in the address wins.
    {"", "=HYPERLINK(\"http://example.com\",\"Example\")", "Example"},
    {"", "=HYPERLINK(\"http://example.com\")", "http://example.com"},
    {"", "=HYPERLINK(\"x\",1+1)", "2"},
    {"", "=HYPERLINK(\"x\",)", "x"},
    {"", "=HYPERLINK(#N/A,\"a\")", "#N/A"},
    {"", "=HYPERLINK(\"a\",#DIV/0!)", "#DIV/0!"},
    {"A1=Site", "=HYPERLINK(\"http://example.com\",A1)", "Site"},
    {"", "=ROWS(HYPERLINK({\"a\";\"b\"}))", "2"},
};

class InformationCases : public ::testing::TestWithParam<Case> {};
TEST_P(InformationCases, Case) { run_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Cases, InformationCases, ::testing::ValuesIn(INFORMATION));

TEST(Information, SheetsAndOtherSheetAddresses) {
  Book m;
  m.add_sheet("Other sheet");
  m.set("Other sheet!A1", "=SHEET()");
  m.set("A1", "=CELL(\"address\",'Other sheet'!B2)");
  m.set("A2", "=SHEET('Other sheet'!B2)");
  m.set("A3", "=SHEET(\"OTHER SHEET\")");
  m.set("A4", "=SHEETS()");
  m.set("A5", "=INFO(\"numfile\")");
  m.recalc();
  EXPECT_EQ(m.text("Other sheet!A1"), "2");
  EXPECT_EQ(m.text("A1"), "'Other sheet'!$B$2");
  EXPECT_EQ(m.text("A2"), "2");
  EXPECT_EQ(m.text("A3"), "2");
  EXPECT_EQ(m.text("A4"), "2");
  EXPECT_EQ(m.text("A5"), "2");
}

TEST(Information, CellFormatClasses) {
  struct Row {
    const char* code;
    const char* cls;
  };
  const Row rows[] = {
      {"General", "G"},     {"0.00", "F2"},        {"#,##0", ",0"},    {"#,##0.00 \u20ac", "C2"},
      {"0%", "P0"},         {"DD.MM.YYYY", "D4"},  {"hh:mm", "D9"},    {"0.00E+00", "S2"},
      {"@", "G"},           {"0", "F0"},
  };
  for (const Row& r : rows) {
    Book m;
    Style st;
    st.format = Text(r.code);
    m.wb.sheets[0].set_style(0, 0, st);
    m.wb.sheets[0].set_input(0, 0, Value::number(1));
    m.set("B1", "=CELL(\"format\",A1)");
    m.recalc();
    EXPECT_EQ(m.text("B1"), r.cls) << r.code;
  }
}

// The formula's own cell is read for contents, type and prefix only: asking for its row or
// address does not make the formula circular.
TEST(Information, CellReadsItsOwnCellOnlyWhenTheAnswerNeedsIt) {
  Book m;
  m.set("A1", "=CELL(\"row\")");
  m.set("A2", "=CELL(\"address\",A2)");
  m.set("A3", "=CELL(\"format\")");
  m.set("A4", "=CELL(\"col\",A4)+1");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "1");
  EXPECT_EQ(m.text("A2"), "$A$2");
  EXPECT_EQ(m.text("A3"), "G");
  EXPECT_EQ(m.text("A4"), "2");
  EXPECT_TRUE(m.calc.circular.empty());
  m.set("A5", "=CELL(\"contents\")");
  m.recalc();
  EXPECT_FALSE(m.calc.circular.empty());
}

TEST(Information, FormulaTextAndInfoFollowTheKernelLanguage) {
  Book m(Lang::De);
  m.set("A1", "=SUMME(B1:B3;1,5)");
  m.set("A2", "=FORMELTEXT(A1)");
  m.set("A3", "=INFO(\"neuberechnung\")");
  m.recalc();
  EXPECT_EQ(m.text("A2"), "=SUMME(B1:B3;1,5)");
  EXPECT_EQ(m.text("A3"), "Automatisch");
}

}  // namespace
}  // namespace cellaro::kern::testing
