// GROUPBY and PIVOTBY: the cases a user meets (header detection, totals, sort, filter,
// non-transitive key equality), and agreement with pandas on generated tables
// (data/groupby_pandas.tsv, written by data/groupby_pandas.py).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "num_cases.h"

namespace cellaro::kern::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> split_at(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    auto at = s.find(sep, from);
    out.push_back(s.substr(from, at - from));
    if (at == std::string::npos) return out;
    from = at + 1;
  }
}

std::string cell_name(std::size_t row, std::size_t col) {
  return addr::col_name(static_cast<std::uint32_t>(col)) + std::to_string(row + 1);
}

// Whether a computed cell shows what the reference expects ("" for empty; numbers within
// 1e-9 relative).
bool same_value(const Value& got, const std::string& want) {
  if (want.empty()) return got.is_empty();
  if (got.is_number()) {
    char* end = nullptr;
    double x = std::strtod(want.c_str(), &end);
    return end != want.c_str() && *end == 0 && near(got.num(), x, 1e-9);
  }
  return got.is_text() && got.str().view() == want;
}

TEST(GroupBy, AgreesWithPandas) {
  std::ifstream in(fs::path(TARVOLO_TEST_DIR) / "tests" / "functions" / "data" /
                   "groupby_pandas.tsv");
  ASSERT_TRUE(in) << "groupby_pandas.tsv missing";
  std::string line;
  std::size_t cases = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    auto f = split_at(line, '\t');
    ASSERT_EQ(f.size(), 3u) << line;
    Book m;
    auto rows = split_at(f[1], ';');
    for (std::size_t r = 0; r < rows.size(); ++r) {
      auto cells = split_at(rows[r], '|');
      for (std::size_t c = 0; c < cells.size(); ++c) m.set(cell_name(r, c), cells[c]);
    }
    m.set("Z1", f[0]);
    m.recalc();
    auto want = split_at(f[2], ';');
    std::string got_rows;
    bool ok = true;
    for (std::size_t r = 0; r < want.size(); ++r) {
      auto cells = split_at(want[r], '|');
      for (std::size_t c = 0; c < cells.size(); ++c) {
        Value v = m.value(cell_name(r, 25 + c));
        if (!same_value(v, cells[c])) ok = false;
        got_rows += (c ? "|" : (r ? ";" : "")) + v.as_text().str();
      }
    }
    // Nothing beyond the expected table.
    if (!m.value(cell_name(want.size(), 25)).is_empty()) ok = false;
    EXPECT_TRUE(ok) << f[0] << "\n  over " << f[1] << "\n  gives " << got_rows << "\n  want  "
                    << f[2];
    ++cases;
  }
  EXPECT_EQ(cases, 250u);
}

// x, y, x, Y, y, x with the values 1 to 6.
constexpr const char* SIX =
    "A1=Region|B1=Umsatz|A2=x|A3=y|A4=x|A5=Y|A6=y|A7=x|B2=1|B3=2|B4=3|B5=4|B6=5|B7=6";

const Case CASES[] = {
    {SIX, "=ARRAYTOTEXT(GROUPBY(A2:A7,B2:B7,SUM),1)", "{\"x\",10;\"y\",11;\"Total\",21}"},
    {SIX, "=ARRAYTOTEXT(GROUPBY(A1:A7,B1:B7,SUM),1)",
     "{\"Region\",\"Umsatz\";\"x\",10;\"y\",11;\"Total\",21}"},
    {SIX, "=ARRAYTOTEXT(GROUPBY(A1:A7,B1:B7,SUM,1),1)", "{\"x\",10;\"y\",11;\"Total\",21}"},
    {SIX, "=ARRAYTOTEXT(GROUPBY(A1:A7,B1:B7,SUM,0),1)",
     "{\"Region\",0;\"x\",10;\"y\",11;\"Total\",21}"},
    {SIX, "=ARRAYTOTEXT(GROUPBY(A1:A7,B1:B7,COUNTA,0),1)",
     "{\"Region\",1;\"x\",3;\"y\",3;\"Total\",7}"},
    {SIX, "=ARRAYTOTEXT(GROUPBY(A1:A7,B1:B7,SUM,2),1)",
     "{\"Region\",0;\"x\",10;\"y\",11;\"Total\",21}"},
    {SIX, "=GROUPBY(A1:A7,B1:B7,SUM,4)", "#VALUE!"},
    {SIX, "=GROUPBY(A1:A7,B1:B7,SUM,-1)", "#VALUE!"},
    {SIX, "=GROUPBY(A1:A7,B1:B7,SUM,#N/A)", "#N/A"},
    {SIX, "=ARRAYTOTEXT(GROUPBY(A2:A7,B2:B7,SUM,,0),1)", "{\"x\",10;\"y\",11}"},
    {SIX, "=ARRAYTOTEXT(GROUPBY(A1:A7,B1:B7,SUM,,-1),1)",
     "{\"Region\",\"Umsatz\";\"Total\",21;\"x\",10;\"y\",11}"},
    {SIX, "=ARRAYTOTEXT(GROUPBY(A2:A7,B2:B7,SUM,,2),1)", "{\"x\",10;\"y\",11;\"Total\",21}"},
    {SIX, "=ARRAYTOTEXT(GROUPBY(A2:A7,B2:B7,SUM,,0,-2),1)", "{\"y\",11;\"x\",10}"},
    {SIX, "=ARRAYTOTEXT(GROUPBY(A2:A7,B2:B7,SUM,,0,-1),1)", "{\"y\",11;\"x\",10}"},
    {SIX, "=GROUPBY(A2:A7,B2:B7,SUM,,0,0)", "#VALUE!"},
    {SIX, "=GROUPBY(A2:A7,B2:B7,SUM,,0,3)", "#VALUE!"},
    {SIX, "=GROUPBY(A2:A7,B2:B7,SUM,,#NUM!,3)", "#NUM!"},
    {SIX, "=GROUPBY(A2:A7,B2:B6,SUM)", "#VALUE!"},
    {SIX, "=GROUPBY(A2:A7,B2:B7,5)", "#VALUE!"},
    {SIX, "=GROUPBY(A2:A7,B2:B7,NOSUCH)", "#NAME?"},
    {SIX, "=ARRAYTOTEXT(GROUPBY(A2:A7,B2:B7,LAMBDA(x,x),,0),1)", "{\"x\",#CALC!;\"y\",#CALC!}"},
    {SIX, "=ARRAYTOTEXT(GROUPBY(A2:A5,B2:B5,LAMBDA(x,x),,0),1)", "{\"x\",#CALC!;\"y\",#CALC!}"},
    {"A1=x|A2=y|B1=1|B2=2", "=ARRAYTOTEXT(GROUPBY(A1:A2,B1:B2,LAMBDA(x,x),,0),1)",
     "{\"x\",1;\"y\",2}"},
    // Filter: shorter than the data, dropping everything, an error dropping its row.
    {SIX, "=ARRAYTOTEXT(GROUPBY(A2:A7,B2:B7,SUM,,,,{TRUE;FALSE;TRUE}),1)",
     "{\"x\",4;\"Total\",4}"},
    {SIX, "=ARRAYTOTEXT(GROUPBY(A2:A7,B2:B7,SUM,,,,{1;#N/A;\"wahr\";0;\"TRUE\";1}),1)",
     "{\"x\",10;\"y\",5;\"Total\",15}"},
    {SIX, "=ARRAYTOTEXT(GROUPBY(A2:A7,B2:B7,SUM,,,,{FALSE}),1)", "{\"Total\",}"},
    {SIX, "=GROUPBY(A2:A7,B2:B7,SUM,,0,,{FALSE})", "#CALC!"},
    // Keys of every kind: numbers, texts, booleans, errors, empty cells last.
    {"A1=b|A2=#N/A|A3=TRUE|A4=2|A6=#DIV/0!|B1=1|B2=2|B3=3|B4=4|B5=5|B6=6",
     "=ARRAYTOTEXT(GROUPBY(A1:A6,B1:B6,SUM,0,0),1)", "{2,4;\"b\",1;TRUE,3;#N/A,8;,5}"},
    // Two value columns and two fields.
    {"A1=x|A2=x|A3=y|B1=1|B2=2|B3=1|C1=1|C2=2|C3=3|D1=4|D2=5|D3=6",
     "=ARRAYTOTEXT(GROUPBY(A1:B3,C1:D3,SUM,0,1,-3),1)",
     "{\"y\",1,3,6;\"x\",2,2,5;\"x\",1,1,4;\"Total\",,6,15}"},
    // PIVOTBY.
    {"A1=r1|A2=r1|A3=r2|A4=r2|B1=c2|B2=c1|B3=c1|B4=c1|C1=1|C2=2|C3=3|C4=4",
     "=ARRAYTOTEXT(PIVOTBY(A1:A4,B1:B4,C1:C4,SUM),1)",
     "{,\"c1\",\"c2\",\"Total\";\"r1\",2,1,3;\"r2\",7,,7;\"Total\",9,1,10}"},
    {"A1=r1|A2=r1|A3=r2|A4=r2|B1=c2|B2=c1|B3=c1|B4=c1|C1=1|C2=2|C3=3|C4=4",
     "=ARRAYTOTEXT(PIVOTBY(A1:A4,B1:B4,C1:C4,SUM,0,-1,1,0),1)",
     "{,\"c1\",\"c2\";\"Total\",9,1;\"r1\",2,1;\"r2\",7,}"},
    {"A1=r1|A2=r1|A3=r2|A4=r2|B1=c2|B2=c1|B3=c1|B4=c1|C1=1|C2=2|C3=3|C4=4|D1=1|D2=1|D3=1|D4=1",
     "=ARRAYTOTEXT(PIVOTBY(A1:A4,B1:B4,C1:D4,SUM,0,0,1,0),1)",
     "{,\"c1\",\"c1\",\"c2\",\"c2\";\"r1\",2,1,1,1;\"r2\",7,2,,}"},
    {"A1=r1|A2=r1|A3=r2|A4=r2|B1=c2|B2=c1|B3=c1|B4=c1|C1=1|C2=2|C3=3|C4=4",
     "=ARRAYTOTEXT(PIVOTBY(A1:A4,B1:B4,C1:C4,SUM,0,0,-1,1,-1),1)",
     "{,\"c2\",\"c1\",\"Total\";\"r2\",,7,7;\"r1\",1,2,3}"},
    {"A1=r1|A2=r1|B1=c|B2=c|C1=1|C2=2", "=PIVOTBY(A1:A2,B1:B2,C1:C3,SUM)", "#VALUE!"},
    // Sort orders beyond the key fall back to the cell-by-cell order, however large.
    {"A1=b|A2=a|B1=c|B2=c|C1=1|C2=2",
     "=ARRAYTOTEXT(PIVOTBY(A1:A2,B1:B2,C1:C2,SUM,0,0,-1E+300,0),1)", "{,\"c\";\"b\",1;\"a\",2}"},
    {"A1=r1|A2=r1|B1=c|B2=c|C1=1|C2=2", "=PIVOTBY(A1:A2,B1:B2,C1:C2,7)", "#VALUE!"},
    {"A1=r1|A2=r1|B1=c|B2=c|C1=1|C2=2", "=PIVOTBY(A1:A2,B1:B2,C1:C2,SUM,9)", "#VALUE!"},
    {"A1=r1|A2=r1|B1=c|B2=c|C1=1|C2=2", "=PIVOTBY(A1:A2,B1:B2,C1:C2,SUM,,,#N/A)", "#N/A"},
};

class GroupByCases : public ::testing::TestWithParam<Case> {};
TEST_P(GroupByCases, Case) { run_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Cases, GroupByCases, ::testing::ValuesIn(CASES));

// Cell equality is not transitive: an empty cell equals 0 and the empty text, which differ.
// Rows join the first group whose key equals theirs, in order of creation.
TEST(GroupBy, EqualityIsTestedAgainstEachGroupInOrder) {
  Book m;
  m.set("A1", "0");
  m.set("A2", "=\"\"");
  // A3 stays empty: equal to both groups before it, it joins the first.
  m.set("B1", "1");
  m.set("B2", "2");
  m.set("B3", "4");
  m.set("D1", "=ARRAYTOTEXT(GROUPBY(A1:A3,B1:B3,SUM,0,0),1)");
  m.set("A5", "=\"\"");
  m.set("A6", "0");
  m.set("B5", "1");
  m.set("B6", "2");
  m.set("B7", "4");
  m.set("D2", "=ARRAYTOTEXT(GROUPBY(A5:A7,B5:B7,SUM,0,0),1)");
  m.recalc();
  EXPECT_EQ(m.text("D1"), "{0,5;\"\",2}");
  EXPECT_EQ(m.text("D2"), "{0,2;\"\",5}");
}

TEST(GroupBy, TotalWordFollowsTheKernelLanguage) {
  const std::pair<Lang, const char*> words[] = {
      {Lang::De, "Gesamt"}, {Lang::En, "Total"}, {Lang::Tr, "Toplam"}, {Lang::Pl, "Suma"}};
  for (const auto& [lang, word] : words) {
    Book m(lang);
    m.wb.sheets[0].set_input(0, 0, Value::text("x"));
    m.wb.sheets[0].set_input(0, 1, Value::number(1));
    m.wb.sheets[0].set_input(0, 3, *Formula::parse("GROUPBY(A1,B1,SUM)", Notation::english()));
    m.recalc();
    EXPECT_EQ(m.text("D2"), word);
  }
  Book de(Lang::De);
  de.set("A1", "x");
  de.set("B1", "2");
  de.set("A2", "x");
  de.set("B2", "4");
  de.set("D1", "=MATRIXZUTEXT(GRUPPIERENNACH(A1:A2;B1:B2;MITTELWERT;0))");
  de.recalc();
  EXPECT_EQ(de.text("D1"), "x; 3; Gesamt; 3");
}

// Grouping is not a search through every group before it: 20,000 distinct keys (200 million
// comparisons pairwise) cost a few steps each. Keys holding an empty value are compared one
// by one, and that work is paid for, so that the budget ends it and a cancel can stop it.
TEST(GroupBy, GroupingManyKeysStaysWithinTheBudget) {
  constexpr std::uint64_t TIGHT = 2'000'000;
  const std::pair<const char*, const char*> fast[] = {
      {"=ROWS(GROUPBY(SEQUENCE(20000),SEQUENCE(20000),COUNT,0,0))", "20000"},
      {"=ROWS(PIVOTBY(SEQUENCE(20000),MOD(SEQUENCE(20000),2),SEQUENCE(20000),COUNT,0))", "20002"},
      {"=INDEX(GROUPBY(MOD(SEQUENCE(20000),3)&\"x\",SEQUENCE(20000),COUNT),4,2)", "20000"},
  };
  for (const auto& [formula, shown] : fast) {
    Book m;
    m.set("D1", formula);
    eval::StepBudget budget(TIGHT);
    m.recalc();
    EXPECT_EQ(m.text("D1"), shown) << formula;
    EXPECT_FALSE(m.calc.stopped) << formula;
  }
  Book m;
  m.set("A1", "=SEQUENCE(20000)");
  m.set("C1", "1");  // the range A:B reaches row 20000 with B empty
  m.set("D1", "=ROWS(GROUPBY(A1:B20000,A1:A20000,COUNT,0,0))");
  {
    eval::StepBudget budget(TIGHT);
    m.recalc();
  }
  EXPECT_EQ(m.text("D1"), "#CALC!");
  EXPECT_TRUE(m.calc.stopped);
}

// A cross table beyond the array limit is refused before anything is computed.
TEST(GroupBy, PivotBeyondTheArrayLimitIsRefused) {
  Book m;
  m.set("D1", "=PIVOTBY(SEQUENCE(3000),SEQUENCE(3000),SEQUENCE(3000),SUM)");
  m.set("D2", "=ROWS(GROUPBY(A:A,A:A,COUNT,0,0))");
  for (int r = 3; r <= 6; ++r) m.set("A" + std::to_string(r), std::to_string(r % 2));
  m.recalc();
  EXPECT_EQ(m.text("D1"), "#VALUE!");
  // A whole column: its filled part. The empty A1 and A2 start a group that 0 joins.
  EXPECT_EQ(m.text("D2"), "2");
}

}  // namespace
}  // namespace cellaro::kern::testing
