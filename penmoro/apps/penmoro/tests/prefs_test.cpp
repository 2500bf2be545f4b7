// What the preferences rows show for stored values.
#include "prefs/prefs.h"

#include <gtest/gtest.h>
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

TEST(Prefs, LookAndLanguageNames) {
  EXPECT_EQ(prefs::look_name(penmoro::settings::Appearance::Dark), "Dark");
  EXPECT_EQ(prefs::look_name(penmoro::settings::Appearance::White), "White");
  EXPECT_EQ(prefs::look_name(penmoro::settings::Appearance::Light), "Light");
  EXPECT_EQ(prefs::look_name(penmoro::settings::Appearance::System), "Like the System");
  LangGuard de(plattform::Lang::De);
  EXPECT_EQ(prefs::language_shown("tr"), "Türkçe");
  EXPECT_EQ(prefs::language_shown("en"), "English");
  EXPECT_EQ(prefs::language_shown("fr"), "Wie das System");
  EXPECT_EQ(prefs::language_shown("system"), "Wie das System");
}

TEST(Prefs, SizeAndTileRow) {
  EXPECT_FLOAT_EQ(prefs::size_within(100), 72);
  EXPECT_FLOAT_EQ(prefs::size_within(3), 6);
  EXPECT_FLOAT_EQ(prefs::size_within(10.5f), 10.5f);
  EXPECT_FLOAT_EQ(prefs::tiles_left(500), 164);
  EXPECT_FLOAT_EQ(prefs::tiles_left(484.1f), 156.0625f);
  EXPECT_FLOAT_EQ(prefs::tiles_left(100), 0);
}

}  // namespace
