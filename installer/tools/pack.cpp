// Writes the suite archive from a prepared folder: tarvolo-pack ARCHIVE VERSION FOLDER
// NAME:ID:FOLDER:EXEC[:ICON]... (EXEC and ICON below the program's folder), its manifest signed
// with the build's signing key.
#include <iostream>
#include <string>
#include <vector>

#include "installer/archive.h"

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: tarvolo-pack ARCHIVE VERSION FOLDER NAME:ID:FOLDER:EXEC[:ICON]...\n";
    return 2;
  }
  std::vector<installer::Program> programs;
  for (int i = 4; i < argc; ++i) {
    std::vector<std::string> parts;
    std::string arg = argv[i];
    for (std::size_t start = 0;;) {
      const std::size_t colon = arg.find(':', start);
      parts.push_back(arg.substr(start, colon - start));
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
    if (parts.size() < 4 || parts.size() > 5) {
      std::cerr << "tarvolo-pack: bad program " << arg << "\n";
      return 2;
    }
    programs.push_back({parts[0], parts[1], parts[2], parts[3], parts.size() == 5 ? parts[4] : ""});
  }
  auto manifest = installer::scan_tree(argv[3], argv[2], std::move(programs));
  if (!manifest) {
    std::cerr << "tarvolo-pack: " << manifest.error() << "\n";
    return 1;
  }
  // The key the installer of this build trusts, named by the build's setting.
  if (auto w = installer::write_archive(argv[1], argv[3], *manifest, TARVOLO_SIGNING_KEY_FILE); !w) {
    std::cerr << "tarvolo-pack: " << w.error() << "\n";
    return 1;
  }
  std::cout << argv[1] << ": " << manifest->files.size() << " files\n";
  return 0;
}
