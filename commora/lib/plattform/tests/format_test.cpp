// Numbers in the four interface languages, checked against a table and against ICU itself,
// and the one placeholder syntax: positional, named, missing, repeated and escaped.
#include "plattform/format.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace plattform {
namespace {

const std::string NBSP = "\xC2\xA0";

TEST(NumberText, GroupsAsEachLanguageDoes) {
  const struct {
    std::int64_t n;
    std::string de, en, tr, pl;
  } cases[] = {
      {0, "0", "0", "0", "0"},
      {7, "7", "7", "7", "7"},
      {-7, "-7", "-7", "-7", "-7"},
      {999, "999", "999", "999", "999"},
      {1000, "1.000", "1,000", "1.000", "1000"},
      {-1000, "-1.000", "-1,000", "-1.000", "-1000"},
      {9999, "9.999", "9,999", "9.999", "9999"},
      {10000, "10.000", "10,000", "10.000", "10" + NBSP + "000"},
      {-12345, "-12.345", "-12,345", "-12.345", "-12" + NBSP + "345"},
      {1234567, "1.234.567", "1,234,567", "1.234.567", "1" + NBSP + "234" + NBSP + "567"},
      {std::numeric_limits<std::int64_t>::min(), "-9.223.372.036.854.775.808", "-9,223,372,036,854,775,808",
       "-9.223.372.036.854.775.808",
       "-9" + NBSP + "223" + NBSP + "372" + NBSP + "036" + NBSP + "854" + NBSP + "775" + NBSP + "808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(number_text(c.n, Lang::De), c.de) << c.n;
    EXPECT_EQ(number_text(c.n, Lang::En), c.en) << c.n;
    EXPECT_EQ(number_text(c.n, Lang::Tr), c.tr) << c.n;
    EXPECT_EQ(number_text(c.n, Lang::Pl), c.pl) << c.n;
  }
  EXPECT_EQ(number_text(std::numeric_limits<std::uint64_t>::max(), Lang::En), "18,446,744,073,709,551,615");
  EXPECT_EQ(number_text(std::size_t{4096}, Lang::De), "4.096");
  EXPECT_EQ(number_text(-42, Lang::Tr), "-42");
}

// What we write is what ICU writes for the locale, for every size of number.
TEST(NumberText, AgreesWithIcu) {
  std::vector<std::int64_t> numbers{0};
  for (std::int64_t p = 1;; p *= 10) {
    for (std::int64_t n : {p, p - 1, p + p / 3, -p, -(p - 1)}) numbers.push_back(n);
    if (p > std::numeric_limits<std::int64_t>::max() / 10) break;
  }
  numbers.push_back(std::numeric_limits<std::int64_t>::max());
  for (Lang l : ALL_LANGS) {
    const auto icu_formatter = icu::number::NumberFormatter::withLocale(icu::Locale(std::string(code(l)).c_str()));
    for (std::int64_t n : numbers) {
      UErrorCode status = U_ZERO_ERROR;
      std::string want;
      icu_formatter.formatInt(n, status).toString(status).toUTF8String(want);
      ASSERT_TRUE(U_SUCCESS(status));
      EXPECT_EQ(number_text(n, l), want) << code(l) << " " << n;
    }
  }
}

TEST(DecimalText, DecimalsPerLanguage) {
  const struct {
    double x;
    int decimals;
    bool grouped;
    std::string de, en, pl;
  } cases[] = {
      {0, 0, true, "0", "0", "0"},
      {0, 2, true, "0,00", "0.00", "0,00"},
      {1.5, 1, true, "1,5", "1.5", "1,5"},
      {-0.25, 2, true, "-0,25", "-0.25", "-0,25"},
      {2.675, 2, true, "2,67", "2.67", "2,67"},  // 2.67499999… in binary, as fmt rounds it
      {0.125, 2, true, "0,12", "0.12", "0,12"},  // an exact tie goes to the even digit
      {999.95, 1, true, "1.000,0", "1,000.0", "1000,0"},
      {12345.678, 2, true, "12.345,68", "12,345.68", "12" + NBSP + "345,68"},
      {12345.678, 2, false, "12345,68", "12345.68", "12345,68"},
      {-1234567.0, 0, true, "-1.234.567", "-1,234,567", "-1" + NBSP + "234" + NBSP + "567"},
      {-0.0, 1, true, "-0,0", "-0.0", "-0,0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decimal_text(c.x, c.decimals, Lang::De, c.grouped), c.de) << c.x;
    EXPECT_EQ(decimal_text(c.x, c.decimals, Lang::Tr, c.grouped), c.de) << c.x;
    EXPECT_EQ(decimal_text(c.x, c.decimals, Lang::En, c.grouped), c.en) << c.x;
    EXPECT_EQ(decimal_text(c.x, c.decimals, Lang::Pl, c.grouped), c.pl) << c.x;
  }
  EXPECT_EQ(decimal_text(std::numeric_limits<double>::quiet_NaN(), 2, Lang::De), "NaN");
  EXPECT_EQ(decimal_text(std::numeric_limits<double>::infinity(), 2, Lang::De), "inf");
  EXPECT_EQ(decimal_text(-std::numeric_limits<double>::infinity(), 2, Lang::Pl), "-inf");
  EXPECT_EQ(decimal_text(1e308, 0, Lang::En, false).size(), 309u);
  EXPECT_EQ(decimal_separator(Lang::En), ".");
  EXPECT_EQ(decimal_separator(Lang::Tr), ",");
}

TEST(Fill, OneSyntax) {
  const std::vector<std::string> two{"3", "9"};
  const Named named[] = {{"own", "2.0"}, {"new", "2.1"}};
  const struct {
    std::string_view pattern;
    std::string want;
  } cases[] = {
      {"Row {} of {}", "Row 3 of 9"},
      {"no placeholder", "no placeholder"},
      {"{}{}{}", "39"},                                   // a placeholder without a value writes nothing
      {"only {}", "only 3"},                              // surplus values are ignored
      {"Version {new}, you have {own}.", "Version 2.1, you have 2.0."},
      {"{new} and {new} again", "2.1 and 2.1 again"},     // a name may stand twice
      {"{new} {} {own} {}", "2.1 3 2.0 9"},               // names take no positional value
      {"{1} before {0}", "9 before 3"},                   // an index reorders
      {"{} {0} {}", "3 3 9"},                             // and leaves "{}" their order
      {"{2} {99999999999999999999999}", " "},             // an index without a value
      {"{12 {12x}", "{12 {12x}"},
      {"{missing} stays", "{missing} stays"},
      {"{{}} and {{new}}", "{} and {new}"},               // escaped braces are no placeholder
      {"{{own}}", "{own}"},
      {"{{{}}}", "{3}"},
      {"{ } {A} {-1} {x-y} } {", "{ } {A} {-1} {x-y} } {"},  // any other brace is copied
      {"{", "{"},
      {"trailing {", "trailing {"},
  };
  for (const auto& c : cases) EXPECT_EQ(plattform::fill(c.pattern, two, named), c.want) << c.pattern;
  // A value is not read for placeholders.
  const std::vector<std::string> tricky{"{}", "{new}"};
  EXPECT_EQ(plattform::fill("{} {}", tricky, named), "{} {new}");
  EXPECT_EQ(fill("Folie {} von {}", {"2", "7"}), "Folie 2 von 7");
  EXPECT_EQ(fill("{} and {}", {"x"}), "x and ");
}

}  // namespace
}  // namespace plattform

// Every program writes a day through one formatter: the form each language writes, and the
// two digits of day and month and the four of the year in each form.
TEST(DateText, OneFormPerLanguageAndUse) {
  struct Case {
    plattform::LocalDate day;
    plattform::Lang lang;
    plattform::DateForm english;
    std::string want;
  };
  using plattform::DateForm;
  using plattform::Lang;
  const plattform::LocalDate march{2025, 3, 7}, december{1999, 12, 31};
  for (const Case& c : {
           Case{march, Lang::En, DateForm::Iso, "2025-03-07"},
           Case{march, Lang::En, DateForm::Slashed, "07/03/2025"},
           Case{march, Lang::En, DateForm::Dotted, "07.03.2025"},
           Case{march, Lang::De, DateForm::Iso, "07.03.2025"},
           Case{march, Lang::Tr, DateForm::Slashed, "07.03.2025"},
           Case{march, Lang::Pl, DateForm::Iso, "07.03.2025"},
           Case{december, Lang::En, DateForm::Iso, "1999-12-31"},
           Case{december, Lang::En, DateForm::Slashed, "31/12/1999"},
           Case{december, Lang::De, DateForm::Slashed, "31.12.1999"},
           Case{{987, 1, 2}, Lang::Pl, DateForm::Iso, "02.01.0987"},
       }) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(plattform::date_text(c.day, plattform::date_form(c.lang, c.english)), c.want);
  }
}
