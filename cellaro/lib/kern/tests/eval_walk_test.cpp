// Large ranges are read by walking the stored and spilled cells, small ones cell by cell.
// Every result here is checked against the same formula split into pieces of at most 256
// cells, which take the cell-by-cell path: both must agree on every kind of content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellaro/kern/eval.h"
#include "sheet_helper.h"

namespace cellaro::kern::testing {
namespace {

constexpr std::uint32_t ROWS = 1000;

// Column letters A..F filled over rows 1..ROWS with a mix that depends on row and column:
// numbers, texts, booleans, gaps, formulas, empty texts, texts that read as numbers. Without
// formulas, they are typed as the constants they give.
void fill_mixed(Book& m, bool with_errors, bool formulas = true) {
  const char* letters = "ABCDEF";
  for (std::uint32_t r = 1; r <= ROWS; ++r)
    for (int c = 0; c < 6; ++c) {
      std::string at = std::string(1, letters[c]) + std::to_string(r);
      switch ((r * 7 + static_cast<std::uint32_t>(c) * 3) % 13) {
        case 0: m.set(at, std::to_string(r % 17)); break;
        case 1: m.set(at, "t" + std::to_string(r % 3)); break;
        case 2: m.set(at, r % 2 ? "TRUE" : "FALSE"); break;
        case 3:
        case 4: break;  // a gap
        case 5: m.set(at, formulas ? "=" + std::to_string(r % 5) + "*2" : std::to_string(r % 5 * 2)); break;
        case 6: m.set(at, formulas ? "=\"\"" : "'"); break;
        case 7: m.set(at, "'12"); break;
        case 8: m.set(at, "-" + std::to_string(r % 11)); break;
        case 9: {
          const char* words[] = {"Banana", "bä", "Äpfel", "apfel", "B"};
          m.set(at, words[r % 5]);
          break;
        }
        case 10: m.set(at, with_errors && r > 600 ? (formulas ? "=1/0" : "#DIV/0!") : "3"); break;
        case 11: m.set(at, with_errors && r > 300 && c == 1 ? "#N/A" : "bx"); break;
        default: m.set(at, std::to_string(r % 9) + ".5"); break;
      }
    }
}

// The rows first..last of columns from..to as ranges of step rows each: A1:A250,A251:A500...
std::vector<std::string> pieces(const std::string& from, const std::string& to,
                                std::uint32_t first, std::uint32_t last, std::uint32_t step) {
  std::vector<std::string> out;
  for (std::uint32_t r = first; r <= last; r += step)
    out.push_back(from + std::to_string(r) + ":" + to + std::to_string(std::min(last, r + step - 1)));
  return out;
}

// Each piece put into the pattern (its "@" replaced), joined by sep.
std::string join(const std::vector<std::string>& ps, const std::string& pattern,
                 const std::string& sep) {
  std::string out;
  for (const std::string& p : ps) {
    if (!out.empty()) out += sep;
    std::string one = pattern;
    one.replace(one.find('@'), 1, p);
    out += one;
  }
  return out;
}

// Sets H1 to the walked formula and H2 to the pieced one and compares what they give.
void expect_same(Book& m, const std::string& walked, const std::string& pieced) {
  m.set("H1", walked);
  m.set("H2", pieced);
  m.recalc();
  EXPECT_EQ(m.text("H1"), m.text("H2")) << walked << " against " << pieced;
  EXPECT_TRUE(m.calc.circular.empty()) << walked;
}

TEST(EvalWalk, AggregatesOfLargeRangesMatchTheCellByCellRead) {
  for (bool errors : {false, true}) {
    Book m;
    fill_mixed(m, errors);
    for (const char* fn : {"SUM", "AVERAGE", "AVERAGEA", "MIN", "MAX", "MINA", "MAXA", "SUMSQ",
                           "COUNT", "COUNTA", "MEDIAN", "STDEV"}) {
      SCOPED_TRACE(std::string(fn) + (errors ? " with errors" : ""));
      for (const char* col : {"A", "B", "C"})
        expect_same(m, std::string("=") + fn + "(" + col + "1:" + col + "1000)",
                    std::string("=") + fn + "(" + join(pieces(col, col, 1, ROWS, 250), "@", ",") + ")");
      // Several columns: the walk skips the columns left and right of the area.
      expect_same(m, std::string("=") + fn + "(B2:D999)",
                  std::string("=") + fn + "(" + join(pieces("B", "D", 2, 999, 80), "@", ",") + ")");
    }
    expect_same(m, "=COUNTBLANK(A1:C1000)",
                "=" + join(pieces("A", "C", 1, ROWS, 80), "COUNTBLANK(@)", "+"));
    // A whole column reads as far as the sheet is filled.
    expect_same(m, "=SUM(C:C)", "=SUM(C1:C1000)");
    expect_same(m, "=COUNTA(B:B)", "=COUNTA(B1:B1000)");
    // SUMPRODUCT turns its ranges into arrays, a large one through the walk.
    expect_same(m, "=SUMPRODUCT((A1:A1000>5)*1)",
                "=" + join(pieces("A", "A", 1, ROWS, 250), "SUMPRODUCT((@>5)*1)", "+"));
  }
}

// A row of more than three cells is walked; pieces of up to three cells are read cell by cell.
TEST(EvalWalk, RowsMatchTheCellByCellRead) {
  for (bool errors : {false, true}) {
    Book m;
    fill_mixed(m, errors);
    for (const char* fn : {"SUM", "AVERAGEA", "MAX", "SUMSQ", "COUNT", "COUNTA"}) {
      for (std::uint32_t r : {1u, 2u, 3u, 5u, 8u, 13u, 301u, 602u, 603u, 777u}) {
        const std::string n = std::to_string(r);
        expect_same(m, std::string("=") + fn + "(A" + n + ":F" + n + ")",
                    std::string("=") + fn + "(A" + n + ":C" + n + ",D" + n + ":F" + n + ")");
      }
    }
  }
}

// The first error in reading order is the result, across the walk's jumps between rows.
TEST(EvalWalk, FirstErrorInReadingOrderWins) {
  Book m;
  m.set("C700", "=1/0");
  m.set("B800", "#N/A");
  m.set("A300", "#NUM!");
  m.set("B5", "5");
  m.recalc();
  m.set("H1", "=SUM(B1:C1000)");
  m.set("H2", "=SUM(A1:C1000)");
  m.recalc();
  EXPECT_EQ(m.text("H1"), "#DIV/0!");
  EXPECT_EQ(m.text("H2"), "#NUM!");
}

TEST(EvalWalk, EmptyColumnsGapsAndWholeRows) {
  Book m;
  m.set("A900000", "5");
  m.set("A1000000", "x");
  m.set("B1000000", "7");
  m.set("C2", "1");
  m.set("E2", "2");
  m.set("XFD2", "4");
  m.set("D1", "100");
  m.set("D3", "100");
  struct Case {
    const char* formula;
    const char* want;
  };
  const Case cases[] = {
      {"=SUM(Z:Z)", "0"},
      {"=COUNTA(Z:Z)", "0"},
      {"=COUNTBLANK(Z:Z)", "1048576"},
      {"=AVERAGE(Z:Z)", "#DIV/0!"},
      {"=MAX(Z:Z)", "0"},
      {"=COUNTIF(Z:Z,\"\")", "1048576"},
      {"=COUNTIF(Z:Z,\">0\")", "0"},
      {"=SUMIFS(Z:Z,Y:Y,\"\")", "0"},
      // Values only far down, past a long gap.
      {"=SUM(A:A)", "5"},
      {"=COUNTA(A:A)", "2"},
      {"=COUNTIF(A:A,5)", "1"},
      {"=COUNTIF(A:A,\"<>5\")", "1048575"},
      {"=COUNTIF(A:A,\"\")", "1048574"},
      {"=SUMIFS(B:B,A:A,\"x\")", "7"},
      {"=SUMIF(A:A,\">1\",B:B)", "0"},
      {"=COUNTIFS(A:A,\"<>\",B:B,\">5\")", "1"},
      // A whole row: the cells of the other rows are skipped.
      {"=SUM(2:2)", "7"},
      {"=COUNT(2:2)", "3"},
      {"=COUNTIF(2:2,\">1\")", "2"},
      {"=SUM(1:3)", "207"},
  };
  for (const Case& c : cases) {
    m.set("H10", c.formula);
    m.recalc();
    EXPECT_EQ(m.text("H10"), c.want) << c.formula;
  }
}

// Cells covered by a spilled array are read with the stored cells, once each, also where
// a formatted empty cell lies under the array.
TEST(EvalWalk, SpilledCellsAreReadWithTheStoredOnes) {
  Book m;
  m.set("A1", "1");
  m.set("A500", "=SEQUENCE(300)");  // A500:A799
  m.set("A900", "1000");
  m.set("B600", "2");
  Style bold;
  bold.bold = true;
  m.wb.sheets[0].set_style(599, 0, bold);  // A600: formatted, empty, under the array
  m.set("H1", "=SUM(A:A)");
  m.set("H2", "=SUM(" + join(pieces("A", "A", 1, 1000, 250), "@", ",") + ")");
  m.set("H3", "=COUNTIF(A1:A1000,\">250\")");
  m.set("H4", "=" + join(pieces("A", "A", 1, 1000, 250), "COUNTIF(@,\">250\")", "+"));
  m.set("H5", "=SUMIFS(A1:A1000,B1:B1000,2)");
  m.set("H6", "=COUNTA(A1:B1000)");
  m.recalc();
  m.recalc();  // the second pass sees the array placed
  EXPECT_EQ(m.text("H1"), std::to_string(1 + 45150 + 1000));
  EXPECT_EQ(m.text("H1"), m.text("H2"));
  EXPECT_EQ(m.text("H3"), "51");
  EXPECT_EQ(m.text("H3"), m.text("H4"));
  EXPECT_EQ(m.text("H5"), "101");
  EXPECT_EQ(m.text("H6"), "303");
}

// The criteria functions over large ranges, against the same over pieces: the first range
// is walked, later ranges and the value range are walked in its shape.
TEST(EvalWalk, CriteriaOverLargeRangesMatchTheCellByCellRead) {
  for (int variant = 0; variant < 4; ++variant) {
    const bool errors = variant & 1, formulas = variant & 2;
    Book m;
    fill_mixed(m, errors, formulas);
    // A formatted empty cell reads empty.
    Style bold;
    bold.bold = true;
    m.wb.sheets[0].set_style(5, 0, bold);  // A6, a gap
    m.wb.sheets[0].set_style(9, 3, bold);  // D10, a gap
    m.set("G1", "t1");
    m.set("G2", "=\"<>\"&\"t2\"");
    const std::vector<std::string> a = pieces("A", "A", 1, ROWS, 250);
    const std::vector<std::string> b = pieces("B", "B", 1, ROWS, 250);
    const std::vector<std::string> c = pieces("C", "C", 1, ROWS, 250);
    for (const char* crit : {"\">5\"", "\"t1\"", "\"t*\"", "\"b?\"", "\"B*\"", "\"ä*\"",
                             "\"*a*\"", "\"<>t1\"", "\"\"", "\"=\"", "\"<>\"", "TRUE", "0",
                             "12", "\"#N/A\"", "\"<>#N/A\"", "\">=b\"", "G1", "G2", "G9"}) {
      SCOPED_TRACE(std::string(crit) + (errors ? " with errors" : "") +
                   (formulas ? " with formulas" : ""));
      const std::string cr = crit;
      expect_same(m, "=COUNTIF(A1:A1000," + cr + ")", "=" + join(a, "COUNTIF(@," + cr + ")", "+"));
      expect_same(m, "=COUNTIF(B1:B1000," + cr + ")", "=" + join(b, "COUNTIF(@," + cr + ")", "+"));
      std::string pieced;
      for (std::size_t i = 0; i < a.size(); ++i)
        pieced += (i ? "+" : "") + std::string("COUNTIFS(") + a[i] + "," + cr + "," + b[i] + ",\">0\")";
      expect_same(m, "=COUNTIFS(A1:A1000," + cr + ",B1:B1000,\">0\")", "=" + pieced);
      pieced.clear();
      for (std::size_t i = 0; i < a.size(); ++i)
        pieced += (i ? "+" : "") + std::string("SUMIFS(") + c[i] + "," + a[i] + "," + cr + "," +
                  b[i] + ",\"<>t2\")";
      expect_same(m, "=SUMIFS(C1:C1000,A1:A1000," + cr + ",B1:B1000,\"<>t2\")", "=" + pieced);
      // The value range read in the shape of the criteria range from its own corner.
      pieced.clear();
      for (std::size_t i = 0; i < a.size(); ++i)
        pieced += (i ? "+" : "") + std::string("SUMIF(") + a[i] + "," + cr + ",D" +
                  std::to_string(5 + 250 * i) + ")";
      expect_same(m, "=SUMIF(A1:A1000," + cr + ",D5)", "=" + pieced);
      // Columns apart, the value column between the criteria columns.
      pieced.clear();
      for (std::size_t i = 0; i < a.size(); ++i)
        pieced += (i ? "+" : "") + std::string("SUMIFS(") + c[i] + "," + b[i] + "," + cr + "," +
                  pieces("F", "F", 1, ROWS, 250)[i] + ",\"<>\")";
      expect_same(m, "=SUMIFS(C1:C1000,B1:B1000," + cr + ",F1:F1000,\"<>\")", "=" + pieced);
      // A whole column: the rows past the filled part count when the empty cell matches.
      expect_same(m, "=COUNTIF(D:D," + cr + ")",
                  "=COUNTIF(D1:D1000," + cr + ")+COUNTIF(D1001:D1048576," + cr + ")");
      expect_same(m, "=COUNTIFS(D:D," + cr + ",E:E,\"<>t1\")",
                  "=COUNTIFS(D1:D1000," + cr + ",E1:E1000,\"<>t1\")+COUNTIFS(D1001:D1048576," +
                      cr + ",E1001:E1048576,\"<>t1\")");
    }
  }
}

// A later range is read only where the earlier criteria still hold, so the formula's own
// cell inside it is never read when its row is ruled out.
TEST(EvalWalk, LaterRangesAreReadOnlyWhereStillMatching) {
  Book m;
  for (std::uint32_t r = 1; r <= ROWS; ++r)
    if (r != 5) m.set("A" + std::to_string(r), std::to_string(r));
  m.set("B7", "x");
  m.set("B5", "=COUNTIFS(A1:A1000,\">0\",B1:B1000,\"x\")");
  m.set("C5", "=SUMIFS(A1:A1000,A1:A1000,\">0\",C1:C1000,\"<>\")");
  m.recalc();
  EXPECT_EQ(m.text("B5"), "1");
  EXPECT_EQ(m.text("C5"), "0");
  EXPECT_TRUE(m.calc.circular.empty());
}

// A later range that runs past the sheet's last row reads empty cells there.
TEST(EvalWalk, LaterRangePastTheLastRowReadsEmpty) {
  Book m;
  for (std::uint32_t r = 1; r <= ROWS; ++r) m.set("A" + std::to_string(r), "1");
  m.set("B1048576", "x");  // at offset 776 of the shape that starts in row 1,047,801
  m.set("H1", "=COUNTIFS(A1:A1000,1,B1047801:B1048576,\"\")");
  m.set("H2", "=COUNTIFS(A1:A1000,1,B1047801:B1048576,\"x\")");
  m.recalc();
  EXPECT_EQ(m.text("H1"), "999");
  EXPECT_EQ(m.text("H2"), "1");
}

// Whole columns read again in one recalculation come from the columns kept for the pass:
// every formula gives what it gives when it alone reads the columns. Columns that hold a
// formula or a spilled array are not kept and are walked each time.
TEST(EvalWalk, ColumnsReadAgainGiveWhatTheyGiveAlone) {
  const std::vector<std::string> formulas = {
      "=SUM(A:A)", "=SUM(A:A,C:C)", "=COUNTA(A:A)", "=COUNT(A:A)", "=AVERAGE(C:C)", "=MAX(A:A)",
      "=COUNTIF(A:A,\">5\")", "=COUNTIF(B:B,\"t1\")", "=COUNTIF(B:B,\"<>t1\")",
      "=COUNTIF(B:B,\"\")", "=COUNTIF(A:A,\"*e*\")", "=SUMIFS(C:C,A:A,\">5\",B:B,\"t*\")",
      "=SUMIFS(A:A,B:B,\"<>t2\",C:C,\"<3\")", "=COUNTIFS(A:A,\"<>\",B:B,\"\",C:C,\">0\")",
      "=AVERAGEIF(B:B,\"t0\",C:C)", "=MAXIFS(C:C,B:B,\"x*\")", "=SUM(C:C)",
      // Parts of the kept columns.
      "=SUM(A10:A4200)", "=COUNTA(B7:B4500)", "=COUNTIF(B7:B4500,\"t1\")",
      "=SUMIFS(C3:C4999,A3:A4999,\">5\",B3:B4999,\"<>t0\")", "=COUNTIF(A900:A5000,\"<3\")"};
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(variant);
    Book m;
    for (std::uint32_t r = 1; r <= 5000; ++r) {
      const std::string n = std::to_string(r);
      switch (r % 7) {
        case 0: m.set("A" + n, std::to_string(r % 11)); break;
        case 1: m.set("A" + n, r % 3 ? "tree" : "x" + n); break;  // repeated and distinct
        case 2: m.set("A" + n, "TRUE"); break;
        case 3: break;
        case 4: m.set("A" + n, "'"); break;
        default: m.set("A" + n, std::to_string(r % 13) + ".25"); break;
      }
      if (r % 4) m.set("B" + n, "t" + std::to_string(r % 3));
      if (r % 5) m.set("C" + n, std::to_string(r % 6));
    }
    Style bold;
    bold.bold = true;
    m.wb.sheets[0].set_style(2, 0, bold);  // A3, a gap
    if (variant == 1) m.set("A4000", "#N/A");
    if (variant == 2) m.set("A4001", "=2+3");
    if (variant == 3) m.set("C6000", "=SEQUENCE(3)");
    std::vector<std::string> together_texts;
    for (std::size_t i = 0; i < formulas.size(); ++i) m.set("H" + std::to_string(i + 1), formulas[i]);
    m.recalc();
    for (std::size_t i = 0; i < formulas.size(); ++i) together_texts.push_back(m.text("H" + std::to_string(i + 1)));
    for (std::size_t i = 0; i < formulas.size(); ++i) m.set("H" + std::to_string(i + 1), "");
    for (std::size_t i = 0; i < formulas.size(); ++i) {
      m.set("H1", formulas[i]);
      m.recalc();
      EXPECT_EQ(together_texts[i], m.text("H1")) << formulas[i];
    }
  }
}

}  // namespace
}  // namespace cellaro::kern::testing
