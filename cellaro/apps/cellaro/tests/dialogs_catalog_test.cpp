// The acknowledgements' translations: the same keys in the same order in all three tables,
// each translated, none that the main catalogue has already.
#include <gtest/gtest.h>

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
  for (std::size_t lang = 0; lang < 3; ++lang)
    for (const auto& p : i18n::catalog::dialog_pairs(lang)) {
      EXPECT_FALSE(p.text.empty()) << p.de;
      EXPECT_EQ(i18n::catalog::MAPS[lang].count(p.de), 0u) << p.de;
    }
  EXPECT_TRUE(i18n::catalog::dialog_pairs(3).empty());
}

}  // namespace
