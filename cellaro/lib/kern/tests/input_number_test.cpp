// Reading typed numbers in the four engine languages, with their implied format codes.
#include <gtest/gtest.h>

#include "cellaro/kern/input.h"
#include "cellaro/kern/lang.h"

namespace cellaro::kern {
namespace {

constexpr Lang ALL[] = {Lang::De, Lang::En, Lang::Tr, Lang::Pl};
const char* name(Lang l) { return l == Lang::De ? "de" : l == Lang::En ? "en" : l == Lang::Tr ? "tr" : "pl"; }

struct Case {
  std::vector<Lang> langs;
  std::string text;
  std::optional<double> number;
  std::optional<std::string_view> code;
};

const std::vector<Lang> DE_TR_PL{Lang::De, Lang::Tr, Lang::Pl};
const std::vector<Lang> DE_TR{Lang::De, Lang::Tr};
const std::vector<Lang> EN{Lang::En};
const std::vector<Lang> ANY{Lang::De, Lang::En, Lang::Tr, Lang::Pl};
const std::vector<Lang> NOT_TR{Lang::De, Lang::En, Lang::Pl};

TEST(InputNumber, Table) {
  const Case cases[] = {
      {DE_TR_PL, "1,5", 1.5, std::nullopt},
      {DE_TR, "1.234", 1234, "#,##0"},
      {DE_TR, "1.234,50", 1234.5, "#,##0.00"},
      {DE_TR, "1.5", std::nullopt, std::nullopt},
      {DE_TR_PL, "12,5%", 0.125, "0.00%"},
      {DE_TR, "-1.234,5 \xE2\x82\xAC", -1234.5, "#,##0.00 \xE2\x82\xAC"},
      {DE_TR, "EUR 1.000", 1000, "#,##0.00 \xE2\x82\xAC"},
      {ANY, "5 \xE2\x82\xAC", 5, "#,##0 \xE2\x82\xAC"},
      {ANY, "\xE2\x82\xAC" "5", 5, "#,##0 \xE2\x82\xAC"},
      {ANY, "5EUR", 5, "#,##0 \xE2\x82\xAC"},
      {ANY, "5 eur", std::nullopt, std::nullopt},
      {DE_TR_PL, "1,5E3", 1500, "0.00E+00"},
      {EN, "1.5E3", 1500, "0.00E+00"},
      {EN, "1,234.5", 1234.5, "#,##0.00"},
      {EN, "1,5", std::nullopt, std::nullopt},
      {EN, "1,234,567", 1234567, "#,##0"},
      {EN, "1234,567", std::nullopt, std::nullopt},
      {EN, "1,2345", std::nullopt, std::nullopt},
      {EN, ",123", std::nullopt, std::nullopt},
      {{Lang::Pl}, "1 234,5", 1234.5, "#,##0.00"},
      {{Lang::Pl}, "1\xC2\xA0" "234", 1234, "#,##0"},
      {{Lang::Pl}, "1.234", std::nullopt, std::nullopt},
      {{Lang::De}, "1 234", std::nullopt, std::nullopt},
      {{Lang::Tr}, "%50", 0.5, "0%"},
      {ANY, "50%", 0.5, "0%"},
      {{Lang::Tr}, "% 50", 0.5, "0%"},
      {{Lang::Tr}, "%%50", 0.5, "0%"},
      {NOT_TR, "%50", std::nullopt, std::nullopt},
      {ANY, "1E", std::nullopt, std::nullopt},
      {ANY, "E5", std::nullopt, std::nullopt},
      {ANY, "1E+", std::nullopt, std::nullopt},
      {ANY, "1E 5", std::nullopt, std::nullopt},
      {ANY, "1E5.5", std::nullopt, std::nullopt},
      {ANY, "1e-2", 0.01, "0.00E+00"},
      {ANY, "", std::nullopt, std::nullopt},
      {ANY, "   ", std::nullopt, std::nullopt},
      {ANY, "-", std::nullopt, std::nullopt},
      {ANY, "%", std::nullopt, std::nullopt},
      {ANY, "\xE2\x82\xAC", std::nullopt, std::nullopt},
      {ANY, "+ 7", 7, std::nullopt},
      {ANY, "- 7", -7, std::nullopt},
      {ANY, "--7", std::nullopt, std::nullopt},
      {ANY, " 42 ", 42, std::nullopt},
      {ANY, "0", 0, std::nullopt},
      {ANY, "007", 7, std::nullopt},
      {ANY, "abc", std::nullopt, std::nullopt},
      {ANY, "12abc", std::nullopt, std::nullopt},
      {ANY, "\xD9\xA1", std::nullopt, std::nullopt},  // an Arabic-Indic one is no ASCII digit
      {DE_TR_PL, ",5", 0.5, std::nullopt},
      {DE_TR_PL, "5,", 5, std::nullopt},
      {DE_TR_PL, ",", std::nullopt, std::nullopt},
      {EN, ".5", 0.5, std::nullopt},
      {EN, "5.%", 0.05, "0%"},
      {EN, "-1.5%", -0.015, "0.00%"},
      {EN, "1e400", std::nullopt, std::nullopt},
      {EN, "1e-400", 0, "0.00E+00"},
      {EN, "1e2147483648", std::nullopt, std::nullopt},
      {EN, "0e2147483647", 0, "0.00E+00"},
      {EN, "1.1%", 0.011, "0.00%"},
      {EN, "0.1e1", 1, "0.00E+00"},
      {EN, "1,000 EUR", 1000, "#,##0.00 \xE2\x82\xAC"},
      {EN, "-\xE2\x82\xAC" "5.5", -5.5, "#,##0.00 \xE2\x82\xAC"},
      {EN, "5%  ", 0.05, "0%"},
      {EN, "5 %", 0.05, "0%"},
  };
  for (const auto& c : cases) {
    for (Lang l : c.langs) {
      LangScope s(l);
      auto got = input::number(c.text);
      ASSERT_EQ(got.has_value(), c.number.has_value()) << name(l) << " '" << c.text << "'";
      if (!got) continue;
      EXPECT_DOUBLE_EQ(got->value, *c.number) << name(l) << " '" << c.text << "'";
      EXPECT_EQ(got->value, *c.number) << name(l) << " '" << c.text << "'";
      EXPECT_EQ(got->code, c.code) << name(l) << " '" << c.text << "'";
    }
  }
}

TEST(InputNumber, CorrectlyRounded) {
  LangScope en(Lang::En);
  EXPECT_EQ(input::number("0.1")->value, 0.1);
  EXPECT_EQ(input::number("123456789012345678901234567890")->value, 1.2345678901234568e29);
  EXPECT_EQ(input::number("2.2250738585072014e-308")->value, 2.2250738585072014e-308);
  EXPECT_EQ(input::number("1.7976931348623157e308")->value, 1.7976931348623157e308);
}

TEST(InputNumber, NegativeZeroAndLongInput) {
  LangScope de(Lang::De);
  auto z = input::number("-0");
  ASSERT_TRUE(z);
  EXPECT_EQ(z->value, 0);
  std::string big(5000, '9');
  EXPECT_FALSE(input::number(big));  // far beyond the double range
  std::string tiny = "0," + std::string(5000, '0') + "1";
  ASSERT_TRUE(input::number(tiny));
  EXPECT_EQ(input::number(tiny)->value, 0);
}

}  // namespace
}  // namespace cellaro::kern
