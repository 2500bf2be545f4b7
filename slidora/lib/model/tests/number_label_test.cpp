// Labels of numbered paragraphs.
#include <gtest/gtest.h>

#include <string>

#include "slidora/model/text.h"

namespace slidora::model {
namespace {

TEST(NumberLabel, Table) {
  struct Case {
    std::string scheme;
    unsigned n;
    std::string want;
  };
  const Case cases[] = {
      {"arabicPeriod", 3, "3."},
      {"alphaLcParenR", 2, "b)"},
      {"romanUcParenBoth", 4, "(IV)"},
      {"arabicPlain", 7, "7"},
      {"alphaUcPeriod", 27, "AA."},
      {"romanLcParenR", 9, "ix)"},
      {"alphaLcPeriod", 1, "a."},
      {"alphaLcPeriod", 26, "z."},
      {"alphaLcPeriod", 28, "bb."},
      {"alphaLcPeriod", 53, "aaa."},
      {"romanLcPeriod", 1994, "mcmxciv."},
      {"romanUcPeriod", 3999, "MMMCMXCIX."},
      {"romanLcPeriod", 0, "."},  // zero has no Roman numeral
      {"alphaLcPeriod", 0, "."},
      {"arabicParenBoth", 12, "(12)"},
      {"arabicParenR", 0, "0)"},
      {"whatever", 5, "5."},
      {"alpha", 2, "2."},  // shorter than seven characters: decimal
      {"alphaLc", 2, "b."},
      {"romanUc", 40, "XL."},
      {"", 1, "1."},
  };
  for (const Case& c : cases) EXPECT_EQ(text::number_label(c.scheme, c.n), c.want) << c.scheme << " " << c.n;
}

}  // namespace
}  // namespace slidora::model
