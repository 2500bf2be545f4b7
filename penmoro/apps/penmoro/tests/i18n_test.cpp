// The catalogue is complete and written by its rules, and the lookups, numbers, counts and
// the search folding follow the interface language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/catalog.h"
#include "i18n/i18n.h"
#include "menue/model.h"
#include "plattform/catalogue.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

using plattform::Lang;

bool ends_with(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

TEST(Catalog, EveryRowIsCompleteAndKeepsItsPlaceholders) {
  EXPECT_GT(i18n::catalog::rows().size(), 390u);
  EXPECT_EQ(plattform::catalogue_faults(i18n::catalog::rows()), std::vector<std::string>{});
  EXPECT_EQ(plattform::catalogue_faults(menue::words()), std::vector<std::string>{});
}

TEST(Catalog, EnglishIsTheKeyAndEveryRowIsFound) {
  for (const plattform::TextRow& r : i18n::catalog::rows()) {
    if (r.key == "Copy (file)")
      EXPECT_EQ(r.en, "Copy");
    else if (r.en.find(plattform::FORMS) != std::string_view::npos)
      EXPECT_EQ(r.en.substr(r.en.rfind(plattform::FORMS) + 1), r.key);  // a count: its plural
    else
      EXPECT_EQ(r.en, r.key);
    EXPECT_GE(r.key.size(), 2u) << r.key;
    EXPECT_LE(r.key.size(), 115u) << r.key;
    EXPECT_EQ(i18n::catalog::find(r.key), &r) << r.key;
  }
}

// A dialog's ellipsis: German puts a space before it, Turkish and Polish do not.
TEST(Catalog, EllipsesFollowEachLanguage) {
  int seen = 0;
  for (const plattform::TextRow& r : i18n::catalog::rows()) {
    if (!ends_with(r.key, "…") || ends_with(r.key, " …")) continue;
    ++seen;
    EXPECT_TRUE(ends_with(r.de, " …")) << r.key << " → " << r.de;
    EXPECT_FALSE(ends_with(r.tr, " …")) << r.key << " → " << r.tr;
    EXPECT_FALSE(ends_with(r.pl, " …")) << r.key << " → " << r.pl;
  }
  EXPECT_GT(seen, 20);
}

// Shortcut suffixes stay as the key writes them; decimals take a comma.
TEST(Catalog, ShortcutsStayAndDecimalsTakeAComma) {
  for (const plattform::TextRow& r : i18n::catalog::rows()) {
    const auto open = r.key.rfind(" (");
    if (ends_with(r.key, ")") && open != std::string_view::npos && r.key.find("⌘", open) != std::string_view::npos) {
      const std::string_view suffix = r.key.substr(open);
      for (std::string_view text : {r.de, r.tr, r.pl}) EXPECT_TRUE(ends_with(text, suffix)) << r.key << " → " << text;
    }
  }
  for (Lang l : {Lang::De, Lang::Tr, Lang::Pl}) {
    LangGuard g(l);
    EXPECT_NE(i18n::t("Line Spacing 1.5").find("1,5"), std::string_view::npos);
    EXPECT_NE(i18n::t("Line Spacing 2.0").find("2,0"), std::string_view::npos);
  }
}

struct TextCase {
  Lang lang;
  std::string_view key, text;
};

TEST(Translate, FollowsTheInterfaceLanguage) {
  const TextCase cases[] = {
      {Lang::En, "Save", "Save"},       {Lang::De, "Save", "Speichern"},
      {Lang::Tr, "Save", "Kaydet"},     {Lang::Pl, "Save", "Zapisz"},
      {Lang::En, "Copy (file)", "Copy"}, {Lang::En, "Copy", "Copy"},
      {Lang::De, "Copy", "Kopieren"},   {Lang::De, "Copy (file)", "Kopie"},
      {Lang::Tr, "OK", "Tamam"},        {Lang::Tr, "of", "/"},
      {Lang::Pl, "Home", "Narzędzia główne"}, {Lang::De, "Open…", "Öffnen …"},
      {Lang::De, "save", "save"},       {Lang::Tr, "Nothing like this", "Nothing like this"},
      {Lang::De, "", ""},
  };
  for (const TextCase& c : cases) {
    LangGuard g(c.lang);
    EXPECT_EQ(i18n::t(c.key), c.text) << c.key;
  }
}

TEST(Translate, AMissReturnsTheKeyItself) {
  LangGuard g(Lang::Pl);
  const std::string key = "No row has this";
  EXPECT_EQ(i18n::t(key).data(), key.data());
  EXPECT_EQ(i18n::turkish("No row has this"), "");
  EXPECT_EQ(i18n::polish("Saved"), "Zapisano");
}

TEST(Translate, ALanguageByteAboveThreeCountsAsGerman) {
  LangGuard g(static_cast<Lang>(7));
  EXPECT_EQ(i18n::t("Save"), "Speichern");
  EXPECT_EQ(i18n::number(1000), "1.000");
}

TEST(Numbers, GroupThousandsByLanguage) {
  const std::string nbsp = "\u00A0";
  const struct {
    Lang lang;
    std::uint64_t n;
    std::string text;
  } cases[] = {
      {Lang::En, 0, "0"},
      {Lang::En, 999, "999"},
      {Lang::En, 1000, "1,000"},
      {Lang::De, 1000, "1.000"},
      {Lang::Tr, 1000, "1.000"},
      {Lang::Pl, 1000, "1000"},  // Polish groups from five digits on
      {Lang::Pl, 10000, "10" + nbsp + "000"},
      {Lang::En, 1234567, "1,234,567"},
      {Lang::En, 18446744073709551615ull, "18,446,744,073,709,551,615"},
  };
  for (const auto& c : cases) {
    LangGuard g(c.lang);
    EXPECT_EQ(i18n::number(c.n), c.text) << c.n;
  }
}

TEST(Numbers, CountsKeepTheirWord) {
  const std::string nbsp = "\u00A0";
  const struct {
    Lang lang;
    std::uint64_t n;
    std::string_view word;
    std::string text;
  } cases[] = {
      {Lang::En, 1, "Words", "1 word"},
      {Lang::En, 2, "Words", "2 words"},
      {Lang::De, 1, "Words", "1 Wort"},
      {Lang::De, 7, "Words", "7 Wörter"},
      {Lang::Pl, 22, "matches", "Liczba wyników: 22"},
      {Lang::Tr, 1, "Words", "1 sözcük"},
      {Lang::Pl, 1, "Words", "Liczba wyrazów: 1"},
      {Lang::De, 2500, "matches", "2.500 Treffer"},
      {Lang::Tr, 4, "matches", "4 eşleşme"},
      {Lang::Pl, 2500, "matches", "Liczba wyników: 2500"},
      {Lang::Pl, 25000, "matches", "Liczba wyników: 25" + nbsp + "000"},
      {Lang::Tr, 3, "Pages", "3 Sayfalar"},
      {Lang::En, 1, "matches", "1 match"},
      {Lang::En, 2, "matches", "2 matches"},
      {Lang::En, 0, "matches", "0 matches"},
      {Lang::De, 1, "matches", "1 Treffer"},
      {Lang::En, 1, "replacements", "1 replacement"},
      {Lang::En, 12, "replacements", "12 replacements"},
      {Lang::De, 3, "replacements", "3 Ersetzungen"},
      {Lang::De, 1, "replacements", "1 Ersetzung"},
      {Lang::Pl, 3, "replacements", "Liczba zamian: 3"},
  };
  for (const auto& c : cases) {
    LangGuard g(c.lang);
    EXPECT_EQ(i18n::counted(c.n, c.word), c.text);
  }
}

TEST(Numbers, DecimalsTakeTheLanguagesSeparator) {
  for (Lang l : {Lang::De, Lang::Tr, Lang::Pl}) {
    LangGuard g(l);
    EXPECT_EQ(i18n::decimal("10.5"), "10,5");
    EXPECT_EQ(i18n::decimal("12"), "12");
  }
  LangGuard g(Lang::En);
  EXPECT_EQ(i18n::decimal("10.5"), "10.5");
}

TEST(UnsavedQuestion, NamesTheDocumentWithEachLanguagesQuotes) {
  const struct {
    Lang lang;
    std::string_view name;
    std::string text;
  } cases[] = {
      {Lang::En, "Brief", "Do you want to save the changes you made to \u201CBrief\u201D?"},
      {Lang::De, "Brief", "Möchten Sie die Änderungen an \u201EBrief\u201C speichern?"},
      {Lang::Tr, "Brief", "\u201CBrief\u201D belgesinde yaptığınız değişiklikleri kaydetmek istiyor musunuz?"},
      {Lang::Pl, "Brief", "Czy chcesz zapisać zmiany w dokumencie \u201EBrief\u201D?"},
      {Lang::En, "", "Do you want to save the changes you made to \u201C\u201D?"},
  };
  for (const auto& c : cases) {
    LangGuard g(c.lang);
    EXPECT_EQ(i18n::unsaved_question(c.name), c.text);
  }
}

TEST(Fold, TurkishIsMatchWhateverTheLetter) {
  EXPECT_EQ(i18n::fold("İSTANBUL"), "istanbul");
  EXPECT_EQ(i18n::fold("ISTANBUL"), "istanbul");
  EXPECT_EQ(i18n::fold("ıstanbul"), "istanbul");
  EXPECT_EQ(i18n::fold("Straße"), "straße");
  EXPECT_EQ(i18n::fold("KALIN"), i18n::fold("Kalın"));
  EXPECT_EQ(i18n::fold("Ünlü Öğe"), "ünlü öğe");
}

}  // namespace
