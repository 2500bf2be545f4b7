// Worksheets and shared strings are read as they inflate: whatever the size of the pieces,
// a file gives the workbook (or the message) of reading its parts whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "book.h"
#include "kern/eval.h"
#include "kern/lang.h"
#include "kern/xlsx/budget.h"
#include "kern/xlsx/read.h"
#include "kern/xlsx/write.h"
#include "plattform/files.h"

namespace kern::xlsx {
namespace {

namespace fs = std::filesystem;
using testing::Book;

// The workbook as the writer gives it (a pure function of the model), its unkept list and
// the stored values; or the message.
std::string outcome(const std::string& bytes, std::size_t piece) {
  ReadLimits limits;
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
  Calc calc = eval::recalc(*wb, Calc{}, Clock{45000.25, 42});
  auto written = write(*wb, calc);
  EXPECT_TRUE(written);
  return out + (written ? *written : std::string("not written"));
}

void same_in_pieces(const std::string& bytes, std::initializer_list<std::size_t> pieces,
                    const std::string& what) {
  const std::string whole = outcome(bytes, std::size_t{1} << 20);
  for (std::size_t piece : pieces) EXPECT_EQ(outcome(bytes, piece), whole) << what << " in pieces of " << piece;
}

// Every kind of cell the stream reads, with texts, references, CR LF and escapes that cross
// the borders of small pieces; several sheets and a shared-string table.
Book varied_book() {
  Book b;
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
  Book b = varied_book();
  const std::string good = b.bytes();
  // Flipped bytes inside the first worksheet's deflate stream and a cut archive.
  std::string flipped = good;
  std::size_t at = flipped.find("xl/worksheets/sheet1.xml");
  ASSERT_NE(at, std::string::npos);
  for (std::size_t i = at + 200; i < at + 260; ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x33);
  // Broken XML late in a sheet, and a sheet cut off inside a tag.
  Book late = b;
  late.sheets[1] += "<x></y>";
  Book cut = b;
  cut.sheets[2] = cut.sheets[2].substr(0, cut.sheets[2].size() / 2);
  Book bad_utf8 = b;
  bad_utf8.sheets[0].insert(bad_utf8.sheets[0].size() / 2, "<x>\xC3(</x>");
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"flipped", flipped}, {"late", late.bytes()}, {"cut", cut.bytes()}, {"utf8", bad_utf8.bytes()}}) {
    EXPECT_TRUE(outcome(bytes, 1u << 20).starts_with("error: ")) << name;
    same_in_pieces(bytes, {1, 7, 4096}, name);
  }
}

TEST(XlsxPieces, EveryCorpusWorkbookReadsAsWhole) {
  LangScope en(Lang::En);
  fs::path dir = fs::path(TARVOLO_SOURCE_DIR) / ".." / "shared" / "corpus" / "xlsx";
  if (!fs::exists(dir)) GTEST_SKIP() << "no corpus at " << dir;
  std::size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file() || e.path().extension() != ".xlsx") continue;
    auto bytes = plattform::read_file(e.path());
    ASSERT_TRUE(bytes);
    ++files;
    // Small pieces for the small files only: the big ones would take minutes.
    if (bytes->size() < 20000) same_in_pieces(*bytes, {1, 7, 4096}, e.path().string());
    else if (bytes->size() < 200000) same_in_pieces(*bytes, {7, 4096}, e.path().string());
    else same_in_pieces(*bytes, {4096}, e.path().string());
  }
  EXPECT_GT(files, 100u);
}

}  // namespace
}  // namespace kern::xlsx
