// BESSELI, BESSELJ, BESSELK and BESSELY against reference values from scipy
// (data/bessel_scipy.tsv, scripts/fixtures/finance-engineering-functions/gen_bessel.py), and the argument rules.
#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engineering_cases.h"

namespace cellaro::kern::testing {
namespace {

// How close each kind comes: the series and the recurrences to a few units in the last
// place of the larger terms, the quadrature of K and the Neumann sums of Y a little less
// near their zeros, where an absolute error stands out.
double bessel_tolerance(char kind, double want) {
  double scale = std::fabs(want);
  if (kind == 'Y' || kind == 'J') return 1e-11 * std::max(scale, 1e-3);
  return 1e-11 * scale;
}

TEST(BesselValues, AgreesWithScipy) {
  std::ifstream in(std::string(TARVOLO_TEST_DIR) + "/tests/functions/data/bessel_scipy.tsv");
  ASSERT_TRUE(in.good());
  std::string line;
  int compared = 0;
  double worst = 0;
  Book m;
  std::uint32_t row = 0;
  struct Want {
    char kind;
    std::string x, n;
    double value;
    std::string at;
  };
  std::vector<Want> wants;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    Want w;
    std::string kind, value;
    std::getline(f, kind, '\t');
    std::getline(f, w.x, '\t');
    std::getline(f, w.n, '\t');
    std::getline(f, value, '\t');
    w.kind = kind[0];
    w.value = std::strtod(value.c_str(), nullptr);
    w.at = "A" + std::to_string(++row);
    m.set(w.at, "=BESSEL" + kind + "(" + w.x + "," + w.n + ")");
    wants.push_back(w);
  }
  m.recalc();
  for (const Want& w : wants) {
    Value got = m.value(w.at);
    ++compared;
    ASSERT_TRUE(got.is_number()) << w.kind << "(" << w.x << ", " << w.n << ") gives "
                                 << got.as_text().str();
    double err = std::fabs(got.num() - w.value);
    worst = std::max(worst, err / std::max(std::fabs(w.value), 1e-300));
    EXPECT_LE(err, bessel_tolerance(w.kind, w.value))
        << "BESSEL" << w.kind << "(" << w.x << ", " << w.n << ") gives " << got.num()
        << ", scipy " << w.value;
  }
  std::printf("bessel: %d values compared, worst relative error %g\n", compared, worst);
  EXPECT_GT(compared, 800);
}

const Case BESSEL[] = {
    {"", "=BESSELJ(0,0)", "1"},
    {"", "=BESSELJ(0,1)", "0"},
    {"", "=BESSELJ(-2,1)", "=-BESSELJ(2,1)"},
    {"", "=BESSELJ(-2,2)", "=BESSELJ(2,2)"},
    {"", "=BESSELJ(1.9,2)", "~0.329925829"},
    {"", "=BESSELI(1.5,1)", "~0.981666428"},
    {"", "=BESSELK(1.5,1)", "~0.277387804"},
    {"", "=BESSELY(2.5,1)", "~0.145918138"},
    {"", "=BESSELJ(1,0)", "~0.765197687"},
    {"", "=BESSELY(1,0)", "~0.088256964"},
    {"", "=BESSELK(1,0)", "~0.421024438"},
    {"", "=BESSELI(0,0)", "1"},
    {"", "=BESSELI(-1,1)", "=-BESSELI(1,1)"},
    {"", "=BESSELY(0,1)", "#NUM!"},
    {"", "=BESSELK(-1,0)", "#NUM!"},
    {"", "=BESSELJ(1,-1)", "#NUM!"},
    {"", "=BESSELJ(1,10001)", "#NUM!"},
    {"", "=BESSELJ(100001,0)", "#NUM!"},
    {"", "=BESSELJ(1,2.7)", "=BESSELJ(1,2)"},
    {"", "=BESSELJ(\"x\",1)", "#VALUE!"},
    {"", "=BESSELJ(\"1\",TRUE)", "=BESSELJ(1,1)"},
    {"", "=BESSELI(#N/A,#DIV/0!)", "#N/A"},
    {"", "=BESSELI(1000,0)", "#NUM!"},
    {"A1=1|A2=2", "=SUM(BESSELJ(A1:A2,0))", "=BESSELJ(1,0)+BESSELJ(2,0)"},
    {"", "=BESSELJ(1)", "#VALUE!"},
};

class Bessel : public ::testing::TestWithParam<Case> {};
TEST_P(Bessel, Shows) { run_formula_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(BesselValues, Bessel, ::testing::ValuesIn(BESSEL));

}  // namespace
}  // namespace cellaro::kern::testing
