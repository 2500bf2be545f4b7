// The search words of the listed commands: every command carries them in each interface
// language, and what a user types finds the command first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "app/command.h"
#include "command/commands.h"
#include "testsupport/lang.h"

namespace {

using plattform::Lang;
using testsupport::LangGuard;

TEST(SearchWords, EveryListedCommandHasWordsInEachLanguage) {
  for (const penmoro::command::Command& c : penmoro::command::table()) {
    for (const Lang lang : {Lang::De, Lang::En, Lang::Tr, Lang::Pl}) {
      const std::string_view words = c.words.in(lang);
      SCOPED_TRACE(std::string(c.id) + " in language " + std::to_string(static_cast<int>(lang)));
      ASSERT_FALSE(words.empty());
      EXPECT_EQ(words.find("  "), std::string_view::npos);
      EXPECT_NE(words.front(), ' ');
      EXPECT_NE(words.back(), ' ');
      EXPECT_TRUE(std::none_of(words.begin(), words.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }));
    }
  }
}

// Words a user types that the label of the command does not hold.
TEST(SearchWords, QueriesFindTheirCommandFirst) {
  const struct {
    Lang lang;
    std::string_view query, first;
  } cases[] = {
      {Lang::En, "orientation", "page.portrait"}, {Lang::En, "sideways", "page.landscape"},
      {Lang::En, "theme", "view.look.white"},     {Lang::En, "night", "view.look.dark"},
      {Lang::En, "pilcrow", "view.marks"},        {Lang::En, "hotkeys", "help.shortcuts"},
      {Lang::En, "preferences", "app.settings"},  {Lang::En, "typeface", "fmt.font_dialog"},
      {Lang::En, "monospace", "style.7"},         {Lang::En, "upload", "orbela.save"},
      {Lang::En, "statistics", "tools.word_count"}, {Lang::En, "revert", "edit.undo"},
      {Lang::En, "hyperlink", "insert.link"},     {Lang::En, "pinsel", "fmt.painter"},
      {Lang::De, "fett", "fmt.bold"},             {Lang::De, "rückgängig", "edit.undo"},
      {Lang::De, "querformat", "page.landscape"}, {Lang::De, "kopfzeile", "story.header"},
      {Lang::De, "lineal", "view.ruler"},         {Lang::De, "pinsel", "fmt.painter"},
      {Lang::Tr, "kalın", "fmt.bold"},            {Lang::Tr, "yazdır", "file.print"},
      {Lang::Tr, "cetvel", "view.ruler"},         {Lang::Tr, "yatay", "page.landscape"},
      {Lang::Tr, "içindekiler", "toc.insert"},    {Lang::Tr, "ALT BİLGİ", "story.footer"},
      {Lang::Pl, "pogrub", "fmt.bold"},           {Lang::Pl, "linijka", "view.ruler"},
      {Lang::Pl, "drukuj", "file.print"},         {Lang::Pl, "stopka", "story.footer"},
      {Lang::Pl, "spis treści", "toc.insert"},    {Lang::Pl, "pozioma", "page.landscape"},
  };
  for (const auto& c : cases) {
    LangGuard g(c.lang);
    SCOPED_TRACE(std::string(c.query));
    const auto hits = penmoro::command::search(c.query);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(std::string_view(hits[0]->id), c.first);
  }
}

// English words count in English only; the German ones, which hold English words too, in
// every language.
TEST(SearchWords, EnglishWordsBelongToEnglish) {
  for (const auto& [lang, found] : {std::pair{Lang::En, true}, {Lang::De, false}, {Lang::Tr, false}, {Lang::Pl, false}}) {
    LangGuard g(lang);
    const auto hits = penmoro::command::search("pilcrow");
    EXPECT_EQ(!hits.empty() && std::string_view(hits[0]->id) == "view.marks", found) << static_cast<int>(lang);
  }
}

}  // namespace
