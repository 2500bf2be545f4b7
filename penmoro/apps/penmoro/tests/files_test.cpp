// Opening, saving and exporting through the scripted dialog double: where a document opens,
// where a save goes, when it must be a copy, and what each outcome notes.
#include <gtest/gtest.h>

#include <functional>

#include <filesystem>

#include "app_support.h"
#include "penmoro/doc/files.h"
#include "penmoro/editor/typing.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

namespace fs = std::filesystem;
using app::Launch;
using plattform::Lang;

const fs::path CORPUS = fs::path(TARVOLO_SOURCE_DIR) / "tests/corpus/docx/python-docx";

class Files : public testing::Test, public AppFixture {
 protected:
  LangGuard lang{Lang::En};
  void type(app::App& a, std::string_view text) { penmoro::editor::type_text(a.editor, text); }
  // A corpus file copied into the test's folder under a new name.
  std::string corpus(const char* name, const char* as) {
    const fs::path to = dir.path / as;
    fs::copy_file(CORPUS / name, to);
    return to.string();
  }
  const plattform::gui::ScriptedDialogs::Request& last_request() const { return dialogs->requests.back(); }
};

// The start of a PNG file of the given size, as far as pictures are read.
std::string png_header(std::uint32_t w, std::uint32_t h) {
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b += static_cast<char>((v >> s) & 0xff);
  return b + std::string(5, '\0');
}

std::vector<std::string> labels(const std::vector<plattform::gui::FileFilter>& filters) {
  std::vector<std::string> out;
  for (const auto& f : filters) out.push_back(f.name + " " + f.patterns.front());
  return out;
}

// [SECTION] Saving

// A Markdown file holds no pictures: saving one says so, in the interface language; a
// document that loses nothing is simply saved.
TEST_F(Files, SavingAsMarkdownNamesWhatTheFileLeavesOut) {
  struct Case {
    const char* lang;
    bool picture;
    std::string note;
  };
  const std::vector<Case> cases{
      {"en", true, "Saved. The Markdown file leaves out pictures."},
      {"de", true, "Gespeichert. Die Markdown-Datei lässt weg: Bilder."},
      {"en", false, "Saved"},
  };
  for (const Case& c : cases) {
    penmoro::settings::Settings s = settings();
    s.language = c.lang;
    app::App a = make(Launch{Launch::Blank{}}, s);
    type(a, "Bild: ");
    if (c.picture)
      a.editor.doc.insert_image(0, 6, penmoro::doc::Image::create(png_header(1, 1), 1, 1));
    const fs::path target = dir.path / "Notiz.md";
    fs::remove(target);
    dialogs->answers.push_back({target});
    if (c.picture) dialogs->alert_answers.push_back(1);  // asked first: saved anyway
    a.run_command(ctx, "file.save");
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(a.note, c.note);
  }
}

// A save into a format that holds less than the document says first what it leaves out and
// offers the Word document instead: at Save As, at every later Save of that file and at
// Save on closing; nothing is written until the user answers.
TEST_F(Files, ASaveThatLeavesSomethingOutAsksFirst) {
  app::App a = make(Launch{Launch::Blank{}}, settings());
  type(a, "Bild: ");
  a.editor.doc.insert_image(0, 6, penmoro::doc::Image::create(png_header(1, 1), 1, 1));
  const fs::path md = dir.path / "Notiz.md";
  auto alerts = [&] {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& r : dialogs->requests)
      if (r.kind == plattform::gui::ScriptedDialogs::Request::Kind::alert) out.emplace_back(r.options.title, r.message);
    return out;
  };
  // Save As .md, then Cancel: nothing written, still to be saved.
  dialogs->answers.push_back({md});
  dialogs->alert_answers.push_back(2);
  a.run_command(ctx, "file.save_as");
  EXPECT_FALSE(fs::exists(md));
  EXPECT_TRUE(a.editor.modified);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].first, "\u201CNotiz.md\u201D can't keep everything in this format.");
  EXPECT_EQ(alerts()[0].second, "This format leaves out pictures. To keep everything, save it as .docx instead.");
  // Saved anyway: the window stays on the Markdown file.
  dialogs->answers.push_back({md});
  dialogs->alert_answers.push_back(1);
  a.run_command(ctx, "file.save_as");
  ASSERT_TRUE(fs::exists(md));
  EXPECT_EQ(a.editor.path, md);
  const std::string written = testsupport::slurp(md);
  // A later Save asks again; Cancel leaves the file as it was.
  type(a, "!");
  dialogs->alert_answers.push_back(2);
  a.run_command(ctx, "file.save");
  EXPECT_EQ(alerts().size(), 3u);
  EXPECT_EQ(testsupport::slurp(md), written);
  EXPECT_TRUE(a.editor.modified);
  // The Word document instead: proposed beside the Markdown file, written with the picture.
  const fs::path docx = dir.path / "Notiz.docx";
  dialogs->alert_answers.push_back(0);
  dialogs->answers.push_back({docx});
  a.run_command(ctx, "file.save");
  EXPECT_EQ(last_request().options.file_name, "Notiz.docx");
  EXPECT_EQ(last_request().options.folder, dir.path);
  EXPECT_EQ(a.editor.path, docx);
  EXPECT_FALSE(a.editor.modified);
  EXPECT_EQ(testsupport::slurp(md), written);
  auto reopened = penmoro::doc::open(docx);
  ASSERT_TRUE(reopened);
  EXPECT_TRUE(reopened->body[0].runs.back().image || reopened->body[0].runs.front().image);
  EXPECT_EQ(alerts().size(), 4u) << "a Word document loses nothing: no question";
}

// Save on closing asks the same: Cancel keeps the window open and the file as it was.
TEST_F(Files, SaveOnClosingALossyFileAsksFirst) {
  const fs::path md = dir.path / "Liste.md";
  testsupport::spit(md, "Alt\n");
  app::App a = make(Launch{Launch::File{md.string()}});
  type(a, "Bild ");
  a.editor.doc.insert_image(0, 0, penmoro::doc::Image::create(png_header(1, 1), 1, 1));
  a.dialog = dialogs::SaveQuestion{};
  dialogs->alert_answers.push_back(2);
  a.answer_unsaved(ctx, dialogs::Unsaved::Save);
  EXPECT_EQ(testsupport::slurp(md), "Alt\n");
  EXPECT_FALSE(a.close_confirmed);
  EXPECT_TRUE(a.shown<dialogs::SaveQuestion>() != nullptr) << "asked again";
  ASSERT_FALSE(dialogs->requests.empty());
  EXPECT_EQ(dialogs->requests.back().kind, plattform::gui::ScriptedDialogs::Request::Kind::alert);
}

// Plain text keeps the words alone; what else the document has is named, in the language of
// the moment, and a document of plain words is saved without a question.
TEST_F(Files, PlainTextNamesTablesHeadingsAndPictures) {
  struct Case {
    const char* name;
    std::function<void(app::App&)> make;
    const char* lang;
    const char* message;  // none: no question
  };
  const Case cases[] = {
      {"plain words", [this](app::App& a) { type(a, "Nur Text"); }, "en", nullptr},
      {"a heading", [this](app::App& a) { type(a, "Titel"); a.editor.doc.body[0].style = penmoro::doc::Style::Heading1; }, "en",
       "This format leaves out headings, lists and character formats. To keep everything, save it as .docx instead."},
      {"a table and a picture", [this](app::App& a) {
         type(a, "x");
         a.editor.doc.insert_image(0, 1, penmoro::doc::Image::create(png_header(1, 1), 1, 1));
         a.editor.doc.insert_table(0, 1, 2, 2);
       }, "de", "Dieses Format l\u00E4sst weg: Bilder, Tabellen. Um alles zu behalten, sichern Sie stattdessen als .docx."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    penmoro::settings::Settings s = settings();
    s.language = c.lang;
    app::App a = make(Launch{Launch::Blank{}}, s);
    c.make(a);
    const fs::path txt = dir.path / "notiz.txt";
    fs::remove(txt);
    dialogs->requests.clear();
    dialogs->answers.push_back({txt});
    dialogs->alert_answers.push_back(1);
    a.run_command(ctx, "file.save_as");
    EXPECT_TRUE(fs::exists(txt));
    const auto& last = dialogs->requests.back();
    if (c.message) {
      ASSERT_EQ(last.kind, plattform::gui::ScriptedDialogs::Request::Kind::alert);
      EXPECT_EQ(last.message, c.message);
    } else {
      EXPECT_NE(last.kind, plattform::gui::ScriptedDialogs::Request::Kind::alert);
      dialogs->alert_answers.clear();
    }
  }
}

TEST_F(Files, ANewDocumentAsksWhereWithTheFourFormats) {
  app::App a = make();
  type(a, "Hallo");
  a.run_command(ctx, "file.save");  // cancelled: nothing written, nothing noted
  ASSERT_EQ(dialogs->requests.size(), 1u);
  const auto& o = last_request().options;
  EXPECT_EQ(o.title, "Save As");
  EXPECT_EQ(o.file_name, "Document1.docx");
  EXPECT_TRUE(o.folder.empty());
  EXPECT_EQ(labels(o.filters), (std::vector<std::string>{"Word Document (.docx) *.docx", "Plain Text (.txt) *.txt",
                                                         "Markdown (.md) *.md", "Web Page (.html) *.html"}));
  EXPECT_TRUE(a.editor.modified);
  EXPECT_FALSE(a.note);

  const fs::path target = dir.path / "Brief.docx";
  dialogs->answers.push_back({target});
  a.run_command(ctx, "file.save");
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(a.editor.path, target);
  EXPECT_FALSE(a.editor.modified);
  EXPECT_EQ(a.note, "Saved");
  EXPECT_EQ(a.settings.recent.front(), target.string());
  // From now on Save writes there without asking.
  type(a, "!");
  a.run_command(ctx, "file.save");
  EXPECT_EQ(dialogs->requests.size(), 2u);
  EXPECT_EQ(penmoro::doc::open(target)->body[0].text(), "Hallo!");
}

TEST_F(Files, TheFormatFollowsTheTypedNameNotTheFilter) {
  app::App a = make();
  type(a, "# Nicht fett");
  dialogs->answers.push_back({dir.path / "notiz.txt"});
  a.run_command(ctx, "file.save_as");
  EXPECT_EQ(testsupport::slurp(dir.path / "notiz.txt"), "# Nicht fett");
}

TEST_F(Files, AnEmptyAuthorIsTakenFromThePreferences) {
  app::App a = make();
  a.editor.doc.author.clear();
  dialogs->answers.push_back({dir.path / "a.docx"});
  a.run_command(ctx, "file.save");
  EXPECT_EQ(a.editor.doc.author, "Eva");
  EXPECT_EQ(penmoro::doc::open(dir.path / "a.docx")->author, "Eva");
}

TEST_F(Files, AWordFileWithLostFeaturesIsSavedAsACopy) {
  const std::string original = corpus("comments-rich-para.docx", "Bericht.docx");
  const std::string before = testsupport::slurp(original);
  app::App a = make(Launch{Launch::File{original}});
  ASSERT_FALSE(a.editor.doc.lost.empty());
  a.run_command(ctx, "file.save");
  ASSERT_EQ(dialogs->requests.size(), 1u);
  EXPECT_EQ(last_request().options.file_name, "Bericht (Copy).docx");
  EXPECT_EQ(last_request().options.folder, dir.path);

  const fs::path copy = dir.path / "Bericht (Copy).docx";
  dialogs->answers.push_back({copy});
  a.run_command(ctx, "file.save");
  EXPECT_EQ(a.note, "Saved as Bericht (Copy).docx. The original is unchanged.");
  EXPECT_EQ(testsupport::slurp(original), before);
  EXPECT_TRUE(a.editor.doc.lost.empty());
  EXPECT_EQ(a.editor.path, copy);
  // The copy holds only what is kept: saving again writes it without a dialog.
  a.run_command(ctx, "file.save");
  EXPECT_EQ(dialogs->requests.size(), 2u);
  EXPECT_EQ(a.note, "Saved");
}

TEST_F(Files, AViewOnlyShareIsSavedAsTheUsersOwnCopy) {
  const std::string local = write("Plan.txt", "Plan\n");
  app::App a = make(Launch{Launch::Cloud{local, "f-1", app::Shared{false, "Jana"}, 3}});
  ASSERT_TRUE(a.copy_rule());
  EXPECT_EQ(a.suggested_name(), "Plan (Copy).docx");
  dialogs->answers.push_back({dir.path / "Mein Plan.docx"});
  a.run_command(ctx, "file.save");
  EXPECT_EQ(dialogs->requests.size(), 1u);
  EXPECT_FALSE(a.shared);
  EXPECT_FALSE(a.orbela_file);
  EXPECT_EQ(testsupport::slurp(local), "Plan\n");
}

TEST_F(Files, AFailedSaveKeepsTheDocumentAsItWas) {
  const std::string path = write("Brief.txt", "Alt\n");
  app::App a = make(Launch{Launch::File{path}});
  type(a, "Neu ");
  dialogs->answers.push_back({dir.path / "fehlt" / "Brief.docx"});
  EXPECT_FALSE(a.save_as(true));
  ASSERT_TRUE(a.note);
  EXPECT_EQ(a.note->rfind("Could not save: ", 0), 0u) << *a.note;
  EXPECT_EQ(a.note->find('\n'), std::string::npos);
  EXPECT_TRUE(a.editor.modified);
  EXPECT_EQ(a.editor.path, fs::path(path));
  EXPECT_EQ(testsupport::slurp(path), "Alt\n");
}

TEST_F(Files, SavingThroughALinkKeepsTheLink) {
  const std::string real = write("echt.txt", "alt");
  const fs::path link = dir.path / "Verweis.txt";
  fs::create_symlink(real, link);
  app::App a = make(Launch{Launch::File{link.string()}});
  type(a, "neu ");
  a.run_command(ctx, "file.save");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(testsupport::slurp(real), "neu alt");
  EXPECT_EQ(a.editor.path, link);
}

TEST_F(Files, SaveAnsweredToTheClosingQuestionAsksAgainWhenTheDialogIsCancelled) {
  app::App a = make();
  type(a, "x");
  dialogs->answers.push_back({});           // the first save dialog is cancelled
  dialogs->answers.push_back({dir.path / "x.docx"});
  a.dialog = dialogs::SaveQuestion{};
  a.answer_unsaved(ctx, ::dialogs::Unsaved::Save);
  EXPECT_FALSE(fs::exists(dir.path / "x.docx"));
  EXPECT_FALSE(a.close_confirmed);
  EXPECT_TRUE(a.shown<dialogs::SaveQuestion>());              // the question is still up
  a.answer_unsaved(ctx, ::dialogs::Unsaved::Save);   // Save again
  EXPECT_TRUE(fs::exists(dir.path / "x.docx"));
  EXPECT_TRUE(a.close_confirmed);
  EXPECT_EQ(dialogs->requests.size(), 2u);  // dialog, dialog
}

// [SECTION] Opening

TEST_F(Files, TheOpenDialogOffersDocumentsThenWordFiles) {
  app::App a = make();
  a.run_command(ctx, "file.open");
  ASSERT_EQ(dialogs->requests.size(), 1u);
  const auto& o = last_request().options;
  EXPECT_EQ(o.title, "Open");
  EXPECT_TRUE(o.folder.empty());  // the dialog's own start: the documents folder
  ASSERT_EQ(o.filters.size(), 2u);
  EXPECT_EQ(o.filters[0].name, "Documents");
  EXPECT_EQ(o.filters[0].patterns,
            (std::vector<std::string>{"*.docx", "*.docm", "*.dotx", "*.dotm", "*.txt", "*.md", "*.html", "*.htm"}));
  EXPECT_EQ(o.filters[1].name, "Word Document");
  EXPECT_EQ(o.filters[1].patterns, (std::vector<std::string>{"*.docx"}));
  EXPECT_TRUE(a.untouched());  // cancelled: nothing changed
}

TEST_F(Files, ABlankWindowOpensInPlaceAndOthersAskForANewWindow) {
  const std::string first = write("Eins.md", "# Eins\n");
  const std::string second = write("Zwei.txt", "Zwei\n");
  app::App a = make();
  a.open_path(first);
  EXPECT_EQ(a.editor.path, fs::path(first));
  EXPECT_EQ(a.editor.name(), "Eins.md");
  EXPECT_EQ(a.settings.recent, (std::vector<std::string>{first}));
  EXPECT_TRUE(rec->windows.empty());

  // The same file, also with a doubled slash, is already here.
  a.open_path(first);
  a.open_path((dir.path.string() + "//Eins.md"));
  EXPECT_TRUE(rec->windows.empty());
  a.open_path(second);
  EXPECT_EQ(rec->windows, (std::vector<std::vector<std::string>>{{second}}));
  EXPECT_EQ(a.editor.path, fs::path(first));
}

TEST_F(Files, AFileThatDoesNotOpenLeavesABlankWindowBlankWithOneLine) {
  const std::string bad = write("Report.docx", "PK\x03\x04 kein Archiv");
  app::App a = make();
  a.open_path(bad);
  ASSERT_TRUE(a.open_error);
  EXPECT_EQ(app::open_failure_text(*a.open_error).rfind("Could not open Report.docx. ", 0), 0u) << app::open_failure_text(*a.open_error);
  EXPECT_EQ(app::open_failure_text(*a.open_error).find('\n'), std::string::npos);
  EXPECT_TRUE(a.untouched());
  EXPECT_TRUE(a.settings.recent.empty());
}

TEST_F(Files, SameFileComparesComponents) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  for (const Case& c : {Case{"/a/b.docx", "/a/b.docx", true}, Case{"/a//b.docx", "/a/b.docx", true},
                        Case{"/a/b.docx", "/a/c.docx", false}, Case{"/a/b.docx", "/a/b.docx/x", false},
                        Case{"a/b", "/a/b", false}, Case{"/a/./b", "/a/b", false}})
    EXPECT_EQ(app::same_file(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST_F(Files, LostFeaturesReadWithTheirCounts) {
  const std::vector<std::pair<penmoro::doc::Lost, std::uint32_t>> lost = {{penmoro::doc::Lost::Comments, 2}, {penmoro::doc::Lost::Macros, 1}};
  EXPECT_EQ(app::lost_texts(lost), (std::vector<std::string>{"comments (2)", "macros"}));
  LangGuard de(Lang::De);
  EXPECT_EQ(app::lost_texts(lost).front(), "Kommentare (2)");
}

// [SECTION] Documents made by the assistant

TEST_F(Files, AnAssistantDocumentHasNoPathInItsWindow) {
  app::App a = make();
  type(a, "schon da");
  a.run_command(ctx, R"(ai.new_document {"markdown": "# Hallo", "titel": "Gruß"})");
  ASSERT_EQ(rec->windows.size(), 1u);
  const fs::path handed = rec->windows[0][0];
  EXPECT_FALSE(app::same_file(handed.parent_path(), fs::temp_directory_path()));

  app::App b = make(Launch{Launch::File{handed.string()}});
  EXPECT_FALSE(b.editor.path);
  EXPECT_TRUE(b.editor.modified);
  EXPECT_EQ(b.editor.doc.body[0].text(), "Hallo");
  EXPECT_FALSE(fs::exists(handed));
  EXPECT_TRUE(b.settings.recent.empty());
  // A plain Save asks where the document goes.
  b.run_command(ctx, "file.save");
  ASSERT_EQ(dialogs->requests.size(), 1u);
  EXPECT_EQ(dialogs->requests[0].options.file_name, "Gruß.docx");
}

// [SECTION] PDF

TEST_F(Files, ThePdfTakesTheDocumentsNameAndFolder) {
  const std::string path = write("Report.txt", "Text\n");
  app::App a = make(Launch{Launch::File{path}});
  type(a, "x");
  const fs::path pdf = dir.path / "Report.pdf";
  dialogs->answers.push_back({pdf});
  a.run_command(ctx, "file.pdf");
  ASSERT_EQ(dialogs->requests.size(), 1u);
  EXPECT_EQ(last_request().options.file_name, "Report.pdf");
  EXPECT_EQ(last_request().options.folder, dir.path);
  EXPECT_EQ(labels(last_request().options.filters), (std::vector<std::string>{"PDF *.pdf"}));
  EXPECT_EQ(a.note, "PDF exported");
  EXPECT_EQ(testsupport::slurp(pdf).rfind("%PDF", 0), 0u);
  EXPECT_TRUE(a.editor.modified);  // an export is no save
  EXPECT_EQ(a.editor.path, fs::path(path));

  app::App blank = make();
  blank.run_command(ctx, "file.pdf");
  EXPECT_EQ(last_request().options.file_name, "Document1.pdf");
  EXPECT_FALSE(blank.note);  // cancelled
}

// A failed save or export keeps its error: noted in German, the note speaks English after the
// switch.
TEST_F(Files, AFailureNotedInGermanIsShownInEnglishAfterTheSwitch) {
  struct Case {
    const char* command;
    const char* file;
    const char* german, *english;
  };
  for (const Case& c : {Case{"file.save_as", "Brief.docx", "Konnte nicht speichern: ", "Could not save: "},
                        Case{"file.pdf", "a.pdf", "Das PDF konnte nicht erstellt werden: ", "Could not export the PDF: "}}) {
    app::App a = make();
    std::optional<std::string> english;
    {
      LangGuard de(Lang::De);
      dialogs->answers.push_back({dir.path / "fehlt" / c.file});
      a.run_command(ctx, c.command);
      ASSERT_TRUE(a.note) << c.command;
      EXPECT_EQ(a.shown_note()->rfind(c.german, 0), 0u) << *a.shown_note();
      LangGuard en(Lang::En);
      english = a.shown_note();
    }
    ASSERT_TRUE(english);
    EXPECT_EQ(english->rfind(c.english, 0), 0u) << *english;
    EXPECT_EQ(english->find("Konnte"), std::string::npos) << *english;
  }
}

TEST_F(Files, APdfThatCannotBeWrittenIsNoted) {
  app::App a = make();
  dialogs->answers.push_back({dir.path / "fehlt" / "a.pdf"});
  a.run_command(ctx, "file.pdf");
  ASSERT_TRUE(a.note);
  EXPECT_EQ(a.note->rfind("Could not export the PDF: ", 0), 0u) << *a.note;
}

}  // namespace

namespace {

class KeptFiles : public testing::Test, public AppFixture {};

// What the system's end keeps, the next start offers back: each unsaved document under a name
// of its own in the user's data folder, opened again as unsaved work (no path, so Save asks
// where) with a note naming it; a document without changes is not kept.
TEST_F(KeptFiles, UnsavedWorkKeptAtTheEndOpensAgainAtTheNextStart) {
  testsupport::EnvGuard env;
  env.set("XDG_DATA_HOME", (dir.path / "daten").c_str());
  const fs::path kept = dir.path / "daten" / "tarvolo" / "penmoro" / "ungesichert";
  ASSERT_EQ(app::kept_dir(), kept);
  app::App clean = make();
  ASSERT_TRUE(clean.keep_for_next_start());
  EXPECT_TRUE(app::kept_documents().empty()) << "nothing unsaved, nothing kept";
  app::App one = make();
  penmoro::editor::type_text(one.editor, "Erster Entwurf");
  app::App two = make();
  penmoro::editor::type_text(two.editor, "Zweiter Entwurf");
  ASSERT_TRUE(one.keep_for_next_start());
  ASSERT_TRUE(two.keep_for_next_start());
  EXPECT_FALSE(one.editor.modified);
  const std::vector<std::string> files = app::kept_documents();
  ASSERT_EQ(files, (std::vector<std::string>{(kept / "Document1 (2).docx").string(), (kept / "Document1.docx").string()}));
  // The next start: the first file in the window, as unsaved work with its note.
  app::App next = make(Launch{Launch::File{files[1]}});
  EXPECT_EQ(next.editor.doc.body[0].text(), "Erster Entwurf");
  EXPECT_TRUE(next.editor.modified);
  EXPECT_FALSE(next.editor.path);
  EXPECT_EQ(next.shown_note(), std::optional<std::string>("Unsaved changes of the last session: Document1.docx"));
  // The second handed to an untouched window, as the start hands them over.
  app::App other = make();
  other.open_path(files[0]);
  EXPECT_EQ(other.editor.doc.body[0].text(), "Zweiter Entwurf");
  EXPECT_TRUE(other.editor.modified);
  EXPECT_TRUE(app::kept_documents().empty()) << "each is offered once";
}

}  // namespace
