#include "print/print.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "fixture.h"
#include "print/ipp_printer.h"
#include "penmoro/layout/pdf.h"

namespace print {
namespace {

using penmoro::layout::testing::fonts;

std::string exported(float width, float height) {
  penmoro::doc::Doc d;
  d.page_width = width;
  d.page_height = height;
  d.body = {penmoro::layout::testing::para("Druck")};
  return penmoro::layout::export_pdf(fonts().context, fonts().set, d).value_or("");
}

std::string option(const Job& job, std::string_view name) {
  for (const auto& [n, v] : job.options) {
    if (n == name) return v;
  }
  return "<none>";
}

TEST(PrintJob, PaperIsTheFirstPageWithoutScalingOrMargins) {
  struct Case {
    float width, height;
    const char* size;
  };
  for (Case c : {Case{595.2756f, 841.8898f, "x-dimension=21000 y-dimension=29700"},
                 Case{841.8898f, 595.2756f, "x-dimension=29700 y-dimension=21000"},
                 Case{612, 792, "x-dimension=21590 y-dimension=27940"}}) {
    auto job = job_for(exported(c.width, c.height), "Bericht");
    ASSERT_TRUE(job);
    ASSERT_TRUE(job->paper);
    EXPECT_NEAR(job->paper->first, c.width, 0.01);
    EXPECT_NEAR(job->paper->second, c.height, 0.01);
    EXPECT_EQ(job->title, "Bericht");
    std::string media = option(*job, "media-col");
    EXPECT_NE(media.find(c.size), std::string::npos) << media;
    EXPECT_NE(media.find("media-left-margin=0"), std::string::npos);
    EXPECT_EQ(option(*job, "print-scaling"), "none");
  }
}

TEST(PrintJob, BytesThatAreNoPdfAreRefused) {
  for (const char* bytes : {"", "hello", "%PDF-1.5 truncated"}) {
    auto job = job_for(bytes, "x");
    ASSERT_FALSE(job) << bytes;
    EXPECT_EQ(job.error().message, "PDF");
  }
  // A PDF without pages keeps the printer's paper.
  auto job = job_for("%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n", "x");
  ASSERT_TRUE(job);
  EXPECT_FALSE(job->paper);
  EXPECT_EQ(option(*job, "media-col"), "<none>");
}

struct Scripted : Chooser {
  std::optional<Printer> answer;
  int asked = 0;
  std::optional<Printer> choose(const std::vector<Printer>&) override {
    ++asked;
    return answer;
  }
};

TEST(Print, CancelledChoicePrintsNothingAndOtherThreadsAreRefused) {
  Scripted chooser;
  std::string bytes = exported(595.2756f, 841.8898f);
  EXPECT_TRUE(pdf(bytes, "x", chooser));
  EXPECT_EQ(chooser.asked, 1);
  auto bad = pdf("nope", "x", chooser);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message, "PDF");
  EXPECT_EQ(chooser.asked, 1);  // refused before asking
  plattform::Result<void> off;
  std::thread([&] { off = pdf(bytes, "x", chooser); }).join();
  ASSERT_FALSE(off);
  EXPECT_EQ(off.error().message, "not on the main thread");
}

TEST(Print, PrinterReceivesTheExportedBytesOnA4) {
  print::testing::IppPrinter printer;
  Scripted chooser;
  chooser.answer = Printer{"Testdrucker", printer.uri(), false};
  penmoro::doc::Doc d;
  d.body.clear();
  for (int i = 0; i < 90; ++i) d.body.push_back(penmoro::layout::testing::para("Zeile " + std::to_string(i) + " mit ß, ı und ł"));
  std::string bytes = penmoro::layout::export_pdf(fonts().context, fonts().set, d).value_or("");
  auto r = pdf(bytes, "Bericht", chooser);
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(printer.document(), bytes);  // the printed pages are the exported ones
  std::string attrs = printer.job_attributes();
  EXPECT_NE(attrs.find("job-name=Bericht"), std::string::npos) << attrs;
  EXPECT_NE(attrs.find("x-dimension=21000"), std::string::npos) << attrs;
  EXPECT_NE(attrs.find("y-dimension=29700"), std::string::npos) << attrs;
  EXPECT_NE(attrs.find("print-scaling=none"), std::string::npos) << attrs;
}

TEST(PrintPages, TypedPagesBecomeSortedSpans) {
  using V = std::vector<PageSpan>;
  struct Case {
    const char* text;
    V want;
  };
  for (const Case& c : {Case{"", {}}, Case{"   ", {}}, Case{"3", {{3, 3}}}, Case{"1-3, 5", {{1, 3}, {5, 5}}},
                        Case{"5;1-2", {{1, 2}, {5, 5}}}, Case{"2-4,3-6", {{2, 6}}}, Case{"1,2,3", {{1, 3}}},
                        Case{"8-", {{8, 10}}}, Case{"-2", {{1, 2}}}, Case{" 4 - 6 ,", {{4, 6}}},
                        Case{"2\xe2\x80\x93" "5", {{2, 5}}}, Case{"10", {{10, 10}}}}) {
    auto got = parse_pages(c.text, 10);
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(*got, c.want) << c.text;
  }
}

TEST(PrintPages, WhatIsNoPageRangeIsSaidSo) {
  struct Case {
    const char* text;
    std::string_view want;  // the key of the refusal
  };
  for (const Case& c : {Case{"a", ENTER_PAGES}, Case{"-", ENTER_PAGES},
                        Case{"3-1", ENTER_PAGES}, Case{"1,,2", ENTER_PAGES}, Case{"1 2", ENTER_PAGES},
                        Case{"1.5", ENTER_PAGES}, Case{"0", ONLY_PAGES}, Case{"11", ONLY_PAGES},
                        Case{"2-99999999999999999999999", ONLY_PAGES}, Case{"\xe2\x80", ENTER_PAGES}}) {
    auto got = parse_pages(c.text, 10);
    ASSERT_FALSE(got) << c.text;
    EXPECT_EQ(got.error().key, c.want) << c.text;
    EXPECT_EQ(got.error().kind, plattform::ErrorKind::Invalid) << c.text;
  }
  // An empty document still has its one page.
  EXPECT_EQ(parse_pages("1-", 0), (plattform::Result<std::vector<PageSpan>>(std::vector<PageSpan>{{1, 1}})));
}

TEST(PrintPages, CopiesAndRangesGoIntoTheJob) {
  Job job;
  add_choices(job, 1, {});
  EXPECT_EQ(option(job, "copies"), "<none>");
  EXPECT_EQ(option(job, "page-ranges"), "<none>");
  add_choices(job, 5000, {{1, 3}, {5, 5}});
  EXPECT_EQ(option(job, "copies"), std::to_string(MAX_COPIES));
  EXPECT_EQ(option(job, "page-ranges"), "1-3,5-5");
}

TEST(Print, ThePrinterReceivesCopiesAndPages) {
  print::testing::IppPrinter printer;
  auto r = pdf(exported(595.2756f, 841.8898f), "Bericht", Printer{"Testdrucker", printer.uri(), false}, 2, {{1, 1}});
  ASSERT_TRUE(r) << r.error().message;
  const std::string attrs = printer.job_attributes();
  EXPECT_NE(attrs.find("copies=2"), std::string::npos) << attrs;
  EXPECT_NE(attrs.find("page-ranges=1-1"), std::string::npos) << attrs;
  EXPECT_NE(attrs.find("print-scaling=none"), std::string::npos) << attrs;
}

// The list of printers gives up on a server that takes the connection and never answers within
// seconds (the print dialog waits for it), and it is empty then.
TEST(Print, APrinterListFromASilentServerEndsSoon) {
  testing::SilentServer silent;
  const char* before = std::getenv("CUPS_SERVER");
  const std::string kept = before ? before : "";
  ASSERT_EQ(::setenv("CUPS_SERVER", silent.address().c_str(), 1), 0);
  std::vector<Printer> got{{"nirgends", "", false}};
  const auto start = std::chrono::steady_clock::now();
  // A thread of its own reads the server afresh: libcups keeps it per thread.
  std::thread([&] { got = printers(); }).join();
  const auto took = std::chrono::steady_clock::now() - start;
  if (before) ::setenv("CUPS_SERVER", kept.c_str(), 1);
  else ::unsetenv("CUPS_SERVER");
  EXPECT_TRUE(got.empty());
  EXPECT_GT(silent.connections(), 0);
  // Generous against a loaded machine; the server's own silence lasted two minutes.
  EXPECT_LT(took, std::chrono::seconds(30));
}

TEST(Print, UnreachablePrinterIsAnErrorNotAHang) {
  Scripted chooser;
  chooser.answer = Printer{"nirgends", "ipp://127.0.0.1:9/ipp/print", false};
  auto r = pdf(exported(595.2756f, 841.8898f), "x", chooser);
  EXPECT_FALSE(r);
}

}  // namespace
}  // namespace print
