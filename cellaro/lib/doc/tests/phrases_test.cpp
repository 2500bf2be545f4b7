// The document's texts: one catalogue table in the shape of every other, shown in the
// interface language, and failures that name their row so that the program can choose the
// words when it shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "cellaro/doc/changes.h"
#include "cellaro/doc/doc.h"
#include "cellaro/doc/phrases.h"
#include "cellaro/kern/lang.h"
#include "plattform/files.h"
#include "plattform/read_budget.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace cellaro::doc {
namespace {

using plattform::Lang;

using InterfaceLang = testsupport::LangGuard;

TEST(DocPhrases, TheTableIsCompleteAndKeepsItsPlaceholders) {
  EXPECT_GE(phrases().size(), 4u);
  EXPECT_EQ(plattform::catalogue_faults(phrases()), std::vector<std::string>{});
  // Keyed by the English text; "Copy#noun" says which "Copy" it is beside the program's verb.
  for (const plattform::TextRow& r : phrases()) EXPECT_EQ(r.key.substr(0, r.key.find('#')), r.en) << r.key;
}

// The words follow the interface language, also where the engine works in another one.
TEST(DocPhrases, ShownWordsFollowTheInterfaceLanguage) {
  struct Case {
    Lang lang;
    const char* title;
    const char* copy;
    const char* box;
  };
  const Case cases[] = {
      {Lang::De, "Ohne Titel", "Ohne Titel (Kopie).xlsx", "Text"},
      {Lang::En, "Untitled", "Untitled (Copy).xlsx", "Text"},
      {Lang::Tr, "Adsız", "Adsız (Kopya).xlsx", "Metin"},
      {Lang::Pl, "Bez tytułu", "Bez tytułu (Kopia).xlsx", "Tekst"},
  };
  cellaro::kern::LangScope engine(cellaro::kern::Lang::De);
  for (const Case& c : cases) {
    InterfaceLang l(c.lang);
    Doc d = Doc::new_(Workbook::new_());
    EXPECT_EQ(d.title(), c.title);
    EXPECT_EQ(d.copy_name(), c.copy);
    d.change(act::add_text_box(100));
    ASSERT_EQ(d.current().texts.size(), 1u);
    EXPECT_EQ(d.current().texts[0].text.str(), c.box);
  }
  InterfaceLang en(Lang::En);
  EXPECT_EQ(phrase("no such text"), "no such text");
}

// A failed read or save names its row and the reason as the argument; the message is that
// row filled in the interface language.
TEST(DocPhrases, FileFailuresNameTheirRow) {
  InterfaceLang en(Lang::En);
  testsupport::TempDir t;
  std::vector<plattform::Error> made;
  auto missing = Doc::open(t.path / "nichts.csv");
  ASSERT_FALSE(missing);
  made.push_back(missing.error());
  Doc d = Doc::new_(Workbook::new_());
  plattform::test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
  auto saved = d.save(t.path / "voll.csv");
  plattform::test_hooks::set_write_fault(nullptr);
  ASSERT_FALSE(saved);
  made.push_back(saved.error());
  const char* starts[] = {"The file “", "The file cannot be saved: "};
  for (std::size_t i = 0; i < made.size(); ++i) {
    const plattform::Error& e = made[i];
    SCOPED_TRACE(e.message);
    // A file the system would not hand over is the kit's row, the rest the document's own.
    const auto rows = i == 0 ? plattform::read_budget_texts() : phrases();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const plattform::TextRow& r) { return r.key == e.key; });
    ASSERT_NE(row, rows.end());
    ASSERT_EQ(e.args.size(), 1u);
    EXPECT_FALSE(e.args[0].empty());
    EXPECT_EQ(e.message, plattform::fill(row->en, e.args));
    EXPECT_EQ(e.message.rfind(starts[i], 0), 0u);
  }
  EXPECT_EQ(made[0].kind, plattform::ErrorKind::NotFound);
}

// A save the disk refuses says so in every interface language, the system's reason after it.
TEST(DocPhrases, SaveFailureInEveryLanguage) {
  struct Case {
    Lang lang;
    const char* start;
  };
  const Case cases[] = {
      {Lang::De, "Die Datei lässt sich nicht sichern: "},
      {Lang::En, "The file cannot be saved: "},
      {Lang::Tr, "Dosya kaydedilemiyor: "},
      {Lang::Pl, "Nie można zapisać pliku: "},
  };
  testsupport::TempDir t;
  for (const Case& c : cases) {
    InterfaceLang l(c.lang);
    Doc d = Doc::new_(Workbook::new_());
    plattform::test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
    auto saved = d.save(t.path / "voll.xlsx");
    plattform::test_hooks::set_write_fault(nullptr);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().message.rfind(c.start, 0), 0u) << saved.error().message;
    EXPECT_GT(saved.error().message.size(), std::string_view(c.start).size());
  }
}

}  // namespace
}  // namespace cellaro::doc
