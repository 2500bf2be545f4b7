// Equality criteria answered from the per-pass strip index give what the scan gives: the
// same workbooks recalculated once with the index and once scanning, on generated tables
// with repeated values, numbers and texts that read as numbers, texts differing in case,
// booleans, empty cells, errors, formula cells and a spilled array among the criteria cells.
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "../seeded.h"
#include "../sheet_helper.h"
#include "../../src/functions/strip_index.h"

namespace cellaro::kern::testing::criteria_index {
namespace {

constexpr std::uint32_t INDEX_ROWS = 400;

const char* const INDEX_TEXTS[] = {"apple", "APPLE", "Apple ", "äpfel", "ÄPFEL", "", "b*", "a~",
                             "A~", "1", " 2 ", "1e0", "0", "-0", "5 EUR", "5 eur", "50%",
                             "TRUE", "#N/A", "straße", "STRASSE", "x"};
const char* const FORMULAS[] = {"=2*1", "=\"Apple\"", "=1/0", "=FALSE()", "=Data!Z9",
                                "=\"\"", "=\"1\"", "=0"};

// One criteria cell: a number, a text, a boolean, an error, nothing, or (unless a column
// of constants is asked for) a formula.
void put_index_cell(Book& m, std::size_t sheet, std::uint32_t row, std::uint32_t col, Gen& g,
              bool formulas = true) {
  Sheet& sh = m.wb.sheets[sheet];
  switch (g.next(formulas ? 10 : 9)) {
    case 0:
    case 1: sh.set_input(row, col, Value::number(g.next(6) * 0.5)); break;
    case 2: sh.set_input(row, col, Value::number(g.next(2) ? -0.0 : 0.0)); break;
    case 3:
    case 4:
    case 5: sh.set_input(row, col, Value::text(Text(INDEX_TEXTS[g.next(std::size(INDEX_TEXTS))]))); break;
    case 6: sh.set_input(row, col, Value::boolean(g.next(2) == 1)); break;
    case 7: sh.set_input(row, col, Value::error(g.next(2) ? CellError::NA : CellError::Div0)); break;
    case 8: break;  // empty
    default: {
      auto f = Formula::parse(FORMULAS[g.next(std::size(FORMULAS))], Notation::english());
      sh.set_input(row, col, *f);
    }
  }
}

// A value cell: mostly numbers, now and then a text or a formula.
void put_value(Book& m, std::size_t sheet, std::uint32_t row, std::uint32_t col, Gen& g) {
  Sheet& sh = m.wb.sheets[sheet];
  switch (g.next(8)) {
    case 0: sh.set_input(row, col, Value::text(Text("7"))); break;
    case 1: sh.set_input(row, col, *Formula::parse(fmt::format("={}*3", row + 1), Notation::english())); break;
    case 2: break;
    default: sh.set_input(row, col, Value::number(g.next(1000) / 8.0 - 40)); break;
  }
}

// Criteria as written in a formula: constants of every kind, operator texts, wildcard
// texts (scanned), references to a constant cell, an empty cell and a formula cell.
const char* const INDEX_CRITERIA[] = {
    "0",         "-0",       "1",        "2",          "0.5",      "2.5",       "\"1\"",
    "\"=1\"",    "\"=0\"",   "\"50%\"",  "\"=\"",      "\"\"",     "\"=apple\"", "\"APPLE\"",
    "\"Apple \"", "\"äpfel\"", "\"Straße\"", "\"strasse\"", "\"a~\"",  "\"A~\"",     "\"b~*\"",
    "\"b*\"",    "\"?\"",    "\"TRUE\"", "\"=false\"", "TRUE",     "FALSE",     "#N/A",
    "\"#N/A\"",  "\"=#DIV/0!\"", "\"x\"", "\"<>apple\"", "\"<>\"", "\"<>1\"",   "\"<>0\"",
    "\"<>#N/A\"", "\">1\"",  "Data!Z1",  "Data!Z2",    "Data!Z3",  "Data!Z4",  "\"=\"&Data!Z2",
    "\"<>\"&Data!Z1", "Data!Z2&\"\"", "Data!Z3&\"\"", "-Data!Z5", "(Data!Z5)%"};

// What the query cells show, in order.
std::vector<std::string> index_shown(Book& m, std::uint32_t rows, std::uint32_t cols, bool scan_only) {
  functions::detail::scan_only = scan_only;
  m.calc = Calc{};
  m.recalc();
  functions::detail::scan_only = false;
  std::vector<std::string> out;
  for (std::uint32_t r = 0; r < rows; ++r)
    for (std::uint32_t c = 0; c < cols; ++c) {
      const Value v = m.calc.value(m.wb, 0, r, c);
      out.push_back(fmt::format("{}|{}", int(v.kind()), v.as_text().str()));
    }
  return out;
}

TEST(CriteriaIndex, AgreesWithTheScan) {
  for (std::uint64_t seed : {3u, 11u, 58u, 2026u}) {
    Book m;
    m.add_sheet("Data");
    m.add_sheet("Row");
    Gen g{seed};
    for (std::uint32_t r = 0; r < INDEX_ROWS; ++r) {
      put_index_cell(m, 1, r, 0, g);
      put_value(m, 1, r, 1, g);
      put_index_cell(m, 1, r, 2, g);
      put_index_cell(m, 1, r, 3, g, false);
      put_index_cell(m, 2, 0, r, g);
      put_value(m, 2, 1, r, g);
    }
    // A spilled array among the criteria cells, over positions left empty for it.
    for (std::uint32_t r = 300; r < 304; ++r) m.wb.sheets[1].set_input(r, 0, Value());
    m.set("Data!A301", "={\"apple\";2;TRUE;\"x\"}");
    m.set("Data!Z2", "Apple");   // a constant criterion cell
    m.set("Data!Z3", "=\"=1\"");  // a formula criterion cell; Z1 and Z4 stay empty
    m.set("Data!Z5", "-50");
    m.set("Data!Z9", "0.5");     // a criteria cell's formula reads it
    std::uint32_t q = 0;
    constexpr std::uint32_t COLS = 17;
    for (const char* t : INDEX_CRITERIA) {
      // Each criterion over the column and the row, alone and with further criteria, so
      // that every strip is searched many times in a pass and gets its index.
      const std::string cells[COLS] = {
          fmt::format("=COUNTIF(Data!A1:A400,{})", t),
          fmt::format("=COUNTIF(Data!A:A,{})", t),
          fmt::format("=COUNTIFS(Data!A1:A400,{},Data!C1:C400,\">0\")", t),
          fmt::format("=COUNTIFS(Data!A1:A400,{0},Data!C1:C400,{0})", t),
          fmt::format("=SUMIF(Data!A1:A400,{},Data!B1:B400)", t),
          fmt::format("=SUMIFS(Data!B1:B400,Data!A1:A400,{},Data!C1:C400,\"<>x\")", t),
          fmt::format("=AVERAGEIF(Data!A1:A400,{},Data!B1)", t),
          fmt::format("=MAXIFS(Data!B1:B400,Data!A1:A400,{})", t),
          fmt::format("=MINIFS(Data!B1:B400,Data!A1:A400,{},Data!C1:C400)", t),
          fmt::format("=SUMIF(Data!A1:A400,{})", t),
          fmt::format("=COUNTIF(Row!A1:OJ1,{})", t),
          fmt::format("=SUMIF(Row!A1:OJ1,{},Row!A2:OJ2)", t),
          // The equality after other criteria: over constants only, and over formulas.
          fmt::format("=COUNTIFS(Data!D1:D400,\"<>x\",Data!A1:A400,{})", t),
          fmt::format("=SUMIFS(Data!B1:B400,Data!D1:D400,\">0\",Data!A1:A400,{},Data!C1:C400,\"<>1\")", t),
          fmt::format("=COUNTIFS(Data!C1:C400,\"<>x\",Data!A1:A400,{})", t),
          fmt::format("=COUNTIFS(Data!D1:D400,{0},Data!A1:A400,{0})", t),
          fmt::format("=COUNTIFS(Data!C1:C400,{0},Data!D1:D400,{0},Data!A1:A400,\"x\")", t),
      };
      for (std::uint32_t c = 0; c < COLS; ++c) {
        auto f = Formula::parse(cells[c], Notation::english());
        ASSERT_TRUE(f.has_value()) << cells[c];
        m.wb.sheets[0].set_input(q, c, *f);
      }
      ++q;
    }
    const auto scanned = index_shown(m, q, COLS, true);
    const auto indexed = index_shown(m, q, COLS, false);
    ASSERT_EQ(scanned.size(), indexed.size());
    for (std::size_t i = 0; i < scanned.size(); ++i)
      EXPECT_EQ(indexed[i], scanned[i]) << "seed " << seed << ", criterion " << INDEX_CRITERIA[i / COLS]
                                        << ", formula " << i % COLS;
  }
}

}  // namespace
}  // namespace cellaro::kern::testing::criteria_index
