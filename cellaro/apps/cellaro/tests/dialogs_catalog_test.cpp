// The acknowledgements' translations: the same keys in the same order in all three tables,
// each translated, none that the main catalogue has already.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "i18n/catalog.h"
#include "i18n/catalog_dialogs.h"

namespace {

TEST(DialogsCatalog, ThreeParallelTablesOfNewKeys) {
  auto en = i18n::catalog::dialog_pairs(0);
  ASSERT_FALSE(en.empty());
  for (std::size_t lang = 1; lang < 3; ++lang) {
    auto other = i18n::catalog::dialog_pairs(lang);
    ASSERT_EQ(other.size(), en.size());
    for (std::size_t i = 0; i < en.size(); ++i) EXPECT_EQ(other[i].de, en[i].de) << lang;
  }
  // None repeats a key of the main tables; all reach the lookup maps with their text.
  const std::array<const std::array<i18n::catalog::Pair, i18n::catalog::SIZE>*, 3> main{
      &i18n::catalog::EN, &i18n::catalog::TR, &i18n::catalog::PL};
  for (std::size_t lang = 0; lang < 3; ++lang)
    for (const auto& p : i18n::catalog::dialog_pairs(lang)) {
      EXPECT_FALSE(p.text.empty()) << p.de;
      for (const i18n::catalog::Pair& m : *main[lang]) EXPECT_NE(m.de, p.de);
      ASSERT_EQ(i18n::catalog::MAPS[lang].count(p.de), 1u) << p.de;
      EXPECT_EQ(i18n::catalog::MAPS[lang].at(p.de), p.text) << p.de;
    }
  EXPECT_TRUE(i18n::catalog::dialog_pairs(3).empty());
}

}  // namespace
