// Tokenizing a large generated worksheet part, beside expat on the same bytes. Reports
// bytes per second; the strict profile is what the spreadsheet reader runs.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>

#include "plattform/xml/reader.h"

namespace {

// About 100 MB of sheet XML: numbers, shared-string cells, formulas, an occasional
// escaped text and line breaks between rows.
const std::string& sheet() {
  static const std::string s = [] {
    std::string x =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheetData>";
    x.reserve(105u << 20);
    for (int row = 1; x.size() < (100u << 20); ++row) {
      std::string r = std::to_string(row);
      x += "<row r=\"" + r + "\" spans=\"1:8\">";
      x += "<c r=\"A" + r + "\"><v>" + std::to_string(row * 7) + "</v></c>";
      x += "<c r=\"B" + r + "\" t=\"s\"><v>" + std::to_string(row % 1000) + "</v></c>";
      x += "<c r=\"C" + r + "\" s=\"3\"><v>3.14159265358979</v></c>";
      x += "<c r=\"D" + r + "\"><f>SUM(A" + r + ":C" + r + ")</f><v>42.5</v></c>";
      x += "<c r=\"E" + r + "\" t=\"inlineStr\"><is><t>Gr&#246;&#223;e &amp; Menge</t></is></c>";
      x += "<c r=\"F" + r + "\" s=\"1\" t=\"b\"><v>1</v></c>";
      x += "<c r=\"G" + r + "\" t=\"str\"><f>A" + r + "&amp;\"x\"</f><v>x</v></c>";
      x += "<c r=\"H" + r + "\" t=\"e\"><v>#N/A</v></c>";
      x += "</row>\n";
    }
    x += "</sheetData></worksheet>";
    return x;
  }();
  return s;
}

void BM_Strict(benchmark::State& state) {
  const std::string& in = sheet();
  std::size_t events = 0;
  for (auto _ : state) {
    plattform::xml::Reader r(in, plattform::xml::Profile::Strict);
    for (;;) {
      auto k = r.next().kind;
      if (k == plattform::xml::Kind::Eof) break;
      if (k == plattform::xml::Kind::Error) state.SkipWithError("parse error");
      ++events;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
  state.counters["events"] = static_cast<double>(events / state.iterations());
}
BENCHMARK(BM_Strict)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Lenient(benchmark::State& state) {
  const std::string& in = sheet();
  for (auto _ : state) {
    plattform::xml::Reader r(in, plattform::xml::Profile::Lenient);
    while (r.next().kind != plattform::xml::Kind::Eof) {
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_Lenient)->Unit(benchmark::kMillisecond)->UseRealTime();

void XMLCALL start(void* u, const XML_Char*, const XML_Char**) { ++*static_cast<std::size_t*>(u); }
void XMLCALL end(void* u, const XML_Char*) { ++*static_cast<std::size_t*>(u); }
void XMLCALL text(void* u, const XML_Char*, int) { ++*static_cast<std::size_t*>(u); }

void BM_Expat(benchmark::State& state) {
  const std::string& in = sheet();
  std::size_t events = 0;
  for (auto _ : state) {
    XML_Parser p = XML_ParserCreate("UTF-8");
    XML_SetUserData(p, &events);
    XML_SetElementHandler(p, start, end);
    XML_SetCharacterDataHandler(p, text);
    if (XML_Parse(p, in.data(), static_cast<int>(in.size()), 1) != XML_STATUS_OK)
      state.SkipWithError("expat error");
    XML_ParserFree(p);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_Expat)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
