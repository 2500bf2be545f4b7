// Distributions, tests and confidence intervals: case tables from the edge cases, values
// computed by scipy (data/distributions.tsv, written by data/distributions.py)
// and round trips through every inverse.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "num_cases.h"

namespace cellaro::kern::testing {
namespace {

namespace fs = std::filesystem;

const Case DISTRIBUTIONS[] = {
    // Normal family.
    {"", "=NORM.DIST(0,0,1,TRUE)", "0.5"},
    {"", "=NORM.DIST(1,0,0,TRUE)", "#NUM!"},
    {"", "=NORM.DIST(1,0,1,A1)", "0.24197072451914337"},
    {"", "=NORMDIST(1,0,1,TRUE)", "0.8413447460685429"},
    {"", "=NORM.DIST(\"x\",0,1,TRUE)", "#VALUE!"},
    {"", "=NORM.DIST(#N/A,0,-1,TRUE)", "#N/A"},
    {"", "=NORM.S.INV(0.975)", "~1.959964"},
    {"", "=NORM.S.INV(0)", "#NUM!"},
    {"", "=NORM.S.INV(1)", "#NUM!"},
    {"", "=NORMSINV(0.5)", "0"},
    {"", "=NORM.INV(0.5,3,2)", "3"},
    {"", "=NORM.INV(0.5,3,0)", "#NUM!"},
    {"", "=NORMSDIST(-1.96)", "~0.0249979"},
    {"", "=GAUSS(0)", "0"},
    {"", "=GAUSS(-1)=-GAUSS(1)", "TRUE"},
    {"", "=PHI(0)", "0.3989422804014327"},
    // Lognormal.
    {"", "=LOGNORM.DIST(0,0,1,TRUE)", "#NUM!"},
    {"", "=LOGNORM.DIST(1,0,0,TRUE)", "#NUM!"},
    {"", "=LOGNORM.INV(0.5,0,1)", "1"},
    {"", "=LOGINV(0.5,0,-1)", "#NUM!"},
    {"", "=LOGNORMDIST(1,0,1)", "0.5"},
    // Student's t.
    {"", "=T.DIST(0,5,TRUE)", "0.5"},
    {"", "=T.DIST(1.5,4.9,TRUE)=T.DIST(1.5,4,TRUE)", "TRUE"},
    {"", "=T.DIST(1,0.5,TRUE)", "#NUM!"},
    {"", "=T.DIST.2T(-1,10)", "#NUM!"},
    {"", "=ABS(T.DIST.RT(-1,10)-(1-T.DIST.RT(1,10)))<1E-15", "TRUE"},
    {"", "=TDIST(1,10,3)", "#NUM!"},
    {"", "=TDIST(1,10,2.7)=TDIST(1,10,2)", "TRUE"},
    {"", "=TDIST(1,10,1)*2=TDIST(1,10,2)", "TRUE"},
    {"", "=TDIST(-1,10,2)", "#NUM!"},
    {"", "=T.INV(0.5,10)", "0"},
    {"", "=T.INV.2T(1,10)", "0"},
    {"", "=T.INV.2T(0,10)", "#NUM!"},
    {"", "=T.INV.2T(1.5,10)", "#NUM!"},
    {"", "=TINV(0.05,0)", "#NUM!"},
    {"", "=T.INV(0.975,10)", "~2.228139"},
    {"", "=T.INV(0,10)", "#NUM!"},
    // Chi-squared.
    {"", "=CHISQ.DIST(2,2,FALSE)", "0.18393972058572117"},
    {"", "=CHISQ.DIST(0,1,FALSE)", "#NUM!"},
    {"", "=CHISQ.DIST.RT(0,4)", "1"},
    {"", "=CHIDIST(-1,4)", "#NUM!"},
    {"", "=CHISQ.INV(0,3)", "0"},
    {"", "=CHISQ.INV.RT(1,3)", "0"},
    {"", "=CHISQ.INV(-0.1,3)", "#NUM!"},
    {"", "=CHISQ.INV(0.5,0.9)", "#NUM!"},
    {"", "=CHISQ.INV(1,3)>50", "TRUE"},
    {"", "=CHIINV(0.05,1)", "~3.841459"},
    // F.
    {"", "=F.DIST(1,4,4,TRUE)", "0.5"},
    {"", "=ABS(F.DIST.RT(2.5,3,7)+F.DIST(2.5,3,7,TRUE)-1)<1E-15", "TRUE"},
    {"", "=F.INV(0,3,5)", "0"},
    {"", "=F.INV.RT(1,3,5)", "0"},
    {"", "=F.INV(1,3,5)>1000", "TRUE"},
    {"", "=F.DIST(-1,3,5,TRUE)", "#NUM!"},
    {"", "=FDIST(1,0,5)", "#NUM!"},
    {"", "=F.DIST(0,2,5,FALSE)", "1"},
    // Gamma, beta, exponential, Weibull.
    {"", "=GAMMA.DIST(0,1,2,FALSE)", "0.5"},
    {"", "=GAMMA.INV(1,2,3)", "#NUM!"},
    {"", "=GAMMA.INV(0,2,3)", "0"},
    {"", "=GAMMADIST(1,0,2,TRUE)", "#NUM!"},
    {"", "=BETA.DIST(0.5,2,2,TRUE)", "0.5"},
    {"", "=BETA.DIST(2,2,2,TRUE,1,3)", "0.5"},
    {"", "=BETA.DIST(0.5,2,2,TRUE,1,3)", "#NUM!"},
    {"A1=0.5", "=BETA.DIST(A1,2,2,TRUE,A2,A3)", "0.5"},
    {"", "=BETA.DIST(0,0.5,2,FALSE)", "#NUM!"},
    {"", "=BETADIST(0.5,2,2)", "0.5"},
    {"", "=BETA.INV(0.5,2,2)", "0.5"},
    {"", "=BETA.INV(0,2,3)", "#NUM!"},
    {"", "=BETAINV(0.5,2,2,3,1)", "#NUM!"},
    {"", "=EXPON.DIST(1,0,TRUE)", "#NUM!"},
    {"", "=EXPON.DIST(0,2,FALSE)", "2"},
    {"", "=EXPONDIST(-1,2,FALSE)", "#NUM!"},
    {"", "=WEIBULL.DIST(0,1,1,FALSE)", "1"},
    {"", "=WEIBULL.DIST(1,1,1,TRUE)", "0.6321205588285577"},
    {"", "=WEIBULL(1,0,1,TRUE)", "#NUM!"},
    // Discrete.
    {"", "=POISSON.DIST(0,0,FALSE)", "1"},
    {"", "=POISSON.DIST(2,0,FALSE)", "0"},
    {"", "=POISSON.DIST(2.9,1,FALSE)", "0.18393972058572117"},
    {"", "=POISSON.DIST(3,0,TRUE)", "1"},
    {"", "=POISSON.DIST(-1,2,TRUE)", "#NUM!"},
    {"", "=POISSON(1,-1,TRUE)", "#NUM!"},
    {"", "=BINOM.DIST(2,4,0.5,FALSE)", "0.375"},
    {"", "=BINOM.DIST(3,3,0.5,TRUE)", "1"},
    {"", "=BINOM.DIST(4,3,0.5,FALSE)", "#NUM!"},
    {"", "=BINOM.DIST(0,5,0,FALSE)", "1"},
    {"", "=BINOM.DIST(1,2,1.5,TRUE)", "#NUM!"},
    {"", "=BINOMDIST(-1,2,0.5,TRUE)", "#NUM!"},
    {"", "=BINOM.DIST(500,1000,0.5,FALSE)", "0.025225018178360804"},
    {"", "=BINOM.DIST(500,1001,0.5,FALSE)", "0.025199843509520127"},
    {"", "=BINOM.DIST.RANGE(10,0.5,3)=BINOM.DIST(3,10,0.5,FALSE)", "TRUE"},
    {"", "=BINOM.DIST.RANGE(10,0.5,0,10)", "1"},
    {"", "=BINOM.DIST.RANGE(10,0.5,5,4)", "#NUM!"},
    {"", "=BINOM.DIST.RANGE(10,0.5,3,11)", "#NUM!"},
    {"", "=BINOM.DIST.RANGE(10,0.5,-1)", "#NUM!"},
    {"", "=BINOM.DIST.RANGE(300000,0.5,0,200000)", "1"},
    {"", "=BINOM.INV(10,0.5,0.5)", "5"},
    {"", "=BINOM.INV(10,0.5,0)", "0"},
    {"", "=BINOM.INV(10,0.5,1)", "10"},
    {"", "=BINOM.INV(1,0.5,0.9)", "1"},
    {"", "=BINOM.INV(10,0.5,1.1)", "#NUM!"},
    {"", "=CRITBINOM(-1,0.5,0.5)", "#NUM!"},
    {"", "=NEGBINOM.DIST(0,1,0.5,FALSE)", "0.5"},
    {"", "=NEGBINOM.DIST(2,0.5,0.5,FALSE)", "#NUM!"},
    {"", "=NEGBINOMDIST(2,3,0.5)=NEGBINOM.DIST(2,3,0.5,FALSE)", "TRUE"},
    {"", "=NEGBINOM.DIST(-1,3,0.5,FALSE)", "#NUM!"},
    {"", "=HYPGEOM.DIST(1,4,8,20,FALSE)", "0.3632610939112487"},
    {"", "=HYPGEOM.DIST(0,15,8,20,FALSE)", "#NUM!"},
    {"", "=HYPGEOM.DIST(0,4,0,20,FALSE)", "#NUM!"},
    {"", "=HYPGEOM.DIST(4,4,8,20,TRUE)", "1"},
    {"", "=HYPGEOMDIST(1,4,8,20)=HYPGEOM.DIST(1,4,8,20,FALSE)", "TRUE"},
    {"", "=HYPGEOM.DIST(5,4,8,20,FALSE)", "#NUM!"},
    // Counts beyond 2^53, where adding 1 changes nothing, still end.
    {"", "=ISNUMBER(BINOM.INV(1E+20,0.5,0.5))", "TRUE"},
    {"", "=BINOM.DIST.RANGE(1E+20,0.5,5E+19)", "#NUM!"},  // log-gamma loses every digit there
    {"", "=ISNUMBER(HYPGEOM.DIST(1E+20,2E+20,3E+20,4E+20,TRUE))", "TRUE"},
    {"", "=ISNUMBER(GAMMA.DIST(99999999999999984,1E+17,1,TRUE))", "TRUE"},
    {"", "=ISNUMBER(POISSON.DIST(1E+17,99999999999999984,TRUE))", "TRUE"},
    // Confidence intervals.
    {"", "=CONFIDENCE.NORM(0.05,2.5,50)", "~0.692952"},
    {"", "=CONFIDENCE(0.05,2.5,50.9)=CONFIDENCE.NORM(0.05,2.5,50)", "TRUE"},
    {"", "=CONFIDENCE.T(0.05,1,1)", "#DIV/0!"},
    {"", "=CONFIDENCE.NORM(1,1,10)", "#NUM!"},
    {"", "=CONFIDENCE.NORM(0.05,0,10)", "#NUM!"},
    {"", "=CONFIDENCE.NORM(0.05,1,0.5)", "#NUM!"},
    // Tests.
    {"", "=Z.TEST({1,2,3,4,5},3)", "0.5"},
    {"", "=Z.TEST({5},3)", "#DIV/0!"},
    {"", "=Z.TEST({5},3,1)", "~0.02275013"},
    {"", "=Z.TEST({1,2,3},#N/A)", "#N/A"},
    {"", "=ZTEST({1,2,3},2,0)", "#DIV/0!"},
    {"", "=Z.TEST({2,2,2},1)", "#DIV/0!"},
    {"A1=1|A2=#REF!", "=Z.TEST(A1:A2,1)", "#REF!"},
    {"", "=T.TEST({1,2,3},{2,3,5},3,2)", "#NUM!"},
    {"", "=T.TEST({1,2,3},{2,3,5},2,4)", "#NUM!"},
    {"", "=T.TEST({1,2,4},{2,3,7},2.9,1.5)=T.TEST({1,2,4},{2,3,7},2,1)", "TRUE"},
    {"", "=T.TEST({1,2,4},{2,3,7},1,3)*2=T.TEST({1,2,4},{2,3,7},2,3)", "TRUE"},
    {"", "=T.TEST({1,2,3},{1,2},2,1)", "#N/A"},
    {"", "=T.TEST({1,1,1},{2,2,2},2,2)", "#DIV/0!"},
    {"", "=T.TEST({1,2,3},{2,3,4},2,1)", "#DIV/0!"},
    {"", "=T.TEST({1},{2,3},2,2)", "#DIV/0!"},
    {"", "=T.TEST({1,2},{2,3},#VALUE!,1)", "#VALUE!"},
    {"", "=ABS(F.TEST({1,2,4,7},{1,2,4,7})-1)<1E-12", "TRUE"},
    {"", "=F.TEST({1,2,3},{5,5,5})", "#DIV/0!"},
    {"", "=F.TEST({1},{5,6,5})", "#DIV/0!"},
    {"", "=CHISQ.TEST({1,2;3,4},{1,2;3,4})", "1"},
    {"", "=CHISQ.TEST({1,2,3},{1;2;3})", "#N/A"},
    {"", "=CHISQ.TEST({1,2},{1,0})", "#DIV/0!"},
    {"", "=CHISQ.TEST(1,1)", "#N/A"},
    {"", "=CHISQ.TEST({1,2;3,5},{2,2;3,4})", "0.3864762307712325"},
    {"", "=CHITEST({1,\"x\",3,5},{2,2,3,4})", "0.8613850804045416"},
};

class Distributions : public ::testing::TestWithParam<Case> {};
TEST_P(Distributions, Shows) { run_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Table, Distributions, ::testing::ValuesIn(DISTRIBUTIONS));

// Every formula of the reference table gives the scipy value within 1e-11 relative; values
// under 1e-300 are judged absolutely.
TEST(DistributionsScipy, ValuesAgree) {
  std::ifstream in(fs::path(TARVOLO_TEST_DIR) / "tests" / "functions" / "data" /
                   "distributions.tsv");
  ASSERT_TRUE(in) << "no reference table";
  std::string line;
  std::size_t n = 0;
  double worst = 0;
  std::string worst_at;
  Book m;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    auto tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    std::string formula = line.substr(0, tab);
    double want = std::strtod(line.c_str() + tab + 1, nullptr);
    m.set("A1", formula);
    m.recalc();
    Value got = m.value("A1");
    ++n;
    if (!got.is_number()) {
      ADD_FAILURE() << formula << " gives " << got.as_text().str() << ", want " << want;
      continue;
    }
    double err = std::fabs(want) < 1e-300 ? std::fabs(got.num() - want)
                                          : std::fabs(got.num() - want) / std::fabs(want);
    if (err > worst) {
      worst = err;
      worst_at = formula;
    }
    EXPECT_LE(err, 1e-11) << formula << " gives " << value::general(got.num(), 17) << ", want "
                          << want;
  }
  EXPECT_GT(n, 500u);
  std::printf("scipy: %zu cases, worst relative error %.2g at %s\n", n, worst, worst_at.c_str());
}

// DIST(INV(p)) gives p back for every inverse, across the range of p.
TEST(DistributionsRoundTrip, InversesReturnTheProbability) {
  struct Pair {
    const char* inv;   // "{p}" stands for the probability
    const char* dist;  // "{x}" stands for the inverse's result
  };
  const Pair pairs[] = {
      {"NORM.INV({p},1.5,2)", "NORM.DIST({x},1.5,2,TRUE)"},
      {"NORM.S.INV({p})", "NORM.S.DIST({x},TRUE)"},
      {"LOGNORM.INV({p},0.3,0.8)", "LOGNORM.DIST({x},0.3,0.8,TRUE)"},
      {"T.INV({p},7)", "T.DIST({x},7,TRUE)"},
      {"T.INV.2T({p},4)", "T.DIST.2T({x},4)"},
      {"CHISQ.INV({p},5)", "CHISQ.DIST({x},5,TRUE)"},
      {"CHISQ.INV.RT({p},3)", "CHISQ.DIST.RT({x},3)"},
      {"F.INV({p},4,9)", "F.DIST({x},4,9,TRUE)"},
      {"F.INV.RT({p},3,12)", "F.DIST.RT({x},3,12)"},
      {"GAMMA.INV({p},2.5,1.5)", "GAMMA.DIST({x},2.5,1.5,TRUE)"},
      {"BETA.INV({p},2,5,1,4)", "BETA.DIST({x},2,5,TRUE,1,4)"},
  };
  Book m;
  for (const Pair& pr : pairs)
    for (double p : {0.001, 0.02, 0.1, 0.25, 0.5, 0.7, 0.9, 0.99, 0.9995}) {
      std::string ps = value::general(p, 15);
      std::string inv = pr.inv;
      inv.replace(inv.find("{p}"), 3, ps);
      std::string f = std::string("=") + pr.dist;
      f.replace(f.find("{x}"), 3, inv);
      m.set("A1", f);
      m.recalc();
      Value got = m.value("A1");
      ASSERT_TRUE(got.is_number()) << f << " gives " << got.as_text().str();
      EXPECT_NEAR(got.num(), p, 1e-12 * std::max(p, 1e-3)) << f;
    }
}

}  // namespace
}  // namespace cellaro::kern::testing
