// The file commands in a real window: a PowerPoint file opened and shown, saved under a new
// name and opened again, exported as PDF and printed to a print queue; a write-protected deck.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <variant>

#include "../pptx_fixture.h"
#include "command/command.h"
#include "dialogs/dialogs.h"
#include "plattform/files.h"
#include "print/ipp_printer.h"
#include "testsupport/eventually.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;
namespace fs = std::filesystem;

class FilesWindow : public SlidoraWindowTest {};

TEST_F(FilesWindow, OpenSaveReopenExportAndPrint) {
  const fs::path source = tmp_.path / "Quartal.pptx";
  ASSERT_TRUE(plattform::atomic_write(source, fixture::pptx("Hallo aus PowerPoint", false)));
  open_app({source.string()});
  ASSERT_TRUE(loop_);
  auto scripted = std::make_unique<gui::ScriptedDialogs>();
  gui::ScriptedDialogs& dialogs = *scripted;
  a().dialogs = std::move(scripted);
  print::testing::IppPrinter printer;
  a().print = io::printing_to([&] { return print::Printer{"Testdrucker", printer.uri(), false}; });
  settle();
  ASSERT_EQ(a().doc.path, source);
  EXPECT_TRUE(a().doc.pptx);
  EXPECT_EQ(a().title, "Quartal");
  const gui::Image opened = (shot("pptx-opened"), last_shot_);
  ASSERT_GT(opened.width, 0);

  // Saved under a native name, the document lives there; opened again, it is the same deck.
  dialogs.answers.push_back({tmp_.path / "Quartal.slidora"});
  a().commands.push_back(command::FILE_SAVE_AS);
  run(3);
  ASSERT_EQ(a().doc.path, tmp_.path / "Quartal.slidora");
  EXPECT_FALSE(a().doc.pptx);
  EXPECT_EQ(a().title, "Quartal");
  const slidora::model::Deck saved = a().doc.deck;
  a().doc.path.reset();  // a window that may take the file again
  a().commands.push_back(command::with_arg(command::OPEN_FILE, (tmp_.path / "Quartal.slidora").string()));
  run(3);
  EXPECT_EQ(a().doc.deck, saved);
  EXPECT_EQ(a().doc.path, tmp_.path / "Quartal.slidora");

  // The fonts are found in the background; the export waits for them.
  EXPECT_TRUE(testsupport::eventually([&] {
    run(1);
    return a().doc_fonts && a().doc_fonts->registry();
  }));
  ASSERT_TRUE(a().doc_fonts && a().doc_fonts->registry());
  dialogs.answers.push_back({tmp_.path / "Quartal.pdf"});
  a().commands.push_back(command::FILE_PDF);
  run(3);
  ASSERT_TRUE(fs::exists(tmp_.path / "Quartal.pdf")) << (a().notice ? a().notice->text : "");
  if (testsupport::have("qpdf")) {
    EXPECT_EQ(testsupport::run("qpdf --check '" + (tmp_.path / "Quartal.pdf").string() + "' >/dev/null 2>&1"), 0);
  }
  if (testsupport::have("pdftotext")) {
    EXPECT_EQ(testsupport::run("pdftotext '" + (tmp_.path / "Quartal.pdf").string() +
                               "' - | grep -q 'Hallo aus PowerPoint'"),
              0);
  }

  a().commands.push_back(command::FILE_PRINT);
  run(3);
  // The print options first; Enter prints whole slides.
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::Print>(*a().dialog));
  shot("print-dialog");
  key(gui::Key::enter);
  run(3);
  EXPECT_TRUE(printer.document().starts_with("%PDF")) << (a().notice ? a().notice->text : "");
  EXPECT_NE(printer.job_attributes().find("job-name=Quartal"), std::string::npos);
  shot("after-print");
}

// A write-protected deck says so in the window as it opens, and a save offers Save As
// instead of replacing it.
TEST_F(FilesWindow, AWriteProtectedDeckSaysSoAndIsNotReplaced) {
  const fs::path file = deck_file("Geschützt.slidora", "Orbela");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  const std::string before = testsupport::slurp(file);
  open_app({file.string()});
  ASSERT_TRUE(loop_);
  auto scripted = std::make_unique<gui::ScriptedDialogs>();
  gui::ScriptedDialogs& dialogs = *scripted;
  a().dialogs = std::move(scripted);
  run(4);
  ASSERT_EQ(a().doc.path, file);
  ASSERT_TRUE(a().notice);
  EXPECT_EQ(a().notice->text, "„Geschützt.slidora“ ist schreibgeschützt: Beim Sichern wird nach einem anderen Namen gefragt.");
  shot("write-protected-opened");

  a().doc.snapshot();
  dialogs.alert_answers = {1};  // Cancel
  a().commands.push_back(command::FILE_SAVE);
  run(3);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].options.title, "„Geschützt“ ist schreibgeschützt.");
  EXPECT_EQ(testsupport::slurp(file), before);
  EXPECT_TRUE(a().doc.dirty);
  // Cancel cancels: no save error the user did not meet.
  EXPECT_FALSE(a().dialog && std::holds_alternative<dialogs::Message>(*a().dialog));
  shot("write-protected-cancelled");
  ::chmod(file.c_str(), 0644);
}

}  // namespace
