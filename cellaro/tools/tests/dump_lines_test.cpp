// cellaro-dump's lines: a sheet whose cells all show one long shared text is written in
// pieces of bounded size, in order, from any number of threads.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dump_lines.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/xlsx/read.h"
#include "plattform/zip/archive.h"
#include "testsupport/files.h"

namespace {

constexpr const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// One sheet whose column A refers `uses` times to the one shared string `text`.
std::string shared_text_book(std::string_view text, std::size_t uses) {
  std::string sheet = "<worksheet><sheetData>";
  for (std::size_t r = 1; r <= uses; ++r)
    sheet += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\" t=\"s\"><v>0</v></c></row>";
  sheet += "</sheetData></worksheet>";
  auto w = plattform::zip::Writer::create();
  const std::vector<std::pair<std::string, std::string>> parts = {
      {"[Content_Types].xml", "<Types/>"},
      {"_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + std::string(kRel) +
                          "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships><Relationship Id=\"rId1\" Type=\"" + std::string(kRel) +
           "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rT\" Type=\"" + kRel +
           "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
      {"xl/sharedStrings.xml", "<sst><si><t>" + std::string(text) + "</t></si></sst>"},
      {"xl/worksheets/sheet1.xml", sheet},
  };
  for (const auto& [n, d] : parts) EXPECT_TRUE(w->add(n, d));
  return *w->finish();
}

// Checks the output line by line as it comes, holding one line at most.
struct Lines {
  std::string escaped;  // the text as the dump writes it
  std::string partial;
  std::size_t row = 0;
  std::size_t wrong = 0;
  std::size_t largest_piece = 0;
  std::mutex mutex;  // only to catch two threads writing at once
  bool overlapped = false;

  void take(std::string_view piece) {
    std::unique_lock lock(mutex, std::try_to_lock);
    if (!lock.owns_lock()) overlapped = true;
    largest_piece = std::max(largest_piece, piece.size());
    for (std::size_t end; (end = piece.find('\n')) != std::string_view::npos; piece.remove_prefix(end + 1)) {
      partial.append(piece.substr(0, end));
      ++row;
      const std::string want = "Sheet1\tA" + std::to_string(row) + "\t" + escaped + "\ttext\t" + escaped + "\t" + escaped;
      if (partial != want) ++wrong;
      partial.clear();
    }
    partial.append(piece);
  }
};

TEST(DumpLines, OneLongSharedTextInEveryCellIsWrittenInBoundedPiecesInOrder) {
  cellaro::kern::LangScope english(cellaro::kern::Lang::En);
  // Tabs and backslashes are escaped in each of the three places the text shows.
  std::string text(4000, 'x');
  text[10] = '\t';
  text[20] = '\\';
  std::string escaped = text;
  escaped.replace(20, 1, "\\\\");
  escaped.replace(10, 1, "\\t");
  constexpr std::size_t kUses = 5000;  // three batches of 2048 cells
  auto wb = cellaro::kern::xlsx::read(shared_text_book(text, kUses));
  ASSERT_TRUE(wb) << wb.error().message;
  const cellaro::kern::Sheet& sheet = wb->sheets[0];
  ASSERT_EQ(sheet.cells.size(), kUses);
  // The model holds the text once.
  const cellaro::kern::Text& first = std::get<cellaro::kern::Value>(sheet.input(0, 0)).str();
  for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it)
    ASSERT_TRUE(std::get<cellaro::kern::Value>((*it).value.input).str().shares(first)) << it.key().a1();

  const cellaro::kern::Calc calc = cellaro::kern::eval::recalc(*wb, cellaro::kern::Calc{}, cellaro::kern::Clock{45000, 1});
  const std::vector<dump::Batch> batches = dump::batches(*wb);
  ASSERT_EQ(batches.size(), 3u);
  constexpr std::size_t kHold = 64 << 10;
  const std::size_t line = 3 * escaped.size() + 32;
  for (std::size_t threads : {0u, 1u, 4u}) {
    SCOPED_TRACE(threads);
    Lines out;
    out.escaped = escaped;
    dump::write_in_order(
        batches.size(), threads,
        [&](std::size_t b, std::string& t, const dump::Spill& spill) { dump::print_rows(*wb, calc, batches[b], t, spill, kHold); },
        [&](std::string_view piece) { out.take(piece); });
    EXPECT_EQ(out.row, kUses);
    EXPECT_EQ(out.wrong, 0u);
    EXPECT_TRUE(out.partial.empty());
    EXPECT_FALSE(out.overlapped);
    // A batch of 2048 such lines would be 25 MB: it goes out at the hold and one line more.
    EXPECT_LE(out.largest_piece, kHold + line);
  }
}

// A reader that stops reading ends the dump: its output goes nowhere, and a hostile sheet's
// lines would go on for hours.
TEST(DumpLines, TheDumpEndsWhenItsReaderGoesAway) {
  testsupport::TempDir dir;
  const std::filesystem::path book = dir.path / "long.xlsx";
  testsupport::spit(book, shared_text_book(std::string(4000, 'y'), 5000));  // 60 MB of lines
  const std::string pipeline = "set -o pipefail; '" CELLARO_DUMP "' '" + book.string() + "' | head -c 100 > /dev/null";
  const int status = std::system(("bash -c \"" + pipeline + "\"").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);  // the dump's own status: it noticed the closed pipe
  const int whole = std::system(("bash -c \"set -o pipefail; '" CELLARO_DUMP "' '" + book.string() + "' > /dev/null\"").c_str());
  EXPECT_EQ(whole, 0);
}

}  // namespace
