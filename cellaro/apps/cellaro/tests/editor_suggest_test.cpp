// The pure parts of the formula suggestions: the call the caret is in, the word being
// typed, the candidate names and the signature line in each formula language.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/start.h"
#include "editor/editor.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/function_help.h"

namespace editor {
namespace {

class Suggest : public testing::Test {
 protected:
  void TearDown() override { app::apply_lang(cellaro::kern::Lang::De); }
};

TEST_F(Suggest, TheInnermostOpenCallOutsideStrings) {
  EXPECT_EQ(open_call("=SUMME("), "SUMME");
  EXPECT_EQ(open_call("=SUMME(A1;WENN(B1"), "WENN");
  EXPECT_EQ(open_call("=SUMME(A1;WENN(B1;2);"), "SUMME");
  EXPECT_EQ(open_call("=WENN(A1=\"(SU"), "WENN");
  EXPECT_EQ(open_call("=(1+"), "");
  EXPECT_EQ(open_call("=SUMME(A1)"), std::nullopt);
  EXPECT_EQ(open_call("=ÄNDERN(x"), "ÄNDERN");
}

TEST_F(Suggest, CandidatesFollowTheFormulaLanguage) {
  app::apply_lang(cellaro::kern::Lang::De);
  auto de = candidates("=SU");
  ASSERT_GE(de.size(), 4u);
  EXPECT_EQ(de[0], "SUCHEN");
  EXPECT_NE(std::find(de.begin(), de.end(), "SUMMENPRODUKT"), de.end());
  EXPECT_TRUE(std::is_sorted(de.begin(), de.end()));
  EXPECT_TRUE(candidates("=SUMME(").empty());  // empty word
  EXPECT_FALSE(candidates("=SUMME(A").empty());
  EXPECT_TRUE(candidates("=A1").empty());    // a short reference
  EXPECT_TRUE(candidates("=1+2").empty());   // a number
  auto summe = candidates("=summe");
  EXPECT_GT(summe.size(), 1u);               // SUMME itself and the longer names
  EXPECT_EQ(candidates("=WENN(A1=\"(SU"), de);  // the trailing word ignores strings
  app::apply_lang(cellaro::kern::Lang::En);
  auto en = candidates("=SU");
  ASSERT_FALSE(en.empty());
  EXPECT_EQ(en[0], "SUBSTITUTE");
  EXPECT_TRUE(candidates("=SUMPRODUCT").empty());  // the only name, fully typed
}

TEST_F(Suggest, TheTrailingWord) {
  EXPECT_EQ(trailing_word("=1+su"), "su");
  EXPECT_EQ(trailing_word("=F.TEST"), "F.TEST");
  EXPECT_EQ(trailing_word("=A1+"), "");
  EXPECT_EQ(trailing_word("=größe"), "größe");
}

TEST_F(Suggest, SignaturesInEachLanguage) {
  const cellaro::kern::hilfe::Hilfe* sum = cellaro::kern::hilfe::get("SUM");
  ASSERT_NE(sum, nullptr);
  app::apply_lang(cellaro::kern::Lang::De);
  EXPECT_EQ(signature(*sum), sum->syntax);
  app::apply_lang(cellaro::kern::Lang::En);
  std::string en = signature(*sum);
  EXPECT_EQ(en.substr(0, 4), "SUM(");
  EXPECT_NE(en.find(", "), std::string::npos);
  EXPECT_EQ(en.find(";"), std::string::npos);
  app::apply_lang(cellaro::kern::Lang::Tr);
  EXPECT_NE(signature(*sum).find("; "), std::string::npos);
  const cellaro::kern::hilfe::Hilfe* pi = cellaro::kern::hilfe::get("PI");
  ASSERT_NE(pi, nullptr);
  EXPECT_EQ(signature(*pi), "PI()");
}

// The function popup's tooltips show this line too; it follows the engine's language.
TEST(Signature, FollowsTheEnginesLanguage) {
  const cellaro::kern::hilfe::Hilfe* vlookup = cellaro::kern::hilfe::get("VLOOKUP");
  ASSERT_NE(vlookup, nullptr);
  {
    cellaro::kern::LangScope de(cellaro::kern::Lang::De);
    EXPECT_EQ(signature(*vlookup), vlookup->syntax);
  }
  cellaro::kern::LangScope en(cellaro::kern::Lang::En);
  std::string s = signature(*vlookup);
  EXPECT_TRUE(s.starts_with("VLOOKUP(")) << s;
  EXPECT_EQ(s.find(';'), std::string::npos) << s;
  EXPECT_EQ(s.back(), ')');
}

}  // namespace
}  // namespace editor
