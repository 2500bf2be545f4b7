// Worksheets and shared strings are read as they inflate, big worksheets each on a thread
// of its own: whatever the size of the pieces and however many threads, a file gives the
// workbook (or the message) of reading its parts whole, one after the other.
#include <gtest/gtest.h>

#include <filesystem>

#include "book.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/xlsx/budget.h"
#include "cellaro/kern/xlsx/messages.h"
#include "cellaro/kern/xlsx/read.h"
#include "cellaro/kern/xlsx/write.h"
#include "plattform/files.h"

namespace cellaro::kern::xlsx {
namespace {

namespace fs = std::filesystem;
using testing::XlsxBook;

// The workbook as the writer gives it (a pure function of the model), its unkept list and
// the stored values; or the message.
std::string outcome(const std::string& bytes, std::size_t piece, ReadLimits limits = {}) {
  limits.piece = piece;
  ReadLimitsScope scope(limits);
  Stored stored;
  auto wb = read(bytes, &stored);
  if (!wb) return "error: " + wb.error().message;
  std::string out;
  for (Unkept u : wb->unkept) out += std::to_string(static_cast<int>(u)) + ",";
  for (const auto& sheet : stored)
    for (const auto& [p, v] : sheet)
      out += addr::to_json(p) + "=" + std::to_string(static_cast<int>(v.kind())) + std::string(v.as_text().view()) + ";";
  auto written = write(*wb, Calc{});  // the model alone: no computed values
  EXPECT_TRUE(written);
  return out + (written ? *written : std::string("not written"));
}

// Where two outcomes first differ (they hold whole packages: too long to print).
std::string first_difference(const std::string& a, const std::string& b) {
  // Alike, as nearly always: one comparison of the bytes instead of a step per byte.
  if (a == b) return "none";
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "none";
  return "at " + std::to_string(i) + ": \"" + a.substr(i > 40 ? i - 40 : 0, 80) + "\" against \"" +
         b.substr(i > 40 ? i - 40 : 0, 80) + "\"";
}

// Pieces read here and, with `ahead`, pieces inflated on a thread of their own.
void same_in_pieces(const std::string& bytes, std::initializer_list<std::size_t> here,
                    std::initializer_list<std::size_t> ahead, const std::string& what) {
  ReadLimits inline_limits, ahead_limits;
  inline_limits.ahead_part = std::uint64_t{1} << 40;
  ahead_limits.ahead_part = 0;
  const std::string whole = outcome(bytes, std::size_t{1} << 20, inline_limits);
  for (std::size_t piece : here)
    EXPECT_EQ(first_difference(outcome(bytes, piece, inline_limits), whole), "none") << what << " in pieces of " << piece;
  for (std::size_t piece : ahead)
    EXPECT_EQ(first_difference(outcome(bytes, piece, ahead_limits), whole), "none") << what << " ahead in pieces of " << piece;
}

void same_in_pieces(const std::string& bytes, std::initializer_list<std::size_t> pieces,
                    const std::string& what) {
  same_in_pieces(bytes, pieces, pieces, what);
}

// Every kind of cell the stream reads, with texts, references, CR LF and escapes that cross
// the borders of small pieces; several sheets and a shared-string table.
XlsxBook varied_book() {
  XlsxBook b;
  std::string strings = "<sst>";
  for (int i = 0; i < 40; ++i)
    strings += "<si><t>s" + std::to_string(i) + " \xC3\xA4&amp;\r\n_x000D_</t></si>";
  strings += "<si><r><rPr/><t>rich</t></r><r><t> run</t></r><rPh><t>ph</t></rPh></si></sst>";
  b.strings = strings;
  for (int s = 0; s < 3; ++s) {
    std::string body = "<sheetPr/><dimension ref=\"A1:F60\"/><cols><col min=\"1\" max=\"2\" width=\"20\" customWidth=\"1\"/></cols><sheetData>";
    for (int r = 1; r <= 60; ++r) {
      std::string n = std::to_string(r);
      body += "<row r=\"" + n + "\"" + (r % 7 == 0 ? " ht=\"30\" customHeight=\"1\"" : "") + ">";
      body += "<c r=\"A" + n + "\"><v>" + std::to_string(r * 1.25 + s) + "</v></c>";
      body += "<c r=\"B" + n + "\" t=\"s\"><v>" + std::to_string((r + s) % 41) + "</v></c>";
      body += "<c r=\"C" + n + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> in&lt;" + n + "&#x263A;</t></is></c>";
      body += "<c r=\"D" + n + "\"><f>A" + n + "*2+SUM($A$1:A" + n + ")</f><v>" + n + "</v></c>";
      body += "<c r=\"E" + n + "\" t=\"str\"><f>\"x\"&amp;A" + n + "</f><v>x" + n + "</v></c>";
      body += "<c r=\"F" + n + "\" t=\"b\"><v>" + std::to_string(r % 2) + "</v></c>";
      body += "</row>";
    }
    body += "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"G1:H2\"/></mergeCells>";
    b.sheets.push_back(body);
  }
  return b;
}

TEST(XlsxPieces, AWorkbookReadInPiecesIsTheWorkbookReadWhole) {
  LangScope en(Lang::En);
  same_in_pieces(varied_book().bytes(), {1, 2, 7, 4096}, "varied book");
}

TEST(XlsxPieces, BrokenPartsGiveTheSameMessageInAnyPieces) {
  LangScope en(Lang::En);
  XlsxBook b = varied_book();
  const std::string good = b.bytes();
  // Flipped bytes inside the first worksheet's deflate stream and a cut archive.
  std::string flipped = good;
  std::size_t at = flipped.find("xl/worksheets/sheet1.xml");
  ASSERT_NE(at, std::string::npos);
  for (std::size_t i = at + 200; i < at + 260; ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x33);
  // Broken XML late in a sheet, and a sheet cut off inside a tag.
  XlsxBook late = b;
  late.sheets[1] += "<x></y>";
  XlsxBook cut = b;
  cut.sheets[2] = cut.sheets[2].substr(0, cut.sheets[2].size() / 2);
  XlsxBook bad_utf8 = b;
  bad_utf8.sheets[0].insert(bad_utf8.sheets[0].size() / 2, "<x>\xC3(</x>");
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"flipped", flipped}, {"late", late.bytes()}, {"cut", cut.bytes()}, {"utf8", bad_utf8.bytes()}}) {
    EXPECT_TRUE(outcome(bytes, 1u << 20).starts_with("error: ")) << name;
    same_in_pieces(bytes, {1, 7, 4096}, name);
  }
}

TEST(XlsxPieces, EveryCorpusWorkbookReadsAsWhole) {
  LangScope en(Lang::En);
  fs::path dir = fs::path(TARVOLO_SOURCE_DIR) / "tests" / "corpus" / "xlsx";
  ASSERT_TRUE(fs::exists(dir)) << "no corpus at " << dir;
  std::size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file() || e.path().extension() != ".xlsx") continue;
    auto bytes = plattform::read_file(e.path());
    ASSERT_TRUE(bytes);
    ++files;
    // Small pieces for the small files only: the big ones would take minutes.
    if (bytes->size() < 20000) same_in_pieces(*bytes, {1, 7}, {7}, e.path().string());
    else same_in_pieces(*bytes, {}, {4096}, e.path().string());
  }
  EXPECT_GT(files, 100u);
}

// The outcome with every sheet on a thread of its own against the one without threads.
void same_on_threads(const std::string& bytes, ReadLimits limits, const std::string& what,
                     int rounds = 3) {
  limits.thread_part = std::uint64_t{1} << 40;
  const std::string alone = outcome(bytes, 4096, limits);
  limits.thread_part = 0;
  for (int round = 0; round < rounds; ++round)
    EXPECT_EQ(first_difference(outcome(bytes, 4096, limits), alone), "none") << what;
}

XlsxBook many_sheets(int sheets, int rows) {
  XlsxBook b = varied_book();
  b.sheets.clear();
  for (int s = 0; s < sheets; ++s) {
    std::string body = "<sheetData>";
    for (int r = 1; r <= rows; ++r) {
      std::string n = std::to_string(r);
      body += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + std::to_string(r * 3 + s) + "</v></c><c r=\"B" + n +
              "\" t=\"s\"><v>" + std::to_string(r % 41) + "</v></c><c r=\"C" + n + "\" t=\"inlineStr\"><is><t>t" +
              std::to_string(r % 9) + "</t></is></c><c r=\"D" + n + "\"><f>A" + n + "+Sheet1!A1</f><v>1</v></c></row>";
    }
    b.sheets.push_back(body + "</sheetData><mergeCells><mergeCell ref=\"F1:G2\"/></mergeCells>");
  }
  return b;
}

TEST(XlsxThreads, SheetsReadAtOnceGiveTheWorkbookReadOneByOne) {
  LangScope en(Lang::En);
  same_on_threads(varied_book().bytes(), {}, "varied book");
  same_on_threads(many_sheets(9, 300).bytes(), {}, "nine sheets");
  fs::path dir = fs::path(TARVOLO_SOURCE_DIR) / "tests" / "corpus" / "xlsx";
  ASSERT_TRUE(fs::exists(dir)) << "no corpus at " << dir;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file() || e.path().extension() != ".xlsx") continue;
    auto bytes = plattform::read_file(e.path());
    ASSERT_TRUE(bytes);
    // Files of several worksheets only.
    std::size_t parts = 0;
    if (auto z = plattform::zip::Reader::open(*bytes))
      for (const std::string& n : z->names()) parts += n.starts_with("xl/worksheets/sheet");
    if (parts >= 2 && bytes->size() < 300000) same_on_threads(*bytes, {}, e.path().string(), 1);
  }
}

TEST(XlsxThreads, TheFirstFailureInSheetOrderIsReported) {
  LangScope de(Lang::De);  // the threads write their messages in the reading's language
  XlsxBook base = many_sheets(5, 1500);  // 6000 cells a sheet: more than one batch of the pool
  XlsxBook late = base;
  late.sheets[1] += "<x></y>";
  XlsxBook two = base;
  two.sheets[1] += "<x></y>";
  two.sheets[3] = "<sheetData><row><c>";
  XlsxBook rels = base;  // damaged after the cells: found after the threads
  rels.parts["xl/worksheets/_rels/sheet2.xml.rels"] = "<Relationships><x></Relationships>";
  rels.sheets[3] += "<x></y>";
  struct Case {
    std::string what;
    XlsxBook book;
    std::uint64_t cells;
  };
  const Case cases[] = {
      {"damaged second sheet", late, 16'000'000},
      {"two damaged sheets", two, 16'000'000},
      // The second sheet is damaged before the total is reached in sheet order, though the
      // threads together go over it first.
      {"damaged before the total", late, 13'000},
      {"over the total", base, 13'000},
      {"over at once", base, 100},
      {"damaged relationships", rels, 16'000'000},
  };
  for (const Case& c : cases) {
    ReadLimits limits;
    limits.cells = c.cells;
    EXPECT_TRUE(outcome(c.book.bytes(), 4096, limits).starts_with("error: ")) << c.what;
    same_on_threads(c.book.bytes(), limits, c.what);
  }
  // A broken deflate stream in the third sheet, the fourth sheet's XML damaged too.
  XlsxBook late_xml = base;
  late_xml.sheets[3] += "<x></y>";
  std::string flipped = late_xml.bytes();
  std::size_t at = flipped.find("xl/worksheets/sheet3.xml");
  ASSERT_NE(at, std::string::npos);
  for (std::size_t i = at + 300; i < at + 340; ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
  EXPECT_TRUE(outcome(flipped, 4096).starts_with("error: "));
  same_on_threads(flipped, {}, "broken deflate stream");
}

// A large sheet is tokenized on a thread of its own and its cells put on the reading
// thread: the cells, and the first failure in reading order, are those of reading it on one.
TEST(XlsxThreads, ASheetTokenizedBesideTheReadingFailsFirstWhereReadingAloneFails) {
  LangScope de(Lang::De);  // the tokenizing thread writes its messages in the reading's language
  XlsxBook base = many_sheets(1, 3000);  // 12,000 cells: several batches of cells
  XlsxBook late = base;  // damaged after all cells
  late.sheets[0] += "<x></y>";
  XlsxBook cut = base;  // damaged in the middle of the cells
  cut.sheets[0] = cut.sheets[0].substr(0, cut.sheets[0].size() / 2) + "<x></y>";
  const std::string over = "error: " + too_large().message;
  const std::string broken = "error: " + damaged().message;
  struct Case {
    std::string what;
    const XlsxBook& book;
    std::uint64_t cells_per_sheet;
    std::string expected;  // the start of the outcome
  };
  const Case cases[] = {
      {"read whole", base, 10'000'000, "0"},
      {"over the sheet's cells in the second batch", base, 3'000, over},
      {"over the sheet's cells in the last batch", base, 11'999, over},
      {"over before damaged XML", late, 5'000, over},
      {"damaged XML after all cells", late, 10'000'000, broken},
      {"damaged XML before the cells are too many", cut, 9'000, broken},
      {"over before the XML is damaged", cut, 4'000, over},
  };
  for (const Case& c : cases) {
    ReadLimits alone, beside;
    alone.cells_per_sheet = beside.cells_per_sheet = c.cells_per_sheet;
    alone.ahead_part = std::uint64_t{1} << 40;
    beside.ahead_part = 0;
    const std::string one = outcome(c.book.bytes(), 4096, alone);
    if (c.expected == "0") {
      EXPECT_FALSE(one.starts_with("error: ")) << c.what << ": " << one.substr(0, 200);
    } else {
      EXPECT_EQ(one.substr(0, c.expected.size()), c.expected) << c.what;
    }
    for (int round = 0; round < 3; ++round)
      EXPECT_EQ(first_difference(outcome(c.book.bytes(), 4096, beside), one), "none") << c.what;
  }
}

// Failures found on the tokenizing thread (damaged XML at once, a broken deflate stream in
// the middle of the part, the rest of the sheet over its tree's limits) and on the reading
// thread (cells, texts) stop both threads and give the message of reading on one.
TEST(XlsxThreads, FailuresOnEitherSideOfATokenizedSheetAreThoseOfReadingAlone) {
  LangScope de(Lang::De);
  XlsxBook base = many_sheets(1, 3000);
  XlsxBook early = base;  // damaged before the first batch is full
  early.sheets[0] = "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></x>" + early.sheets[0];
  XlsxBook late = base;  // damaged after the cells
  late.sheets[0] += "<x></y>";
  XlsxBook merged = base;  // 400 elements after the cells
  for (int i = 1; i <= 400; ++i) merged.sheets[0] += "<mergeCells><mergeCell ref=\"H" + std::to_string(i) + ":I" + std::to_string(i) + "\"/></mergeCells>";
  // Flipped bytes in the middle of the worksheet's deflate stream.
  std::string flipped = base.bytes();
  std::size_t at = flipped.find("xl/worksheets/sheet1.xml");
  ASSERT_NE(at, std::string::npos);
  std::size_t next = flipped.find("PK\x03\x04", at);
  ASSERT_NE(next, std::string::npos);
  ASSERT_GT(next - at, 2000u);
  for (std::size_t i = (at + next) / 2; i < (at + next) / 2 + 40; ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
  const std::string over = "error: " + too_large().message;
  struct Case {
    std::string what;
    std::string bytes;
    ReadLimits limits;
    std::string expected;  // the start of the outcome: a message, or "" for any error
  };
  ReadLimits small_tree;
  small_tree.tree.elements = 200;
  ReadLimits small_tree_few_cells = small_tree;
  small_tree_few_cells.cells_per_sheet = 5'000;
  ReadLimits small_tree_last_cells = small_tree;  // the last cell is in a batch not yet full
  small_tree_last_cells.cells_per_sheet = 11'999;
  ReadLimits little_text;
  little_text.text_bytes = 20'000;
  ReadLimits little_text_small_tree = little_text;
  little_text_small_tree.tree.elements = 200;
  const Case cases[] = {
      {"damaged XML in the first batch", early.bytes(), {}, "error: " + damaged().message},
      {"broken deflate stream in the middle", flipped, {}, ""},
      {"the rest of the sheet over the tree's limit", merged.bytes(), small_tree, over},
      {"cells over before the tree", merged.bytes(), small_tree_few_cells, over},
      {"the last cell over before the tree", merged.bytes(), small_tree_last_cells, over},
      {"the last cell over before damaged XML", late.bytes(), small_tree_last_cells, over},
      {"texts over in the middle", base.bytes(), little_text, over},
      {"texts over before the tree", merged.bytes(), little_text_small_tree, over},
  };
  for (const Case& c : cases) {
    ReadLimits alone = c.limits, beside = c.limits;
    alone.ahead_part = std::uint64_t{1} << 40;
    beside.ahead_part = 0;
    const std::string one = outcome(c.bytes, 4096, alone);
    EXPECT_TRUE(one.starts_with("error: ")) << c.what << ": " << one.substr(0, 200);
    EXPECT_EQ(one.substr(0, c.expected.size()), c.expected) << c.what;
    for (int round = 0; round < 3; ++round)
      EXPECT_EQ(first_difference(outcome(c.bytes, 4096, beside), one), "none") << c.what;
  }
  // With the limits of the failing cases lifted the same files read whole.
  ReadLimits beside;
  beside.ahead_part = 0;
  EXPECT_FALSE(outcome(merged.bytes(), 4096, beside).starts_with("error: "));
}

}  // namespace
}  // namespace cellaro::kern::xlsx
