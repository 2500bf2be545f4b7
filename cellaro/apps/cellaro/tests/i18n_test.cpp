// The translation catalogue: its tables are complete and consistent, and the four lookups
// follow the interface language.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "cellaro/doc/phrases.h"
#include "i18n/catalog.h"
#include "i18n/i18n.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/phrases.h"
#include "cellaro/kern/xlsx/messages.h"
#include "menue/model.h"
#include "plattform/catalogue.h"
#include "testsupport/lang.h"

namespace {

using plattform::Lang;

using testsupport::LangGuard;

std::size_t count(std::string_view s, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t p = s.find(what); p != std::string_view::npos; p = s.find(what, p + what.size())) ++n;
  return n;
}

// "word#context": an English word, "#" and a lower-case name of where it is shown.
bool is_context_key(std::string_view key) {
  std::size_t hash = key.rfind('#');
  if (hash == std::string_view::npos || hash == 0 || hash + 1 == key.size()) return false;
  return std::all_of(key.begin() + hash + 1, key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// German letters and key names that must not show in the other languages.
struct Foreign {
  Lang lang;
  std::vector<std::string_view> words;
};
const Foreign FOREIGN[] = {
    {Lang::En, {"ä", "ö", "ü", "ß", "„", "Strg", "Umschalt"}},
    {Lang::Tr, {"ä", "ß", "„", "Strg", "Umschalt"}},
    {Lang::Pl, {"ä", "ö", "ü", "ß", "Strg", "Umschalt"}},
};

// Every translation table linked into the program has one shape and passes one check: each
// key once, every text present and valid, the key's placeholders in every language.
TEST(CatalogTables, EveryTableIsCompleteAndKeepsItsPlaceholders) {
  const std::pair<const char*, std::span<const plattform::TextRow>> tables[] = {
      {"cellaro", i18n::catalog::rows()},
      {"menu words", menue::words()},
      {"menu application texts", menue::app_texts()},
      {"engine", cellaro::kern::phrases()},
      {"document", cellaro::doc::phrases()},
  };
  for (const auto& [name, rows] : tables) {
    EXPECT_GT(rows.size(), 0u) << name;
    EXPECT_EQ(plattform::catalogue_faults(rows), std::vector<std::string>{}) << name;
  }
}

TEST(CatalogTables, CellaroRowsFollowTheHouseRules) {
  for (const plattform::TextRow& r : i18n::catalog::rows()) {
    SCOPED_TRACE(std::string(r.key));
    // The key is the English text. A context names where a word is shown: either the English
    // is the word itself, or the word has a row of its own or another context.
    if (is_context_key(r.key)) {
      const std::string_view word = r.key.substr(0, r.key.rfind('#'));
      const auto rows = i18n::catalog::rows();
      const bool word_elsewhere = i18n::catalog::catalogue().find(word) != nullptr ||
                                  std::any_of(rows.begin(), rows.end(), [&](const plattform::TextRow& o) {
                                    return &o != &r && o.key.starts_with(word) && o.key.size() > word.size() &&
                                           o.key[word.size()] == '#';
                                  });
      EXPECT_TRUE(r.en == word || word_elsewhere);
    } else {
      EXPECT_EQ(r.en, r.key);
    }
    for (const Foreign& f : FOREIGN) {
      const std::string_view text = r.in(f.lang);
      // Context names never show; other hashes (number formats, cell links) are kept.
      EXPECT_EQ(count(text, "#"), count(r.key, "#") - (is_context_key(r.key) ? 1 : 0));
      // German writes " …"; the translations keep the ellipsis without the space.
      if (r.de.ends_with(" …")) {
        EXPECT_TRUE(text.ends_with("…"));
        EXPECT_FALSE(text.ends_with(" …"));
      }
      for (std::string_view w : f.words) EXPECT_EQ(text.find(w), std::string_view::npos) << w;
    }
  }
}

TEST(CatalogTables, HoldAllContextKeys) {
  const std::vector<std::pair<std::string_view, std::string_view>> context = {
      {"Insert#paste", "Paste"},
      {"Insert#tab", "Insert"},
      {"Edit#group", "Editing"},
      {"Left#group", "Links"},
      {"Sort & Filter#group", "Sort & Filter"},
      {"Tables#files", "Spreadsheets"},
      {"Text#format", "Text"},
      {"Standard#format", "General"},
      {"Number#format", "Number"},
      {"Currency#format", "Currency"},
      {"Percentage#format", "Percentage"},
      {"Date#format", "Date"},
      {"Date & Time#format", "Date and Time"},
      {"Standard#style", "Normal"},
      {"Title#style", "Title"},
      {"Center#vertical", "Middle"},
      {"Delete#clear", "Clear"},
      {"Display#section", "Display"},
      {"All#border", "All"},
      // Two rows with one English text: the second says where it is shown.
      {"View#native", "View"},
      {"File#native", "File"},
      {"Save#native", "Save"},
      {"Save As…#native", "Save As…"},
      {"Font#section", "Font"},
      {"Fill#section", "Fill"},
      {"Center#menu", "Center"},
      {"Wrap Text#ribbon", "Wrap Text"},
      {"Column#chart", "Column"},
      {"Formula Bar#ribbon", "Formula Bar"},
      {"Total#sample", "Total"},
      {"Other#sample", "Other"},
  };
  std::size_t with_hash = 0;
  for (const plattform::TextRow& r : i18n::catalog::rows()) with_hash += is_context_key(r.key);
  EXPECT_EQ(with_hash, context.size());
  for (const auto& [key, english] : context) {
    const plattform::TextRow* row = i18n::catalog::catalogue().find(key);
    ASSERT_NE(row, nullptr) << key;
    EXPECT_EQ(row->en, english);
  }
}

TEST(CatalogTables, TellingRows) {
  struct Row {
    std::string_view key, en, tr, pl;
  };
  const Row rows[] = {
      {" or ", " or ", " veya ", " lub "},
      {"Standard#format", "General", "Genel", "Ogólne"},
      {"Standard#style", "Normal", "Normal", "Normalny"},
      {"Tell me what you want to do", "Tell me what you want to do", "Ne yapmak istediğinizi söyleyin",
       "Powiedz mi, co chcesz zrobić"},
      {"Insert Function {}", "Insert Function {}", "{} İşlevini Ekle", "Wstaw funkcję {}"},
      {"Data Validation", "Data Validation", "Veri Doğrulama", "Poprawność danych"},
      {"The formula contains an error.", "The formula contains an error.", "Formülde bir hata var.",
       "Formuła zawiera błąd."},
      {"Sign in to Orbela", "Sign in to Orbela", "Orbela'ya giriş yap", "Zaloguj się do Orbela"},
      {"Format Cells…", "Format Cells…", "Hücreleri Biçimlendir…", "Formatuj komórki…"},
      {"{} (edited)", "{} (edited)", "{} (düzenlendi)", "{} (edytowano)"},
      {" while editing", " while editing", " düzenlerken", " podczas edycji"},
      {"Enter", "Enter", "Enter", "Enter"},
      {"Libraries Used", "Libraries Used", "Kullanılan Kitaplıklar", "Używane biblioteki"},
  };
  for (const Row& r : rows) {
    const plattform::TextRow& row = *i18n::catalog::catalogue().find(r.key);
    EXPECT_EQ(row.en, r.en);
    EXPECT_EQ(row.tr, r.tr);
    EXPECT_EQ(row.pl, r.pl);
  }
}

TEST(Lookup, FollowsTheLanguageAndFallsBackToGerman) {
  struct Case {
    Lang lang;
    std::string_view in, out;
  };
  const Case cases[] = {
      {Lang::De, "Cut", "Ausschneiden"}, {Lang::En, "Cut", "Cut"},
      {Lang::Tr, "Cut", "Kes"},          {Lang::Pl, "Cut", "Wytnij"},
      {Lang::En, "Gibt es nicht", "Gibt es nicht"}, {Lang::Tr, "Gibt es nicht", "Gibt es nicht"},
      {Lang::Pl, "", ""},
  };
  for (const Case& c : cases) {
    LangGuard g(c.lang);
    EXPECT_EQ(i18n::t(c.in), c.out) << plattform::code(c.lang) << " " << c.in;
  }
}

TEST(Lookup, ContextWords) {
  {
    LangGuard g(Lang::En);
    EXPECT_EQ(i18n::tc("Standard", "format"), "General");
    EXPECT_EQ(i18n::tc("Standard", "style"), "Normal");
    EXPECT_EQ(i18n::tc("Insert", "paste"), "Paste");
    EXPECT_EQ(i18n::t("Insert"), "Insert");
    // No entry for this context: the plain word's translation.
    EXPECT_EQ(i18n::tc("Delete", "tab"), "Delete");
    EXPECT_EQ(i18n::tc("Unbekannt", "tab"), "Unbekannt");
  }
  LangGuard g(Lang::De);
  EXPECT_EQ(i18n::tc("Standard", "format"), "Standard");
  EXPECT_EQ(i18n::tc("Insert", "paste"), "Einfügen");
}

TEST(Lookup, FormatFillsPlaceholdersWhereTheLanguagePutsThem) {
  {
    LangGuard g(Lang::Tr);
    EXPECT_EQ(i18n::tf("Insert Function {}", "SUMME"), "SUMME İşlevini Ekle");
    EXPECT_EQ(i18n::tf("{}%", 50), "%50");
  }
  {
    LangGuard g(Lang::En);
    EXPECT_EQ(i18n::tf("Insert Function {}", std::string("SUM")), "Insert Function SUM");
    EXPECT_EQ(i18n::tf("Sum {}     Average {}     Min {}     Max {}     Count {}", 10, 2.5, 1, 4),
              "Sum 10     Average 2.5     Min 1     Max 4     Count ");
    EXPECT_EQ(i18n::tf("Version {}", "1.0.0", "surplus"), "Version 1.0.0");
  }
  LangGuard g(Lang::De);
  EXPECT_EQ(i18n::tf("Do you want to open “{}”? Your unsaved changes to “{}” will be lost.", "a"),
            "Möchten Sie „a“ öffnen? Ihre ungesicherten Änderungen an „“ gehen dabei verloren.");
  EXPECT_EQ(i18n::tf("{a} { } }{ {}{}", 1, 2), "{a} { } }{ 12");
}

// A failure's words are chosen when it is shown, not when it is made.
TEST(Lookup, FailureWordsFollowTheLanguageAtShowTime) {
  LangGuard g(Lang::De);
  auto parsed = cellaro::kern::formula::parse("SUM(1", cellaro::kern::Notation::english());
  ASSERT_FALSE(parsed);
  const plattform::Error damaged = cellaro::kern::xlsx::damaged();
  ASSERT_EQ(damaged.message, "Die Datei ist beschädigt oder keine Excel-Datei (.xlsx).");
  const plattform::Error unsaved = cellaro::doc::failure(plattform::ErrorKind::Io, "The file cannot be saved: {}", {"EIO"});
  ASSERT_EQ(unsaved.message, "Die Datei lässt sich nicht sichern: EIO");
  plattform::set_interface_lang(Lang::En);
  EXPECT_EQ(i18n::words(damaged), "The file is damaged or not an Excel file (.xlsx).");
  EXPECT_EQ(i18n::words(unsaved), "The file cannot be saved: EIO");
  const std::string shown = i18n::words(parsed.error());
  EXPECT_EQ(shown, "A \xE2\x80\x9C)\xE2\x80\x9D is missing after SUM.") << shown;
  plattform::set_interface_lang(Lang::De);
  EXPECT_EQ(i18n::words(damaged), damaged.message);
  // Without a key the message is all there is.
  EXPECT_EQ(i18n::words(plattform::Error{plattform::ErrorKind::Io, "disk full"}), "disk full");
}

TEST(Lookup, ConcurrentFirstUseSeesOneCatalogue) {
  LangGuard g(Lang::En);
  std::vector<std::thread> threads;
  std::vector<std::string> seen(8);
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = std::string(i18n::t("Copy")); });
  for (auto& th : threads) th.join();
  for (const auto& s : seen) EXPECT_EQ(s, "Copy");
  EXPECT_EQ(&i18n::catalog::catalogue(), &i18n::catalog::catalogue());
}

}  // namespace
