// The special-function kernels against reference values computed with mpmath at 50 digits
// (data/special_kernels.tsv, written by data/special_kernels.py), and their edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../../src/functions/common.h"

namespace cellaro::kern::functions_more {
namespace {

namespace fs = std::filesystem;

// Relative error allowed per kernel. Γ is exp(ln Γ), so the rounding of ln Γ grows with its
// size: its bound is scaled by max(1, |ln Γ(x)|). The incomplete gamma pair and beta
// function keep thirteen digits; ln Γ loses relative digits only near its zeros at 1 and 2,
// which the table avoids.
const std::map<std::string, double> TOLERANCE = {
    {"ln_gamma", 1e-14}, {"gamma", 1e-14},    {"gamma_p", 1e-13}, {"gamma_q", 1e-13},
    {"beta_reg", 1e-13}, {"norm_cdf", 1e-14}, {"norm_inv", 1e-14},
};

double evaluate(const std::string& kind, const std::vector<double>& a) {
  if (kind == "ln_gamma") return ln_gamma(a[0]);
  if (kind == "gamma") return gamma(a[0]);
  if (kind == "gamma_p") return gamma_pq(a[0], a[1]).first;
  if (kind == "gamma_q") return gamma_pq(a[0], a[1]).second;
  if (kind == "beta_reg") return beta_reg(a[0], a[1], a[2], 1 - a[2]);
  if (kind == "norm_cdf") return norm_cdf(a[0]);
  if (kind == "norm_inv") return norm_inv(a[0]).value_or(NAN);
  ADD_FAILURE() << "unknown kernel " << kind;
  return NAN;
}

TEST(SpecialKernels, AgreeWithReferenceValues) {
  std::ifstream in(fs::path(TARVOLO_TEST_DIR) / "tests" / "functions" / "data" /
                   "special_kernels.tsv");
  ASSERT_TRUE(in) << "no reference table";
  std::map<std::string, double> worst;
  std::string line;
  std::size_t n = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string c; std::getline(ss, c, '\t');) f.push_back(c);
    ASSERT_GE(f.size(), 3u) << line;
    std::vector<double> args;
    for (std::size_t i = 1; i + 1 < f.size(); ++i)
      args.push_back(std::strtod(f[i].c_str(), nullptr));
    // Values below the smallest double read as 0 (or a subnormal): judged absolutely then.
    double want = std::strtod(f.back().c_str(), nullptr);
    double got = evaluate(f[0], args);
    double rel = std::fabs(want) < 1e-300 ? std::fabs(got - want)
                                           : std::fabs(got - want) / std::fabs(want);
    worst[f[0]] = std::max(worst[f[0]], rel);
    ASSERT_TRUE(TOLERANCE.count(f[0])) << f[0];
    double allowed = TOLERANCE.at(f[0]);
    if (f[0] == "gamma") allowed *= std::max(1.0, std::fabs(ln_gamma(args[0])));
    EXPECT_LE(rel, allowed) << line << ": got " << got;
    ++n;
  }
  EXPECT_GT(n, 200u);
  for (const auto& [k, w] : worst) std::printf("%s: worst relative error %.2g\n", k.c_str(), w);
}

TEST(SpecialKernels, EdgeCases) {
  EXPECT_NEAR(ln_gamma(1), 0, 1e-15);
  EXPECT_NEAR(ln_gamma(2), 0, 1e-15);
  EXPECT_NEAR(ln_gamma(0.5), std::log(std::sqrt(PI)), 1e-15);
  EXPECT_NEAR(ln_gamma(-0.5), std::log(2 * std::sqrt(PI)), 1e-15);
  EXPECT_EQ(gamma(5), 24);
  EXPECT_EQ(gamma(1), 1);
  EXPECT_EQ(gamma(2), 1);
  EXPECT_TRUE(std::isnan(gamma(0)));
  EXPECT_TRUE(std::isnan(gamma(-2)));
  EXPECT_TRUE(std::isinf(gamma(171.8)));
  EXPECT_NEAR(gamma(0.5), std::sqrt(PI), 1e-15);
  EXPECT_NEAR(gamma(-0.5), -2 * std::sqrt(PI), 1e-14);
  EXPECT_EQ(gamma_pq(2, 0), std::make_pair(0.0, 1.0));
  for (double x : {0.5, 1.9, 2.0, 7.0}) {
    auto [p, q] = gamma_pq(1, x);
    EXPECT_NEAR(p, 1 - std::exp(-x), 1e-15) << x;
    EXPECT_NEAR(q, std::exp(-x), 1e-15) << x;
  }
  EXPECT_EQ(beta_reg(2, 3, 0, 1), 0);
  EXPECT_EQ(beta_reg(2, 3, 1, 0), 1);
  for (double x : {0.1, 0.5, 0.8}) EXPECT_NEAR(beta_reg(1, 1, x, 1 - x), x, 1e-15) << x;
  EXPECT_EQ(norm_cdf(0), 0.5);
  EXPECT_NEAR(norm_cdf(-1.96), 0.024997895148220435, 1e-15);
  EXPECT_EQ(*norm_inv(0.5), 0);
  EXPECT_NEAR(*norm_inv(0.975), 1.959963984540054, 1e-14);
  EXPECT_FALSE(norm_inv(0));
  EXPECT_FALSE(norm_inv(1));
  EXPECT_FALSE(norm_inv(NAN));
  // The answer is the upper end of a bracket of adjacent doubles.
  double z = *norm_inv(0.3);
  EXPECT_LE(norm_cdf(z), 0.3 + 1e-16);
  EXPECT_EQ(-z, *search([](double x) { return 0.5 * gamma_pq(0.5, x * x / 2).second <= 0.3; }));
}

TEST(SpecialKernels, SearchBracketsThenHalves) {
  auto third = search([](double x) { return x >= 1.0 / 3; });
  ASSERT_TRUE(third);
  EXPECT_EQ(*third, 1.0 / 3);
  auto big = search([](double x) { return x >= 1e10; });
  ASSERT_TRUE(big);
  EXPECT_EQ(*big, 1e10);
  EXPECT_FALSE(search([](double) { return false; }));
  EXPECT_EQ(bisect(0, 1, [](double t) { return t >= 0.25; }), 0.25);
}

}  // namespace
}  // namespace cellaro::kern::functions_more
