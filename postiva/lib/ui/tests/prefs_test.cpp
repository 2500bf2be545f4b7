// "ui.json": the strict reader, the written layout byte for byte, the start language and a bad
// file set aside rather than overwritten.
#include "ui/prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/env.h"
#include "testsupport/files.h"

namespace postiva::ui::prefs_test {
namespace {

const std::filesystem::path data = std::filesystem::path(UI_TEST_DATA);

Prefs golden_record() {
  Prefs p;
  p.lang = Lang::Pl;
  p.page = Page::Calendar;
  p.reading_pane = ReadingPane::Bottom;
  p.remote_images = true;
  p.image_senders = {"news@zeitung.example", "anna \"a\" <x>"};
  p.notify = false;
  p.undo_send = 30;
  p.calendar_view = CalendarView::Month;
  p.day_start = 7;
  p.day_end = 19;
  p.mark_read = false;
  p.sidebar_width = 300;
  p.list_width = 412.5f;
  p.favorites = {{"p1", "eingang"}, {"p2", "gesendet"}};
  p.collapsed = {"p2"};
  return p;
}

TEST(PrefsFile, GoldenFileReadsAndWritesBackByteForByte) {
  const std::string golden = testsupport::slurp(data / "ui_golden.json");
  ASSERT_FALSE(golden.empty());
  auto read = prefs_from_json(golden);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, golden_record());
  EXPECT_EQ(prefs_to_json(golden_record()), golden);
}

TEST(PrefsFile, DefaultsWriteEveryKeyWithWidthsAsFractions) {
  const std::string text = prefs_to_json(Prefs{});
  EXPECT_EQ(text.substr(0, 18), "{\n  \"lang\": \"De\",\n");
  EXPECT_NE(text.find("\n  \"sidebar_width\": 232.0,\n  \"list_width\": 380.0,\n"), std::string::npos);
  EXPECT_NE(text.find("\n  \"favorites\": [],\n  \"collapsed\": []\n}"), std::string::npos);
  EXPECT_EQ(text.back(), '}');
  EXPECT_EQ(prefs_from_json(text), Prefs{});
}

TEST(PrefsFile, EveryFaultRejectsTheWholeFile) {
  const char* bad[] = {
      R"({"lang": "de"})",
      R"({"undo_send": 10.5})",
      R"({"undo_send": -1})",
      R"({"undo_send": 4294967296})",
      R"({"undo_send": 10.0})",
      R"({"notify": true, "notify": false})",
      R"({"notify": "yes"})",
      R"({"page": "Inbox"})",
      R"({"reading_pane": null})",
      R"({"calendar_view": "week"})",
      R"({"image_senders": ["a", 1]})",
      R"({"favorites": [["p1", "eingang", "x"]]})",
      R"({"favorites": [["p1"]]})",
      R"({"sidebar_width": "232"})",
      R"({"sidebar_width": 1e300})",
      R"({"day_start": true})",
      R"({} {})",
      R"({"lang": "En"} x)",
      R"([])",
      R"({"lang": "En", "page": "Ma)",
      "",
  };
  for (const char* text : bad) EXPECT_FALSE(prefs_from_json(text).has_value()) << text;
}

TEST(PrefsFile, MissingKeysTakeDefaultsAndUnknownKeysAreSkipped) {
  EXPECT_EQ(prefs_from_json(" {} \n"), Prefs{});
  auto extra = prefs_from_json(R"({"lang": "En", "later": {"deep": [1, 2]}, "sidebar_width": 300})");
  ASSERT_TRUE(extra.has_value());
  EXPECT_EQ(extra->lang, Lang::En);
  EXPECT_EQ(extra->sidebar_width, 300.0f);
  const std::string written = prefs_to_json(*extra);
  EXPECT_EQ(written.find("later"), std::string::npos);
  EXPECT_NE(written.find("\"sidebar_width\": 300.0,"), std::string::npos);
}

class PrefsOnDisk : public testing::Test {
 protected:
  testsupport::TempDir dir{"postiva-prefs"};
  testsupport::EnvGuard env;
  std::filesystem::path file() const { return dir.path / "ui.json"; }
  void speak(const char* sprache, const char* language, const char* lc_all, const char* lang) {
    env.set("ORBELA_SPRACHE", sprache);
    env.set("LANGUAGE", language);
    env.set("LC_ALL", lc_all);
    env.set("LC_MESSAGES", nullptr);
    env.set("LANG", lang);
  }
};

TEST_F(PrefsOnDisk, MissingFileStartsInTheSystemLanguage) {
  struct Case {
    const char *sprache, *language, *lc_all, *lang;
    Lang want;
  };
  const Case cases[] = {
      {"en", nullptr, nullptr, "de_DE.UTF-8", Lang::En},
      {nullptr, nullptr, nullptr, "pl_PL.UTF-8", Lang::Pl},
      {nullptr, nullptr, "tr_TR.UTF-8", "de_DE.UTF-8", Lang::Tr},
      {nullptr, "fr:pl", nullptr, "de_DE.UTF-8", Lang::Pl},
      {nullptr, nullptr, nullptr, "de_AT.UTF-8", Lang::De},
      {"xx", nullptr, nullptr, "pl_PL.UTF-8", Lang::Pl},
  };
  for (const Case& c : cases) {
    speak(c.sprache, c.language, c.lc_all, c.lang);
    const PrefsRead r = read_prefs(dir.path);
    EXPECT_EQ(r.prefs.lang, c.want) << (c.lang ? c.lang : "") << " " << (c.sprache ? c.sprache : "");
    EXPECT_EQ(r.file.kind, text::UiFile::Kind::missing);
  }
}

TEST_F(PrefsOnDisk, ReadFileWinsOverTheSystemAndMissingLangIsGerman) {
  speak("en", nullptr, nullptr, "en_US.UTF-8");
  testsupport::spit(file(), R"({"lang": "Tr"})");
  EXPECT_EQ(read_prefs(dir.path).prefs.lang, Lang::Tr);
  testsupport::spit(file(), R"({"notify": false})");
  const PrefsRead r = read_prefs(dir.path);
  EXPECT_EQ(r.prefs.lang, Lang::De);
  EXPECT_FALSE(r.prefs.notify);
}

TEST_F(PrefsOnDisk, AnInvalidFileIsSetAsideAndSurvivesTheNextWrite) {
  speak("en", nullptr, nullptr, "en_US.UTF-8");
  const std::string typo = R"({"lang": "En", "favorites": [["p1", "eingang"]], "notify": tru})";
  testsupport::spit(file(), typo);
  const PrefsRead r = read_prefs(dir.path);
  EXPECT_EQ(r.file.kind, text::UiFile::Kind::invalid);
  EXPECT_EQ(r.prefs, Prefs{});  // German defaults
  ASSERT_TRUE(write_prefs(dir.path, r.prefs).has_value());
  EXPECT_EQ(testsupport::slurp(dir.path / "ui.json.broken"), typo);
  EXPECT_EQ(testsupport::slurp(file()), prefs_to_json(Prefs{}));

  testsupport::spit(file(), "{");
  read_prefs(dir.path);
  EXPECT_EQ(testsupport::slurp(dir.path / "ui.json.broken"), typo);
  EXPECT_EQ(testsupport::slurp(dir.path / "ui.json.broken-2"), "{");
}

TEST_F(PrefsOnDisk, WritingMakesTheFolderAndReplacesTheFileWhole) {
  const std::filesystem::path deep = dir.path / "a" / "Postiva";
  ASSERT_TRUE(write_prefs(deep, golden_record()).has_value());
  EXPECT_EQ(read_prefs(deep).prefs, golden_record());
  EXPECT_EQ(testsupport::names_in(deep), std::vector<std::string>{"ui.json"});
}

}  // namespace
}  // namespace postiva::ui::prefs_test
