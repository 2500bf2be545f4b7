// The print dialog in the program's window: printer, copies and pages; the reason shown when
// the pages cannot be printed; and the plain message when no printer is set up.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>

#include "look/look.h"
#include "plattform/gui/inspect.h"
#include "print/ipp_printer.h"
#include "testsupport/eventually.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class PrintWindow : public PenmoroWindowTest {
 public:
  void open() { open_app(make(app::Launch{app::Launch::Blank{}}, settings())); }
};

TEST_F(PrintWindow, TheDialogOffersPrinterCopiesAndPages) {
  open();
  if (!loop_) return;
  a().services.printers = [] { return std::vector<print::Printer>{{"Büro-Laser", "", true}, {"Keller", "", false}}; };
  int sent = 0;
  a().services.print = [&](std::string_view, std::string, const print::Printer&, int, const std::vector<print::PageSpan>&,
                               const std::atomic<bool>&)
      -> plattform::Result<void> {
    ++sent;
    return {};
  };
  run(4);
  a().pending_commands.emplace_back("file.print");
  run(6);
  ASSERT_TRUE(a().shown<dialogs::PrintDialog>());
  a().shown<dialogs::PrintDialog>()->copies = 2;
  a().shown<dialogs::PrintDialog>()->all_pages = false;
  a().shown<dialogs::PrintDialog>()->pages = "2-4";
  run(4);
  // Print with pages the document lacks: the dialog stays and says why.
  key(gui::Key::enter);
  run(4);
  ASSERT_TRUE(a().shown<dialogs::PrintDialog>());
  EXPECT_EQ(a().shown<dialogs::PrintDialog>()->error, "This document has pages 1 to 1 only.");
  EXPECT_EQ(sent, 0);
  shot("penmoro-print-dialog");
  a().shown<dialogs::PrintDialog>()->pages = "1";
  key(gui::Key::enter);
  run(4);
  EXPECT_FALSE(a().shown<dialogs::PrintDialog>());
  EXPECT_EQ(sent, 1);
}

TEST_F(PrintWindow, WithoutAPrinterTheDialogSaysSo) {
  open();
  if (!loop_) return;
  run(4);
  a().pending_commands.emplace_back("file.print");
  run(6);
  ASSERT_TRUE(a().shown<dialogs::PrintDialog>());
  EXPECT_TRUE(a().shown<dialogs::PrintDialog>()->printers.empty());
  shot("penmoro-print-no-printer");
  key(gui::Key::escape);
  run(4);
  EXPECT_FALSE(a().shown<dialogs::PrintDialog>());
}

// A print server that takes the connection and never answers: the band says what is printed
// over the pages, the window takes typing meanwhile, and Cancel gives the print up.
TEST_F(PrintWindow, APrintToAServerThatNeverAnswersLeavesTheWindowWorking) {
  print::testing::SilentServer silent;
  ASSERT_EQ(::setenv("CUPS_SERVER", silent.address().c_str(), 1), 0);
  work::WAIT = std::chrono::milliseconds(0);
  open();
  if (!loop_) return;
  a().services.printers = [] { return std::vector<print::Printer>{{"Büro-Laser", "", true}}; };
  a().services.print = [](std::string_view pdf, std::string title, const print::Printer& printer, int copies,
                          const std::vector<print::PageSpan>& pages, const std::atomic<bool>& stop) {
    return print::send_settled(pdf, std::move(title), printer, copies, pages, &stop);
  };
  run(4);
  a().pending_commands.emplace_back("file.print");
  run(6);
  ASSERT_TRUE(a().shown<dialogs::PrintDialog>());
  key(gui::Key::enter);
  run(2);
  EXPECT_FALSE(a().shown<dialogs::PrintDialog>());
  ASSERT_TRUE(a().printing) << "the print waits on its own thread";
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return look::item("progress/band").has_value() && silent.connections() > 0;
  }));
  shot("penmoro-print-waiting");

  loop_->inject(gui::ViewportId::root(), gui::Event::text_event("Notiz"));
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return a().editor.doc.body[0].text() == "Notiz";
  }));
  ASSERT_TRUE(a().printing);

  click_item("progress/Cancel");
  run(2);
  EXPECT_FALSE(a().printing);
  EXPECT_FALSE(plattform::gui::drawn_window("##progress"));
  EXPECT_FALSE(a().note);
  work::WAIT.reset();
  ::unsetenv("CUPS_SERVER");
}

}  // namespace
