// File to file, as the peers are timed: reads a Word document and writes it as PDF, page by
// page. Usage: penmoro_docx_to_pdf IN.docx OUT.pdf
#include <cstdio>
#include <thread>

#include "penmoro/doc/files.h"
#include "penmoro/layout/pdf.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN.docx OUT.pdf\n", argv[0]);
    return 2;
  }
  // The fonts are found while the document is read, as the program has them before it opens
  // a document: finding them takes about a tenth of the reading's time.
  penmoro::layout::FontSet set;
  std::thread fonts([&set] { set = penmoro::layout::FontSet::load(); });
  auto d = penmoro::doc::open(argv[1]);
  fonts.join();
  if (!d) {
    std::fprintf(stderr, "%s: %s\n", argv[1], d.error().message.c_str());
    return 1;
  }
  plattform::text::FontLibrary library;
  set.install(library);
  penmoro::layout::FontContext context(library);
  auto pages = penmoro::layout::export_pdf_file(context, set, *d, argv[2]);
  if (!pages) {
    std::fprintf(stderr, "%s: %s\n", argv[2], pages.error().message.c_str());
    return 1;
  }
  return 0;
}
