// slidora_pptx_to_pdf IN OUT: what the window does from opening a presentation to its PDF
// export, as one process: the file read as the program reads it, the installed fonts found,
// the deck exported with the export command's defaults (slide pages, hidden slides left out,
// outlined glyphs when the first attempt fails) and written by atomic replacement. Failures
// are one line in the language of the kit's rule.
#include <cstdio>
#include <string>

#include "slidora/fonts/fonts.h"
#include "slidora/i18n/i18n.h"
#include "slidora/pdf/pdf.h"
#include "plattform/files.h"
#include "plattform/format.h"
#include "plattform/lang.h"
#include "plattform/signals.h"
#include "slidora/pptx/reader.h"

namespace {

std::string words(const plattform::Error& e) {
  if (e.key.empty() || !slidora::i18n::has(e.key)) return e.message;
  return plattform::fill(slidora::i18n::t(e.key), e.args);
}

int fail(const char* file, std::string msg) {
  for (char& c : msg)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr, "%s: %s\n", file, msg.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  plattform::ignore_broken_pipes();
  if (argc != 3) {
    std::fprintf(stderr, "usage: slidora_pptx_to_pdf IN.pptx OUT.pdf\n");
    return 2;
  }
  const plattform::Lang lang = plattform::chosen_lang();
  plattform::set_interface_lang(lang);
  slidora::i18n::set_lang(lang);
  auto bytes = plattform::read_file(argv[1]);
  if (!bytes) return fail(argv[1], words(bytes.error()));
  auto read = slidora::pptx::read::read_package(*bytes);
  if (!read) return fail(argv[1], words(read.error()));
  const slidora::fonts::Fonts fonts = slidora::fonts::Fonts::system();
  const auto pdf = slidora::pdf::export_pdf(read->deck, fonts, slidora::pdf::PdfOptions{});
  if (!pdf || pdf->empty()) return fail(argv[1], std::string(slidora::i18n::t("The PDF file could not be created.")));
  if (auto w = plattform::atomic_write(argv[2], *pdf); !w) return fail(argv[2], words(w.error()));
  return 0;
}
