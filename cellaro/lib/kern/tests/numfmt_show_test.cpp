// Rendering values through number-format codes in the four engine languages.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <iomanip>
#include <random>
#include <limits>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"

namespace cellaro::kern::numfmt {
namespace {

constexpr Lang ALL[] = {Lang::De, Lang::En, Lang::Tr, Lang::Pl};
const char* name(Lang l) { return l == Lang::De ? "de" : l == Lang::En ? "en" : l == Lang::Tr ? "tr" : "pl"; }
const std::string NBSP = "\xC2\xA0";
const Rgb RED{0xD1, 0x24, 0x2F};

std::string shown(double x, std::string_view code) { return show(Value::number(x), code).text; }

// One number and code, the expected text per language (De, En, Tr, Pl).
struct Row {
  double x;
  std::string code;
  std::array<std::string, 4> want;
};

std::array<std::string, 4> same(const std::string& s) { return {s, s, s, s}; }
// German, Turkish and Polish share the decimal comma; the group separators differ.
std::array<std::string, 4> by_sep(const std::string& en) {
  std::string de, pl;
  for (char c : en) {
    if (c == '.') { de += ','; pl += ','; }
    else if (c == ',') { de += '.'; pl += NBSP; }
    else { de += c; pl += c; }
  }
  return {de, en, de, pl};
}

TEST(NumfmtShow, NumbersInAllLanguages) {
  const Row rows[] = {
      {1234.5, "#,##0.00", by_sep("1,234.50")},
      {-1234.5, "#,##0.00", by_sep("-1,234.50")},
      {1234567.891, "#,##0.00", by_sep("1,234,567.89")},
      {0.125, "0%", same("13%")},
      {0.1234, "0.0%", by_sep("12.3%")},
      {1.005, "0.00", by_sep("1.01")},
      {2.5, "0", same("3")},
      {-2.5, "0", same("-3")},
      {-0.001, "0.00", by_sep("0.00")},
      {0, "#,##0.00", by_sep("0.00")},
      {1234567, "0.00E+00", by_sep("1.23E+06")},
      {12345, "##0.0E+0", by_sep("12.3E+3")},
      {0.000123, "0.00E+00", by_sep("1.23E-04")},
      {0.000123, "0.00E-00", by_sep("1.23E-04")},
      {123, "0.00E-00", by_sep("1.23E02")},
      {0, "0.00E+00", by_sep("0.00E+00")},
      {9.999, "0.00E+00", by_sep("1.00E+01")},
      {999999, "##0.0E+0", by_sep("1.0E+6")},
      {5, "000", same("005")},
      {5, "???", same("  5")},
      {1.5, "0.0#", by_sep("1.5")},
      {1.5, "0.0?", by_sep("1.5 ")},
      {1.25, "0.0#", by_sep("1.25")},
      {0.5, "# ?/?", same(" 1 /")},
      {5, "\"word\"", same("word")},
      {-5, "\"word\"", same("-word")},
      {5, "@", same("")},
      {1234567, "#,##0,", by_sep("1,235")},
      {1234567, "0.0,,", by_sep("1234567.0")},  // commas after the point vanish
      {1234567, "0,,.0", by_sep("1.2")},
      {1234, "0,000,000", by_sep("0,001,234")},
      {12.5, ".00", by_sep("12.50")},
      {0.5, ".00", by_sep(".50")},
      {-7, "0;(0)", same("(7)")},
      {0, "0;(0);\"nil\"", same("nil")},
      {-2, "General;(General)", same("(2)")},
      {1.5, "General \"m\"", by_sep("1.5 m")},
      {0.25, "0%%", same("2500%%")},
      {5, "0.00 \xE2\x82\xAC", by_sep("5.00 \xE2\x82\xAC")},
      {5, "[$\xE2\x82\xAC-407] 0", same("\xE2\x82\xAC 5")},
      {12345.678, "#,##0.0##", by_sep("12,345.678")},
      {0.999, "0.00", by_sep("1.00")},
      {1e20, "0", same("100000000000000000000")},
      {5, "0;-0;0;@", same("5")},
  };
  for (const Row& r : rows) {
    for (Lang l : ALL) {
      LangScope s(l);
      EXPECT_EQ(shown(r.x, r.code), r.want[plattform::text_column(l)]) << name(l) << " " << r.x << " " << r.code;
    }
  }
}

// Plain fixed codes against a direct transcription of the rounding rule and the exact
// printer, on many values of every magnitude.
TEST(NumfmtShow, FixedDigitsMatchTheRoundingRule) {
  LangScope en(Lang::En);
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> mant(1, 10);
  std::uniform_int_distribution<int> ex(-8, 17);
  for (int i = 0; i < 100000; ++i) {
    double x = mant(rng) * std::pow(10.0, ex(rng));
    if (i % 3 == 0) x = std::round(x * 1000) / 1000 + 0.0005;
    if (i % 4 == 0) x = -x;
    const int d = static_cast<int>(rng() % 6);
    double ay = std::fabs(x);
    double p = std::pow(10.0, d);
    if (ay * p < 1e15) {
      double prod = ay * p;
      prod += 4 * 2.220446049250313e-16 * prod;
      ay = std::round(prod) / p;
    }
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, ay, std::chars_format::fixed, d);
    std::string want(buf, r.ptr);
    if (x < 0 && want.find_first_of("123456789") != std::string::npos) want.insert(0, "-");
    std::string code = d == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(d), '0');
    ASSERT_EQ(shown(x, code), want) << std::setprecision(17) << x << " " << code;
  }
}

TEST(NumfmtShow, GeneralBypassesTheCode) {
  for (Lang l : ALL) {
    LangScope s(l);
    const char* dec = l == Lang::En ? "." : ",";
    EXPECT_EQ(show(Value::number(1.5), std::nullopt), (Shown{std::string("1") + dec + "5", std::nullopt}));
    EXPECT_EQ(show(Value::number(1.5), "GENERAL").text, std::string("1") + dec + "5");
    EXPECT_EQ(shown(1234567890123.0, "General"), std::string("1") + dec + "23456789E+12");
  }
}

TEST(NumfmtShow, ConditionsAndColours) {
  LangScope en(Lang::En);
  EXPECT_EQ(shown(-5, "[<0]0;0"), "5");
  EXPECT_EQ(shown(-5, "[<10]0;0"), "-5");
  EXPECT_EQ(show(Value::number(5), "[>10]0;[<0]0"), (Shown{"5", std::nullopt}));
  EXPECT_EQ(show(Value::number(150), "[Red][>=100]0;[Blue]0"), (Shown{"150", RED}));
  EXPECT_EQ(show(Value::number(50), "[Red][>=100]0;[Blue]0"), (Shown{"50", Rgb{0x1F, 0x5F, 0xBF}}));
  EXPECT_EQ(shown(3, "[=3]\"three\";0"), "three");
  EXPECT_EQ(shown(4, "[=3]\"three\";0"), "4");
  EXPECT_EQ(shown(std::nan(""), "[<>1]\"ne\";0"), "ne");
  EXPECT_EQ(shown(-std::numeric_limits<double>::infinity(), ";;;"), "");
  EXPECT_EQ(shown(7, "[>100]0;\"t\"@;[<10]\"small\""), "small");  // text sections are skipped
  EXPECT_EQ(show(Value::number(-3), "[Red]0;[Blue]-0").colour, (Rgb{0x1F, 0x5F, 0xBF}));
  EXPECT_EQ(show(Value::number(0), "0;0;[Red]0").colour, RED);
}

TEST(NumfmtShow, NonNumbers) {
  for (Lang l : ALL) {
    LangScope s(l);
    bool de = l == Lang::De;
    EXPECT_EQ(show(Value::boolean(true), "0.00"), (Shown{de ? "WAHR" : "TRUE", std::nullopt}));
    EXPECT_EQ(show(Value::boolean(false), ";;;").text, de ? "FALSCH" : "FALSE");
    EXPECT_EQ(show(Value::error(CellError::NA), ";;;").text, de ? "#NV" : "#N/A");
    EXPECT_EQ(show(Value(), "0.00"), Shown{});
    EXPECT_EQ(show(Value::text("abc"), "0.00"), (Shown{"abc", std::nullopt}));
    EXPECT_EQ(show(Value::text("abc"), std::nullopt).text, "abc");
    EXPECT_EQ(show(Value::text("abc"), "0;0;0;[Red]\"<\"@\">\""), (Shown{"<abc>", RED}));
    EXPECT_EQ(show(Value::text("abc"), "0;\"t:\"@"), (Shown{"t:abc", std::nullopt}));
    EXPECT_EQ(show(Value::text("abc"), "@@").text, "abcabc");
    EXPECT_EQ(show(Value::text("abc"), "0 \"@\"").text, "abc");  // a quoted @ is no text section
    EXPECT_EQ(show(Value::text("abc"), ";;;"), Shown{});
    EXPECT_EQ(show(Value::number(5), ";;;"), Shown{});
    EXPECT_EQ(show(Value::number(-5), ";;;"), Shown{});
    EXPECT_EQ(show(Value::number(0), ";;;"), Shown{});
  }
}

TEST(NumfmtShow, NonFiniteNumbers) {
  const double inf = std::numeric_limits<double>::infinity();
  for (Lang l : ALL) {
    LangScope s(l);
    std::string num = l == Lang::De ? "#ZAHL!" : "#NUM!";
    EXPECT_EQ(shown(inf, "0.00"), num);
    EXPECT_EQ(shown(-inf, "#,##0"), num);
    EXPECT_EQ(shown(std::nan(""), "0%"), num);
    EXPECT_EQ(shown(1e300, "0" + std::string(300, '%')), num);
    EXPECT_EQ(shown(inf, "DD.MM.YYYY"), "########");
    EXPECT_EQ(shown(std::nan(""), "hh:mm"), "########");
  }
}

TEST(NumfmtShow, ExtremeCodesStaySane) {
  LangScope en(Lang::En);
  std::string many = "0." + std::string(70000, '0');
  std::string text = shown(1.5, many);
  EXPECT_EQ(text.size(), 2u + 65535u);
  EXPECT_EQ(text.substr(0, 4), "1.50");
  EXPECT_EQ(shown(5e-324, "0.00E+00"), "4.94E-324");
  EXPECT_EQ(shown(1.7976931348623157e308, "0.00E+000"), "1.80E+308");
  EXPECT_EQ(shown(123, "0E+" + std::string(100000, '0')).size(), 3u + 65535u);
}

}  // namespace
}  // namespace cellaro::kern::numfmt
