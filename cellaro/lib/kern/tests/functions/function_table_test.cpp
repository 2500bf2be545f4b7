// The registry against the list of the 293 extended functions: each category file registers
// exactly its names with their argument limits, the core and the extended table hold their
// names in name-table order, and the registry refuses a wrong argument count before
// evaluating any argument.
#include <gtest/gtest.h>

#include <span>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "../../src/functions/common.h"
#include "../sheet_helper.h"
#include "../../src/function_names_internal.h"
#include "cellaro/kern/function_names.h"
#include "cellaro/kern/functions.h"

namespace cellaro::kern {
namespace {

struct Entry {
  std::string_view name;
  int min_args, max_args;
  std::string_view category;  // the category file that builds it
};

// Every function after the core ones, in table order.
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
    {"DEVSQ", 1, 255, "statistical"},
    {"KURT", 1, 255, "statistical"},
    {"SKEW", 1, 255, "statistical"},
    {"SKEW.P", 1, 255, "statistical"},
    {"HARMEAN", 1, 255, "statistical"},
    {"STDEVA", 1, 255, "statistical"},
    {"STDEVPA", 1, 255, "statistical"},
    {"VARA", 1, 255, "statistical"},
    {"VARPA", 1, 255, "statistical"},
    {"TRIMMEAN", 2, 2, "statistical"},
    {"PERCENTILE.EXC", 2, 2, "statistical"},
    {"QUARTILE.EXC", 2, 2, "statistical"},
    {"PERCENTRANK", 2, 3, "statistical"},
    {"PERCENTRANK.INC", 2, 3, "statistical"},
    {"PERCENTRANK.EXC", 2, 3, "statistical"},
    {"MODE.MULT", 1, 255, "statistical"},
    {"FREQUENCY", 2, 2, "statistical"},
    {"PROB", 3, 4, "statistical"},
    {"PERCENTOF", 2, 2, "statistical"},
    {"AGGREGATE", 3, 255, "database"},
    {"STANDARDIZE", 3, 3, "statistical"},
    {"FISHER", 1, 1, "math"},
    {"FISHERINV", 1, 1, "math"},
    {"SLOPE", 2, 2, "statistical"},
    {"INTERCEPT", 2, 2, "statistical"},
    {"RSQ", 2, 2, "statistical"},
    {"STEYX", 2, 2, "statistical"},
    {"COVAR", 2, 2, "statistical"},
    {"COVARIANCE.P", 2, 2, "statistical"},
    {"COVARIANCE.S", 2, 2, "statistical"},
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
    {"CONVERT", 3, 3, "convert"},
    {"BESSELI", 2, 2, "bessel"},
    {"BESSELJ", 2, 2, "bessel"},
    {"BESSELK", 2, 2, "bessel"},
    {"BESSELY", 2, 2, "bessel"},
    {"COMPLEX", 2, 3, "complex"},
    {"IMREAL", 1, 1, "complex"},
    {"IMAGINARY", 1, 1, "complex"},
    {"IMABS", 1, 1, "complex"},
    {"IMARGUMENT", 1, 1, "complex"},
    {"IMCONJUGATE", 1, 1, "complex"},
    {"IMEXP", 1, 1, "complex"},
    {"IMLN", 1, 1, "complex"},
    {"IMLOG10", 1, 1, "complex"},
    {"IMLOG2", 1, 1, "complex"},
    {"IMSQRT", 1, 1, "complex"},
    {"IMSIN", 1, 1, "complex"},
    {"IMCOS", 1, 1, "complex"},
    {"IMTAN", 1, 1, "complex"},
    {"IMCOT", 1, 1, "complex"},
    {"IMSEC", 1, 1, "complex"},
    {"IMCSC", 1, 1, "complex"},
    {"IMSINH", 1, 1, "complex"},
    {"IMCOSH", 1, 1, "complex"},
    {"IMSECH", 1, 1, "complex"},
    {"IMCSCH", 1, 1, "complex"},
    {"IMSUB", 2, 2, "complex"},
    {"IMDIV", 2, 2, "complex"},
    {"IMPOWER", 2, 2, "complex"},
    {"IMSUM", 1, 255, "complex"},
    {"IMPRODUCT", 1, 255, "complex"},
    {"SLN", 3, 3, "financial"},
    {"SYD", 4, 4, "financial"},
    {"DB", 4, 5, "financial"},
    {"DDB", 4, 5, "financial"},
    {"VDB", 5, 7, "financial"},
    {"AMORLINC", 6, 7, "financial"},
    {"AMORDEGRC", 6, 7, "financial"},
    {"EFFECT", 2, 2, "financial"},
    {"NOMINAL", 2, 2, "financial"},
    {"PDURATION", 3, 3, "financial"},
    {"RRI", 3, 3, "financial"},
    {"ISPMT", 4, 4, "financial"},
    {"CUMIPMT", 6, 6, "financial"},
    {"CUMPRINC", 6, 6, "financial"},
    {"DOLLARDE", 2, 2, "financial"},
    {"DOLLARFR", 2, 2, "financial"},
    {"FVSCHEDULE", 2, 2, "financial"},
    {"MIRR", 3, 3, "financial"},
    {"XNPV", 3, 3, "financial"},
    {"XIRR", 2, 3, "financial"},
    {"TBILLPRICE", 3, 3, "securities"},
    {"TBILLYIELD", 3, 3, "securities"},
    {"TBILLEQ", 3, 3, "securities"},
    {"DISC", 4, 5, "securities"},
    {"INTRATE", 4, 5, "securities"},
    {"RECEIVED", 4, 5, "securities"},
    {"PRICEDISC", 4, 5, "securities"},
    {"YIELDDISC", 4, 5, "securities"},
    {"PRICEMAT", 5, 6, "securities"},
    {"YIELDMAT", 5, 6, "securities"},
    {"ACCRINT", 6, 8, "securities"},
    {"ACCRINTM", 3, 5, "securities"},
    {"COUPDAYBS", 3, 4, "securities"},
    {"COUPDAYS", 3, 4, "securities"},
    {"COUPDAYSNC", 3, 4, "securities"},
    {"COUPNCD", 3, 4, "securities"},
    {"COUPNUM", 3, 4, "securities"},
    {"COUPPCD", 3, 4, "securities"},
    {"PRICE", 6, 7, "securities"},
    {"YIELD", 6, 7, "securities"},
    {"ODDFPRICE", 8, 9, "securities"},
    {"ODDFYIELD", 8, 9, "securities"},
    {"ODDLPRICE", 7, 8, "securities"},
    {"ODDLYIELD", 7, 8, "securities"},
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
    {"GROUPBY", 3, 8, "groupby"},
    {"PIVOTBY", 4, 11, "groupby"},
    {"VALUETOTEXT", 1, 2, "arrays"},
    {"CELL", 1, 2, "reference"},
    {"INFO", 1, 1, "reference"},
    {"SHEET", 0, 1, "reference"},
    {"SHEETS", 0, 1, "reference"},
    {"FORMULATEXT", 1, 1, "reference"},
    {"AREAS", 1, 1, "reference"},
    {"HYPERLINK", 1, 2, "reference"},
    {"DAYS360", 2, 3, "dates"},
    {"YEARFRAC", 2, 3, "dates"},
    {"NETWORKDAYS.INTL", 2, 4, "dates"},
    {"WORKDAY.INTL", 2, 4, "dates"},
    {"DOLLAR", 1, 2, "text"},
    {"USDOLLAR", 1, 2, "text"},
    {"REGEXEXTRACT", 2, 4, "regex"},
    {"REGEXREPLACE", 3, 5, "regex"},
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

TEST(FunctionTable, TheListAgreesWithTheNameTable) {
  auto names = functions::more_names();
  ASSERT_EQ(std::size(EXTENDED), 293u);
  ASSERT_EQ(names.size(), std::size(EXTENDED));
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i].name, EXTENDED[i].name) << i;
    EXPECT_EQ(names[i].min_args, EXTENDED[i].min_args) << EXTENDED[i].name;
    EXPECT_EQ(names[i].max_args, EXTENDED[i].max_args) << EXTENDED[i].name;
  }
  auto all = functions::names();
  EXPECT_EQ(all.size(), 494u);
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 494u);
  for (const Entry& e : EXTENDED) EXPECT_NE(functions::find_name(e.name), nullptr) << e.name;
}

// Each category file registers the names the list gives it among its extended records and
// nothing else; its core records are core functions.
TEST(FunctionTable, EachCategoryRegistersExactlyItsNames) {
  auto list = by_name();
  std::set<std::string_view> core;
  for (const auto& n : functions::core_names()) core.insert(n.name);
  std::set<std::string_view> seen, categories;
  std::size_t core_total = 0, more_total = 0;
  auto check = [&](const functions::Spec& s) {
    EXPECT_TRUE(seen.insert(s.name).second) << s.name << " registered twice";
    EXPECT_NE(s.eval, nullptr) << s.name;
    const functions::Spec* found = functions::get(s.name);
    ASSERT_NE(found, nullptr) << s.name;
    EXPECT_EQ(found->eval, s.eval) << s.name;
  };
  for (const functions::Category& c : functions::categories()) {
    EXPECT_TRUE(categories.insert(c.name).second) << c.name << " twice";
    EXPECT_TRUE(c.core != nullptr || c.more != nullptr) << c.name;
    if (c.core != nullptr) {
      auto table = c.core();
      EXPECT_FALSE(table.empty()) << c.name;
      for (const functions::Spec& s : table) {
        check(s);
        EXPECT_TRUE(core.count(s.name)) << s.name << " of " << c.name << " is no core function";
      }
      core_total += table.size();
    }
    std::set<std::string_view> expected, got;
    for (const Entry& e : EXTENDED)
      if (e.category == c.name) expected.insert(e.name);
    if (c.more != nullptr) {
      auto table = c.more();
      EXPECT_FALSE(table.empty()) << c.name;
      for (const functions::Spec& s : table) {
        check(s);
        auto it = list.find(s.name);
        if (it == list.end()) {
          ADD_FAILURE() << s.name << " of " << c.name << " is no extended function";
          continue;
        }
        got.insert(s.name);
        EXPECT_EQ(it->second->category, c.name) << s.name;
        EXPECT_EQ(s.min_args, it->second->min_args) << s.name;
        EXPECT_EQ(s.max_args, it->second->max_args) << s.name;
      }
      more_total += table.size();
    }
    EXPECT_EQ(got, expected) << c.name;
  }
  // Every category the list names is one the registry joins.
  for (const Entry& e : EXTENDED) EXPECT_TRUE(categories.count(e.category)) << e.name;
  EXPECT_EQ(core_total, 201u);
  EXPECT_EQ(more_total, 293u);
}

// The core table and the extended table each hold their names once, in the order of their
// name tables; the one table is the core table followed by the extended one.
TEST(FunctionTable, TheTablesFollowTheNameTables) {
  auto in_order = [](std::span<const functions::Spec> records,
                     std::span<const functions::FunctionName> names) {
    ASSERT_EQ(records.size(), names.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].name, names[i].name) << i;
      EXPECT_EQ(records[i].min_args, names[i].min_args) << names[i].name;
      EXPECT_EQ(records[i].max_args, names[i].max_args) << names[i].name;
    }
  };
  in_order(functions::core(), functions::core_names());
  in_order(functions_more::more(), functions::more_names());
  in_order(functions::table(), functions::table_names());
  auto table = functions::table();
  auto core = functions::core();
  auto more = functions_more::more();
  ASSERT_EQ(table.size(), core.size() + more.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const functions::Spec& s = i < core.size() ? core[i] : more[i - core.size()];
    EXPECT_EQ(table[i].name, s.name) << i;
    EXPECT_EQ(table[i].eval, s.eval) << s.name;
  }
}

// One argument too few and one too many give #VALUE! without evaluating any argument: the
// argument A1 would be found circular if it were read.
TEST(FunctionTable, ArityIsCheckedBeforeAnyArgumentIsEvaluated) {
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
}  // namespace cellaro::kern
