// A window's files: opening by extension, saving with its target rules and the protected
// source, exports and printing, each through scripted dialogs and a printing double.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "app/app.h"
#include "app/dialogs.h"
#include "command/command.h"
#include "slidora/i18n/i18n.h"
#include "io/io.h"
#include "slidora/model/file.h"
#include "slidora/model/layout.h"
#include "plattform/files.h"
#include "plattform/picture_convert.h"
#include "pptx_fixture.h"
#include "print/ipp_printer.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

namespace fs = std::filesystem;
using app::App;
using plattform::gui::ScriptedDialogs;

class Files : public testing::Test {
 protected:
  Files() { env_.set("ORBELA_SPRACHE", "de"); }

  App make() {
    App a = App::with_args({}, tmp_.path / "Slidora");
    auto d = std::make_unique<ScriptedDialogs>();
    dialogs_ = d.get();
    a.dialogs = std::move(d);
    a.start.reset();
    return a;
  }
  fs::path at(const std::string& name) const { return tmp_.path / name; }
  // The report on screen: the message dialog's title and text, else the notice.
  std::string said(const App& a) const {
    if (a.dialog)
      if (const auto* m = std::get_if<dialogs::Message>(&*a.dialog)) {
        const std::string text = dialogs::message_text(*m);
        return dialogs::message_title(*m) + (text.empty() ? "" : " " + text);
      }
    return a.notice ? a.notice->text : std::string("(nothing)");
  }
  // The user reads the open message and closes it with OK, as the window asks before going on.
  static void ok(App& a) {
    ASSERT_TRUE(a.dialog && std::holds_alternative<dialogs::Message>(*a.dialog));
    app::answer_dialog(a, dialogs::Choice::confirm);
  }
  void answer(const fs::path& p) { dialogs_->answers.push_back({p}); }

  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-files"};
  plattform::gui::Context ctx_{[] {}};
  ScriptedDialogs* dialogs_ = nullptr;
};

TEST_F(Files, TheExtensionChoosesTheReader) {
  ASSERT_TRUE(plattform::atomic_write(at("Folien.PPTX"), fixture::pptx("Hallo", false)));
  ASSERT_TRUE(plattform::atomic_write(at("Vorlage.potx"), fixture::pptx("Vorlage", false)));
  ASSERT_TRUE(plattform::atomic_write(at("Makros.pptm"), fixture::pptx("Makros", false)));
  ASSERT_TRUE(plattform::atomic_write(at("Falsch.slidora"), fixture::pptx("Hallo", false)));
  ASSERT_TRUE(slidora::model::file::save_to(at("Eigen.pptx"), slidora::model::templates::new_deck("Orbela", "", "2026-12-17 10:00:00")));
  ASSERT_TRUE(plattform::atomic_write(at("Geheim.pptx"), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest", 13)));
  ASSERT_TRUE(plattform::atomic_write(at("Alt.ppt"), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest", 13)));
  const struct {
    const char* name;
    bool opens;
    bool keeps_path;
    const char* says;
  } cases[] = {
      {"Folien.PPTX", true, true, ""},
      {"Vorlage.potx", true, false, ""},
      {"Makros.pptm", true, false, ""},
      {"Falsch.slidora", false, false, "„Falsch.slidora“ lässt sich nicht öffnen. Die Datei ist keine Slidora-Präsentation."},
      {"Eigen.pptx", false, false, "„Eigen.pptx“ lässt sich nicht öffnen. Die Datei ist keine PowerPoint-Präsentation."},
      {"Geheim.pptx", false, false, "„Geheim.pptx“ lässt sich nicht öffnen. Die Datei ist verschlüsselt oder im alten"},
      {"Alt.ppt", false, false, "„Alt.ppt“ lässt sich nicht öffnen. Die Datei ist keine Slidora-Präsentation."},
  };
  for (const auto& c : cases) {
    App a = make();
    a.doc.snapshot();  // history the open replaces
    a.run(ctx_, command::with_arg(command::OPEN_FILE, at(c.name).string()));
    if (!c.opens) {
      EXPECT_TRUE(said(a).starts_with(c.says)) << said(a);
      EXPECT_TRUE(a.doc.dirty) << c.name;
      EXPECT_EQ(std::count(a.prefs.recent.begin(), a.prefs.recent.end(), at(c.name).string()), 0) << c.name;
      continue;
    }
    EXPECT_TRUE(a.doc.pptx) << c.name;
    EXPECT_EQ(a.doc.path.has_value(), c.keeps_path) << c.name;
    EXPECT_TRUE(a.doc.undo.empty()) << c.name;
    EXPECT_FALSE(a.doc.dirty) << c.name;
    ASSERT_FALSE(a.prefs.recent.empty());
    EXPECT_EQ(a.prefs.recent.front(), at(c.name).string());
    ASSERT_EQ(a.doc.deck.slides.size(), 1u) << c.name;
  }
}

// A PowerPoint file over the read budget says so in the interface language, not that it is damaged.
TEST_F(Files, APowerPointFileOverTheReadBudgetSaysItIsTooLarge) {
  slidora::pptx::read::ReadOptions tight;
  tight.budget.elements = 20;
  const auto read = io::import_pptx(fixture::pptx("Hallo", false), tight);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().kind, plattform::ErrorKind::TooLarge);
  EXPECT_TRUE(read.error().message.starts_with("Die Datei ist zu groß zum Öffnen (Grenze: 20 Elemente)"))
      << read.error().message;
  EXPECT_TRUE(io::import_pptx(fixture::pptx("Hallo", false)));
}

// A file that failed to open while the interface spoke German is told in English once the
// language is switched before the message is read: the message words the failure when drawn.
TEST_F(Files, AFailureRaisedInGermanIsShownInTheLanguageOfTheMoment) {
  plattform::set_interface_lang(plattform::Lang::De);
  slidora::pptx::read::ReadOptions tight;
  tight.budget.elements = 20;
  const auto read = io::import_pptx(fixture::pptx("Hallo", false), tight);
  ASSERT_FALSE(read);
  const dialogs::Message m = app::cannot_open(at("Folien.pptx"), read.error());
  EXPECT_EQ(dialogs::message_text(m), "Die Datei ist zu groß zum Öffnen (Grenze: 20 Elemente).");
  plattform::set_interface_lang(plattform::Lang::En);
  EXPECT_EQ(dialogs::message_title(m), "“Folien.pptx” cannot be opened.");
  EXPECT_EQ(dialogs::message_text(m), "The file is too large to open (limit: 20 elements).");
}

// Metafile pictures whose conversion ran out of the deck's time are named in the band after the
// import, in the interface language, each once; the one that converted is no loss.
TEST_F(Files, MetafilesThatRanOutOfTimeAreNamedInTheLossWarning) {
  std::string emf(88, '\0');
  emf[0] = '\x01';
  emf.replace(40, 4, " EMF");
  std::size_t runs = 0;
  slidora::pptx::read::ReadOptions options;
  options.metafiles = std::make_shared<plattform::MetafileDrawings>(
      plattform::METAFILE_BUDGET, [&](std::string_view bytes, const plattform::MetafileOptions&) -> plattform::Result<std::string> {
        ++runs;
        if (bytes.size() > 88) return plattform::fail(plattform::ErrorKind::Timeout, "stopped");
        return std::string("<svg/>");
      });
  const auto read = io::import_pptx(fixture::with_pictures({{"gut.emf", emf}, {"langsam.emf", emf + "1"}, {"zäh.emf", emf + "22"}}),
                                    options);
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(runs, 3u);
  ASSERT_EQ(read->lost.size(), 1u);
  EXPECT_EQ(read->lost[0], "Bilder, deren Umwandlung zu lange dauerte (langsam.emf, zäh.emf)");
  EXPECT_NE(io::loss_warning(read->lost).find(read->lost[0]), std::string::npos);

  // Many of them, with long names: ten, each cut short, and a sign that there are more.
  std::vector<std::pair<std::string, std::string>> many;
  for (int i = 0; i < 12; ++i) many.emplace_back(std::to_string(i) + std::string(100, 'x') + ".emf", emf + std::string(i + 1, 'y'));
  options.metafiles = std::make_shared<plattform::MetafileDrawings>(
      plattform::METAFILE_BUDGET, [](std::string_view, const plattform::MetafileOptions&) -> plattform::Result<std::string> {
        return plattform::fail(plattform::ErrorKind::Timeout, "stopped");
      });
  const auto crowded = io::import_pptx(fixture::with_pictures(many), options);
  ASSERT_TRUE(crowded) << crowded.error().message;
  ASSERT_EQ(crowded->lost.size(), 1u);
  const std::string& row = crowded->lost[0];
  std::size_t cut = 0;
  for (std::size_t at = row.find("x…"); at != std::string::npos; at = row.find("x…", at + 1)) ++cut;
  EXPECT_EQ(cut, 10u) << row;
  EXPECT_TRUE(row.ends_with("x…, …)")) << row;
  EXPECT_LT(row.size(), 1000u);
}

TEST_F(Files, ANewPresentationAsksForANameOnceThenSavesInPlace) {
  App a = make();
  a.doc.snapshot();
  answer(at("Vortrag.slidora"));
  a.run(ctx_, command::FILE_SAVE);
  ASSERT_EQ(dialogs_->requests.size(), 1u);
  EXPECT_EQ(dialogs_->requests[0].options.file_name, "Ohne Titel.slidora");
  ASSERT_EQ(dialogs_->requests[0].options.filters.size(), 2u);
  EXPECT_EQ(dialogs_->requests[0].options.filters[0].patterns, std::vector<std::string>{"*.slidora"});
  EXPECT_EQ(a.doc.path, at("Vortrag.slidora"));
  EXPECT_FALSE(a.doc.dirty);
  EXPECT_EQ(said(a), "Gesichert");

  a.doc.snapshot();
  a.doc.deck.width = 777;
  a.run(ctx_, command::FILE_SAVE);
  EXPECT_EQ(dialogs_->requests.size(), 1u);
  auto back = slidora::model::file::load(testsupport::slurp(at("Vortrag.slidora")));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 777);
  EXPECT_FALSE(back->props.modified.empty());
  EXPECT_FALSE(fs::exists(at("Vortrag.slidora.tmp")));
}

TEST_F(Files, AFileReachedThroughALinkIsTheSameFileAndStaysLinked) {
  ASSERT_TRUE(slidora::model::file::save_to(at("echt.slidora"), slidora::model::templates::new_deck("Orbela", "", "2026-12-17 10:00:00")));
  fs::create_symlink(at("echt.slidora"), at("link.slidora"));
  App a = make();
  a.run(ctx_, command::with_arg(command::OPEN_FILE, at("link.slidora").string()));
  ASSERT_EQ(a.doc.path, at("link.slidora"));
  a.doc.snapshot();
  a.doc.deck.width = 555;
  // The same file by its other name is already open: nothing happens, the change stays.
  a.run(ctx_, command::with_arg(command::OPEN_FILE, at("echt.slidora").string()));
  EXPECT_EQ(a.doc.deck.width, 555);
  EXPECT_TRUE(a.doc.dirty);

  a.run(ctx_, command::FILE_SAVE);
  EXPECT_FALSE(a.doc.dirty);
  EXPECT_TRUE(fs::is_symlink(at("link.slidora")));
  auto back = slidora::model::file::load(testsupport::slurp(at("echt.slidora")));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 555);
}

// The save dialog of a new deck proposes the first slide's title; the PowerPoint file written
// carries it as its title too.
TEST_F(Files, ANewPresentationProposesItsTitleAndThePackageCarriesIt) {
  App a = make();
  a.doc.snapshot();
  slidora::model::Shape* title = nullptr;
  for (slidora::model::Shape& s : a.doc.deck.slides.front().shapes)
    if (s.placeholder && s.placeholder->kind == slidora::model::PhKind::CenterTitle) title = &s;
  ASSERT_NE(title, nullptr);
  title->text = slidora::model::TextBody::plain_text("Quartal 3", slidora::model::RunStyle{});
  a.run(ctx_, command::FILE_SAVE);  // cancelled: nothing answers
  ASSERT_EQ(dialogs_->requests.size(), 1u);
  EXPECT_EQ(dialogs_->requests[0].options.file_name, "Quartal 3.slidora");
  answer(at("Q.pptx"));
  a.run(ctx_, command::FILE_PPTX);
  ASSERT_EQ(dialogs_->requests.size(), 2u);
  EXPECT_EQ(dialogs_->requests[1].options.file_name, "Quartal 3.pptx");
  const auto back = io::import_pptx(testsupport::slurp(at("Q.pptx")));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->deck.props.title, "Quartal 3");
}

TEST_F(Files, AnOpenedTemplateAsksForANameWithPowerPointFirst) {
  ASSERT_TRUE(plattform::atomic_write(at("Vorlage.potx"), fixture::pptx("Vorlage", false)));
  App a = make();
  a.run(ctx_, command::with_arg(command::OPEN_FILE, at("Vorlage.potx").string()));
  ASSERT_TRUE(a.doc.pptx);
  a.run(ctx_, command::FILE_SAVE);  // cancelled: nothing answers
  ASSERT_EQ(dialogs_->requests.size(), 1u);
  EXPECT_EQ(dialogs_->requests[0].options.file_name, "Vorlage.pptx");  // not the template's file name: its title
  EXPECT_EQ(dialogs_->requests[0].options.filters[0].patterns, std::vector<std::string>{"*.pptx"});
  EXPECT_EQ(dialogs_->requests[0].options.folder, fs::path());
  EXPECT_FALSE(a.doc.path);
  EXPECT_FALSE(a.notice);
  EXPECT_FALSE(a.dialog);
}

TEST_F(Files, ATemplateNameIsSavedAsPresentationBesideItAndNeverOverAnotherFile) {
  App a = make();
  a.doc.snapshot();
  ASSERT_TRUE(plattform::atomic_write(at("Schon.pptx"), "mein"));
  answer(at("Schon.potx"));
  EXPECT_FALSE(a.save(true));
  EXPECT_EQ(testsupport::slurp(at("Schon.pptx")), "mein");
  EXPECT_TRUE(said(a).find("„Schon.pptx“ gibt es schon") != std::string::npos) << said(a);
  ok(a);

  // Without a clash the presentation beside the template's name is written, and it opens again.
  answer(at("Neu.potx"));
  EXPECT_TRUE(a.save(true)) << said(a);
  EXPECT_TRUE(fs::exists(at("Neu.pptx")));
  EXPECT_FALSE(fs::exists(at("Neu.potx")));
  EXPECT_FALSE(a.doc.dirty);
  EXPECT_EQ(a.doc.path, std::optional<fs::path>(at("Neu.pptx")));
  App b = make();
  b.run(ctx_, command::with_arg(command::OPEN_FILE, at("Neu.pptx").string()));
  EXPECT_TRUE(b.doc.pptx) << said(b);
  EXPECT_EQ(b.doc.deck.slides.size(), a.doc.deck.slides.size());
}

TEST_F(Files, ASourceWithLostContentStaysAndACopyIsProposed) {
  ASSERT_TRUE(plattform::atomic_write(at("Bericht.pptx"), fixture::pptx("Bericht", true)));
  fs::create_symlink(at("Bericht.pptx"), at("Verweis.pptx"));
  App a = make();
  a.run(ctx_, command::with_arg(command::OPEN_FILE, at("Bericht.pptx").string()));
  ASSERT_FALSE(a.doc.lost.empty());
  EXPECT_TRUE(io::loss_warning(a.doc.lost)
                  .starts_with("Diese PowerPoint-Datei enthält, was Slidora noch nicht halten kann: " + a.doc.lost[0]))
      << io::loss_warning(a.doc.lost);
  EXPECT_TRUE(a.doc.lost[0].ends_with(" (1)")) << a.doc.lost[0];
  EXPECT_EQ(io::loss_warning({}), "");
  const std::string before = testsupport::slurp(at("Bericht.pptx"));

  // Saving asks for a name even with a path; the source through a link is refused.
  answer(at("Verweis.pptx"));
  EXPECT_FALSE(a.save(false));
  ASSERT_EQ(dialogs_->requests.size(), 1u);
  EXPECT_EQ(dialogs_->requests[0].options.file_name, "Bericht (Kopie).pptx");
  EXPECT_EQ(dialogs_->requests[0].options.filters[0].patterns, std::vector<std::string>{"*.pptx"});
  EXPECT_TRUE(said(a).starts_with("Das Original bleibt unverändert.")) << said(a);
  ok(a);
  EXPECT_EQ(testsupport::slurp(at("Bericht.pptx")), before);
  EXPECT_TRUE(fs::is_symlink(at("Verweis.pptx")));

  // Exports are guarded the same way.
  answer(at("Bericht.pptx"));
  a.run(ctx_, command::FILE_PDF);
  EXPECT_TRUE(said(a).starts_with("Das Original bleibt unverändert.")) << said(a);
  ok(a);
  EXPECT_EQ(testsupport::slurp(at("Bericht.pptx")), before);

  answer(at("Bericht (Kopie).slidora"));
  EXPECT_TRUE(a.save(false));
  EXPECT_EQ(said(a), "Als „Bericht (Kopie).slidora“ gesichert. Das Original bleibt unverändert.");
  EXPECT_TRUE(a.doc.lost.empty());
  EXPECT_EQ(a.doc.path, at("Bericht (Kopie).slidora"));
  EXPECT_EQ(testsupport::slurp(at("Bericht.pptx")), before);
  a.doc.snapshot();
  EXPECT_TRUE(a.save(false));
  EXPECT_EQ(dialogs_->requests.size(), 3u);  // no dialog for the last save
}

TEST_F(Files, AFailedWriteKeepsPathChangesAndTheOldFile) {
  fs::create_directory(at("nur-lesen"));
  ASSERT_TRUE(plattform::atomic_write(at("nur-lesen/Alt.slidora"), "alt"));
  fs::permissions(at("nur-lesen"), fs::perms::owner_read | fs::perms::owner_exec);
  // root writes into read-only folders; a failing disk stands in.
  if (::geteuid() == 0) plattform::test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
  App a = make();
  a.doc.path = at("nur-lesen/Alt.slidora");
  a.doc.snapshot();
  EXPECT_FALSE(a.save(false));
  plattform::test_hooks::set_write_fault(nullptr);
  fs::permissions(at("nur-lesen"), fs::perms::owner_all);
  EXPECT_TRUE(a.doc.dirty);
  EXPECT_EQ(a.doc.path, at("nur-lesen/Alt.slidora"));
  EXPECT_EQ(testsupport::slurp(at("nur-lesen/Alt.slidora")), "alt");
  EXPECT_TRUE(said(a).starts_with("Die Präsentation konnte nicht gesichert werden.")) << said(a);
}

// A failure is worded when it shows: after a switch of the interface language the open
// message reads in the new one, naming the file and what went wrong.
TEST_F(Files, AFailedSaveOrExportSpeaksTheLanguageOfTheMoment) {
  App a = make();
  a.doc.path = at("fehlt/Neu.slidora");
  a.doc.snapshot();
  EXPECT_FALSE(a.save(false));
  EXPECT_EQ(said(a), "Die Präsentation konnte nicht gesichert werden. Den Ordner für „Neu.slidora“ gibt es nicht (mehr).");
  slidora::i18n::set_lang(plattform::Lang::En);
  EXPECT_EQ(said(a), "The presentation could not be saved. The folder for “Neu.slidora” does not exist (any more).");
  slidora::i18n::set_lang(plattform::Lang::Pl);
  EXPECT_TRUE(said(a).ends_with(" Folder dla pliku „Neu.slidora” nie istnieje (już).")) << said(a);
  ok(a);

  answer(at("fehlt/Neu.pptx"));
  a.run(ctx_, command::FILE_PPTX);
  slidora::i18n::set_lang(plattform::Lang::Tr);
  EXPECT_TRUE(said(a).ends_with(" “Neu.pptx” için klasör yok (artık).")) << said(a);
  slidora::i18n::set_lang(plattform::Lang::De);
  EXPECT_TRUE(said(a).starts_with("Export fehlgeschlagen Den Ordner für „Neu.pptx“")) << said(a);
}

TEST_F(Files, PdfAndPrintingWaitForTheFontsAndPrintingGoesToThePrinter) {
  App a = make();
  answer(at("Folien.pdf"));
  a.run(ctx_, command::FILE_PDF);
  EXPECT_FALSE(fs::exists(at("Folien.pdf")));
  EXPECT_TRUE(said(a).find("Die Schriften werden noch geladen.") != std::string::npos) << said(a);
  ok(a);
  ASSERT_EQ(dialogs_->requests.size(), 1u);
  EXPECT_EQ(dialogs_->requests[0].options.file_name, "Ohne Titel.pdf");
  EXPECT_EQ(dialogs_->requests[0].options.filters[0].name, "PDF");

  answer(tmp_.path);
  a.run(ctx_, command::FILE_IMAGES);
  app::answer_dialog(a, dialogs::Choice::confirm);  // the options as they open
  EXPECT_TRUE(said(a).starts_with("Export fehlgeschlagen")) << said(a);
  ok(a);

  std::string printed;
  a.print = [&](std::string_view pdf, const std::string& title) -> plattform::Result<void> {
    printed = std::string(pdf) + "|" + title;
    return {};
  };
  a.doc_fonts = std::make_shared<slidora::ui::fonts::DocFonts>([] {
    const std::vector<fs::path> dirs{"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/dejavu"};
    return slidora::fonts::Fonts::scan(dirs);
  });
  while (!a.doc_fonts->registry()) std::this_thread::yield();
  a.run(ctx_, command::FILE_PRINT);
  app::answer_dialog(a, dialogs::Choice::confirm);  // the options as they open
  EXPECT_TRUE(printed.starts_with("%PDF")) << said(a);
  EXPECT_TRUE(printed.ends_with("|Ohne Titel"));

  answer(at("Folien.pdf"));
  a.run(ctx_, command::FILE_PDF_NOTES);
  EXPECT_TRUE(testsupport::slurp(at("Folien.pdf")).starts_with("%PDF"));
  EXPECT_EQ(said(a), "Als PDF exportiert");

  a.doc.deck.slides.push_back(a.doc.deck.slides[0]);
  a.doc.deck.slides.back().id = 999;
  fs::create_directory(at("Bilder"));
  answer(at("Bilder"));
  a.run(ctx_, command::FILE_IMAGES);
  app::answer_dialog(a, dialogs::Choice::confirm);  // the options as they open
  EXPECT_EQ(said(a), "2 Bilder exportiert");
  EXPECT_EQ(testsupport::names_in(at("Bilder")),
            (std::vector<std::string>{"Ohne Titel Folie 1.png", "Ohne Titel Folie 2.png"}));
  EXPECT_TRUE(testsupport::slurp(at("Bilder") / "Ohne Titel Folie 2.png").starts_with("\x89PNG"));

  // The whole road to a printer: the job reaches a print queue.
  print::testing::IppPrinter printer;
  a.print = io::printing_to([&] { return print::Printer{"Testdrucker", printer.uri(), false}; });
  a.run(ctx_, command::FILE_PRINT);
  app::answer_dialog(a, dialogs::Choice::confirm);  // the options as they open
  EXPECT_TRUE(printer.document().starts_with("%PDF")) << said(a);
  EXPECT_NE(printer.job_attributes().find("job-name=Ohne Titel"), std::string::npos) << printer.job_attributes();

  a.print = io::printing_to([] { return std::nullopt; });
  a.run(ctx_, command::FILE_PRINT);
  app::answer_dialog(a, dialogs::Choice::confirm);  // the options as they open
  EXPECT_TRUE(said(a).ends_with("Kein Drucker eingerichtet.")) << said(a);
  ok(a);

  a.print = nullptr;
  a.run(ctx_, command::FILE_PRINT);
  app::answer_dialog(a, dialogs::Choice::confirm);  // the options as they open
  EXPECT_TRUE(said(a).ends_with("Der Druck ließ sich nicht vorbereiten.")) << said(a);
}

// Opening a PowerPoint file reads it from the file part by part: the deck, its losses and every
// refusal are those reading its bytes gives.
TEST(OpenDocument, APowerPointFileOpensAsItsBytesRead) {
  testsupport::LangGuard en(plattform::Lang::En);
  testsupport::TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string deck = fixture::pptx("Hallo", false);
  const Case cases[] = {
      {"deck.pptx", deck},
      {"template.potx", fixture::pptx("Vorlage", false)},
      {"text.pptx", "not an archive"},
      {"cut.pptx", deck.substr(0, deck.size() / 2)},
      {"legacy.pptx", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, 'x')},
  };
  for (const Case& c : cases) {
    const fs::path path = dir.path / c.name;
    testsupport::spit(path, c.bytes);
    const io::Opened opened = io::open_document(path);
    const auto from_bytes = io::read_document(path, c.bytes);
    EXPECT_FALSE(opened.unread) << c.name;
    EXPECT_TRUE(opened.stamp) << c.name;
    ASSERT_EQ(bool(opened.read), bool(from_bytes)) << c.name;
    if (!from_bytes) {
      EXPECT_EQ(opened.read.error().kind, from_bytes.error().kind) << c.name;
      EXPECT_EQ(opened.read.error().message, from_bytes.error().message) << c.name;
      EXPECT_EQ(opened.read.error().key, from_bytes.error().key) << c.name;
      continue;
    }
    EXPECT_EQ(slidora::model::file::save(opened.read->deck), slidora::model::file::save(from_bytes->deck)) << c.name;
    EXPECT_EQ(opened.read->lost, from_bytes->lost) << c.name;
    EXPECT_EQ(opened.read->pptx, from_bytes->pptx) << c.name;
  }
  // A file that cannot be read, or one larger than any presentation: the words of reading it whole.
  const fs::path large = dir.path / "large.pptx";
  testsupport::spit(large, "");
  ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(io::MAX_FILE + 1)), 0);  // sparse: nothing is written
  for (const fs::path& p : {dir.path / "missing.pptx", fs::path(dir.path / "folder.pptx"), large}) {
    fs::create_directory(dir.path / "folder.pptx");
    const io::Opened opened = io::open_document(p);
    ASSERT_FALSE(opened.read) << p;
    EXPECT_TRUE(opened.unread) << p;
    auto whole = plattform::read_file(p, io::MAX_FILE);
    ASSERT_FALSE(whole) << p;
    EXPECT_EQ(opened.read.error().message, io::unread(p, whole.error()).message) << p;
    EXPECT_EQ(opened.read.error().key, io::unread(p, whole.error()).key) << p;
  }
}

}  // namespace
