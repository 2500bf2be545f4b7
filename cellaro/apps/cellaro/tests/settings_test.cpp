// The preference file: fallbacks when reading, exact compact output when writing, and no
// lost preferences when a write fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "plattform/files.h"
#include "settings/settings.h"
#include "settings_home.h"

namespace {

namespace fs = std::filesystem;

class SettingsFile : public cellaro_test::SettingsHome {
 protected:
  void TearDown() override {
    plattform::test_hooks::set_write_fault(nullptr);
    SettingsHome::TearDown();
  }
};

TEST_F(SettingsFile, LivesInTheConfigFolder) {
  EXPECT_EQ(settings::file(), path());
  settings::LIVE = false;
  EXPECT_EQ(settings::file(), std::nullopt);
  EXPECT_FALSE(settings::write("menueband", false));
  EXPECT_FALSE(fs::exists(path().parent_path()));
}

TEST_F(SettingsFile, NoFileGivesDefaults) {
  EXPECT_EQ(settings::load(), settings::Look::System);
  EXPECT_TRUE(settings::ribbon());
  EXPECT_EQ(settings::lang(), std::nullopt);
  EXPECT_EQ(settings::read(), nlohmann::json::object());
}

TEST_F(SettingsFile, ReadsEachValueWithItsFallback) {
  struct Case {
    const char* file;
    settings::Look look;
    std::optional<cellaro::kern::Lang> lang;
    bool ribbon;
  };
  using L = settings::Look;
  const Case cases[] = {
      {R"({"erscheinungsbild":"dunkel"})", L::Dark, {}, true},
      {R"({"erscheinungsbild":"hell"})", L::Light, {}, true},
      {R"({"erscheinungsbild":"Dunkel"})", L::System, {}, true},
      {R"({"erscheinungsbild":" hell"})", L::System, {}, true},
      {R"({"erscheinungsbild":1})", L::System, {}, true},
      {R"({"sprache":" DE-at "})", L::System, cellaro::kern::Lang::De, true},
      {R"({"sprache":"pl"})", L::System, cellaro::kern::Lang::Pl, true},
      {R"({"sprache":"TR_tr.UTF-8"})", L::System, cellaro::kern::Lang::Tr, true},
      {R"({"sprache":"fr"})", L::System, {}, true},
      {R"({"sprache":"english"})", L::System, {}, true},
      {R"({"sprache":5})", L::System, {}, true},
      {R"({"menueband":false})", L::System, {}, false},
      {R"({"menueband":"false"})", L::System, {}, true},
      {R"({"menueband":0})", L::System, {}, true},
      {R"({"erscheinungsbild":"dunkel","menueband":false,"sprache":"en"})", L::Dark, cellaro::kern::Lang::En, false},
      // Not an object, not JSON, not UTF-8, a key given twice: all defaults.
      {"[1,2]", L::System, {}, true},
      {"17", L::System, {}, true},
      {"null", L::System, {}, true},
      {"", L::System, {}, true},
      {"{\"erscheinungsbild\":\"dunkel\"", L::System, {}, true},
      {"{\"erscheinungsbild\":\"dunkel\"} x", L::System, {}, true},
      {"{\"erscheinungsbild\":\"dunkel\",\"sprache\":\"d\xe9\"}", L::System, {}, true},
      {R"({"erscheinungsbild":"hell","erscheinungsbild":"dunkel"})", L::System, {}, true},
      {R"({"menueband":false,"x":{"a":1,"a":2}})", L::System, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    put(c.file);
    EXPECT_EQ(settings::load(), c.look);
    EXPECT_EQ(settings::lang(), c.lang);
    EXPECT_EQ(settings::ribbon(), c.ribbon);
  }
}

TEST_F(SettingsFile, WritesCompactSortedAndKeepsOtherMembers) {
  struct Case {
    std::optional<std::string> before;
    std::string after;  // after choosing "Dunkel"
  };
  const Case cases[] = {
      {std::nullopt, R"({"erscheinungsbild":"dunkel"})"},
      {"null", R"({"erscheinungsbild":"dunkel"})"},
      {"not json", R"({"erscheinungsbild":"dunkel"})"},
      {"[1,2]", R"({"erscheinungsbild":"dunkel"})"},
      {R"({"a":1,"a":2})", R"({"erscheinungsbild":"dunkel"})"},
      {R"({"x":1,"sprache":"en"})", R"({"erscheinungsbild":"dunkel","sprache":"en","x":1})"},
      {"{ \"erscheinungsbild\" : \"hell\",\n  \"Zoom\": [1, 2.5, {\"b\": null}], \"ü\": \"ä\" }\n",
       R"({"Zoom":[1,2.5,{"b":null}],"erscheinungsbild":"dunkel","ü":"ä"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before.value_or("(no file)"));
    fs::remove_all(dir_ / "Cellaro");
    if (c.before) put(*c.before);
    settings::Look in_context = settings::Look::System;
    settings::set(in_context, settings::Look::Dark);
    EXPECT_EQ(in_context, settings::Look::Dark);
    EXPECT_EQ(content(), c.after);
  }
}

TEST_F(SettingsFile, AllThreePreferences) {
  settings::Look look = settings::Look::System;
  settings::set(look, settings::Look::Light);
  ASSERT_TRUE(settings::write("menueband", false));
  ASSERT_TRUE(settings::write("sprache", std::string(settings::lang_code(cellaro::kern::Lang::De))));
  settings::set(look, settings::Look::Dark);
  EXPECT_EQ(content(), R"({"erscheinungsbild":"dunkel","menueband":false,"sprache":"de"})");
  settings::set(look, settings::Look::Dark);  // same value: written again, same bytes
  EXPECT_EQ(content(), R"({"erscheinungsbild":"dunkel","menueband":false,"sprache":"de"})");
  settings::set(look, settings::Look::System);
  EXPECT_EQ(content(), R"({"erscheinungsbild":"system","menueband":false,"sprache":"de"})");
  EXPECT_EQ(settings::load(), settings::Look::System);
}

TEST_F(SettingsFile, FailedWriteKeepsTheOldFile) {
  const std::string before = R"({"erscheinungsbild":"hell","menueband":false,"sprache":"tr"})";
  put(before);
  plattform::test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
  EXPECT_FALSE(settings::write("erscheinungsbild", "dunkel"));
  plattform::test_hooks::set_write_fault(nullptr);
  EXPECT_EQ(content(), before);
  EXPECT_EQ(settings::lang(), cellaro::kern::Lang::Tr);
  EXPECT_EQ(std::distance(fs::directory_iterator(path().parent_path()), fs::directory_iterator()), 1);
}

TEST(SettingsCodes, LanguageCodesRoundTrip) {
  for (auto l : {cellaro::kern::Lang::De, cellaro::kern::Lang::En, cellaro::kern::Lang::Tr, cellaro::kern::Lang::Pl})
    EXPECT_EQ(settings::lang_from_code(settings::lang_code(l)), l);
  EXPECT_EQ(settings::lang_from_code(""), std::nullopt);
  EXPECT_EQ(settings::lang_from_code("  "), std::nullopt);
  EXPECT_EQ(settings::lang_from_code("-de"), std::nullopt);
  EXPECT_EQ(settings::look_word(settings::Look::Light), "hell");
}

}  // namespace
