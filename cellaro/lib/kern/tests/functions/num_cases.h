// Table-driven formula cases for the numeric function families: each case types a few
// cells, puts one formula into Z1 and compares what Z1 shows (numbers within 1e-9).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../sheet_helper.h"

namespace cellaro::kern::testing {

struct Case {
  const char* cells;    // "A1=1|A2=x|A3=" ("" types nothing); typed as a user would
  const char* formula;  // placed in Z1
  const char* expect;   // the text Z1 shows, a number, or "~" + number for 1e-6 relative
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.formula; }

inline bool near(double got, double want, double rel) {
  if (got == want) return true;
  return std::fabs(got - want) <= rel * std::max(std::fabs(want), 1e-300);
}

// Runs one case; the Book is returned for further checks.
inline void run_case(const Case& c) {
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
  m.recalc();
  Value got = m.value("Z1");
  std::string_view want = c.expect;
  double rel = 1e-9;
  if (!want.empty() && want[0] == '~') {
    want.remove_prefix(1);
    rel = 1e-6;
  }
  if (got.is_number()) {
    char* end = nullptr;
    std::string w(want);
    double x = std::strtod(w.c_str(), &end);
    if (end != w.c_str() && *end == 0) {
      EXPECT_TRUE(near(got.num(), x, rel))
          << c.formula << " gives " << got.as_text().str() << ", want " << want;
      return;
    }
  }
  EXPECT_EQ(got.as_text().str(), want) << c.formula;
}

}  // namespace cellaro::kern::testing
