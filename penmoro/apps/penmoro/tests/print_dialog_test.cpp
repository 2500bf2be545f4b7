// Printing from the window: the dialog opens with the printers, says so when there is none,
// keeps pages it cannot print from going out, and sends the exported PDF with copies and pages.
#include <gtest/gtest.h>

#include "app_support.h"
#include "dialogs/dialogs.h"
#include "penmoro/editor/typing.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

class PrintDialog : public testing::Test, public AppFixture {};

struct Sent {
  std::string pdf, title, printer;
  int copies = 0;
  std::vector<print::PageSpan> pages;
};

TEST_F(PrintDialog, WithoutPrintersTheDialogSaysSo) {
  app::App a = make();
  a.run_command(ctx, "file.print");
  ASSERT_TRUE(a.shown<dialogs::PrintDialog>()) << "the print command always answers with the dialog";
  EXPECT_TRUE(a.shown<dialogs::PrintDialog>()->printers.empty());
  EXPECT_NE(dialogs::no_printer_text().find("No printer"), std::string::npos);
  // Nothing to print on: OK cannot go anywhere, and closing says nothing more.
  a.answer_print(dialogs::Answer::Ok);
  EXPECT_FALSE(a.shown<dialogs::PrintDialog>());
  EXPECT_FALSE(a.note);
}

TEST_F(PrintDialog, PagesThatCannotBePrintedAreSaidSo) {
  LangGuard guard(plattform::Lang::En);
  dialogs::PrintDialog d;
  d.page_count = 3;
  EXPECT_EQ(dialogs::print_pages(d), (plattform::Result<std::vector<print::PageSpan>>(std::vector<print::PageSpan>{})));
  d.all_pages = false;
  struct Case {
    const char* pages;
    std::string want;  // empty: printable
  };
  for (const Case& c : {Case{"2-3", ""}, Case{"", "Enter the pages to print, for example 1-3, 5."},
                        Case{"x", "Enter the pages to print, for example 1-3, 5."}, Case{"4", "This document has pages 1 to 3 only."}}) {
    d.pages = c.pages;
    auto got = dialogs::print_pages(d);
    EXPECT_EQ(got ? std::string() : got.error().message, c.want) << c.pages;
    if (!got) {
      EXPECT_EQ(got.error().kind, plattform::ErrorKind::Invalid) << c.pages;
    }
  }
  // The failure names its catalogue text and the number it fills in.
  d.pages = "4";
  auto beyond = dialogs::print_pages(d);
  ASSERT_FALSE(beyond);
  EXPECT_EQ(beyond.error().key, "This document has pages 1 to {} only.");
  EXPECT_EQ(beyond.error().args, std::vector<std::string>{"3"});
}

TEST_F(PrintDialog, PrintSendsTheExportedPdfWithCopiesAndPages) {
  app::Services s = services();
  auto sent = std::make_shared<std::vector<Sent>>();
  s.printers = [] { return std::vector<print::Printer>{{"Büro", "", true}, {"Keller", "", false}}; };
  s.print = [sent](std::string_view pdf, std::string title, const print::Printer& p, int copies,
                   const std::vector<print::PageSpan>& pages, const std::atomic<bool>&) -> plattform::Result<void> {
    sent->push_back({std::string(pdf), std::move(title), p.name, copies, pages});
    if (p.name == "Keller") return plattform::fail(plattform::ErrorKind::Unavailable, "printer is offline");
    return {};
  };
  app::App a = app::App::make(app::Launch{app::Launch::Blank{}}, settings(), std::move(s));
  penmoro::editor::insert_text(a.editor, "Druck");
  a.run_command(ctx, "file.print");
  ASSERT_TRUE(a.shown<dialogs::PrintDialog>());
  ASSERT_EQ(a.shown<dialogs::PrintDialog>()->printers.size(), 2u);
  EXPECT_EQ(a.shown<dialogs::PrintDialog>()->printer, 0u);
  a.shown<dialogs::PrintDialog>()->copies = 3;
  a.shown<dialogs::PrintDialog>()->all_pages = false;
  a.shown<dialogs::PrintDialog>()->pages = "1";
  a.answer_print(dialogs::Answer::Ok);
  EXPECT_FALSE(a.shown<dialogs::PrintDialog>());
  ASSERT_EQ(sent->size(), 1u);
  EXPECT_TRUE((*sent)[0].pdf.starts_with("%PDF-"));
  EXPECT_EQ((*sent)[0].title, "Document1");
  EXPECT_EQ((*sent)[0].printer, "Büro");
  EXPECT_EQ((*sent)[0].copies, 3);
  EXPECT_EQ((*sent)[0].pages, (std::vector<print::PageSpan>{{1, 1}}));
  EXPECT_FALSE(a.note);

  // Cancel sends nothing; a failing printer is a note.
  a.run_command(ctx, "file.print");
  a.answer_print(dialogs::Answer::Cancel);
  EXPECT_EQ(sent->size(), 1u);
  a.run_command(ctx, "file.print");
  a.shown<dialogs::PrintDialog>()->printer = 1;
  a.answer_print(dialogs::Answer::Ok);
  ASSERT_EQ(sent->size(), 2u);
  EXPECT_EQ((*sent)[1].pages, std::vector<print::PageSpan>{});
  ASSERT_TRUE(a.note);
  EXPECT_NE(a.note->find("printer is offline"), std::string::npos) << *a.note;
}

}  // namespace
