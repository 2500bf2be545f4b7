// The heap a document's model holds once read, as the programs read it: a workbook (.xlsx), a
// deck (.pptx) or a Word document (.docx), chosen by the extension. Prints "model MB". A window
// at rest is measured against this figure (bench/peers/rest/lengths).
// Usage: model_heap FILE
#include <cstdio>
#include <filesystem>
#include <string>

#include "../heap.h"
#include "cellaro/kern/xlsx/read.h"
#include "penmoro/doc/files.h"
#include "plattform/files.h"
#include "slidora/pptx/reader.h"

namespace {

int fail(const char* file, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", file, message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.xlsx|FILE.pptx|FILE.docx\n", argv[0]);
    return 2;
  }
  const char* file = argv[1];
  const std::string ext = std::filesystem::path(file).extension().string();
  if (ext == ".docx") {
    const double start = heap_mb();
    auto d = penmoro::doc::open(file);
    if (!d) return fail(file, d.error().message);
    std::printf("%.1f\n", heap_mb() - start);
    return 0;
  }
  const double start = heap_mb();
  if (ext == ".xlsx") {
    // The file's bytes are let go before counting: the model is what stays.
    auto bytes = plattform::read_file(file);
    if (!bytes) return fail(file, bytes.error().message);
    auto wb = cellaro::kern::xlsx::read(*bytes);
    if (!wb) return fail(file, "not a readable workbook");
    std::string().swap(*bytes);  // assigning an empty text would keep the buffer
    std::printf("%.1f\n", heap_mb() - start);
    return 0;
  }
  // As the program opens a deck: from the file, part by part.
  auto deck = slidora::pptx::read::read_package_file(file);
  if (!deck) return fail(file, deck.error().message);
  std::printf("%.1f\n", heap_mb() - start);
  return 0;
}
