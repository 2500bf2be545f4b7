// The language choice of the settings window: stored and applied at once; choosing the
// current language neither writes nor relabels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/start.h"
#include "i18n/i18n.h"
#include "settings/panel.h"
#include "settings_home.h"

namespace {

namespace fs = std::filesystem;

class SettingsPanel : public cellaro_test::SettingsHome {
 protected:
  void SetUp() override {
    SettingsHome::SetUp();
    app::apply_lang(cellaro::kern::Lang::De);
  }
  void TearDown() override {
    SettingsHome::TearDown();
    app::apply_lang(cellaro::kern::Lang::De);
  }
};

TEST_F(SettingsPanel, ChoosingALanguageStoresAndAppliesIt) {
  settings::choose_language(cellaro::kern::Lang::De, app::apply_lang);  // the current one: nothing happens
  EXPECT_FALSE(fs::exists(path()));

  struct Case {
    cellaro::kern::Lang lang;
    const char* file;
    const char* settings;
  };
  const Case cases[] = {{cellaro::kern::Lang::En, R"({"sprache":"en"})", "Settings"},
                        {cellaro::kern::Lang::Pl, R"({"sprache":"pl"})", nullptr},
                        {cellaro::kern::Lang::De, R"({"sprache":"de"})", "Einstellungen"}};
  for (const Case& c : cases) {
    settings::choose_language(c.lang, app::apply_lang);
    EXPECT_EQ(content(), c.file);
    EXPECT_EQ(plattform::interface_lang(), c.lang);
    EXPECT_EQ(cellaro::kern::lang(), c.lang);
    if (c.settings) {
      EXPECT_EQ(i18n::t("Settings"), c.settings);
    }
  }
}

TEST_F(SettingsPanel, TheLanguagesAreNamedInTheirOwnWords) {
  std::string names;
  for (const settings::Language& l : settings::LANGUAGES) names += std::string(l.name) + "|";
  EXPECT_EQ(names, "Deutsch|English|Türkçe|Polski|");
  app::apply_lang(cellaro::kern::Lang::En);
  EXPECT_STREQ(settings::LANGUAGES[2].name, "Türkçe");
}

}  // namespace
