// The database functions over a small table of records, and AGGREGATE with its nineteen
// statistics and eight options.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "num_cases.h"

namespace cellaro::kern::testing {
namespace {

// Name, Ort, Umsatz: six records under a header row; criteria go to E and F.
void records(Book& m) {
  const char* rows[][3] = {{"Name", "Ort", "Umsatz"}, {"Anna", "Berlin", "120"},
                           {"Ben", "Bern", "80"},     {"Cora", "Hamburg", "'150"},
                           {"Dirk", "berlin", "200"}, {"Emil", "Bremen", "100"},
                           {"Fritz", "Köln", "40"}};
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 3; ++c)
      m.set(std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1), rows[r][c]);
}

struct DbCase {
  const char* criteria;  // "E1=ort|E2=Ber"
  const char* formula;
  const char* expect;
};

const DbCase DATABASE[] = {
    // A plain text selects what begins with it, in any case: Berlin, Bern, berlin.
    {"E1=ort|E2=Ber", "=DSUM(A1:C7,\"Umsatz\",E1:E2)", "400"},
    {"E1=ort|E2='=Berlin", "=DSUM(A1:C7,\"Umsatz\",E1:E2)", "320"},
    {"E1=ort|E2='=Berlin", "=DCOUNTA(A1:C7,1,E1:E2)", "2"},
    // Relational criteria compare numbers with numbers only: the text 150 never meets >=100.
    {"E1=Umsatz|E2=>=100", "=DSUM(A1:C7,3,E1:E2)", "420"},
    {"E1=Umsatz|E2=>=100", "=DCOUNT(A1:C7,3,E1:E2)", "3"},
    {"E1=Umsatz|E2=>=100", "=DCOUNTA(A1:C7,3,E1:E2)", "3"},
    // Two rows are alternatives, two cells of one row must both hold.
    {"E1=Ort|E2=Köln|E3=Hamburg", "=DCOUNTA(A1:C7,\"Name\",E1:E3)", "2"},
    {"E1=Ort|F1=Umsatz|E2=Ber|F2=>150", "=DGET(A1:C7,\"Name\",E1:F2)", "Dirk"},
    {"E1=Ort|F1=Umsatz|E2=Ber", "=DCOUNTA(A1:C7,,E1:F3)", "6"},
    // Only the header row: nothing is selected.
    {"E1=Ort", "=DSUM(A1:C7,3,E1)", "0"},
    {"E1=Ort", "=DCOUNTA(A1:C7,3,E1)", "0"},
    {"E1=Ort", "=DGET(A1:C7,3,E1)", "#VALUE!"},
    // A criteria header that names no column makes its row select nothing.
    {"E1=Land|E2=x", "=DCOUNTA(A1:C7,1,E1:E2)", "0"},
    {"E1=Land|E2=x|F1=Ort|F3=Bern", "=DCOUNTA(A1:C7,1,E1:F3)", "1"},
    // DGET: one match gives the value itself, several #NUM!.
    {"E1=Name|E2=Cora", "=DGET(A1:C7,\"Umsatz\",E1:E2)", "150"},
    {"E1=Name|E2=Cora", "=ISTEXT(DGET(A1:C7,\"Umsatz\",E1:E2))", "TRUE"},
    {"E1=Ort|E2=Ber", "=DGET(A1:C7,2,E1:E2)", "#NUM!"},
    // Without a field every selected record counts as the number 0.
    {"E1=Ort|E2=Ber", "=DCOUNT(A1:C7,,E1:E2)", "3"},
    {"E1=Ort|E2=Ber", "=DCOUNT(A1:C7,\"Name\",E1:E2)", "0"},
    {"E1=Ort|E2=Ber", "=DCOUNTA(A1:C7,\"Name\",E1:E2)", "3"},
    {"E1=Ort|E2=Ber", "=DCOUNT(A1:C7,1)", "0"},
    // Field by number, truncated, or by name in any case.
    {"E1=Ort|E2=Ber", "=DSUM(A1:C7,3.9,E1:E2)", "400"},
    {"E1=Ort|E2=Ber", "=DSUM(A1:C7,\"UMSATZ\",E1:E2)", "400"},
    {"E1=Ort|E2=Ber", "=DSUM(A1:C7,0,E1:E2)", "#VALUE!"},
    {"E1=Ort|E2=Ber", "=DSUM(A1:C7,4,E1:E2)", "#VALUE!"},
    {"E1=Ort|E2=Ber", "=DSUM(A1:C7,\"Land\",E1:E2)", "#VALUE!"},
    {"E1=Ort|E2=Ber", "=DSUM(A1:C7,TRUE,E1:E2)", "#VALUE!"},
    {"E1=Ort|E2=Ber", "=DSUM(A1:C7,#N/A,E1:E2)", "#N/A"},
    // The statistics over Berlin, Bern and berlin: 120, 80, 200.
    {"E1=Ort|E2=Ber", "=DAVERAGE(A1:C7,3,E1:E2)", "133.33333333333334"},
    {"E1=Ort|E2=Ber", "=DMAX(A1:C7,3,E1:E2)", "200"},
    {"E1=Ort|E2=Ber", "=DMIN(A1:C7,3,E1:E2)", "80"},
    {"E1=Ort|E2=Ber", "=DPRODUCT(A1:C7,3,E1:E2)", "1920000"},
    {"E1=Ort|E2=Ber", "=DSTDEV(A1:C7,3,E1:E2)", "61.10100926607787"},
    {"E1=Ort|E2=Ber", "=DSTDEVP(A1:C7,3,E1:E2)", "49.88876515698588"},
    {"E1=Ort|E2=Ber", "=DVAR(A1:C7,3,E1:E2)", "3733.3333333333335"},
    {"E1=Ort|E2=Ber", "=DVARP(A1:C7,3,E1:E2)", "2488.8888888888887"},
    // Texts only: no numbers.
    {"E1=Ort|E2=Ber", "=DAVERAGE(A1:C7,1,E1:E2)", "#DIV/0!"},
    {"E1=Ort|E2=Ber", "=DMAX(A1:C7,1,E1:E2)", "0"},
    {"E1=Ort|E2=Ber", "=DPRODUCT(A1:C7,1,E1:E2)", "0"},
    {"E1=Ort|E2=Hamburg", "=DVAR(A1:C7,3,E1:E2)", "#DIV/0!"},
    {"E1=Ort|E2=Köln", "=DVAR(A1:C7,3,E1:E2)", "#DIV/0!"},
    {"E1=Ort|E2=Köln", "=DVARP(A1:C7,3,E1:E2)", "0"},
    // A lone "<>" selects the non-empty cells; "=" alone the empty ones.
    {"E1=Ort|E2=<>", "=DCOUNTA(A1:C7,1,E1:E2)", "6"},
    {"E1=Ort|E2=<>Bern", "=DCOUNTA(A1:C7,1,E1:E2)", "5"},
    {"E1=Ort|E2=?er*", "=DCOUNTA(A1:C7,1,E1:E2)", "3"},
};

TEST(Database, Records) {
  for (const DbCase& c : DATABASE) {
    Book m;
    records(m);
    std::string_view cells = c.criteria;
    while (!cells.empty()) {
      auto bar = cells.find('|');
      std::string_view one = cells.substr(0, bar);
      cells = bar == std::string_view::npos ? std::string_view() : cells.substr(bar + 1);
      auto eq = one.find('=');
      m.set(one.substr(0, eq), one.substr(eq + 1));
    }
    m.set("H1", c.formula);
    m.recalc();
    Value got = m.value("H1");
    if (got.is_number()) {
      double want = std::strtod(c.expect, nullptr);
      EXPECT_NEAR(got.num(), want, 1e-9 * std::max(1.0, std::fabs(want)))
          << c.criteria << " " << c.formula;
    } else {
      EXPECT_EQ(got.as_text().str(), c.expect) << c.criteria << " " << c.formula;
    }
  }
}

// An error in a selected field cell is the result of all but the counts; errors elsewhere in
// the database or in criteria cells are never the result.
TEST(Database, ErrorsInSelectedCellsOnly) {
  Book m;
  records(m);
  m.set("C3", "=NA()");
  m.set("B7", "=1/0");
  m.set("E1", "Ort");
  m.set("E2", "Ber");
  m.set("H1", "=DSUM(A1:C7,3,E1:E2)");
  m.set("H2", "=DCOUNTA(A1:C7,3,E1:E2)");
  m.set("H3", "=DCOUNT(A1:C7,3,E1:E2)");
  m.set("H4", "=DGET(A1:C7,3,E1:E2)");
  m.set("E4", "Name");
  m.set("E5", "Fritz");
  m.set("H5", "=DSUM(A1:C7,3,E4:E5)");
  m.recalc();
  EXPECT_EQ(m.text("H1"), "#N/A");
  EXPECT_EQ(m.text("H2"), "3");
  EXPECT_EQ(m.text("H3"), "2");
  EXPECT_EQ(m.text("H4"), "#NUM!");
  EXPECT_EQ(m.text("H5"), "40");
}

const Case AGGREGATE[] = {
    // Errors: kept with options 4, dropped with 6; COUNT and COUNTA never fail on them.
    {"A1=1|A2=#DIV/0!|A3=3", "=AGGREGATE(9,4,A1:A3)", "#DIV/0!"},
    {"A1=1|A2=#DIV/0!|A3=3", "=AGGREGATE(9,6,A1:A3)", "4"},
    {"A1=1|A2=#DIV/0!|A3=3", "=AGGREGATE(9,7,A1:A3)", "4"},
    {"A1=1|A2=#DIV/0!|A3=3", "=AGGREGATE(9,2,A1:A3)", "4"},
    {"A1=1|A2=#DIV/0!|A3=3", "=AGGREGATE(2,4,A1:A3)", "2"},
    {"A1=1|A2=#DIV/0!|A3=3", "=AGGREGATE(3,4,A1:A3)", "3"},
    {"A1=1|A2=#DIV/0!|A3=3", "=AGGREGATE(3,6,A1:A3)", "2"},
    // Values given directly are not read as numbers.
    {"", "=AGGREGATE(1,0,\"5\")", "#DIV/0!"},
    {"", "=AGGREGATE(9,0,{1,2,3},4)", "10"},
    {"", "=AGGREGATE(3,0,{1,\"a\",TRUE})", "3"},
    // The nineteen statistics over 2, 4, 4, 5, 9.
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(1,0,A1:A5)", "4.8"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9|A6=x", "=AGGREGATE(2,0,A1:A6)", "5"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9|A6=x", "=AGGREGATE(3,0,A1:A6)", "6"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(4,0,A1:A5)", "9"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(5,0,A1:A5)", "2"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(6,0,A1:A5)", "1440"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(7,0,A1:A5)", "2.588435821108957"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(8,0,A1:A5)", "2.3151673805580453"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(9,0,A1:A5)", "24"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(10,0,A1:A5)", "6.7"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(11,0,A1:A5)", "5.36"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(12,0,A1:A5)", "4"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(13,0,A1:A5)", "4"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(14,6,A1:A5,2.2)", "4"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(14,6,A1:A5)", "#NUM!"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(15,6,A1:A5,1)", "2"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(16,6,A1:A5,0.25)", "4"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(16,6,A1:A5,1.5)", "#NUM!"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(17,6,A1:A5,4.9)", "9"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(17,6,A1:A5,5)", "#NUM!"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(18,6,A1:A5,0.25)", "3"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(19,6,A1:A5,3)", "7"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(19,6,A1:A5,4)", "#NUM!"},
    {"A1=2|A2=4|A3=4|A4=5|A5=9", "=AGGREGATE(14,6,A1:A5,2,A1)", "5"},
    // Arguments out of range.
    {"A1=1", "=AGGREGATE(20,0,A1)", "#VALUE!"},
    {"A1=1", "=AGGREGATE(0,0,A1)", "#VALUE!"},
    {"A1=1", "=AGGREGATE(9,8,A1)", "#VALUE!"},
    {"A1=1", "=AGGREGATE(9,-1,A1)", "#VALUE!"},
    {"A1=1", "=AGGREGATE(9.9,,A1)", "1"},
    {"A1=1", "=AGGREGATE(\"x\",0,A1)", "#VALUE!"},
    {"A1=1", "=AGGREGATE(#N/A,0,A1)", "#N/A"},
    {"A1=1", "=AGGREGATE(14,0,A1,#REF!)", "#REF!"},
    // Empty ranges.
    {"", "=AGGREGATE(4,0,A1:A3)", "0"},
    {"", "=AGGREGATE(1,0,A1:A3)", "#DIV/0!"},
    {"", "=AGGREGATE(6,0,A1:A3)", "0"},
    {"", "=AGGREGATE(12,0,A1:A3)", "#NUM!"},
    {"A1=1|A2=2", "=AGGREGATE(13,0,A1:A2)", "#N/A"},
    // Several references.
    {"A1=1|B1=2|C5=3", "=AGGREGATE(9,0,A1,B1:B2,C1:C9)", "6"},
};

class Aggregate : public ::testing::TestWithParam<Case> {};
TEST_P(Aggregate, Shows) { run_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Table, Aggregate, ::testing::ValuesIn(AGGREGATE));

// Cells whose formulas are SUBTOTAL or AGGREGATE calls are skipped for options 0 to 3 only;
// a formula that merely sums is always counted.
TEST(AggregateNested, SubtotalCellsAreSkippedByOptionsZeroToThree) {
  Book m;
  m.set("B1", "1");
  m.set("B2", "2");
  m.set("A1", "5");
  m.set("A2", "=SUBTOTAL(9,B1:B2)");
  m.set("A3", "=AGGREGATE(9,4,B1:B2)");
  m.set("A4", "=SUM(B1:B2)");
  for (int opt = 0; opt < 8; ++opt)
    m.set("D" + std::to_string(opt + 1), "=AGGREGATE(9," + std::to_string(opt) + ",A1:A4)");
  m.recalc();
  EXPECT_EQ(m.texts("D1:D8"), "8;8;8;8;14;14;14;14");
}

}  // namespace
}  // namespace cellaro::kern::testing
