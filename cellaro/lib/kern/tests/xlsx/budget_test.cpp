// Small files that inflate to gigabytes: reading charges cells, texts and element trees to
// a budget and fails with the file-is-too-large message once it is spent; memory running
// out while reading fails the file, not the program.
#include <gtest/gtest.h>

#include <cstdio>

#include "../capped.h"
#include "book.h"
#include "kern/xlsx/budget.h"
#include "kern/xlsx/messages.h"

namespace kern::xlsx {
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
    int rc = kern::testing::capped(std::uint64_t{3} << 30, [&] {
      const std::uint64_t before = kern::testing::rss_now();
      Res<Workbook> wb;
      {
        ReadLimitsScope scope(c.limits);
        wb = read(bytes);
      }
      const std::uint64_t peak = kern::testing::rss_peak();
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
  int rc = kern::testing::capped(std::uint64_t{96} << 20, [&] {
    auto wb = read(bytes);
    return !wb && wb.error() == too_large() ? 0 : 2;
  });
  EXPECT_EQ(rc, 0);
#endif
}

}  // namespace
}  // namespace kern::xlsx
