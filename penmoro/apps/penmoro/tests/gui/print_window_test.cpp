// The print dialog in the program's window: printer, copies and pages; the reason shown when
// the pages cannot be printed; and the plain message when no printer is set up.
#include <gtest/gtest.h>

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
  a().services.print = [&](std::string_view, std::string, const print::Printer&, int, const std::vector<print::PageSpan>&)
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

}  // namespace
