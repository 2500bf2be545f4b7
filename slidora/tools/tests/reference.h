// What the tests against LibreOffice share: the lines of its reading (lo_reference.py) and of
// ours, and their comparison with a list of known differences.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "plattform/files.h"
#include "plattform/process.h"
#include "slidora/pptx/reader.h"

namespace slidora_tools_testing {

namespace fs = std::filesystem;

// (file, slide, "shapes" or "text", value).
using Line = std::tuple<std::string, std::string, std::string, std::string>;
// A line of LibreOffice's reading, and ours in its place (nothing: none of ours).
using Known = std::pair<Line, Line>;

inline std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> cols;
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const auto tab = line.find('\t', start);
    if (tab == std::string::npos) break;
    cols.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  cols.push_back(line.substr(start));
  return cols;
}

// Spaces and escaped tabs only.
inline bool blank(const std::string& field) {
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == ' ') continue;
    if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 't') {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

inline std::vector<Line> parse_reference(const std::string& text) {
  std::vector<Line> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    auto c = split(line);
    EXPECT_EQ(c.size(), 4u) << line;
    if (c.size() == 4) out.emplace_back(c[0], c[1], c[2], c[3]);
  }
  return out;
}

// Our reading of the file under the name: the import's shape count per slide, slidora-dump's
// non-blank paragraphs.
inline std::vector<Line> our_lines(const fs::path& file, const std::string& name) {
  std::vector<Line> ours;
  auto bytes = plattform::read_file(file);
  EXPECT_TRUE(bytes) << name;
  auto deck = bytes ? slidora::pptx::read::read_package(*bytes) : tl::unexpected(bytes.error());
  if (!deck) {
    ours.emplace_back(name, "0", "unreadable", "");
    return ours;
  }
  auto dump = plattform::run_process({SLIDORA_DUMP, file.string()});
  EXPECT_TRUE(dump && dump->exit_code == 0) << name;
  if (!dump) return ours;
  std::map<std::string, std::vector<std::string>> texts;
  std::istringstream lines(dump->out);
  for (std::string line; std::getline(lines, line);) {
    auto c = split(line);
    EXPECT_EQ(c.size(), 4u) << line;
    if (c.size() == 4 && !blank(c[3])) texts[c[0]].push_back(c[3]);
  }
  for (std::size_t i = 0; i < deck->deck.slides.size(); ++i) {
    const std::string slide = std::to_string(i + 1);
    ours.emplace_back(name, slide, "shapes", std::to_string(deck->deck.slides[i].shapes.size()));
    for (const std::string& t : texts[slide]) ours.emplace_back(name, slide, "text", t);
  }
  return ours;
}

// Every line of one side the other lacks fails, except the known differences, each of which
// must still be there.
inline void compare(const std::vector<Line>& reference, const std::vector<Line>& ours, const std::vector<Known>& known) {
  std::multiset<Line> theirs(reference.begin(), reference.end()), mine(ours.begin(), ours.end());
  for (const auto& [lo, us] : known) {
    auto it = theirs.find(lo);
    EXPECT_NE(it, theirs.end()) << "no longer in LibreOffice's reading: " << std::get<0>(lo) << " " << std::get<3>(lo);
    if (it != theirs.end()) theirs.erase(it);
    if (std::get<0>(us).empty()) continue;
    auto jt = mine.find(us);
    EXPECT_NE(jt, mine.end()) << "no longer read so: " << std::get<0>(us) << " " << std::get<3>(us);
    if (jt != mine.end()) mine.erase(jt);
  }
  std::vector<Line> only_lo, only_us;
  std::set_difference(theirs.begin(), theirs.end(), mine.begin(), mine.end(), std::back_inserter(only_lo));
  std::set_difference(mine.begin(), mine.end(), theirs.begin(), theirs.end(), std::back_inserter(only_us));
  for (const Line& l : only_lo)
    ADD_FAILURE() << "LibreOffice only: " << std::get<0>(l) << " slide " << std::get<1>(l) << " " << std::get<2>(l)
                  << " " << std::get<3>(l);
  for (const Line& l : only_us)
    ADD_FAILURE() << "ours only: " << std::get<0>(l) << " slide " << std::get<1>(l) << " " << std::get<2>(l) << " "
                  << std::get<3>(l);
}

}  // namespace slidora_tools_testing
