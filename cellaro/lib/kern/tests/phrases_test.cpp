// The engine's texts: one catalogue table in the shape of every other, looked up in the
// language in force on the calling thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kern/formula.h"
#include "kern/lang.h"
#include "kern/phrases.h"

namespace kern {
namespace {

TEST(Phrases, TheTableIsCompleteAndKeepsItsPlaceholders) {
  EXPECT_GE(phrases().size(), 20u);
  EXPECT_EQ(plattform::catalogue_faults(phrases()), std::vector<std::string>{});
  for (const plattform::TextRow& r : phrases()) EXPECT_EQ(r.key, r.de) << r.key;
}

TEST(Phrases, EachLanguageGetsItsOwnText) {
  const std::pair<Lang, std::string> cases[] = {
      {Lang::De, "Blatt"}, {Lang::En, "Sheet"}, {Lang::Tr, "Sayfa"}, {Lang::Pl, "Arkusz"}};
  for (const auto& [l, want] : cases) {
    LangScope scope(l);
    EXPECT_EQ(phrase("Blatt"), want);
  }
  LangScope en(Lang::En);
  EXPECT_EQ(phrase("no such text"), "no such text");
}

TEST(Phrases, FormulaErrorsComeInTheLanguageInForce) {
  LangScope tr(Lang::Tr);
  auto parsed = formula::parse("", Notation{false, false});
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().message, "Form\xC3\xBCl bo\xC5\x9F.");
}

}  // namespace
}  // namespace kern
