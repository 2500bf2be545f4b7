// A large sheet: written with the heap near one block of rows, not the whole sheet's text,
// and byte for byte the package it always was.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "../capped.h"
#include "cellaro/kern/xlsx/write.h"
#include "plattform/sha256.h"

#ifdef KERN_TESTS_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace cellaro::kern::xlsx {
namespace {

constexpr std::uint32_t kRows = 200'000, kCols = 20;

// Numbers, a money column, repeated texts with a bold column.
const Workbook& large_book() {
  static const Workbook wb = [] {
    Workbook out;
    Sheet sh(Text("Daten"));
    Style money;
    money.format = Text("#,##0.00");
    Style bold;
    bold.bold = true;
    std::vector<Text> words;
    for (int i = 0; i < 1000; ++i) words.emplace_back(fmt::format("Artikel {} – Lager {}", i, i % 17));
    // Four million cells in position order, built in one pass instead of one insertion each
    // (none is empty: each would be stored).
    pmap::Map<Pos, Cell>::Builder cells;
    for (std::uint32_t r = 0; r < kRows; ++r)
      for (std::uint32_t c = 0; c < kCols; ++c) {
        Cell cell;
        if (c < 14) {
          cell.input = Value::number((r * 31 + c * 7) % 10007 * 0.25);
          if (c == 3) cell.style = money;
        } else {
          cell.input = Value::text(words[(r + c) % 1000]);
          if (c == 14) cell.style = bold;
        }
        cells.push(Pos{r, c}, std::move(cell));
      }
    sh.cells = std::move(cells).finish();
    out.sheets.push_back(std::move(sh));
    Sheet small(Text("Klein"));
    small.set_input(0, 0, Value::number(1));
    out.sheets.push_back(std::move(small));
    return out;
  }();
  return wb;
}

#ifdef KERN_TESTS_ASAN
// The heap the process holds above where counting started, and the most it held.
std::atomic<bool> counting{false};
std::atomic<std::int64_t> held{0}, most{0};

void on_alloc(const volatile void*, std::size_t size) {
  if (!counting.load(std::memory_order_relaxed)) return;
  const std::int64_t now = held.fetch_add(static_cast<std::int64_t>(size)) + static_cast<std::int64_t>(size);
  for (std::int64_t m = most.load(); now > m && !most.compare_exchange_weak(m, now);) {
  }
}
void on_free(const volatile void* p) {
  if (!counting.load(std::memory_order_relaxed)) return;
  held.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(p))));
}

// The most heap `body` held at once beyond what it started with, in bytes.
template <class Body>
std::uint64_t peak_heap(Body&& body) {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(on_alloc, on_free) != 0;
  EXPECT_TRUE(installed);
  held = 0;
  most = 0;
  counting = true;
  body();
  counting = false;
  return static_cast<std::uint64_t>(most.load());
}
#else
// Without the sanitizer's hooks: the resident peak of a child that runs `body`.
template <class Body>
std::uint64_t peak_heap(Body&& body) {
  (void)large_book();
  const int mb = kern::testing::capped(std::uint64_t{8} << 30, [&] {
    const std::uint64_t start = kern::testing::rss_now();
    body();
    return static_cast<int>(std::min<std::uint64_t>((kern::testing::rss_peak() - start) >> 20, 250));
  });
  return std::uint64_t(mb) << 20;
}
#endif

// One test for both, since building the workbook and writing it is most of the time: as two,
// the shards would each build it and write it again.
TEST(WriteLarge, HeapStaysNearOneBlockOfRowsAndTheBytesAreTheSame) {
  const Workbook& wb = large_book();
  const Calc calc;
  std::size_t written = 0;
  std::string sha;
  const std::uint64_t peak = peak_heap([&] {
    auto bytes = write(wb, calc);
    written = bytes ? bytes->size() : 0;
    if (bytes) sha = plattform::sha256_hex(*bytes);
  });
  ASSERT_GT(written, 0u);
  // The sheet's text is over 100 MB and the file about 17 MB; the file itself is part of the
  // peak, the text of the whole sheet must not be.
  EXPECT_LT(peak, std::uint64_t{80} << 20) << "peak " << (peak >> 20) << " MB for a file of " << (written >> 20)
                                           << " MB";
#ifndef KERN_TESTS_ASAN
  // The write above ran in a child.
  const auto bytes = write(wb, calc);
  ASSERT_TRUE(bytes);
  sha = plattform::sha256_hex(*bytes);
#endif
  EXPECT_EQ(sha, "6b928cfc986d8a1614d16f5e4509ee93189d95e260c4a6311c70632f2128d3c9");
}

}  // namespace
}  // namespace cellaro::kern::xlsx
