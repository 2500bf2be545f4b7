#include "plattform/lang.h"

#include <gtest/gtest.h>

namespace plattform {
namespace {

TEST(Lang, FromCode) {
  struct Case {
    std::string_view text;
    std::optional<Lang> want;
  };
  const Case cases[] = {
      {"de", Lang::De},         {"en_US", Lang::En},   {"tr-TR", Lang::Tr},
      {" PL ", Lang::Pl},       {"\xc2\xa0" "de\t", Lang::De}, {"deu", std::nullopt},
      {"d", std::nullopt},      {"", std::nullopt},    {"fr", std::nullopt},
      {"de1", Lang::De},        {"1de", std::nullopt}, {"p\xc5\x82", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(lang_from_code(c.text), c.want) << c.text;
}

TEST(Lang, StoredOrderAndCodes) {
  EXPECT_EQ(static_cast<int>(Lang::En), 0);
  EXPECT_EQ(static_cast<int>(Lang::De), 1);
  EXPECT_EQ(static_cast<int>(Lang::Tr), 2);
  EXPECT_EQ(static_cast<int>(Lang::Pl), 3);
  for (Lang l : ALL_LANGS) EXPECT_EQ(lang_from_code(code(l)), l);
}

}  // namespace
}  // namespace plattform
