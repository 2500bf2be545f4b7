// Opening a workbook of 100,000 rows × 20 columns (numbers, shared strings, formulas, some
// shared formulas) written the way spreadsheet programs write it. With XLSX_READ_BENCH_FILE set,
// the file is also written there, to time other programs on the same bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include <fmt/format.h>

#include "cellaro/kern/addr.h"
#include "cellaro/kern/csv.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/xlsx/budget.h"
#include "cellaro/kern/xlsx/read.h"
#include "plattform/zip/archive.h"

namespace cellaro::kern {
namespace {

constexpr std::uint32_t kReadRows = 100'000;
constexpr std::uint32_t kReadCols = 20;

// `sheets` sheets of `rows` rows each, all alike.
std::string workbook(std::uint32_t sheets = 1, std::uint32_t rows = kReadRows) {
  std::string sst = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  for (int i = 0; i < 1000; ++i) sst += fmt::format("<si><t>Artikel {} – Lager {}</t></si>", i, i % 17);
  sst += "</sst>";
  std::string ws = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><dimension ref=\"A1:T" + std::to_string(rows) + "\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/><sheetData>";
  ws.reserve(100u << 20);
  for (std::uint32_t r = 0; r < rows; ++r) {
    std::uint32_t n = r + 1;
    ws += fmt::format("<row r=\"{}\" spans=\"1:20\">", n);
    for (std::uint32_t c = 0; c < kReadCols; ++c) {
      std::string ref = addr::col_name(c) + std::to_string(n);
      if (c < 12) {
        ws += fmt::format("<c r=\"{}\"{}><v>{}</v></c>", ref, c == 3 ? " s=\"1\"" : "", (r * 31 + c * 7) % 10007 * 0.25);
      } else if (c < 17) {
        ws += fmt::format("<c r=\"{}\" t=\"s\"><v>{}</v></c>", ref, (r + c) % 1000);
      } else if (c == 17) {
        ws += fmt::format("<c r=\"{}\"><f>SUM(A{}:L{})</f><v>{}</v></c>", ref, n, n, r);
      } else if (c == 18) {
        if (r == 0) ws += fmt::format("<c r=\"{}\"><f t=\"shared\" ref=\"S1:S{}\" si=\"0\">A1*2+$B$1</f><v>1</v></c>", ref, rows);
        else ws += fmt::format("<c r=\"{}\"><f t=\"shared\" si=\"0\"/><v>1</v></c>", ref);
      } else {
        ws += fmt::format("<c r=\"{}\" t=\"str\"><f>IF(A{}&gt;100,\"hoch\",\"tief\")</f><v>tief</v></c>", ref, n);
      }
    }
    ws += "</row>";
  }
  ws += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/></worksheet>";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  std::string sheet_types, sheet_list, sheet_rels;
  for (std::uint32_t i = 1; i <= sheets; ++i) {
    sheet_types += fmt::format("<Override PartName=\"/xl/worksheets/sheet{}.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>", i);
    std::string id = i == 1 ? std::string("rId1") : fmt::format("rS{}", i);
    std::string name = i == 1 ? std::string("Daten") : fmt::format("Daten{}", i);
    sheet_list += fmt::format("<sheet name=\"{}\" sheetId=\"{}\" r:id=\"{}\"/>", name, i, id);
    sheet_rels += fmt::format("<Relationship Id=\"{}\" Type=\"{}worksheet\" Target=\"worksheets/sheet{}.xml\"/>", id, rel, i);
  }
  auto w = plattform::zip::Writer::create();
  (void)w->add("[Content_Types].xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>"
               "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
               + sheet_types +
               "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
               "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></Types>");
  (void)w->add("_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" + rel + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
  (void)w->add("xl/workbook.xml", "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" + sheet_list + "</sheets></workbook>");
  (void)w->add("xl/_rels/workbook.xml.rels",
               "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + sheet_rels +
               "<Relationship Id=\"rId2\" Type=\"" + rel + "styles\" Target=\"styles.xml\"/><Relationship Id=\"rId3\" Type=\"" + rel + "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
  (void)w->add("xl/styles.xml",
               "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
               "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border/></borders>"
               "<cellStyleXfs count=\"1\"><xf/></cellStyleXfs><cellXfs count=\"2\"><xf/><xf numFmtId=\"4\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>");
  (void)w->add("xl/sharedStrings.xml", sst);
  for (std::uint32_t i = 1; i <= sheets; ++i) (void)w->add(fmt::format("xl/worksheets/sheet{}.xml", i), ws);
  return *w->finish();
}

const std::string& file() {
  static const std::string bytes = [] {
    std::string b = workbook();
    if (const char* out = std::getenv("XLSX_READ_BENCH_FILE"))
      std::ofstream(out, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
    return b;
  }();
  return bytes;
}

void BM_XlsxRead100kRows(benchmark::State& state) {
  const std::string& bytes = file();
  for (auto _ : state) {
    auto wb = xlsx::read(bytes);
    if (!wb || wb->sheets[0].cells.size() != std::size_t{kReadRows} * kReadCols) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(wb);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kReadRows * kReadCols);
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_XlsxRead100kRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening the workbook as a conversion to CSV does it: reading, recalculating, writing the
// sheet's shown values. Later iterations reuse memory the earlier ones gave back, so a fresh
// process (the peer comparison) also pays for first touching the pages.
void BM_XlsxToCsv100kRows(benchmark::State& state) {
  const std::string& bytes = file();
  for (auto _ : state) {
    auto wb = xlsx::read(bytes);
    if (!wb) {
      state.SkipWithError("read failed");
      break;
    }
    Calc calc = eval::recalc(*wb, Calc{}, Clock{45000, 1});
    std::string out = csv::write(*wb, calc, 0);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kReadRows * kReadCols);
}
BENCHMARK(BM_XlsxToCsv100kRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same cells on four sheets of 25,000 rows: read at once on threads of their own (the
// argument 1) or one after the other (0).
void BM_XlsxReadFourSheets(benchmark::State& state) {
  static const std::string bytes = workbook(4, kReadRows / 4);
  xlsx::ReadLimits limits;
  if (state.range(0) == 0) limits.thread_part = std::uint64_t{1} << 40;
  xlsx::ReadLimitsScope scope(limits);
  for (auto _ : state) {
    auto wb = xlsx::read(bytes);
    if (!wb || wb->sheets.size() != 4 || wb->sheets[3].cells.size() != std::size_t{kReadRows / 4} * kReadCols)
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(wb);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kReadRows * kReadCols);
}
BENCHMARK(BM_XlsxReadFourSheets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace cellaro::kern
