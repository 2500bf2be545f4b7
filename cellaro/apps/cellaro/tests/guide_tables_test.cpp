// The guide's two tables: their sizes, keys written for Linux, and key words that follow the
// interface language.
#include <gtest/gtest.h>

#include <string>

#include "app/start.h"
#include "guide/guide.h"
#include "i18n/i18n.h"

namespace {

TEST(Guide, TablesHaveTheirRows) {
  EXPECT_EQ(guide::places().size(), 17u);
  EXPECT_EQ(guide::shortcuts().size(), 30u);
  for (const guide::Shortcut& s : guide::shortcuts()) {
    for (const char* mac : {"⌘", "⌥", "⌃", "⇧", "↩", "fn+"})
      EXPECT_EQ(std::string_view(s.here).find(mac), std::string_view::npos) << s.action;
    EXPECT_FALSE(s.windows.empty());
  }
}

TEST(Guide, KeyWordsFollowTheInterfaceLanguage) {
  const guide::Shortcut& row = guide::shortcuts()[9];
  EXPECT_EQ(row.windows, "Umschalt+Leertaste");
  app::apply_lang(kern::Lang::En);
  EXPECT_EQ(i18n::keys(row.windows), "Shift+Space");
  EXPECT_EQ(i18n::keys(guide::shortcuts()[21].here), "Ctrl+Page Down / Ctrl+Page Up or Ctrl+Alt+→ / Ctrl+Alt+←");
  app::apply_lang(kern::Lang::De);
  EXPECT_EQ(i18n::keys(row.windows), "Umschalt+Leertaste");
}

}  // namespace
