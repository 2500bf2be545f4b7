// `--version`, answered alike by every program of the suite with the suite's version. Only a
// program's main includes this; its build gives TARVOLO_VERSION.
#pragma once

#include <cstdio>
#include <string_view>

namespace plattform {

// True when the one argument is --version, after printing "<program> <version>".
inline bool answered_version(int argc, char** argv, std::string_view program) {
  if (argc != 2 || std::string_view(argv[1]) != "--version") return false;
  std::printf("%.*s %s\n", static_cast<int>(program.size()), program.data(), TARVOLO_VERSION);
  return true;
}

}  // namespace plattform
