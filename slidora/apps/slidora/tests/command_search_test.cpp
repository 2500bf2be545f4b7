// The command search reads the command records: their labels and search words in four
// languages, then the shapes of the Insert menu; its rankings.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/commands.h"
#include "slidora/i18n/i18n.h"
#include "plattform/chars.h"
#include "search/command_search.h"
#include "testsupport/lang.h"

namespace {

using plattform::Lang;

std::vector<std::string> labels(const std::vector<search::Hit>& hits) {
  std::vector<std::string> out;
  for (const search::Hit& h : hits) out.emplace_back(h.label);
  return out;
}

class CommandSearch : public testing::Test {
 protected:
  CommandSearch() { slidora::i18n::set_lang(Lang::De); }
  testsupport::LangGuard lang_;
};

// Labelled records the search leaves out: the search itself, and a second way to one view.
const std::set<std::string_view> UNSEARCHED = {command::HELP_SEARCH, command::VIEW_LIGHT_TABLE};

TEST_F(CommandSearch, EveryLabelledRecordCarriesItsWordsInFourLanguages) {
  std::size_t searched = 0;
  for (const appkit::Entry<>& e : command::entries().rows()) {
    SCOPED_TRACE(e.id);
    const bool labelled = *e.label != '\0';
    if (!labelled || UNSEARCHED.contains(e.id)) {
      EXPECT_TRUE(e.words.de.empty());
      continue;
    }
    ++searched;
    EXPECT_TRUE(slidora::i18n::has(e.label)) << e.label;
    for (const Lang l : {Lang::De, Lang::En, Lang::Tr, Lang::Pl}) {
      const std::string_view w = e.words.in(l);
      EXPECT_FALSE(w.empty()) << plattform::code(l);
      EXPECT_EQ(plattform::to_lower(w), w) << plattform::code(l);
      EXPECT_FALSE(w.starts_with(' ') || w.ends_with(' ') || w.find("  ") != std::string_view::npos) << w;
    }
  }
  EXPECT_GT(searched, 120u);
  for (const search::Hit& h : search::find("")) EXPECT_NE(command::kit().dispatch(h.id), nullptr) << h.id;
}

// What a native speaker types, in the interface language of that speaker, finds the command
// first; the German and English words find it in every language.
TEST_F(CommandSearch, QueriesInFourLanguagesFindTheirCommandFirst) {
  using namespace command;
  const struct {
    const char* id;
    const char* de;
    const char* en;
    const char* tr;
    const char* pl;
  } cases[] = {
      {FMT_BOLD, "fett", "bold", "kalın", "pogrub"},
      {FMT_ITALIC, "kursiv", "italic", "italik", "kursywa"},
      {FMT_UNDERLINE, "unterstrichen", "underline", "altı çizili", "podkreśl"},
      {EDIT_UNDO, "rückgängig", "undo", "geri al", "cofnij"},
      {EDIT_PASTE, "einfügen", "paste", "yapıştır", "wklej"},
      {EDIT_CUT, "ausschneiden", "cut", "kes", "wytnij"},
      {SLIDE_DUPLICATE, "folie duplizieren", "duplicate slide", "slaytı çoğalt", "duplikuj slajd"},
      {FILE_SAVE, "speichern", "save", "kaydet", "zapisz"},
      {FILE_PRINT, "drucken", "print", "yazdır", "drukuj"},
      {FILE_PDF, "pdf", "pdf", "pdf", "pdf"},
      {FILE_SHARE, "freigeben", "share", "paylaş", "udostępnij"},
      {INSERT_SLIDE, "neue folie", "new slide", "yeni slayt", "nowy slajd"},
      {SLIDE_DELETE, "folie löschen", "delete slide", "slaytı sil", "usuń slajd"},
      {INSERT_TABLE, "tabelle", "table", "tablo", "tabela"},
      {TABLE_MERGE, "zellen verbinden", "merge cells", "birleştir", "scal"},
      {CHART_PIE, "kreisdiagramm", "pie chart", "pasta", "kołowy"},
      {INSERT_PICTURE, "foto", "photo", "fotoğraf", "zdjęcie"},
      {INSERT_LINK, "hyperlink", "hyperlink", "bağlantı", "hiperłącze"},
      {FMT_BULLETS, "aufzählung", "bullets", "madde işaret", "punktory"},
      {FMT_CENTER, "zentrieren", "centre", "ortala", "wyśrodkuj"},
      {ARR_GROUP, "gruppieren", "group", "grupla", "grupuj"},
      {VIEW_GRID, "gitternetz", "gridlines", "kılavuz çizgi", "linie siatki"},
      {LOOK_DARK, "dunkelmodus", "dark mode", "karanlık", "ciemny"},
      {PLAY_START, "von beginn", "from beginning", "baştan", "od początku"},
      {VIEW_NOTES, "referentennotizen", "speaker notes", "konuşmacı", "prelegenta"},
      {APP_SETTINGS, "einstellungen", "preferences", "tercihler", "preferencje"},
      {KI_ASK, "assistent", "assistant", "asistan", "asystent"},
      {REVIEW_ACCESS, "barrierefreiheit", "accessibility", "erişilebilirlik", "dostępu"},
  };
  for (const auto& c : cases) {
    const std::pair<Lang, const char*> asked[] = {{Lang::De, c.de}, {Lang::En, c.en}, {Lang::Tr, c.tr}, {Lang::Pl, c.pl}};
    for (const auto& [l, query] : asked) {
      slidora::i18n::set_lang(l);
      const std::vector<search::Hit> hits = search::find(query);
      ASSERT_FALSE(hits.empty()) << query;
      EXPECT_EQ(hits.front().id, c.id) << query << " in " << plattform::code(l);
    }
    // German words count in every language.
    for (const Lang l : {Lang::En, Lang::Tr, Lang::Pl}) {
      slidora::i18n::set_lang(l);
      const std::vector<search::Hit> hits = search::find(c.de);
      EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [&](const search::Hit& h) { return h.id == c.id; }))
          << c.de << " in " << plattform::code(l);
    }
  }
}

TEST_F(CommandSearch, Rankings) {
  using V = std::vector<std::string>;
  const struct {
    std::string query;
    V expected;
  } cases[] = {
      // Labels that begin with the query in table order, then those found through words.
      {"neu", {"New…", "New Slide", "Rehearse Timings"}},
      {"NEU", {"New…", "New Slide", "Rehearse Timings"}},
      {"pdf", {"PDF…", "PDF with Notes…"}},
      // The whole query is compared untrimmed: "neue " begins no label but "Neue Folie".
      {"neue ", {"New Slide", "New…", "Rehearse Timings"}},
      {" neue", {"New…", "New Slide", "Rehearse Timings"}},
      // Words in any order, from the label and the words.
      {"slide löschen", {"Delete Slide"}},
      {"löschen slide", {"Delete Slide"}},
      // The shapes of the Insert menu by name, after the commands.
      {"ellipse", {"Oval"}},
      {"sechseck", {"Hexagon"}},
      {"zzz", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(labels(search::find(c.query)), c.expected) << c.query;
  const auto paste = search::find("einfügen");
  ASSERT_FALSE(paste.empty());
  EXPECT_EQ(paste.front().id, command::EDIT_PASTE);
  const auto shape = search::find("sechseck");
  ASSERT_EQ(shape.size(), 1u);
  EXPECT_EQ(shape.front().id, command::with_arg(command::INSERT_SHAPE, "hexagon"));
}

TEST_F(CommandSearch, AnEmptyQueryListsTheSearchedRecordsThenTheShapes) {
  const auto all = search::find("");
  const auto blanks = search::find("   ");
  EXPECT_EQ(all, blanks);
  ASSERT_GT(all.size(), 170u);
  EXPECT_EQ(all[0].id, command::FILE_NEW);
  EXPECT_EQ(all.back().id, command::with_arg(command::INSERT_SHAPE, "flowChartMagneticDisk"));
}

TEST_F(CommandSearch, TheInterfaceLanguageLabelCountsFirst) {
  slidora::i18n::set_lang(Lang::En);
  const auto hits = search::find("paste");
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().id, command::EDIT_PASTE);
  // A record's context goes with its label key.
  for (const search::Hit& h : search::find("")) EXPECT_TRUE(slidora::i18n::has(h.label)) << h.label;
}

}  // namespace
