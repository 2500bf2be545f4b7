// Exact lookups answered from the per-pass index give what the linear scan gives: the
// same workbooks recalculated once with the index and once scanning, on generated tables
// with repeated keys, every kind of value, case differences, empty cells, errors, formula
// cells and a spilled array among the keys.
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "../seeded.h"
#include "../sheet_helper.h"
#include "../../src/functions/seek.h"

namespace cellaro::kern::testing {
namespace {

constexpr std::uint32_t LOOKUP_ROWS = 400;

const char* const WORDS[] = {"apple", "APPLE", "Apple ", "äpfel", "ÄPFEL", "", "b*", "1", "true", "straße", "STRASSE"};

// One key: a number, a text, a boolean, an error, nothing, or a formula giving one of them.
void put_key(Book& m, std::size_t sheet, std::uint32_t row, std::uint32_t col, Gen& g) {
  Sheet& sh = m.wb.sheets[sheet];
  switch (g.next(9)) {
    case 0:
    case 1: sh.set_input(row, col, Value::number(g.next(12) * 0.5)); break;
    case 2: sh.set_input(row, col, Value::number(g.next(2) ? -0.0 : 0.0)); break;
    case 3:
    case 4: sh.set_input(row, col, Value::text(Text(WORDS[g.next(std::size(WORDS))]))); break;
    case 5: sh.set_input(row, col, Value::boolean(g.next(2) == 1)); break;
    case 6: sh.set_input(row, col, Value::error(g.next(2) ? CellError::NA : CellError::Div0)); break;
    case 7: break;  // empty
    default: {
      const char* const formulas[] = {"=2*1", "=\"Apple\"", "=1/0", "=FALSE()", "=Sheet1!Z1", "=\"\""};
      auto f = Formula::parse(formulas[g.next(std::size(formulas))], Notation::english());
      sh.set_input(row, col, *f);
    }
  }
}

// What the query cells show, in order.
std::vector<std::string> lookup_shown(Book& m, std::uint32_t queries, bool scan_only) {
  functions::detail::scan_only = scan_only;
  m.calc = Calc{};
  m.recalc();
  functions::detail::scan_only = false;
  std::vector<std::string> out;
  for (std::uint32_t r = 0; r < queries; ++r)
    for (std::uint32_t c = 0; c < 9; ++c)
      out.push_back(fmt::format("{}|{}", int(m.calc.value(m.wb, 0, r, c).kind()),
                                m.calc.value(m.wb, 0, r, c).as_text().str()));
  return out;
}

TEST(LookupIndex, AgreesWithTheScan) {
  const char* const targets[] = {"0", "-0", "0.5", "2", "5.5", "99", "\"apple\"", "\"APPLE\"",
                                 "\"Apple \"", "\"ÄPFEL\"", "\"Straße\"", "\"strasse\"", "\"\"",
                                 "\"1\"", "1", "TRUE", "FALSE", "NA()", "1/0", "\"b~*\"",
                                 "\"b*\"", "\"TRUE\"", "Z2"};
  for (std::uint64_t seed : {1u, 7u, 42u, 2026u}) {
    Book m;
    m.add_sheet("Data");
    m.add_sheet("Row");
    Gen g{seed};
    for (std::uint32_t r = 0; r < LOOKUP_ROWS; ++r) {
      put_key(m, 1, r, 0, g);
      m.wb.sheets[1].set_input(r, 1, Value::text(Text(fmt::format("v{}", r + 1))));
      put_key(m, 2, 0, r, g);
      m.wb.sheets[2].set_input(1, r, Value::text(Text(fmt::format("h{}", r + 1))));
    }
    // A spilled array among the keys, over positions left empty for it.
    for (std::uint32_t r = 300; r < 304; ++r) m.wb.sheets[1].set_input(r, 0, Value());
    m.set("Data!A301", "={\"apple\";2;TRUE;\"x\"}");
    m.set("Z1", "5.5");  // a key formula reads it
    std::uint32_t q = 0;
    for (const char* t : targets) {
      // Each target against the column and the row strip, forwards and backwards, so
      // every strip is searched many times in a pass and gets its index.
      const std::string cells[] = {
          fmt::format("=MATCH({},Data!A1:A400,0)", t),
          fmt::format("=VLOOKUP({},Data!A1:B400,2,FALSE)", t),
          fmt::format("=XLOOKUP({},Data!A1:A400,Data!B1:B400,\"-\")", t),
          fmt::format("=XLOOKUP({},Data!A1:A400,Data!B1:B400,\"-\",0,-1)", t),
          fmt::format("=XMATCH({},Data!A1:A400,0,-1)", t),
          fmt::format("=XMATCH({},Data!A1:A400,-1)", t),
          fmt::format("=XLOOKUP({},Data!A1:A400,Data!B1:B400,\"-\",1)", t),
          fmt::format("=HLOOKUP({},Row!A1:OJ2,2,FALSE)", t),
          fmt::format("=XMATCH({},Row!A1:OJ1,0,-1)", t),
      };
      for (std::uint32_t c = 0; c < 9; ++c) {
        auto f = Formula::parse(cells[c], Notation::english());
        ASSERT_TRUE(f.has_value()) << cells[c];
        m.wb.sheets[0].set_input(q, c, *f);
      }
      ++q;
    }
    const auto scanned = lookup_shown(m, q, true);
    const auto indexed = lookup_shown(m, q, false);
    ASSERT_EQ(scanned.size(), indexed.size());
    for (std::size_t i = 0; i < scanned.size(); ++i)
      EXPECT_EQ(indexed[i], scanned[i]) << "seed " << seed << ", " << targets[i / 9]
                                        << ", formula " << i % 9;
  }
}

}  // namespace
}  // namespace cellaro::kern::testing
