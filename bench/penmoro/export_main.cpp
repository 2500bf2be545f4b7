// The whole-process side of the comparison with LibreOffice: builds the benchmark report,
// exports it as PDF and, when asked, writes the same document as JSON for the DOCX generator.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "document.h"
#include "penmoro/layout/pdf.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PAGES OUT.pdf [OUT.json]\n", argv[0]);
    return 2;
  }
  const int sections = std::stoi(argv[1]);
  penmoro::doc::Doc d = bench_penmoro::report(sections);
  if (argc > 3) {
    nlohmann::json paras = nlohmann::json::array();
    for (const penmoro::doc::Para& p : d.body) {
      nlohmann::json runs = nlohmann::json::array();
      for (const penmoro::doc::Run& r : p.runs) runs.push_back({{"text", r.text}, {"bold", r.format.bold}, {"italic", r.format.italic}});
      nlohmann::json j = {{"runs", runs},
                          {"style", static_cast<int>(p.style)},
                          {"justify", p.align == penmoro::doc::Align::Justify},
                          {"list", p.list ? static_cast<int>(p.list->kind) : -1},
                          {"level", p.list ? p.list->level : 0}};
      if (p.cell) j["cell"] = {p.cell->table, p.cell->row, p.cell->col};
      paras.push_back(j);
    }
    std::ofstream(argv[3]) << nlohmann::json{{"body", paras}}.dump();
  }
  plattform::text::FontLibrary library;
  penmoro::layout::FontSet set = penmoro::layout::FontSet::load();
  set.install(library);
  penmoro::layout::FontContext context(library);
  auto pdf = penmoro::layout::export_pdf(context, set, d);
  if (!pdf) {
    std::fprintf(stderr, "export failed: %s\n", pdf.error().message.c_str());
    return 1;
  }
  std::ofstream(argv[2], std::ios::binary) << *pdf;
  return 0;
}
