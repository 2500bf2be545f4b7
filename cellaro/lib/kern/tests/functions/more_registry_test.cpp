// The extended table against the list of its 292 functions: each family file registers
// exactly its names with their argument limits, in name-table order, and the registry
// refuses a wrong argument count before evaluating any argument.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "../../src/functions/more_families.h"
#include "../sheet_helper.h"
#include "kern/function_names.h"
#include "kern/functions.h"

namespace kern {
namespace {

struct Entry {
  std::string_view name;
  int min_args, max_args;
  std::string_view family;  // the family file that builds it
};

// Every function of the extended table, in table order.
const Entry EXTENDED[] = {
    {"SINH", 1, 1, "math"},
    {"COSH", 1, 1, "math"},
    {"TANH", 1, 1, "math"},
    {"ASINH", 1, 1, "math"},
    {"ACOSH", 1, 1, "math"},
    {"ATANH", 1, 1, "math"},
    {"ACOT", 1, 1, "math"},
    {"ACOTH", 1, 1, "math"},
    {"COT", 1, 1, "math"},
    {"COTH", 1, 1, "math"},
    {"CSC", 1, 1, "math"},
    {"CSCH", 1, 1, "math"},
    {"SEC", 1, 1, "math"},
    {"SECH", 1, 1, "math"},
    {"SQRTPI", 1, 1, "math"},
    {"FACTDOUBLE", 1, 1, "math"},
    {"COMBINA", 2, 2, "math"},
    {"PERMUTATIONA", 2, 2, "math"},
    {"MULTINOMIAL", 1, 255, "math"},
    {"GAMMA", 1, 1, "math"},
    {"GAMMALN", 1, 1, "math"},
    {"GAMMALN.PRECISE", 1, 1, "math"},
    {"ROMAN", 1, 2, "engineering"},
    {"ARABIC", 1, 1, "engineering"},
    {"BASE", 2, 3, "engineering"},
    {"DECIMAL", 2, 2, "engineering"},
    {"ISO.CEILING", 1, 2, "math"},
    {"SERIESSUM", 4, 4, "math"},
    {"SUMX2MY2", 2, 2, "math"},
    {"SUMX2PY2", 2, 2, "math"},
    {"SUMXMY2", 2, 2, "math"},
    {"MMULT", 2, 2, "matrix"},
    {"MDETERM", 1, 1, "matrix"},
    {"MINVERSE", 1, 1, "matrix"},
    {"MUNIT", 1, 1, "matrix"},
    {"RANDARRAY", 0, 5, "math"},
    {"DEVSQ", 1, 255, "stats"},
    {"KURT", 1, 255, "stats"},
    {"SKEW", 1, 255, "stats"},
    {"SKEW.P", 1, 255, "stats"},
    {"HARMEAN", 1, 255, "stats"},
    {"STDEVA", 1, 255, "stats"},
    {"STDEVPA", 1, 255, "stats"},
    {"VARA", 1, 255, "stats"},
    {"VARPA", 1, 255, "stats"},
    {"TRIMMEAN", 2, 2, "stats"},
    {"PERCENTILE.EXC", 2, 2, "stats"},
    {"QUARTILE.EXC", 2, 2, "stats"},
    {"PERCENTRANK", 2, 3, "stats"},
    {"PERCENTRANK.INC", 2, 3, "stats"},
    {"PERCENTRANK.EXC", 2, 3, "stats"},
    {"MODE.MULT", 1, 255, "stats"},
    {"FREQUENCY", 2, 2, "stats"},
    {"PROB", 3, 4, "stats"},
    {"PERCENTOF", 2, 2, "stats"},
    {"AGGREGATE", 3, 255, "database"},
    {"STANDARDIZE", 3, 3, "stats"},
    {"FISHER", 1, 1, "math"},
    {"FISHERINV", 1, 1, "math"},
    {"SLOPE", 2, 2, "stats"},
    {"INTERCEPT", 2, 2, "stats"},
    {"RSQ", 2, 2, "stats"},
    {"STEYX", 2, 2, "stats"},
    {"COVAR", 2, 2, "stats"},
    {"COVARIANCE.P", 2, 2, "stats"},
    {"COVARIANCE.S", 2, 2, "stats"},
    {"FORECAST", 3, 3, "matrix"},
    {"FORECAST.LINEAR", 3, 3, "matrix"},
    {"LINEST", 1, 4, "matrix"},
    {"LOGEST", 1, 4, "matrix"},
    {"TREND", 1, 4, "matrix"},
    {"GROWTH", 1, 4, "matrix"},
    {"NORM.DIST", 4, 4, "distributions"},
    {"NORMDIST", 4, 4, "distributions"},
    {"NORM.S.DIST", 2, 2, "distributions"},
    {"NORMSDIST", 1, 1, "distributions"},
    {"NORM.INV", 3, 3, "distributions"},
    {"NORMINV", 3, 3, "distributions"},
    {"NORM.S.INV", 1, 1, "distributions"},
    {"NORMSINV", 1, 1, "distributions"},
    {"PHI", 1, 1, "distributions"},
    {"GAUSS", 1, 1, "distributions"},
    {"LOGNORM.DIST", 4, 4, "distributions"},
    {"LOGNORMDIST", 3, 3, "distributions"},
    {"LOGNORM.INV", 3, 3, "distributions"},
    {"LOGINV", 3, 3, "distributions"},
    {"CONFIDENCE", 3, 3, "distributions"},
    {"CONFIDENCE.NORM", 3, 3, "distributions"},
    {"CONFIDENCE.T", 3, 3, "distributions"},
    {"Z.TEST", 2, 3, "distributions"},
    {"ZTEST", 2, 3, "distributions"},
    {"T.DIST", 3, 3, "distributions"},
    {"T.DIST.2T", 2, 2, "distributions"},
    {"T.DIST.RT", 2, 2, "distributions"},
    {"TDIST", 3, 3, "distributions"},
    {"T.INV", 2, 2, "distributions"},
    {"T.INV.2T", 2, 2, "distributions"},
    {"TINV", 2, 2, "distributions"},
    {"T.TEST", 4, 4, "distributions"},
    {"TTEST", 4, 4, "distributions"},
    {"CHISQ.DIST", 3, 3, "distributions"},
    {"CHISQ.DIST.RT", 2, 2, "distributions"},
    {"CHIDIST", 2, 2, "distributions"},
    {"CHISQ.INV", 2, 2, "distributions"},
    {"CHISQ.INV.RT", 2, 2, "distributions"},
    {"CHIINV", 2, 2, "distributions"},
    {"CHISQ.TEST", 2, 2, "distributions"},
    {"CHITEST", 2, 2, "distributions"},
    {"F.DIST", 4, 4, "distributions"},
    {"F.DIST.RT", 3, 3, "distributions"},
    {"FDIST", 3, 3, "distributions"},
    {"F.INV", 3, 3, "distributions"},
    {"F.INV.RT", 3, 3, "distributions"},
    {"FINV", 3, 3, "distributions"},
    {"F.TEST", 2, 2, "distributions"},
    {"FTEST", 2, 2, "distributions"},
    {"GAMMA.DIST", 4, 4, "distributions"},
    {"GAMMADIST", 4, 4, "distributions"},
    {"GAMMA.INV", 3, 3, "distributions"},
    {"GAMMAINV", 3, 3, "distributions"},
    {"BETA.DIST", 4, 6, "distributions"},
    {"BETADIST", 3, 5, "distributions"},
    {"BETA.INV", 3, 5, "distributions"},
    {"BETAINV", 3, 5, "distributions"},
    {"EXPON.DIST", 3, 3, "distributions"},
    {"EXPONDIST", 3, 3, "distributions"},
    {"WEIBULL.DIST", 4, 4, "distributions"},
    {"WEIBULL", 4, 4, "distributions"},
    {"POISSON.DIST", 3, 3, "distributions"},
    {"POISSON", 3, 3, "distributions"},
    {"BINOM.DIST", 4, 4, "distributions"},
    {"BINOMDIST", 4, 4, "distributions"},
    {"BINOM.DIST.RANGE", 3, 4, "distributions"},
    {"BINOM.INV", 3, 3, "distributions"},
    {"CRITBINOM", 3, 3, "distributions"},
    {"NEGBINOM.DIST", 4, 4, "distributions"},
    {"NEGBINOMDIST", 3, 3, "distributions"},
    {"HYPGEOM.DIST", 5, 5, "distributions"},
    {"HYPGEOMDIST", 4, 4, "distributions"},
    {"BIN2DEC", 1, 1, "engineering"},
    {"BIN2OCT", 1, 2, "engineering"},
    {"BIN2HEX", 1, 2, "engineering"},
    {"OCT2BIN", 1, 2, "engineering"},
    {"OCT2DEC", 1, 1, "engineering"},
    {"OCT2HEX", 1, 2, "engineering"},
    {"DEC2BIN", 1, 2, "engineering"},
    {"DEC2OCT", 1, 2, "engineering"},
    {"DEC2HEX", 1, 2, "engineering"},
    {"HEX2BIN", 1, 2, "engineering"},
    {"HEX2OCT", 1, 2, "engineering"},
    {"HEX2DEC", 1, 1, "engineering"},
    {"BITAND", 2, 2, "engineering"},
    {"BITOR", 2, 2, "engineering"},
    {"BITXOR", 2, 2, "engineering"},
    {"BITLSHIFT", 2, 2, "engineering"},
    {"BITRSHIFT", 2, 2, "engineering"},
    {"DELTA", 1, 2, "engineering"},
    {"GESTEP", 1, 2, "engineering"},
    {"ERF", 1, 2, "engineering"},
    {"ERF.PRECISE", 1, 1, "engineering"},
    {"ERFC", 1, 1, "engineering"},
    {"ERFC.PRECISE", 1, 1, "engineering"},
    {"CONVERT", 3, 3, "engineering"},
    {"BESSELI", 2, 2, "engineering"},
    {"BESSELJ", 2, 2, "engineering"},
    {"BESSELK", 2, 2, "engineering"},
    {"BESSELY", 2, 2, "engineering"},
    {"COMPLEX", 2, 3, "engineering"},
    {"IMREAL", 1, 1, "engineering"},
    {"IMAGINARY", 1, 1, "engineering"},
    {"IMABS", 1, 1, "engineering"},
    {"IMARGUMENT", 1, 1, "engineering"},
    {"IMCONJUGATE", 1, 1, "engineering"},
    {"IMEXP", 1, 1, "engineering"},
    {"IMLN", 1, 1, "engineering"},
    {"IMLOG10", 1, 1, "engineering"},
    {"IMLOG2", 1, 1, "engineering"},
    {"IMSQRT", 1, 1, "engineering"},
    {"IMSIN", 1, 1, "engineering"},
    {"IMCOS", 1, 1, "engineering"},
    {"IMTAN", 1, 1, "engineering"},
    {"IMCOT", 1, 1, "engineering"},
    {"IMSEC", 1, 1, "engineering"},
    {"IMCSC", 1, 1, "engineering"},
    {"IMSINH", 1, 1, "engineering"},
    {"IMCOSH", 1, 1, "engineering"},
    {"IMSECH", 1, 1, "engineering"},
    {"IMCSCH", 1, 1, "engineering"},
    {"IMSUB", 2, 2, "engineering"},
    {"IMDIV", 2, 2, "engineering"},
    {"IMPOWER", 2, 2, "engineering"},
    {"IMSUM", 1, 255, "engineering"},
    {"IMPRODUCT", 1, 255, "engineering"},
    {"SLN", 3, 3, "finance"},
    {"SYD", 4, 4, "finance"},
    {"DB", 4, 5, "finance"},
    {"DDB", 4, 5, "finance"},
    {"VDB", 5, 7, "finance"},
    {"AMORLINC", 6, 7, "finance"},
    {"AMORDEGRC", 6, 7, "finance"},
    {"EFFECT", 2, 2, "finance"},
    {"NOMINAL", 2, 2, "finance"},
    {"PDURATION", 3, 3, "finance"},
    {"RRI", 3, 3, "finance"},
    {"ISPMT", 4, 4, "finance"},
    {"CUMIPMT", 6, 6, "finance"},
    {"CUMPRINC", 6, 6, "finance"},
    {"DOLLARDE", 2, 2, "finance"},
    {"DOLLARFR", 2, 2, "finance"},
    {"FVSCHEDULE", 2, 2, "finance"},
    {"MIRR", 3, 3, "finance"},
    {"XNPV", 3, 3, "finance"},
    {"XIRR", 2, 3, "finance"},
    {"TBILLPRICE", 3, 3, "finance"},
    {"TBILLYIELD", 3, 3, "finance"},
    {"TBILLEQ", 3, 3, "finance"},
    {"DISC", 4, 5, "finance"},
    {"INTRATE", 4, 5, "finance"},
    {"RECEIVED", 4, 5, "finance"},
    {"PRICEDISC", 4, 5, "finance"},
    {"YIELDDISC", 4, 5, "finance"},
    {"PRICEMAT", 5, 6, "finance"},
    {"YIELDMAT", 5, 6, "finance"},
    {"ACCRINT", 6, 8, "finance"},
    {"ACCRINTM", 3, 5, "finance"},
    {"COUPDAYBS", 3, 4, "finance"},
    {"COUPDAYS", 3, 4, "finance"},
    {"COUPDAYSNC", 3, 4, "finance"},
    {"COUPNCD", 3, 4, "finance"},
    {"COUPNUM", 3, 4, "finance"},
    {"COUPPCD", 3, 4, "finance"},
    {"PRICE", 6, 7, "finance"},
    {"YIELD", 6, 7, "finance"},
    {"ODDFPRICE", 8, 9, "finance"},
    {"ODDFYIELD", 8, 9, "finance"},
    {"ODDLPRICE", 7, 8, "finance"},
    {"ODDLYIELD", 7, 8, "finance"},
    {"DGET", 3, 3, "database"},
    {"DAVERAGE", 3, 3, "database"},
    {"DCOUNT", 2, 3, "database"},
    {"DCOUNTA", 2, 3, "database"},
    {"DMAX", 3, 3, "database"},
    {"DMIN", 3, 3, "database"},
    {"DPRODUCT", 3, 3, "database"},
    {"DSTDEV", 3, 3, "database"},
    {"DSTDEVP", 3, 3, "database"},
    {"DSUM", 3, 3, "database"},
    {"DVAR", 3, 3, "database"},
    {"DVARP", 3, 3, "database"},
    {"MAP", 2, 255, "lambda"},
    {"REDUCE", 3, 3, "lambda"},
    {"SCAN", 3, 3, "lambda"},
    {"BYROW", 2, 2, "lambda"},
    {"BYCOL", 2, 2, "lambda"},
    {"MAKEARRAY", 3, 3, "lambda"},
    {"ISOMITTED", 1, 1, "lambda"},
    {"TOCOL", 1, 3, "arrays"},
    {"TOROW", 1, 3, "arrays"},
    {"CHOOSEROWS", 2, 255, "arrays"},
    {"CHOOSECOLS", 2, 255, "arrays"},
    {"EXPAND", 2, 4, "arrays"},
    {"WRAPROWS", 2, 3, "arrays"},
    {"WRAPCOLS", 2, 3, "arrays"},
    {"ARRAYTOTEXT", 1, 2, "arrays"},
    {"GROUPBY", 3, 8, "arrays"},
    {"PIVOTBY", 4, 11, "arrays"},
    {"VALUETOTEXT", 1, 2, "arrays"},
    {"CELL", 1, 2, "info"},
    {"INFO", 1, 1, "info"},
    {"SHEET", 0, 1, "info"},
    {"SHEETS", 0, 1, "info"},
    {"FORMULATEXT", 1, 1, "info"},
    {"AREAS", 1, 1, "info"},
    {"DAYS360", 2, 3, "dates"},
    {"YEARFRAC", 2, 3, "dates"},
    {"NETWORKDAYS.INTL", 2, 4, "dates"},
    {"WORKDAY.INTL", 2, 4, "dates"},
    {"DOLLAR", 1, 2, "text"},
    {"USDOLLAR", 1, 2, "text"},
    {"REGEXEXTRACT", 2, 4, "text"},
    {"REGEXREPLACE", 3, 5, "text"},
    {"ENCODEURL", 1, 1, "text"},
    {"ASC", 1, 1, "text"},
    {"JIS", 1, 1, "text"},
    {"DBCS", 1, 1, "text"},
    {"FINDB", 2, 3, "text"},
    {"SEARCHB", 2, 3, "text"},
    {"LEFTB", 1, 2, "text"},
    {"RIGHTB", 1, 2, "text"},
    {"MIDB", 3, 3, "text"},
    {"LENB", 1, 1, "text"},
    {"REPLACEB", 4, 4, "text"},
};

std::map<std::string_view, const Entry*> by_name() {
  std::map<std::string_view, const Entry*> m;
  for (const Entry& e : EXTENDED) m[e.name] = &e;
  return m;
}

TEST(MoreRegistry, TheListAgreesWithTheNameTable) {
  auto names = functions::more_names();
  ASSERT_EQ(std::size(EXTENDED), 292u);
  ASSERT_EQ(names.size(), std::size(EXTENDED));
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i].name, EXTENDED[i].name) << i;
    EXPECT_EQ(names[i].min_args, EXTENDED[i].min_args) << EXTENDED[i].name;
    EXPECT_EQ(names[i].max_args, EXTENDED[i].max_args) << EXTENDED[i].name;
  }
  auto all = functions::names();
  EXPECT_EQ(all.size(), 493u);
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 493u);
  for (const Entry& e : EXTENDED) EXPECT_NE(functions::find_name(e.name), nullptr) << e.name;
}

// A family is built whole or not at all: a family file with records registers every name
// the list gives it and nothing else. The count of 493 holds once every family is built.
TEST(MoreRegistry, EachFamilyRegistersExactlyItsNames) {
  auto list = by_name();
  std::size_t built = 0;
  std::set<std::string_view> seen;
  for (const functions_more::Family& f : functions_more::families()) {
    auto table = f.table();
    std::set<std::string_view> expected;
    for (const Entry& e : EXTENDED)
      if (e.family == f.name) expected.insert(e.name);
    EXPECT_FALSE(expected.empty()) << f.name << " has no names in the list";
    if (table.empty()) {
      std::printf("family %.*s not built yet: %zu functions missing\n",
                  static_cast<int>(f.name.size()), f.name.data(), expected.size());
      continue;
    }
    std::set<std::string_view> got;
    for (const functions::Spec& s : table) {
      EXPECT_TRUE(seen.insert(s.name).second) << s.name << " registered twice";
      got.insert(s.name);
      EXPECT_NE(s.eval, nullptr) << s.name;
      auto it = list.find(s.name);
      ASSERT_NE(it, list.end()) << s.name << " is not in the extended table";
      EXPECT_EQ(it->second->family, f.name) << s.name;
      EXPECT_EQ(s.min_args, it->second->min_args) << s.name;
      EXPECT_EQ(s.max_args, it->second->max_args) << s.name;
      const functions::Spec* found = functions::get(s.name);
      ASSERT_NE(found, nullptr) << s.name;
      EXPECT_EQ(found->eval, s.eval) << s.name;
    }
    for (std::string_view n : expected) EXPECT_TRUE(got.count(n)) << f.name << " lacks " << n;
    built += table.size();
  }
  auto more = functions_more::more();
  EXPECT_EQ(more.size(), built);
  // In the order of the table.
  std::size_t at = 0;
  for (const functions::Spec& s : more) {
    while (at < std::size(EXTENDED) && EXTENDED[at].name != s.name) ++at;
    EXPECT_LT(at, std::size(EXTENDED)) << s.name << " out of table order";
  }
  if (built == std::size(EXTENDED)) {
    EXPECT_EQ(functions::core().size() + more.size(), 493u);
  }
}

TEST(MoreRegistry, NoNameIsInBothTables) {
  std::set<std::string_view> core;
  for (const functions::Spec& s : functions::core()) core.insert(s.name);
  for (const functions::Spec& s : functions_more::more())
    EXPECT_FALSE(core.count(s.name)) << s.name;
}

// One argument too few and one too many give #VALUE! without evaluating any argument: the
// argument A1 would be found circular if it were read.
TEST(MoreRegistry, ArityIsCheckedBeforeAnyArgumentIsEvaluated) {
  testing::Book m;
  auto call = [](std::string_view name, int n) {
    std::string f = "=" + std::string(name) + "(";
    for (int i = 0; i < n; ++i) f += i ? ",A1" : "A1";
    return f + ")";
  };
  for (const functions::Spec& s : functions_more::more()) {
    std::vector<int> wrong = {s.max_args + 1};
    if (s.min_args > 0) wrong.push_back(s.min_args - 1);
    for (int n : wrong) {
      m.set("A1", call(s.name, n));
      m.recalc();
      EXPECT_EQ(m.text("A1"), "#VALUE!") << s.name << " with " << n << " arguments";
      EXPECT_TRUE(m.calc.circular.empty()) << s.name << ": an argument was evaluated";
    }
  }
}

}  // namespace
}  // namespace kern
