// The engine's texts: one catalogue table in the shape of every other, looked up in the
// language in force on the calling thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cellaro/kern/formula.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/phrases.h"
#include "cellaro/kern/xlsx/messages.h"

namespace cellaro::kern {
namespace {

TEST(Phrases, TheTableIsCompleteAndKeepsItsPlaceholders) {
  EXPECT_GE(phrases().size(), 20u);
  EXPECT_EQ(plattform::catalogue_faults(phrases()), std::vector<std::string>{});
  for (const plattform::TextRow& r : phrases()) EXPECT_EQ(r.key, r.en) << r.key;
}

TEST(Phrases, EachLanguageGetsItsOwnText) {
  const std::pair<Lang, std::string> cases[] = {
      {Lang::De, "Blatt"}, {Lang::En, "Sheet"}, {Lang::Tr, "Sayfa"}, {Lang::Pl, "Arkusz"}};
  for (const auto& [l, want] : cases) {
    LangScope scope(l);
    EXPECT_EQ(phrase("Sheet"), want);
  }
  LangScope en(Lang::En);
  EXPECT_EQ(phrase("no such text"), "no such text");
}

TEST(Phrases, FormulaErrorsComeInTheLanguageInForce) {
  LangScope tr(Lang::Tr);
  auto parsed = formula::parse("", Notation::english());
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().message, "Form\xC3\xBCl bo\xC5\x9F.");
}

// The engine's failures name their text by key: each key has a complete row, the arguments
// fill exactly its placeholders, and the message is that row filled in the language in force.
TEST(Phrases, EveryFailureNamesAKeyWithACompleteRow) {
  LangScope pl(Lang::Pl);
  const Notation n = Notation::english();
  std::vector<plattform::Error> made = {
      xlsx::damaged(), xlsx::too_large(), xlsx::password(), xlsx::old_format(), xlsx::write_failed(),
  };
  for (std::string_view bad : {"", "1+", "(1", "SUM(1", "{1", "{1,2;3}", "1)", "\"a", "'Blatt", "#WAS", "1 ? 2"}) {
    auto parsed = formula::parse(bad, n);
    if (parsed) ADD_FAILURE() << "parses: " << bad;
    else made.push_back(parsed.error());
  }
  for (const plattform::Error& e : made) {
    SCOPED_TRACE(e.message);
    ASSERT_FALSE(e.key.empty());
    const auto rows = phrases();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const plattform::TextRow& r) { return r.key == e.key; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(plattform::placeholders(row->de).size(), e.args.size());
    EXPECT_EQ(e.message, plattform::fill(row->pl, e.args));
  }
}

TEST(Phrases, FailureKeepsKeyAndArgumentsBesideTheMessage) {
  LangScope en(Lang::En);
  auto parsed = formula::parse("SUM(1", Notation::english());
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().kind, plattform::ErrorKind::Invalid);
  EXPECT_EQ(parsed.error().key, "A \xE2\x80\x9C)\xE2\x80\x9D is missing after {}.");
  EXPECT_EQ(parsed.error().args, std::vector<std::string>{"SUM"});
  EXPECT_EQ(parsed.error().message, plattform::fill(phrase(parsed.error().key), parsed.error().args));
  EXPECT_NE(parsed.error().message.find("SUM"), std::string::npos);
}

}  // namespace
}  // namespace cellaro::kern
