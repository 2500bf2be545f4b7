// The command search: its catalogue runs commands of the table, and its rankings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands.h"
#include "i18n/i18n.h"
#include "search/search.h"
#include "testsupport/lang.h"

namespace {

std::vector<std::string> labels(const std::vector<search::Hit>& hits) {
  std::vector<std::string> out;
  for (const search::Hit& h : hits) out.emplace_back(h.label);
  return out;
}

class CommandSearch : public testing::Test {
 protected:
  CommandSearch() { i18n::set_lang(plattform::Lang::De); }
  testsupport::LangGuard lang_;
};

TEST_F(CommandSearch, EveryEntryRunsACommandOfTheTable) {
  const std::vector<search::Entry> all = search::commands();
  EXPECT_EQ(all.size(), 109u);
  for (const search::Entry& e : all) {
    EXPECT_NE(commands::kit().dispatch(e.id), nullptr) << e.id;
    EXPECT_FALSE(e.keywords.empty()) << e.label;
  }
}

TEST_F(CommandSearch, Rankings) {
  using V = std::vector<std::string>;
  const struct {
    std::string query;
    V expected;
  } cases[] = {
      {"neu", {"New Presentation", "New Slide", "Rehearse Timings"}},
      {"NEU", {"New Presentation", "New Slide", "Rehearse Timings"}},
      {"pdf", {"Export as PDF", "Export as PDF with Notes"}},
      {"neue ", {"New Presentation", "New Slide", "Rehearse Timings"}},
      {"slide löschen", {"Delete Slide"}},
      {"löschen slide", {"Delete Slide"}},
      {"einfügen", {"Paste", "Insert Table", "Pictures"}},
      {"zzz", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(labels(search::find(c.query)), c.expected) << c.query;
}

// The German words find a command in every language, beside the shown ones.
TEST_F(CommandSearch, GermanWordsFindInEveryLanguage) {
  for (const plattform::Lang l : {plattform::Lang::En, plattform::Lang::Tr, plattform::Lang::Pl}) {
    i18n::set_lang(l);
    EXPECT_EQ(labels(search::find("ausschneiden")), std::vector<std::string>{"Cut"}) << plattform::code(l);
    EXPECT_EQ(labels(search::find("folie duplizieren")), std::vector<std::string>{"Duplicate Slide"}) << plattform::code(l);
  }
}

TEST_F(CommandSearch, ABlankBeforeTheQueryLeavesOnlyTheWordTest) {
  // All three match through their words alone and keep the catalogue order.
  EXPECT_EQ(labels(search::find(" neue")), (std::vector<std::string>{"New Presentation", "New Slide", "Rehearse Timings"}));
  // A label that begins with the query, then one that holds it, then matches through words.
  const auto bild = labels(search::find("bild"));
  ASSERT_EQ(bild.size(), 3u);
  EXPECT_EQ(bild, (std::vector<std::string>{"Pictures", "Set Up Slide Show", "Export as Pictures"}));
}

TEST_F(CommandSearch, AnEmptyQueryListsTheCatalogue) {
  const auto all = search::find("");
  ASSERT_EQ(all.size(), 109u);
  EXPECT_EQ(all[0].label, "New Presentation");
  EXPECT_EQ(all[search::SHOWN - 1].label, "Export as PDF");
  EXPECT_EQ(search::find("   ").size(), 109u);
}

TEST_F(CommandSearch, TheInterfaceLanguageLabelCountsFirst) {
  i18n::set_lang(plattform::Lang::En);
  const auto hits = search::find("paste");
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().id, command::EDIT_PASTE);
}

}  // namespace
