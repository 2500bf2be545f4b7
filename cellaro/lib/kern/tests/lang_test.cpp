// The engine language: process-wide setting, per-thread override, nesting and the texts
// it picks.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/phrases.h"
#include "cellaro/kern/words.h"
#include "testsupport/lang.h"

namespace cellaro::kern {
namespace {

using testsupport::LangGuard;

std::string greet() { return phrase("Sheet"); }

TEST(Lang, EngineFollowsTheInterfaceLanguage) {
  LangGuard g;
  plattform::set_interface_lang(Lang::Tr);
  EXPECT_EQ(lang(), Lang::Tr);
  EXPECT_EQ(greet(), "Sayfa");
  HERE = 7;  // out of range reads as unset
  EXPECT_EQ(lang(), Lang::Tr);
  HERE = HERE_UNSET;
}

TEST(Lang, EachLanguageGetsItsText) {
  LangGuard g;
  const std::pair<Lang, std::string> cases[] = {
      {Lang::De, "Blatt"}, {Lang::En, "Sheet"}, {Lang::Tr, "Sayfa"}, {Lang::Pl, "Arkusz"}};
  for (const auto& [l, want] : cases) {
    set_lang(l);
    EXPECT_EQ(greet(), want);
  }
}

TEST(Lang, EngineWordsAreACompleteTableLookedUpInTheThreadsLanguage) {
  EXPECT_EQ(plattform::catalogue_faults(words()), std::vector<std::string>{});
  for (const plattform::TextRow& r : words()) EXPECT_EQ(r.en, r.key);  // English is the key
  LangGuard g;
  set_lang(Lang::De);
  LangScope tr(Lang::Tr);
  EXPECT_EQ(engine_text("Sheet"), "Sayfa");
  EXPECT_EQ(engine_text("Page {no} of {of}"), "Sayfa {no} / {of}");
  EXPECT_EQ(engine_text("no such key"), "no such key");
}

TEST(Lang, OverrideIsPerThread) {
  LangGuard g;
  set_lang(Lang::De);
  LangScope en(Lang::En);
  EXPECT_EQ(greet(), "Sheet");
  std::string other;
  std::thread t([&] { other = greet(); });  // a new thread does not inherit HERE
  t.join();
  EXPECT_EQ(other, "Blatt");
}

TEST(Lang, ScopesRestoreWhatTheyFound) {
  LangGuard g;
  set_lang(Lang::Pl);
  ASSERT_EQ(HERE, HERE_UNSET);
  {
    LangScope de(Lang::De);
    EXPECT_EQ(lang(), Lang::De);
    {
      LangScope tr(Lang::Tr);
      EXPECT_EQ(lang(), Lang::Tr);
    }
    EXPECT_EQ(lang(), Lang::De);
  }
  EXPECT_EQ(HERE, HERE_UNSET);
  EXPECT_EQ(lang(), Lang::Pl);
}

TEST(Lang, ScopeRestoresOnUnwind) {
  try {
    LangScope en(Lang::En);
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(HERE, HERE_UNSET);
}

}  // namespace
}  // namespace cellaro::kern
