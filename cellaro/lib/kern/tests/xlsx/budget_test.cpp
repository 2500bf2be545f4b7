// Small files that inflate to gigabytes: reading charges cells, texts and element trees to
// a budget and fails with the file-is-too-large message once it is spent; memory running
// out while reading fails the file, not the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "../capped.h"
#include "book.h"
#include "cellaro/kern/xlsx/budget.h"
#include "cellaro/kern/xlsx/messages.h"

namespace cellaro::kern::xlsx {
namespace {

using testing::XlsxBook;

std::string cells(std::size_t n) {
  std::string s = "<sheetData><row r=\"1\">";
  s.reserve(n * 24 + 64);
  for (std::size_t i = 0; i < n; ++i) {
    if (i % 1000 == 0 && i) s += "</row><row r=\"" + std::to_string(i / 1000 + 1) + "\">";
    s += "<c><v>1</v></c>";
  }
  return s + "</row></sheetData>";
}

std::string strings(std::size_t n) {
  std::string s = "<sst>";
  s.reserve(n * 17 + 16);
  for (std::size_t i = 0; i < n; ++i) s += "<si><t>x</t></si>";
  return s + "</sst>";
}

std::string styles(std::size_t elements) {
  std::string s = "<styleSheet>";
  s.reserve(elements * 4 + 32);
  for (std::size_t i = 0; i < elements; ++i) s += "<a/>";
  return s + "</styleSheet>";
}

Res<Workbook> read_with(const XlsxBook& b, ReadLimits limits) {
  ReadLimitsScope scope(limits);
  return read(b.bytes());
}

TEST(XlsxBudget, CellsPerSheetAndPerWorkbook) {
  XlsxBook b;
  b.sheets = {cells(2000), cells(2000)};
  ReadLimits l;
  l.cells_per_sheet = 2000;
  l.cells = 4000;
  EXPECT_TRUE(read_with(b, l));
  l.cells_per_sheet = 1999;
  EXPECT_EQ(read_with(b, l).error(), too_large());
  l.cells_per_sheet = 2000;
  l.cells = 3999;
  EXPECT_EQ(read_with(b, l).error(), too_large());
}

TEST(XlsxBudget, SharedStringsAndTrees) {
  XlsxBook b;
  b.sheets = {"<sheetData/>"};
  b.strings = strings(10000);
  ReadLimits l;
  l.text_bytes = 100'000;
  EXPECT_EQ(read_with(b, l).error(), too_large());
  l.text_bytes = 1'000'000;
  EXPECT_TRUE(read_with(b, l));

  XlsxBook t;
  t.sheets = {"<sheetData/>"};
  t.styles = styles(10000);
  ReadLimits small;
  small.tree.elements = 5000;
  EXPECT_EQ(read_with(t, small).error(), too_large());
  small = ReadLimits{};
  small.tree.bytes = 100'000;
  EXPECT_EQ(read_with(t, small).error(), too_large());
  EXPECT_TRUE(read_with(t, ReadLimits{}));
}

// One shared string of 1 MB in each of 20,000 cells: the model refers to the one text, the
// budget counts it once, and the read grows by about its size, not 20 GB.
TEST(XlsxBudget, OneLongSharedStringInEveryCellIsHeldOnce) {
  XlsxBook b;
  b.strings = "<sst><si><t>" + std::string(std::size_t{1} << 20, 'x') + "</t></si></sst>";
  std::string rows = "<sheetData>";
  for (int r = 1; r <= 1000; ++r) {
    rows += "<row r=\"" + std::to_string(r) + "\">";
    for (int c = 0; c < 20; ++c) rows += "<c t=\"s\"><v>0</v></c>";
    rows += "</row>";
  }
  b.sheets = {rows + "</sheetData>"};
  const std::string bytes = b.bytes();
  int rc = cellaro::kern::testing::capped(std::uint64_t{3} << 30, [&] {
    const std::uint64_t before = cellaro::kern::testing::rss_now();
    ReadLimits l;
    l.text_bytes = std::uint64_t{2} << 20;
    Res<Workbook> wb;
    {
      ReadLimitsScope scope(l);
      wb = read(bytes);
    }
    const std::uint64_t grown = cellaro::kern::testing::rss_peak() - std::min(before, cellaro::kern::testing::rss_peak());
    if (!wb) return 2;
    const Sheet& sh = wb->sheets[0];
    if (sh.cells.size() != 20'000) return 3;
    const Text& first = std::get<Value>(sh.input(0, 0)).str();
    if (first.size() != std::size_t{1} << 20) return 4;
    for (auto it = sh.cells.begin(); it != sh.cells.end(); ++it)
      if (!std::get<Value>((*it).value.input).str().shares(first)) return 5;
    return grown <= (std::uint64_t{64} << 20) ? 0 : 6;
  });
  EXPECT_EQ(rc, 0);
}

// What the reader makes of the texts it reads counts against the budget, wherever they come
// from: over it the file is too large, with the message the user sees for that.
TEST(XlsxBudget, TextsReadCountAgainstTheBudget) {
  const std::string big(100'000, 'y');
  struct Case {
    const char* what;
    XlsxBook book;
  };
  std::vector<Case> cases(3);
  cases[0].what = "distinct shared strings";
  cases[0].book.strings = "<sst>";
  for (int i = 0; i < 20; ++i) cases[0].book.strings += "<si><t>" + big + std::to_string(i) + "</t></si>";
  cases[0].book.strings += "</sst>";
  cases[0].book.sheets = {"<sheetData/>"};
  cases[1].what = "inline strings";
  cases[2].what = "texts written as cell values";
  std::string inline_rows = "<sheetData>", typed_rows = "<sheetData>";
  for (int r = 1; r <= 20; ++r) {
    inline_rows += "<row r=\"" + std::to_string(r) + "\"><c t=\"inlineStr\"><is><t>" + big + "</t></is></c></row>";
    typed_rows += "<row r=\"" + std::to_string(r) + "\"><c t=\"str\"><v>" + big + "</v></c></row>";
  }
  cases[1].book.sheets = {inline_rows + "</sheetData>"};
  cases[2].book.sheets = {typed_rows + "</sheetData>"};
  for (const Case& c : cases) {
    ReadLimits l;
    l.text_bytes = 1'000'000;  // half of the two megabytes the texts take
    auto over = read_with(c.book, l);
    ASSERT_FALSE(over) << c.what;
    EXPECT_EQ(over.error(), too_large()) << c.what;
    EXPECT_EQ(over.error().kind, plattform::ErrorKind::TooLarge) << c.what;
    l.text_bytes = 4'000'000;
    EXPECT_TRUE(read_with(c.book, l)) << c.what;
  }
}

// The budget is charged as the reader allocates, so what a hostile file costs before it
// fails stays near the budget. Each case runs in a child whose peak is measured.
TEST(XlsxBudget, AHostileFileCostsAboutItsBudget) {
  struct Case {
    const char* what;
    XlsxBook book;
    ReadLimits limits;
    std::uint64_t most;  // growth allowed while reading, in bytes
  };
  std::vector<Case> cases;
  {
    Case c{"cells", {}, {}, std::uint64_t{400} << 20};
    c.book.sheets = {cells(3'000'000)};
    c.limits.cells_per_sheet = 1'000'000;
    cases.push_back(std::move(c));
  }
  {
    Case c{"shared strings", {}, {}, std::uint64_t{400} << 20};
    c.book.sheets = {"<sheetData/>"};
    c.book.strings = strings(3'000'000);
    c.limits.text_bytes = std::uint64_t{64} << 20;
    cases.push_back(std::move(c));
  }
  {
    // The default tree limits: three million elements from a part of a few kilobytes.
    Case c{"element tree", {}, {}, std::uint64_t{700} << 20};
    c.book.sheets = {"<sheetData/>"};
    c.book.styles = styles(3'000'000);
    cases.push_back(std::move(c));
  }
  for (const Case& c : cases) {
    const std::string bytes = c.book.bytes();
    int rc = cellaro::kern::testing::capped(std::uint64_t{3} << 30, [&] {
      const std::uint64_t before = cellaro::kern::testing::rss_now();
      Res<Workbook> wb;
      {
        ReadLimitsScope scope(c.limits);
        wb = read(bytes);
      }
      const std::uint64_t peak = cellaro::kern::testing::rss_peak();
      const std::uint64_t grown = peak > before ? peak - before : 0;
      std::printf("%s: %zu bytes of file, grew by %llu MB\n", c.what, bytes.size(),
                  static_cast<unsigned long long>(grown >> 20));
      if (wb || wb.error() != too_large()) return 2;
      return grown <= c.most ? 0 : 3;
    });
    EXPECT_EQ(rc, 0) << c.what;
  }
}

// Memory running out inside the limits fails the file with the same message. Only without
// AddressSanitizer, which ends the process on a failed allocation instead of throwing.
TEST(XlsxBudget, RunningOutOfMemoryFailsTheFileNotTheProgram) {
#ifdef KERN_TESTS_ASAN
  GTEST_SKIP() << "AddressSanitizer ends the process when an allocation fails";
#else
  XlsxBook b;
  b.sheets = {cells(2'000'000)};
  const std::string bytes = b.bytes();
  int rc = cellaro::kern::testing::capped(std::uint64_t{96} << 20, [&] {
    auto wb = read(bytes);
    return !wb && wb.error() == too_large() ? 0 : 2;
  });
  EXPECT_EQ(rc, 0);
#endif
}

}  // namespace
}  // namespace cellaro::kern::xlsx
