// The spelling pass: where it starts, how it wraps around, what it selects, and the dialog's
// answers.
#include <gtest/gtest.h>

#include <thread>

#include "app_support.h"
#include "i18n/i18n.h"
#include "penmoro/editor/typing.h"
#include "spelling/pass.h"
#include "testsupport/needs.h"

namespace {

penmoro::doc::Editor editor_of(std::vector<std::string> paras) {
  penmoro::doc::Doc d;
  d.body.clear();
  for (const std::string& p : paras) {
    penmoro::doc::Para para;
    para.runs[0].text = p;
    d.body.push_back(para);
  }
  return penmoro::doc::Editor::make(std::move(d), std::nullopt, false, false, plattform::Lang::En);
}

penmoro::spell::Speller english() {
  penmoro::spell::Speller s;
  s.set_lang(plattform::Lang::En);
  return s;
}

class Spelling : public testing::Test {
 protected:
  void SetUp() override {
    TESTSUPPORT_NEEDS(!penmoro::spell::check("speling", plattform::Lang::En).empty()) << "no English dictionary";
  }
};

TEST_F(Spelling, StartsAtTheCaretAndWrapsAround) {
  penmoro::doc::Editor e = editor_of({"The fisrt word and the secnd one."});
  penmoro::spell::Speller s = english();
  e.sel = {{0, 12}, {0, 12}};  // after "fisrt"
  spelling::State st = spelling::next(e, s, false, true);
  EXPECT_EQ(st.word, "secnd");
  EXPECT_EQ(e.sel, (penmoro::doc::Sel{{0, 23}, {0, 28}}));
  EXPECT_FALSE(st.suggestions.empty());
  EXPECT_FALSE(st.finished);
  // Past it, the pass wraps around to the start of the same paragraph.
  st = spelling::next(e, s, true, true);
  EXPECT_EQ(st.word, "fisrt");
  EXPECT_EQ(e.sel, (penmoro::doc::Sel{{0, 4}, {0, 9}}));
}

TEST_F(Spelling, ASelectedWordIsFoundAgainUnlessTheStartIsAfterIt) {
  penmoro::doc::Editor e = editor_of({"Good.", "One wrng word.", "Anothr paragraph."});
  penmoro::spell::Speller s = english();
  e.sel = {{1, 4}, {1, 8}};
  EXPECT_EQ(spelling::next(e, s, false, true).word, "wrng");
  const spelling::State st = spelling::next(e, s, true, true);
  EXPECT_EQ(st.word, "Anothr");
  EXPECT_EQ(st.from, (penmoro::doc::Pos{2, 0}));
}

TEST_F(Spelling, ADocumentWithoutMistakesFinishesAndKeepsTheSelection) {
  penmoro::doc::Editor e = editor_of({"All good here.", "And here."});
  penmoro::spell::Speller s = english();
  e.sel = {{1, 3}, {1, 3}};
  const spelling::State st = spelling::next(e, s, false, true);
  EXPECT_TRUE(st.finished);
  EXPECT_FALSE(st.unavailable);
  EXPECT_TRUE(st.word.empty());
  EXPECT_EQ(e.sel, (penmoro::doc::Sel{{1, 3}, {1, 3}}));
}

// A document in a language without a dictionary is not "complete": nothing was looked up,
// and the dialog says so in the interface language. Text marked in a language that has one
// is still checked first.
TEST_F(Spelling, ALanguageWithoutADictionaryIsNamedInsteadOfComplete) {
  penmoro::doc::Editor e = editor_of({"Un mot sans fautes, ou pas: fote."});
  e.doc.language = "fr-FR";
  penmoro::spell::Speller s;
  s.follow(e.doc.language);
  e.sel = {{0, 0}, {0, 0}};
  const spelling::State st = spelling::next(e, s, false, true);
  EXPECT_TRUE(st.finished);
  EXPECT_FALSE(st.unavailable);
  EXPECT_EQ(st.no_dictionary, "fr-FR");
  struct Case {
    plattform::Lang lang;
    std::string_view shown;
  };
  for (const Case& c : {Case{plattform::Lang::En, "No dictionary is installed for French (France): the text was not checked."},
                        Case{plattform::Lang::De, "Für Französisch (Frankreich) ist kein Wörterbuch installiert: Der Text wurde nicht geprüft."},
                        Case{plattform::Lang::Tr, "Fransızca (Fransa) için sözlük yüklü değil: metin denetlenmedi."},
                        Case{plattform::Lang::Pl, "Brak zainstalowanego słownika dla języka: francuski (Francja). Tekst nie został sprawdzony."}}) {
    i18n::set_lang(c.lang);
    EXPECT_EQ(spelling::finished_text(st), c.shown) << plattform::code(c.lang);
  }
  i18n::set_lang(plattform::Lang::En);

  // An English stretch in it is checked; once its word is ignored the pass ends with the same line.
  e.doc.body[0].runs[0].text = "Un mot, and a wrng word.";
  penmoro::doc::Run english_run = e.doc.body[0].runs[0];
  e.doc.body[0].runs[0].text = "Un mot, ";
  english_run.text = "and a wrng word.";
  english_run.format.lang = penmoro::doc::share("en-US");
  e.doc.body[0].runs.push_back(english_run);
  e.sel = {{0, 0}, {0, 0}};
  spelling::State found = spelling::next(e, s, false, true);
  EXPECT_EQ(found.word, "wrng");
  EXPECT_TRUE(found.no_dictionary.empty());
  s.ignore("wrng");
  found = spelling::next(e, s, true, true);
  EXPECT_TRUE(found.finished);
  EXPECT_EQ(found.no_dictionary, "fr-FR");
}

// A language with a dictionary ends as complete; the four dictionaries are installed.
TEST_F(Spelling, ADocumentLanguageWithADictionaryEndsComplete) {
  for (const std::string_view tag : {"en-US", "de-DE", "tr-TR", "pl-PL"}) {
    penmoro::doc::Editor e = editor_of({"12 34"});
    e.doc.language = std::string(tag);
    penmoro::spell::Speller s;
    s.follow(tag);
    const spelling::State st = spelling::next(e, s, false, true);
    EXPECT_TRUE(st.finished) << tag;
    EXPECT_TRUE(st.no_dictionary.empty()) << tag;
    i18n::set_lang(plattform::Lang::En);
    EXPECT_EQ(spelling::finished_text(st), "The spelling check is complete.") << tag;
    EXPECT_TRUE(penmoro::spell::installed(*penmoro::spell::lang_of(tag))) << tag;
  }
}

TEST(SpellingOffTheMainThread, IsUnavailableAndTouchesNothing) {
  penmoro::doc::Editor e = editor_of({"A wrng word."});
  penmoro::spell::Speller s;
  e.sel = {{0, 2}, {0, 2}};
  const spelling::State st = spelling::next(e, s, false, false);
  EXPECT_TRUE(st.finished);
  EXPECT_TRUE(st.unavailable);
  EXPECT_EQ(e.sel, (penmoro::doc::Sel{{0, 2}, {0, 2}}));
  bool main = true;
  std::thread([&] { main = spelling::on_main_thread(); }).join();
  EXPECT_FALSE(main);
  EXPECT_TRUE(spelling::on_main_thread());
}

class SpellingDialog : public Spelling, public AppFixture {};

TEST_F(SpellingDialog, AnswersChangeIgnoreAndClose) {
  app::App a = make();
  penmoro::editor::type_text(a.editor, "One wrng and one wrng.");
  a.speller.set_lang(plattform::Lang::En);
  a.editor.sel = {{0, 0}, {0, 0}};
  a.run_command(ctx, "tools.spelling");
  ASSERT_TRUE(a.spelling_dialog);
  ASSERT_EQ(a.spelling_dialog->word, "wrng");
  a.spelling_dialog->suggestions = {"wrong"};
  a.answer_spelling(dialogs::Spell::Change);  // change: the word is replaced and the pass moves on
  EXPECT_EQ(a.editor.doc.body[0].text(), "One wrong and one wrng.");
  ASSERT_TRUE(a.spelling_dialog);
  EXPECT_EQ(a.spelling_dialog->from, (penmoro::doc::Pos{0, 18}));
  a.answer_spelling(dialogs::Spell::IgnoreAll);  // ignore all: no further mistakes
  EXPECT_EQ(a.speller.ignored.count("wrng"), 1u);
  ASSERT_TRUE(a.spelling_dialog);
  EXPECT_TRUE(a.spelling_dialog->finished);
  a.answer_spelling(std::nullopt);
  EXPECT_TRUE(a.spelling_dialog);
  a.answer_spelling(dialogs::Spell::Close);
  EXPECT_FALSE(a.spelling_dialog);
}

}  // namespace
