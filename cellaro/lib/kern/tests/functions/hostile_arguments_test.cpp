// Every engineering, date and finance function of the extended table over awkward argument
// mixes (huge, negative, fractional, texts, booleans, errors, empty): each call ends with
// a value, never a crash or a hang, and a number result is always finite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../sheet_helper.h"
#include "cellaro/kern/function_names.h"

namespace cellaro::kern::testing {
namespace {

const char* const NAMES[] = {
    "BIN2DEC", "BIN2OCT", "BIN2HEX", "OCT2BIN", "OCT2DEC", "OCT2HEX", "DEC2BIN", "DEC2OCT",
    "DEC2HEX", "HEX2BIN", "HEX2OCT", "HEX2DEC", "BITAND", "BITOR", "BITXOR", "BITLSHIFT",
    "BITRSHIFT", "DELTA", "GESTEP", "ERF", "ERF.PRECISE", "ERFC", "ERFC.PRECISE", "BASE",
    "DECIMAL", "ROMAN", "ARABIC", "CONVERT", "BESSELI", "BESSELJ", "BESSELK", "BESSELY",
    "COMPLEX", "IMREAL", "IMAGINARY", "IMABS", "IMARGUMENT", "IMCONJUGATE", "IMEXP", "IMLN",
    "IMLOG10", "IMLOG2", "IMSQRT", "IMSIN", "IMCOS", "IMTAN", "IMCOT", "IMSEC", "IMCSC",
    "IMSINH", "IMCOSH", "IMSECH", "IMCSCH", "IMSUB", "IMDIV", "IMPOWER", "IMSUM", "IMPRODUCT",
    "DAYS360", "YEARFRAC", "NETWORKDAYS.INTL", "WORKDAY.INTL", "SLN", "SYD", "DB", "DDB", "VDB",
    "AMORLINC", "AMORDEGRC", "EFFECT", "NOMINAL", "PDURATION", "RRI", "ISPMT", "CUMIPMT",
    "CUMPRINC", "DOLLARDE", "DOLLARFR", "FVSCHEDULE", "MIRR", "XNPV", "XIRR", "TBILLPRICE",
    "TBILLYIELD", "TBILLEQ", "DISC", "INTRATE", "RECEIVED", "PRICEDISC", "YIELDDISC", "PRICEMAT",
    "YIELDMAT", "ACCRINT", "ACCRINTM", "COUPDAYBS", "COUPDAYS", "COUPDAYSNC", "COUPNCD",
    "COUPNUM", "COUPPCD", "PRICE", "YIELD", "ODDFPRICE", "ODDFYIELD", "ODDLPRICE", "ODDLYIELD"};

const char* const ARGS[] = {"0",      "-1",    "1",        "2",          "4",      "0.5",
                            "-2.5",   "1E+300", "-1E+300", "1E-300",     "45000",  "2958466",
                            "1E+15",  "3000000", "\"x\"",  "\"1+i\"",    "\"m\"",  "\"ft\"",
                            "TRUE",   "FALSE",  "",         "#N/A",      "A1:A3",  "{1,2;3,4}",
                            "\"1111111\"", "36",  "10000", "\"0000000\"", "-0.999", "1000"};

TEST(HostileArguments, EveryCallEndsWithAValue) {
  std::uint64_t state = 42;
  auto pick = [&](std::size_t n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>((state >> 33) % n);
  };
  int calls = 0;
  for (const char* name : NAMES) {
    const functions::FunctionName* f = functions::find_name(name);
    ASSERT_NE(f, nullptr) << name;
    int lo = f->min_args, hi = std::min<int>(f->max_args, f->min_args + 3);
    Book m;
    m.set("A1", "1");
    m.set("A2", "x");
    std::vector<std::string> formulas;
    for (int k = 0; k < 40; ++k) {
      int n = lo + static_cast<int>(pick(static_cast<std::size_t>(hi - lo + 1)));
      std::string formula = std::string("=") + name + "(";
      for (int i = 0; i < n; ++i) {
        if (i) formula += ",";
        formula += ARGS[pick(std::size(ARGS))];
      }
      formula += ")";
      formulas.push_back(formula);
      m.set("B" + std::to_string(k + 1), formula);
    }
    m.recalc();
    for (std::size_t k = 0; k < formulas.size(); ++k) {
      Value v = m.value("B" + std::to_string(k + 1));
      ++calls;
      if (v.is_number()) {
        EXPECT_TRUE(std::isfinite(v.num())) << formulas[k];
      }
    }
  }
  EXPECT_GT(calls, 4000);
}

}  // namespace
}  // namespace cellaro::kern::testing
