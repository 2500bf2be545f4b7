// Tab-separated reference tables of the function tests: one row a line, "#" lines and blank
// lines left out.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace cellaro::kern::testing {

inline std::vector<std::vector<std::string>> read_tsv(const std::filesystem::path& p) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cols;
    std::size_t at = 0;
    for (;;) {
      auto tab = line.find('\t', at);
      cols.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    rows.push_back(std::move(cols));
  }
  return rows;
}

}  // namespace cellaro::kern::testing
