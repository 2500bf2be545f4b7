#include "penmoro/layout/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fixture.h"
#include "plattform/files.h"

namespace penmoro::settings {
namespace {

using penmoro::layout::testing::TempDir;

std::string read(const std::filesystem::path& p) { return plattform::read_file(p).value_or("<missing>"); }

TEST(Settings, MissingFileGivesDefaultsWithAuthorFromUser) {
  TempDir dir;
  setenv("USER", "jana", 1);
  Settings s = Settings::load_from(dir.path / "none.json");
  EXPECT_EQ(s.author, "jana");
  EXPECT_EQ(s.language, "system");
  EXPECT_FLOAT_EQ(s.zoom, 1.0f);
  EXPECT_EQ(s.font, "Arial");
  unsetenv("USER");
  setenv("USERNAME", "ali", 1);
  EXPECT_EQ(Settings::defaults().author, "ali");
  unsetenv("USERNAME");
  EXPECT_EQ(Settings::defaults().author, "");
}

TEST(Settings, ReadingTable) {
  setenv("USER", "jana", 1);
  Settings defaults = Settings::defaults();
  Settings zoomed = defaults;
  zoomed.zoom = 1.5f;
  Settings listed = defaults;
  listed.author = "x";
  listed.language = "tr";
  struct Case {
    const char* text;
    Settings expected;
  };
  for (const Case& c : {Case{"{}", defaults}, Case{"{\"zoom\": 1.5, \"unknown\": [1, {\"a\": 2}]}", zoomed},
                        Case{"{\"zoom\": 1.5, \"ruler\": \"yes\"}", defaults},
                        Case{"{\"nav\": true, \"nav\": false}", defaults}, Case{"{\"zoom\": 1.5} x", defaults},
                        Case{"[\"x\", \"tr\"]", listed}, Case{"{\"recent\": [1]}", defaults},
                        Case{"not json", defaults}, Case{"\"text\"", defaults}}) {
    auto parsed = from_json(c.text);
    Settings got = parsed ? *parsed : defaults;
    EXPECT_EQ(got, c.expected) << c.text;
  }
  auto whole = from_json("{\"size\": 12, \"zoom\": 2}");
  ASSERT_TRUE(whole);
  EXPECT_FLOAT_EQ(whole->size, 12);
}

// The appearance is stored as its word; a word this version does not know keeps the system's look.
TEST(Settings, AppearanceWords) {
  const struct {
    std::string_view word;
    std::optional<Appearance> look;
  } cases[] = {{"system", Appearance::System}, {"light", Appearance::Light}, {"white", Appearance::White},
               {"dark", Appearance::Dark},     {"Dark", std::nullopt},         {"", std::nullopt},
               {"sepia", std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(appearance_of(c.word), c.look) << c.word;
    if (c.look) {
      EXPECT_EQ(code(*c.look), c.word);
    }
  }
  for (const auto& [word, look] : {std::pair{"dark", Appearance::Dark}, std::pair{"sepia", Appearance::System}}) {
    const std::string text = "{\"appearance\": \"" + std::string(word) + "\", \"ruler\": false}";
    const std::optional<Settings> s = from_json(text);
    ASSERT_TRUE(s) << word;
    EXPECT_EQ(s->appearance, look) << word;
    EXPECT_FALSE(s->ruler) << "the other fields stay read";
  }
}

TEST(Settings, SavedDefaultsHaveFourteenLinesInOrder) {
  setenv("USER", "jana", 1);
  std::string text = to_json(Settings::defaults());
  EXPECT_EQ(text,
            "{\n"
            "  \"author\": \"jana\",\n"
            "  \"language\": \"system\",\n"
            "  \"appearance\": \"system\",\n"
            "  \"recent\": [],\n"
            "  \"zoom\": 1.0,\n"
            "  \"ruler\": true,\n"
            "  \"nav\": false,\n"
            "  \"gallery\": true,\n"
            "  \"smart_quotes\": true,\n"
            "  \"autoformat\": true,\n"
            "  \"spell\": true,\n"
            "  \"autosave\": true,\n"
            "  \"font\": \"Arial\",\n"
            "  \"size\": 11.0\n"
            "}");
  Settings s = Settings::defaults();
  s.recent = {"/a \"b\"\\c.docx", "/d.md"};
  s.zoom = 1.1f;
  std::string saved = to_json(s);
  EXPECT_NE(saved.find("  \"recent\": [\n    \"/a \\\"b\\\"\\\\c.docx\",\n    \"/d.md\"\n  ],"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"zoom\": 1.1,"), std::string::npos);
  EXPECT_EQ(from_json(saved), s);
}

TEST(Settings, TheUpdateFeedIsReadAndWrittenOnlyWhenSet) {
  Settings s = Settings::defaults();
  EXPECT_EQ(to_json(s).find("update_feed"), std::string::npos);
  s.update_feed = "https://example.org/feed.xml";
  const std::string saved = to_json(s);
  EXPECT_NE(saved.find("  \"update_feed\": \"https://example.org/feed.xml\"\n}"), std::string::npos) << saved;
  EXPECT_EQ(from_json(saved), s);
}

TEST(Settings, SaveIsAtomicAndKeepsExtraKeysOut) {
  TempDir dir;
  auto f = dir.path / "Penmoro" / "einstellungen.json";
  std::filesystem::create_directories(f.parent_path());
  plattform::atomic_write(f, "{\"zoom\": 1.5, \"extra\": 1}");
  Settings s = Settings::load_from(f);
  EXPECT_FLOAT_EQ(s.zoom, 1.5f);
  ASSERT_TRUE(Settings::save_to(s, f));
  EXPECT_EQ(read(f).find("extra"), std::string::npos);
  EXPECT_EQ(Settings::load_from(f), s);
  // A failing write leaves the old file whole.
  std::string before = read(f);
  plattform::test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
  s.nav = true;
  EXPECT_FALSE(Settings::save_to(s, f));
  plattform::test_hooks::set_write_fault(nullptr);
  EXPECT_EQ(read(f), before);
  // The folder is made on the first save.
  auto fresh = dir.path / "neu" / "tief" / "einstellungen.json";
  EXPECT_TRUE(Settings::save_to(s, fresh));
  EXPECT_TRUE(Settings::load_from(fresh).nav);
}

ino_t inode(const std::filesystem::path& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}
unsigned mode(const std::filesystem::path& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(Settings, FileIsReplacedOnlyWhenAValueChanged) {
  TempDir dir;
  auto f = dir.path / "einstellungen.json";
  Settings s = Settings::defaults();
  ASSERT_TRUE(Settings::save_to(s, f));
  const ino_t first = inode(f);
  ASSERT_NE(first, 0u);
  // The same values again: the file is not replaced (a replacement gets a new inode).
  ASSERT_TRUE(Settings::save_to(s, f));
  EXPECT_EQ(inode(f), first);
  // Even a write that would fail is not attempted.
  plattform::test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
  EXPECT_TRUE(Settings::save_to(s, f));
  plattform::test_hooks::set_write_fault(nullptr);
  s.zoom = 1.24f;
  ASSERT_TRUE(Settings::save_to(s, f));
  EXPECT_NE(inode(f), first);
  EXPECT_FLOAT_EQ(Settings::load_from(f).zoom, 1.24f);
}

TEST(Settings, FileIsReadableByItsOwnerOnly) {
  TempDir dir;
  Settings s = Settings::defaults();
  s.recent = {"/home/a/Vertrag.docx"};
  // A new file, and one that an older version left readable for all.
  auto fresh = dir.path / "neu" / "einstellungen.json";
  ASSERT_TRUE(Settings::save_to(s, fresh));
  EXPECT_EQ(mode(fresh), 0600u);
  auto old = dir.path / "alt.json";
  ASSERT_TRUE(plattform::atomic_write(old, "{}"));
  ASSERT_EQ(::chmod(old.c_str(), 0644), 0);
  ASSERT_TRUE(Settings::save_to(s, old));
  EXPECT_EQ(mode(old), 0600u);
  // A first write that fails leaves no empty file behind.
  auto failed = dir.path / "leer.json";
  plattform::test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
  EXPECT_FALSE(Settings::save_to(s, failed));
  plattform::test_hooks::set_write_fault(nullptr);
  EXPECT_FALSE(std::filesystem::exists(failed));
}

TEST(Settings, RecentListMovesDuplicatesAndKeepsTwelve) {
  TempDir dir;
  auto f = dir.path / "einstellungen.json";
  Settings s = Settings::defaults();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Settings::add_recent_to(s, "/docs/" + std::to_string(i) + ".docx", f));
  ASSERT_EQ(s.recent[2], "/docs/2.docx");
  ASSERT_TRUE(Settings::add_recent_to(s, "/docs//./2.docx", f));
  EXPECT_EQ(s.recent.size(), 5u);
  EXPECT_EQ(s.recent[0], "/docs//./2.docx");
  EXPECT_EQ(s.recent[1], "/docs/4.docx");
  for (int i = 5; i < 20; ++i) ASSERT_TRUE(Settings::add_recent_to(s, "/docs/" + std::to_string(i) + ".docx", f));
  EXPECT_EQ(s.recent.size(), 12u);
  EXPECT_EQ(s.recent.front(), "/docs/19.docx");
  EXPECT_EQ(Settings::load_from(f).recent, s.recent);
  EXPECT_TRUE(same_path("a/b/", "a//b"));
  EXPECT_FALSE(same_path("/a/b", "a/b"));
  EXPECT_FALSE(same_path("/A/b", "/a/b"));
}

TEST(Settings, RecentPathsAreStoredAbsolute) {
  TempDir dir;
  auto f = dir.path / "einstellungen.json";
  Settings s = Settings::defaults();
  ASSERT_TRUE(Settings::add_recent_to(s, "Bericht.docx", f));
  ASSERT_TRUE(Settings::add_recent_to(s, "./Bericht.docx", f));
  ASSERT_EQ(s.recent.size(), 1u);
  EXPECT_EQ(s.recent[0], (std::filesystem::current_path() / "./Bericht.docx").string());
  EXPECT_EQ(Settings::load_from(f).recent, s.recent);
}

TEST(Settings, RecentPathThatIsNotUtf8IsDroppedNotTheWholeFile) {
  TempDir dir;
  auto f = dir.path / "einstellungen.json";
  Settings s = Settings::defaults();
  s.zoom = 2.0f;
  ASSERT_TRUE(Settings::add_recent_to(s, "/gut.docx", f));
  ASSERT_TRUE(Settings::add_recent_to(s, "/kaputt-\xFF\xFE.docx", f));
  Settings back = Settings::load_from(f);
  EXPECT_EQ(back.recent, (std::vector<std::string>{"/gut.docx"}));
  EXPECT_FLOAT_EQ(back.zoom, 2.0f);
}

TEST(Settings, FolderIsTheProgramsConfigFolder) {
  TempDir dir;
  setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
  EXPECT_EQ(file(), dir.path / "Penmoro" / "einstellungen.json");
  Settings s = Settings::defaults();
  s.font = "Georgia";
  ASSERT_TRUE(Settings::save(s));
  EXPECT_EQ(Settings::load().font, "Georgia");
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace penmoro::settings
