// Formula cases of the extended table's engineering, date and finance families: like
// num_cases.h, and an expectation that starts with "=" is a formula computed in the same
// book, whose value the case's must equal (numbers within 1e-12 relative).
#pragma once

#include "num_cases.h"

namespace cellaro::kern::testing {

inline void run_formula_case(const Case& c) {
  std::string_view want = c.expect;
  if (want.empty() || want[0] != '=') {
    run_case(c);
    return;
  }
  Book m;
  std::string_view cells = c.cells;
  while (!cells.empty()) {
    auto bar = cells.find('|');
    std::string_view one = cells.substr(0, bar);
    cells = bar == std::string_view::npos ? std::string_view() : cells.substr(bar + 1);
    auto eq = one.find('=');
    ASSERT_NE(eq, std::string_view::npos) << one;
    m.set(one.substr(0, eq), one.substr(eq + 1));
  }
  m.set("Z1", c.formula);
  m.set("Z2", want);
  m.recalc();
  Value got = m.value("Z1"), expected = m.value("Z2");
  if (got.is_number() && expected.is_number()) {
    EXPECT_TRUE(near(got.num(), expected.num(), 1e-12) ||
                std::fabs(got.num() - expected.num()) < 1e-15)
        << c.formula << " gives " << value::general(got.num(), 17) << ", want "
        << value::general(expected.num(), 17) << " from " << want;
    return;
  }
  EXPECT_EQ(got.as_text().str(), expected.as_text().str()) << c.formula << " vs " << want;
}

}  // namespace cellaro::kern::testing
