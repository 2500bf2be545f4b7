// The language choice of the settings window: stored and applied at once; choosing the
// current language neither writes nor relabels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/start.h"
#include "i18n/i18n.h"
#include "settings/panel.h"

namespace {

namespace fs = std::filesystem;

class SettingsPanel : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("cellaro-panel-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    settings::LIVE = true;
    app::apply_lang(kern::Lang::De);
  }
  void TearDown() override {
    settings::LIVE = false;
    app::apply_lang(kern::Lang::De);
    if (saved_) ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(dir_);
  }
  fs::path path() const { return dir_ / "Cellaro" / "darstellung.json"; }
  std::string content() const {
    std::ifstream in(path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
  std::optional<std::string> saved_;
};

TEST_F(SettingsPanel, ChoosingALanguageStoresAndAppliesIt) {
  settings::choose_language(kern::Lang::De);  // the current one: nothing happens
  EXPECT_FALSE(fs::exists(path()));

  struct Case {
    kern::Lang lang;
    const char* file;
    const char* settings;
  };
  const Case cases[] = {{kern::Lang::En, R"({"sprache":"en"})", "Settings"},
                        {kern::Lang::Pl, R"({"sprache":"pl"})", nullptr},
                        {kern::Lang::De, R"({"sprache":"de"})", "Einstellungen"}};
  for (const Case& c : cases) {
    settings::choose_language(c.lang);
    EXPECT_EQ(content(), c.file);
    EXPECT_EQ(i18n::LANG.load(), static_cast<std::uint8_t>(c.lang));
    EXPECT_EQ(kern::lang(), c.lang);
    if (c.settings) {
      EXPECT_EQ(i18n::t("Einstellungen"), c.settings);
    }
  }
}

TEST_F(SettingsPanel, TheLanguagesAreNamedInTheirOwnWords) {
  std::string names;
  for (const settings::Language& l : settings::LANGUAGES) names += std::string(l.name) + "|";
  EXPECT_EQ(names, "Deutsch|English|Türkçe|Polski|");
  app::apply_lang(kern::Lang::En);
  EXPECT_STREQ(settings::LANGUAGES[2].name, "Türkçe");
}

}  // namespace
