// Table-driven formula cases: each formula is typed into one cell of a prepared book and
// what that cell (or the area its array spills into) shows is compared.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string_view>

#include "../sheet_helper.h"

namespace cellaro::kern::testing {

struct FormulaCase {
  std::string_view formula;
  std::string_view expect;  // the cell's text; for an area "1,2;3,4"
  std::string_view area{};  // when set, the spilled area read from the formula cell
};

inline void run_cases(Book& m, std::span<const FormulaCase> cases, std::string_view at = "H1") {
  for (const FormulaCase& c : cases) {
    m.set(at, c.formula);
    m.recalc();
    if (c.area.empty())
      EXPECT_EQ(m.text(at), c.expect) << c.formula;
    else
      EXPECT_EQ(m.texts(c.area), c.expect) << c.formula;
    m.set(at, "");
  }
  m.recalc();
}

}  // namespace cellaro::kern::testing
