// A window's state as built from each start request, and the names it gives its document.
#include <gtest/gtest.h>

#include "app_support.h"
#include "penmoro/doc/files.h"
#include "penmoro/doc/templates.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

using app::Launch;
using plattform::Lang;

class AppState : public testing::Test, public AppFixture {};

TEST_F(AppState, DefaultStartShowsTheGalleryExactlyWhenTheSettingSaysSo) {
  EXPECT_TRUE(make(Launch{}).gallery_open);
  penmoro::settings::Settings s = settings();
  s.gallery = false;
  EXPECT_FALSE(make(Launch{}, s).gallery_open);
  EXPECT_FALSE(make(Launch{Launch::Blank{}}).gallery_open);
}

TEST_F(AppState, ATemplateStartKeepsTheGalleryClosed) {
  app::App a = make(Launch{Launch::Template{2}});
  EXPECT_FALSE(a.gallery_open);
  EXPECT_GT(a.editor.doc.body.size(), 1u);  // the report, not the blank document
  EXPECT_FALSE(a.editor.path);
  EXPECT_FALSE(a.untouched());
  EXPECT_TRUE(make(Launch{Launch::Template{0}}).untouched());
}

TEST_F(AppState, AFileThatOpensIsRememberedAsRecent) {
  const std::string path = write("Notiz.txt", "Hallo Welt\n");
  app::App a = make(Launch{Launch::File{path}});
  ASSERT_TRUE(a.editor.path);
  EXPECT_EQ(a.editor.path->string(), path);
  EXPECT_EQ(a.editor.doc.body[0].text(), "Hallo Welt");
  EXPECT_FALSE(a.open_error);
  ASSERT_FALSE(a.settings.recent.empty());
  EXPECT_EQ(a.settings.recent.front(), path);
  // And the file on the disk says the same.
  auto stored = penmoro::settings::Settings::load_from(settings_file());
  ASSERT_FALSE(stored.recent.empty());
  EXPECT_EQ(stored.recent.front(), path);
}

TEST_F(AppState, AMissingFileGivesABlankDocumentAndTheFailedBand) {
  LangGuard g(Lang::En);
  const std::string path = (dir.path / "fehlt.docx").string();
  app::App a = make(Launch{Launch::File{path}});
  ASSERT_TRUE(a.open_error);
  EXPECT_EQ(app::open_failure_text(*a.open_error).rfind("Could not open fehlt.docx. ", 0), 0u) << app::open_failure_text(*a.open_error);
  EXPECT_FALSE(a.editor.path);
  EXPECT_TRUE(a.untouched());
  EXPECT_TRUE(a.settings.recent.empty());
  EXPECT_FALSE(std::filesystem::exists(settings_file()));
}

TEST_F(AppState, AStoreDocumentKeepsItsIdentityOnlyWhenItOpens) {
  const std::string path = write("Bericht.txt", "Inhalt\n");
  app::App a = make(Launch{Launch::Cloud{path, "f-1", app::Shared{false, "Eva"}, 7}});
  EXPECT_EQ(a.orbela_file, (app::OrbelaFile{.id = "f-1", .version = 7}));
  EXPECT_EQ(a.shared, (app::Shared{false, "Eva"}));
  EXPECT_EQ(a.saved_generation, a.editor.revision);

  app::App gone = make(Launch{Launch::Cloud{(dir.path / "weg.docx").string(), "f-2", std::nullopt, 3}});
  EXPECT_FALSE(gone.orbela_file);
  EXPECT_FALSE(gone.shared);
  EXPECT_TRUE(gone.open_error);
}

TEST_F(AppState, EveryWindowHasItsOwnEditorId) {
  app::App a = make();
  app::App b = make();
  EXPECT_NE(a.editor.id, b.editor.id);
}

TEST_F(AppState, TheLanguageComesFromTheSettings) {
  penmoro::settings::Settings s = settings();
  s.language = "pl";
  app::App a = make(Launch{}, s);
  EXPECT_EQ(plattform::interface_lang(), Lang::Pl);
  EXPECT_EQ(a.editor.lang, Lang::Pl);
  s.language = "tr";
  make(Launch{}, s);
  EXPECT_EQ(plattform::interface_lang(), Lang::Tr);
  plattform::set_interface_lang(Lang::En);
}

TEST_F(AppState, SuggestedNameMarksACopy) {
  LangGuard g(Lang::De);
  penmoro::settings::Settings s = settings();
  s.language = "de";
  app::App a = make(Launch{}, s);
  a.editor.path = std::filesystem::path("/tmp/x/Bericht.final.docx");
  EXPECT_EQ(a.suggested_name(), "Bericht.final.docx");
  a.shared = app::Shared{true, "Eva"};
  EXPECT_EQ(a.suggested_name(), "Bericht.final.docx");
  a.shared = app::Shared{false, "Eva"};
  EXPECT_EQ(a.suggested_name(), "Bericht.final (Kopie).docx");
  a.shared.reset();
  a.editor.doc.lost.push_back({penmoro::doc::Lost{}, 1});
  EXPECT_EQ(a.suggested_name(), "Bericht.final (Kopie).docx");
}

TEST_F(AppState, ANewDocumentIsInTheInterfaceLanguage) {
  penmoro::settings::Settings s = settings();
  s.language = "en";
  EXPECT_EQ(make(Launch{Launch::Blank{}}, s).editor.doc.language, "en-US");
  s.language = "pl";
  EXPECT_EQ(make(Launch{Launch::Blank{}}, s).editor.doc.language, "pl-PL");
  EXPECT_EQ(app::language_tag(plattform::Lang::De), "de-DE");
  EXPECT_EQ(app::language_tag(plattform::Lang::Tr), "tr-TR");
}

// A template's texts are in the interface language and marked with the language they are
// written in; the letter is German in every interface.
TEST_F(AppState, ATemplateIsMarkedWithTheLanguageOfItsText) {
  penmoro::settings::Settings s = settings();
  struct Case {
    const char* interface_code;
    std::uint64_t number;
    const char* title;  // the first paragraph's text
    const char* language;
  } cases[] = {
      {"en", penmoro::doc::templates::LETTER, nullptr, "de-DE"},
      {"pl", penmoro::doc::templates::LETTER, nullptr, "de-DE"},
      {"de", penmoro::doc::templates::REPORT, "Bericht", "de-DE"},
      {"en", penmoro::doc::templates::REPORT, "Report", "en-US"},
      {"tr", penmoro::doc::templates::REPORT, "Rapor", "tr-TR"},
      {"en", penmoro::doc::templates::BLANK, "", "en-US"},
  };
  for (const Case& c : cases) {
    s.language = c.interface_code;
    const penmoro::doc::Doc d = app::from_template(c.number, s);
    EXPECT_EQ(d.language, c.language) << c.interface_code << " " << c.number;
    if (c.title) {
      EXPECT_EQ(d.body[0].text(), c.title) << c.interface_code << " " << c.number;
    }
  }
}

TEST_F(AppState, SuggestedNameOfAnUnnamedDocument) {
  LangGuard g(Lang::En);
  app::App a = make();
  a.editor.doc.title.clear();
  EXPECT_EQ(a.suggested_name(), "Document1.docx");
  a.editor.doc.title = "Angebot";
  EXPECT_EQ(a.suggested_name(), "Angebot.docx");
}

TEST_F(AppState, OpenFailureTextNamesTheFile) {
  LangGuard g(Lang::De);
  EXPECT_EQ(app::open_failure_text("/a/b/Brief.docx", "kaputt"), "Konnte nicht öffnen: Brief.docx. kaputt");
  EXPECT_EQ(app::open_failure_text("/", "x"), "Konnte nicht öffnen: /. x");
}

TEST(ParagraphPages, CountFromOneAsPrinted) {
  penmoro::layout::Layout l;
  l.pages = {{{0, 0}, {1, 0}}, {{1, 1}, {3, 0}}};
  EXPECT_EQ(app::paragraph_pages(l, 5), (std::vector<std::uint64_t>{1, 1, 1, 2, 2}));
  EXPECT_EQ(app::paragraph_pages(penmoro::layout::Layout{}, 2), (std::vector<std::uint64_t>{1, 1}));
}

TEST_F(AppState, TheReadersTextsFollowTheInterfaceLanguage) {
  LangGuard g(Lang::En);
  EXPECT_EQ(app::open_failure_text("/a/b.docx", "Die Datei enthält kein Word-Dokument."),
            "Could not open b.docx. The file contains no Word document.");
  EXPECT_EQ(app::reader_error_text("Das Dokument ist beschädigt: line 1"), "The document is damaged: line 1");
  EXPECT_EQ(app::reader_error_text("Die Datei ist kein Word-Dokument (.docx)."), "The file is not a Word document (.docx).");
  EXPECT_EQ(app::reader_error_text("Das Dokument hat keinen Inhalt."), "The document has no content.");
  LangGuard de(Lang::De);
  EXPECT_EQ(app::reader_error_text("Das Dokument ist beschädigt: line 1"), "Das Dokument ist beschädigt: line 1");
}

}  // namespace

namespace {

class UntitledNames : public testing::Test, public AppFixture {};

// Every window holding an untitled document is "Document1" in the interface language,
// however many are open: the window's number is no part of the document's name, of the name
// a save suggests or of the PDF's. A window with a file, or a document with a title, is
// named by that.
TEST_F(UntitledNames, EveryNewWindowIsDocument1) {
  struct Case {
    plattform::Lang lang;
    const char* name;
  };
  const Case cases[] = {{plattform::Lang::En, "Document1"}, {plattform::Lang::De, "Dokument1"},
                        {plattform::Lang::Tr, "Belge1"}, {plattform::Lang::Pl, "Dokument1"}};
  std::optional<app::App> first(make());
  std::optional<app::App> second(make());
  for (const Case& c : cases) {
    LangGuard lang(c.lang);
    EXPECT_EQ(first->document_name(), c.name);
    EXPECT_EQ(second->document_name(), c.name);
    EXPECT_EQ(second->suggested_name(), std::string(c.name) + ".docx");
  }
  first.reset();
  app::App third = make();
  EXPECT_EQ(third.document_name(), "Document1");
  const std::string file = write("Brief.txt", "Hallo");
  app::App opened = make(app::Launch{app::Launch::File{file}});
  EXPECT_EQ(opened.document_name(), "Brief.txt");
  third.editor.doc.title = "Angebot";
  EXPECT_EQ(third.document_name(), "Angebot");
}

}  // namespace
