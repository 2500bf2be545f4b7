// "ui.json": the strict reader, the written layout byte for byte, the start language and a bad
// file set aside rather than overwritten.
#include "postiva/ui/prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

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

TEST(PrefsFile, EveryFaultOfTheFileRejectsItWhole) {
  const char* bad[] = {
      R"({"notify": true, "notify": false})",
      R"({} {})",
      R"({"lang": "En"} x)",
      R"([])",
      R"({"lang": "En", "page": "Ma)",
      "",
  };
  for (const char* text : bad) EXPECT_FALSE(prefs_from_json(text).has_value()) << text;
}

// One value that cannot be read takes its default; the values beside it stay as written.
TEST(PrefsFile, OneBadValueKeepsItsDefaultAndTheOthersTheirValues) {
  struct Case {
    const char* bad;  // one member
    std::function<bool(const Prefs&)> is_default;
  };
  const Prefs d;
  const Case cases[] = {
      {R"("lang": "de")", [&](const Prefs& p) { return p.lang == d.lang; }},
      {R"("undo_send": 10.5)", [&](const Prefs& p) { return p.undo_send == d.undo_send; }},
      {R"("undo_send": -1)", [&](const Prefs& p) { return p.undo_send == d.undo_send; }},
      {R"("undo_send": 4294967296)", [&](const Prefs& p) { return p.undo_send == d.undo_send; }},
      {R"("undo_send": 10.0)", [&](const Prefs& p) { return p.undo_send == d.undo_send; }},
      {R"("notify": "yes")", [&](const Prefs& p) { return p.notify == d.notify; }},
      {R"("page": "Inbox")", [&](const Prefs& p) { return p.page == d.page; }},
      {R"("reading_pane": null)", [&](const Prefs& p) { return p.reading_pane == d.reading_pane; }},
      {R"("calendar_view": "week")", [&](const Prefs& p) { return p.calendar_view == d.calendar_view; }},
      {R"("image_senders": ["a", 1])", [&](const Prefs& p) { return p.image_senders == d.image_senders; }},
      {R"("favorites": [["p1", "eingang", "x"]])", [&](const Prefs& p) { return p.favorites == d.favorites; }},
      {R"("favorites": [["p1"]])", [&](const Prefs& p) { return p.favorites == d.favorites; }},
      {R"("sidebar_width": "232")", [&](const Prefs& p) { return p.sidebar_width == d.sidebar_width; }},
      {R"("sidebar_width": 1e300)", [&](const Prefs& p) { return p.sidebar_width == d.sidebar_width; }},
      {R"("day_start": true)", [&](const Prefs& p) { return p.day_start == d.day_start; }},
  };
  for (const Case& c : cases) {
    // The good values stand before and after the bad one.
    const std::string text = std::string(R"({"list_width": 500.0, "mark_read": false, )") + c.bad +
                             R"(, "hidden_calendars": ["k1"], "day_end": 20})";
    const std::optional<Prefs> p = prefs_from_json(text);
    ASSERT_TRUE(p.has_value()) << c.bad;
    EXPECT_TRUE(c.is_default(*p)) << c.bad;
    EXPECT_EQ(p->list_width, 500.0f) << c.bad;
    EXPECT_FALSE(p->mark_read) << c.bad;
    EXPECT_EQ(p->hidden_calendars, std::vector<std::string>{"k1"}) << c.bad;
    EXPECT_EQ(p->day_end, 20u) << c.bad;
  }
}

TEST(PrefsFile, ValuesTheWindowCannotDrawAreClampedAndTheWriterWritesOnlyWhatItReads) {
  struct Case {
    std::string text;
    std::function<bool(const Prefs&)> holds;
  };
  const Case cases[] = {
      {R"({"sidebar_width": -1e30})", [](const Prefs& p) { return p.sidebar_width == 120; }},
      {R"({"sidebar_width": 1e30})", [](const Prefs& p) { return p.sidebar_width == 600; }},
      {R"({"list_width": 0})", [](const Prefs& p) { return p.list_width == 300; }},
      {R"({"undo_send": 4000000000})", [](const Prefs& p) { return p.undo_send == 30; }},
      {R"({"day_start": 30, "day_end": 3})", [](const Prefs& p) { return p.day_start == 22 && p.day_end == 23; }},
  };
  for (const Case& c : cases) {
    const auto p = prefs_from_json(c.text);
    ASSERT_TRUE(p) << c.text;
    EXPECT_TRUE(c.holds(*p)) << c.text;
    EXPECT_EQ(prefs_from_json(prefs_to_json(*p)), p) << c.text;
  }
  Prefs odd;
  odd.sidebar_width = std::numeric_limits<float>::quiet_NaN();
  odd.list_width = -std::numeric_limits<float>::infinity();
  odd.image_senders = {"\xff\xfe"};
  const auto back = prefs_from_json(prefs_to_json(odd));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sidebar_width, 232);
  EXPECT_EQ(back->list_width, 380);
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

// A file that is there but not read is never left where the exit's write would replace it, and
// the window is told where it is; a large but valid file is read.
TEST_F(PrefsOnDisk, EveryFileNotReadIsSetAsideAndNamed) {
  struct Case {
    std::string what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a key twice", [&] { testsupport::spit(file(), R"({"undo_send": 10, "hidden_calendars": ["k1"], "undo_send": 5})"); }},
      {"not an object", [&] { testsupport::spit(file(), R"([{"day_start": 8}])"); }},
      {"2 GB", [&] {
         testsupport::spit(file(), "{");
         std::filesystem::resize_file(file(), 2ull << 30);
       }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir.path);
    std::filesystem::create_directories(dir.path);
    c.make();
    const auto size = std::filesystem::file_size(file());
    const PrefsRead r = read_prefs(dir.path);
    EXPECT_EQ(r.set_aside, dir.path / "ui.json.broken") << c.what;
    EXPECT_TRUE(r.write) << c.what;
    EXPECT_FALSE(std::filesystem::exists(file())) << c.what;
    EXPECT_EQ(std::filesystem::file_size(dir.path / "ui.json.broken"), size) << c.what;
    EXPECT_EQ(prefs_notice(r), "Die Einstellungen konnten nicht gelesen werden, es gelten die Standardwerte. Die Datei "
                               "liegt unter " + (dir.path / "ui.json.broken").string())
        << c.what;
  }

  std::filesystem::remove_all(dir.path);
  std::filesystem::create_directories(dir.path);
  Prefs many;
  for (int i = 0; i < 200000; ++i) many.image_senders.push_back("absender" + std::to_string(i) + "@example.org");
  testsupport::spit(file(), prefs_to_json(many));
  ASSERT_GT(std::filesystem::file_size(file()), 5u << 20);
  const PrefsRead big = read_prefs(dir.path);
  EXPECT_FALSE(big.set_aside);
  EXPECT_FALSE(prefs_notice(big));
  EXPECT_EQ(big.prefs.image_senders.size(), 200000u);

  testsupport::spit(file(), "{}");
  EXPECT_FALSE(prefs_notice(read_prefs(dir.path)));
}

// A file with one value of the wrong type is read, stays where it is and is not named.
TEST_F(PrefsOnDisk, AFileWithOneBadValueIsReadInPlace) {
  testsupport::spit(file(), R"({"undo_send": "10", "hidden_calendars": ["k1"], "lang": "En"})");
  const PrefsRead r = read_prefs(dir.path);
  EXPECT_FALSE(r.set_aside);
  EXPECT_FALSE(prefs_notice(r));
  EXPECT_EQ(r.file.kind, text::UiFile::Kind::read);
  EXPECT_EQ(r.prefs.lang, Lang::En);
  EXPECT_EQ(r.prefs.undo_send, Prefs{}.undo_send);
  EXPECT_EQ(r.prefs.hidden_calendars, std::vector<std::string>{"k1"});
  EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(PrefsOnDisk, WritingMakesTheFolderAndReplacesTheFileWhole) {
  const std::filesystem::path deep = dir.path / "a" / "Postiva";
  ASSERT_TRUE(write_prefs(deep, golden_record()).has_value());
  EXPECT_EQ(read_prefs(deep).prefs, golden_record());
  EXPECT_EQ(testsupport::names_in(deep), std::vector<std::string>{"ui.json"});
}

}  // namespace
}  // namespace postiva::ui::prefs_test
