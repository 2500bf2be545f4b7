#include "penmoro/spell/spell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "plattform/files.h"
#include "plattform/job.h"
#include "testsupport/env.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"


namespace {

using plattform::Lang;

// Every test runs with its own data folder, so learned words never reach the real one.
const std::filesystem::path& data_home() {
  static const testsupport::TempDir dir("spell-test");
  [[maybe_unused]] static const int set = ::setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
  return dir.path;
}

class Spell : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove_all(data_home() / "tarvolo");
    penmoro::spell::reset();
  }
};

std::string slice(std::string_view text, penmoro::spell::Range r) {
  const std::size_t b = penmoro::spell::byte_offset(text, r.first);
  return std::string(text.substr(b, penmoro::spell::byte_offset(text, r.second) - b));
}

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(Spell, AgreesWithHunspellCommandOnUmlautsAndEmoji) {
  const std::filesystem::path fixture = std::filesystem::path(TARVOLO_TEST_DIR) / "tests" / "data" / "umlaute.txt";
  std::string text = read(fixture);
  while (!text.empty() && text.back() == '\n') text.pop_back();

  const std::string cmd = "hunspell -d de_DE -i utf-8 -l < '" + fixture.string() + "' 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::multiset<std::string> expected;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p) != nullptr) {
    std::string w(buf);
    while (!w.empty() && (w.back() == '\n' || w.back() == '\r')) w.pop_back();
    if (!w.empty()) expected.insert(w);
  }
  ASSERT_EQ(::pclose(p), 0) << ::testing::PrintToString(expected);
  ASSERT_FALSE(expected.empty());

  std::multiset<std::string> ours;
  for (const penmoro::spell::Range& r : penmoro::spell::check(text, Lang::De)) ours.insert(slice(text, r));
  EXPECT_EQ(ours, expected);
  EXPECT_EQ(ours, (std::multiset<std::string>{"Bäckerrei", "Müncen", "Fahradd"}));
}

TEST_F(Spell, RangesCountCharactersNotUtf16Units) {
  // The emoji is two UTF-16 units but one character.
  const auto r = penmoro::spell::check("\xF0\x9F\x98\x80 xqz", Lang::En);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], (penmoro::spell::Range{2, 5}));
}

TEST_F(Spell, DictionaryFollowsTheLanguage) {
  struct Case {
    Lang lang;
    std::string_view good, bad;
  };
  // Polish comes in ISO 8859-2, so its letters must be converted.
  for (const Case& c : {Case{Lang::De, "Straße", "Strasße"}, Case{Lang::En, "house", "hoose"},
                        Case{Lang::Tr, "güzel", "güzell"}, Case{Lang::Pl, "dzień", "dzieńń"}}) {
    SCOPED_TRACE(plattform::code(c.lang));
    EXPECT_TRUE(penmoro::spell::check(c.good, c.lang).empty());
    EXPECT_EQ(penmoro::spell::check(c.bad, c.lang).size(), 1u);
  }
  EXPECT_EQ(penmoro::spell::check("house", Lang::De).size(), 1u);
}

// A window does not wait for a dictionary to be read: until it is there its language flags
// nothing, and what was checked meanwhile is checked again once it is there.
TEST_F(Spell, DictionariesAreReadBesideTheWindow) {
  struct Case {
    Lang lang;
    std::string_view bad;
  };
  work::WAIT = std::chrono::milliseconds(0);
  for (const Case& c : {Case{Lang::De, "Strasße"}, Case{Lang::Tr, "güzell"}, Case{Lang::Pl, "dzieńń"}}) {
    SCOPED_TRACE(plattform::code(c.lang));
    penmoro::spell::reset();
    penmoro::spell::Speller speller;
    speller.set_lang(c.lang);
    EXPECT_TRUE(speller.errors(c.bad).empty());
    EXPECT_TRUE(penmoro::spell::loading());
    EXPECT_TRUE(testsupport::eventually([&] { return speller.errors(c.bad).size() == 1u; }));
    EXPECT_FALSE(penmoro::spell::loading());
  }
  // A check the user asks for waits for the dictionary.
  penmoro::spell::reset();
  EXPECT_TRUE(penmoro::spell::check("hoose", Lang::En).empty());
  penmoro::spell::finish_loading();
  EXPECT_EQ(penmoro::spell::check("hoose", Lang::En).size(), 1u);
  work::WAIT.reset();
}

// The document's language tag picks the dictionary; a language without one flags nothing.
TEST_F(Spell, TheSpellerFollowsTheDocumentLanguage) {
  EXPECT_EQ(penmoro::spell::lang_of("de-DE"), Lang::De);
  EXPECT_EQ(penmoro::spell::lang_of("en_GB"), Lang::En);
  EXPECT_EQ(penmoro::spell::lang_of("EN-us"), Lang::En);
  EXPECT_EQ(penmoro::spell::lang_of("tr"), Lang::Tr);
  EXPECT_EQ(penmoro::spell::lang_of("pl-PL"), Lang::Pl);
  EXPECT_FALSE(penmoro::spell::lang_of("fr-FR"));
  EXPECT_FALSE(penmoro::spell::lang_of("deu"));
  EXPECT_FALSE(penmoro::spell::lang_of(""));
  penmoro::spell::Speller s;
  s.follow("en-US");
  EXPECT_TRUE(s.errors("house").empty());
  EXPECT_EQ(s.errors("Straße").size(), 1u);
  s.follow("de-DE");
  EXPECT_EQ(s.errors("house").size(), 1u);
  s.follow("fr-FR");
  EXPECT_TRUE(s.errors("hoose maison").empty());
}

// Text in another language than the document's is checked with its own dictionary; text in
// a language without one is left alone, and the document's own without one as well.
TEST_F(Spell, StretchesAreCheckedInTheirOwnLanguage) {
  const std::string text = "Das Haus und house and hoose und Hauss fromage";
  // "Das Haus und " | "house and hoose " (en-GB) | "und Hauss " | "fromage" (fr-FR)
  const std::vector<penmoro::spell::Stretch> stretches{{13, ""}, {29, "en-GB"}, {39, ""}, {46, "fr-FR"}};
  penmoro::spell::Speller sp;
  sp.follow("de-DE");
  std::vector<std::string> flagged;
  for (const penmoro::spell::Range& r : sp.errors(text, stretches)) flagged.push_back(slice(text, r));
  EXPECT_EQ(flagged, (std::vector<std::string>{"hoose", "Hauss"}));
  EXPECT_EQ(sp.lang_at(stretches, 0), Lang::De);
  EXPECT_EQ(sp.lang_at(stretches, 13), Lang::En);
  EXPECT_EQ(sp.lang_at(stretches, 40), std::nullopt);
  // Without stretches of their own the whole text is German.
  flagged.clear();
  for (const penmoro::spell::Range& r : sp.errors(text, {{46, ""}})) flagged.push_back(slice(text, r));
  EXPECT_EQ(flagged, (std::vector<std::string>{"house", "and", "hoose", "Hauss", "fromage"}));
  // A document language without a dictionary still checks the English stretch.
  sp.follow("fr-FR");
  flagged.clear();
  for (const penmoro::spell::Range& r : sp.errors(text, stretches)) flagged.push_back(slice(text, r));
  EXPECT_EQ(flagged, (std::vector<std::string>{"hoose"}));
}

TEST_F(Spell, NumbersAndPunctuationAreNeverMarked) {
  EXPECT_TRUE(penmoro::spell::check("12.5 % — 2026, !!! 🎉", Lang::De).empty());
}

TEST_F(Spell, AtMostSixGuesses) {
  const auto g = penmoro::spell::guesses("Haus", Lang::De);
  EXPECT_LE(g.size(), penmoro::spell::MAX_GUESSES);
  const auto h = penmoro::spell::guesses("Bäckerrei", Lang::De);
  ASSERT_FALSE(h.empty());
  EXPECT_LE(h.size(), penmoro::spell::MAX_GUESSES);
  EXPECT_EQ(h.front(), "Bäckerei");
  const auto p = penmoro::spell::guesses("dzieńń", Lang::Pl);
  ASSERT_FALSE(p.empty());
  EXPECT_NE(std::find(p.begin(), p.end(), "dzień"), p.end());  // converted back to UTF-8
}

TEST_F(Spell, OffTheMainThreadNothingIsChecked) {
  std::vector<penmoro::spell::Range> r{{9, 9}};
  std::vector<std::string> g{"x"};
  std::thread t([&] {
    r = penmoro::spell::check("hoose", Lang::En);
    g = penmoro::spell::guesses("hoose", Lang::En);
  });
  t.join();
  EXPECT_TRUE(r.empty());
  EXPECT_TRUE(g.empty());
}

TEST_F(Spell, SpellerSkipsBlankTextsAndCachesByText) {
  penmoro::spell::Speller s;
  s.lang = Lang::En;
  EXPECT_TRUE(s.errors("   \t ").empty());
  EXPECT_TRUE(s.cache.empty());
  EXPECT_EQ(s.errors("a hoose").size(), 1u);
  ASSERT_EQ(s.cache.size(), 1u);
  // A second call answers from the cache, not from the checker.
  s.cache[penmoro::spell::text_hash("a hoose")] = {{0, 1}};
  EXPECT_EQ(s.errors("a hoose"), (std::vector<penmoro::spell::Range>{{0, 1}}));
  s.set_lang(Lang::De);
  EXPECT_TRUE(s.cache.empty());
}

TEST_F(Spell, IgnoreIsExactAndCaseSensitive) {
  penmoro::spell::Speller s;
  s.lang = Lang::En;
  const std::string text = "hoose Hoose hoose";
  s.ignore("hoose");
  EXPECT_EQ(s.errors(text), (std::vector<penmoro::spell::Range>{{6, 11}}));
  EXPECT_EQ(s.errors("a hoose"), (std::vector<penmoro::spell::Range>{}));
}

TEST_F(Spell, LearnedWordsAreKeptInOneFileAndLoadedAgain) {
  penmoro::spell::Speller s;
  s.lang = Lang::De;
  EXPECT_EQ(s.errors("Müncen").size(), 1u);
  s.learn("Müncen");
  EXPECT_TRUE(s.cache.empty());
  EXPECT_TRUE(s.errors("Müncen").empty());
  // Learned for every language at once.
  EXPECT_TRUE(penmoro::spell::check("Müncen", Lang::En).empty());

  const auto file = data_home() / "tarvolo" / "penmoro" / "woerter.txt";
  EXPECT_EQ(penmoro::spell::learned_file(), file);
  EXPECT_EQ(read(file), "Müncen\n");
  s.learn("Müncen");  // no second line
  s.learn("Fahradd");
  EXPECT_EQ(read(file), "Müncen\nFahradd\n");
  // No temporary file stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);

  penmoro::spell::reset();  // as in a new process
  EXPECT_TRUE(penmoro::spell::check("Müncen Fahradd", Lang::De).empty());
}

TEST_F(Spell, LearnedFileRefusesLineBreaksAndFallsBackToHome) {
  const auto file = data_home() / "w.txt";
  EXPECT_FALSE(penmoro::spell::append_learned(file, "a\nb"));
  EXPECT_FALSE(penmoro::spell::learn("a\nb"));
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_EQ(::setenv("XDG_DATA_HOME", "relative/dir", 1), 0);
  const char* home = std::getenv("HOME");
  const auto fallback = penmoro::spell::learned_file();
  ::setenv("XDG_DATA_HOME", data_home().c_str(), 1);
  if (home != nullptr) {
    EXPECT_EQ(fallback, std::filesystem::path(home) / ".local/share/tarvolo/penmoro/woerter.txt");
  }
}

// A save that fails says so: the word is known for this run, the list on disk is as it was
// and no temporary file stays beside it.
TEST_F(Spell, AFailedSaveOfALearnedWordIsReported) {
  penmoro::spell::Speller s;
  s.lang = Lang::De;
  ASSERT_TRUE(s.learn("Müncen"));
  const auto file = data_home() / "tarvolo" / "penmoro" / "woerter.txt";
  plattform::test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
  auto kept = s.learn("Fahradd");
  plattform::test_hooks::set_write_fault(nullptr);
  ASSERT_FALSE(kept);
  EXPECT_EQ(kept.error().kind, plattform::ErrorKind::TooLarge);
  EXPECT_TRUE(s.errors("Fahradd").empty()) << "known for this run";
  EXPECT_EQ(read(file), "Müncen\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

// Without a home folder nothing is written anywhere: the list is never put in a folder that
// every user of the machine may write to.
TEST_F(Spell, WithoutAHomeFolderNothingIsWritten) {
  struct Case {
    const char* name;
    std::optional<std::string> home;
    std::optional<std::string> xdg;
  };
  const Case cases[] = {
      {"home is the root folder", "/", std::nullopt},
      {"home is the root folder, data folder relative", "/", "relative/dir"},
      {"home is not absolute", "somewhere", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::EnvGuard env;
    env.set("HOME", c.home ? c.home->c_str() : nullptr);
    env.set("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
    penmoro::spell::reset();
    EXPECT_EQ(penmoro::spell::learned_file(), std::nullopt);
    auto kept = penmoro::spell::learn("Zelmarwort");
    ASSERT_FALSE(kept);
    EXPECT_EQ(kept.error().key, "There is no home folder to keep it in.");
    EXPECT_FALSE(std::filesystem::exists("/tmp/.local/share/tarvolo/penmoro/woerter.txt"));
  }
  // Without HOME the password database names the home folder, never the shared /tmp.
  testsupport::EnvGuard env;
  env.set("HOME", nullptr);
  env.set("XDG_DATA_HOME", nullptr);
  const auto file = penmoro::spell::learned_file();
  if (file) {
    EXPECT_FALSE(file->string().starts_with("/tmp/")) << file->string();
  }
  penmoro::spell::reset();
}

// Two windows (or two processes) learning words at the same moment both keep every word:
// each save reads the list again under the folder's lock.
TEST_F(Spell, WordsLearnedAtOnceAreAllKept) {
  const auto file = data_home() / "tarvolo" / "penmoro" / "woerter.txt";
  constexpr int kWords = 40;
  auto learner = [&](char who) {
    for (int i = 0; i < kWords; ++i) {
      auto kept = penmoro::spell::append_learned(file, std::string(1, who) + std::to_string(i));
      EXPECT_TRUE(kept) << (kept ? "" : kept.error().message);
    }
  };
  std::thread a(learner, 'a'), b(learner, 'b');
  a.join();
  b.join();
  const std::vector<std::string> words = penmoro::spell::read_learned(file);
  EXPECT_EQ(words.size(), 2u * kWords);
  const std::set<std::string> distinct(words.begin(), words.end());
  EXPECT_EQ(distinct.size(), 2u * kWords);
}

}  // namespace
