// File to file, as the peers are timed: opens a Word document as the window opens it and
// writes it back as Word as the window's Save does. Usage: penmoro_docx_to_docx IN.docx OUT.docx
#include <cstdio>
#include <string>

#include "penmoro/doc/files.h"

namespace {

bool ends_docx(std::string path) {
  if (path.size() < 5) return false;
  for (char& c : path) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return path.compare(path.size() - 5, 5, ".docx") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || !ends_docx(argv[2])) {
    std::fprintf(stderr, "usage: %s IN.docx OUT.docx\n", argc > 0 ? argv[0] : "penmoro_docx_to_docx");
    return 2;
  }
  auto d = penmoro::doc::open(argv[1]);
  if (!d) {
    std::fprintf(stderr, "%s: %s\n", argv[1], d.error().message.c_str());
    return 1;
  }
  auto written = penmoro::doc::save(*d, argv[2]);
  if (!written) {
    std::fprintf(stderr, "%s: %s\n", argv[2], written.error().message.c_str());
    return 1;
  }
  return 0;
}
