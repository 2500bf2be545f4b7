// slidora-dump and the import against LibreOffice Impress on python-pptx's test files: the
// paragraphs of every slide and the number of shapes on it agree with what LibreOffice read
// (data/python-pptx.lo.tsv, written by lo_reference.py), apart from the differences listed
// here, each of which must still differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "plattform/files.h"
#include "plattform/process.h"
#include "pptx/reader.h"

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> corpus() {
  for (const char* up : {"..", "../.."}) {
    const fs::path p = fs::path(TARVOLO_SOURCE_DIR) / up / "shared" / "corpus" / "pptx" / "python-pptx";
    if (fs::is_directory(p)) return p;
  }
  return std::nullopt;
}

std::vector<std::string> split(const std::string& line) {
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

// (file, slide, "shapes" or "text", value); texts in the order they come.
using Line = std::tuple<std::string, std::string, std::string, std::string>;

bool blank(const std::string& s) { return s.find_first_not_of(" \\t") == std::string::npos; }

// What LibreOffice shows differently, on purpose or by a loss the import counts.
const std::vector<std::pair<Line, Line>> kKnown = {
    // SmartArt is counted as lost, not read; LibreOffice draws it with its text.
    {{"shp-shapes.pptx", "1", "text", "shapes[5]"}, {}},
    {{"shp-shapes.pptx", "1", "text", " Smart Art"}, {}},
    {{"shp-shapes.pptx", "1", "shapes", "6"}, {"shp-shapes.pptx", "1", "shapes", "5"}},
    {{"ph-populated-placeholders.pptx", "8", "shapes", "1"}, {"ph-populated-placeholders.pptx", "8", "shapes", "0"}},
    // A slide-number field keeps its token; LibreOffice writes its own.
    {{"txt-text.pptx", "1", "text", " Foo Bar \u2028 Baz Zoo \u2028<number>"},
     {"txt-text.pptx", "1", "text", " Foo Bar \u2028 Baz Zoo \u2028\u2039#\u203A"}},
    // LibreOffice does not convert this one at all.
    {{"shp-movie-props.pptx", "0", "unreadable", ""}, {"shp-movie-props.pptx", "1", "shapes", "1"}},
    // Without slides LibreOffice makes one, with a title and a subtitle placeholder.
    {{"lyt-shapes.pptx", "1", "shapes", "2"}, {}},
    {{"minimal.pptx", "1", "shapes", "2"}, {}},
    {{"mst-placeholders.pptx", "1", "shapes", "2"}, {}},
    {{"mst-shapes.pptx", "1", "shapes", "2"}, {}},
    {{"mst-slide-layouts.pptx", "1", "shapes", "2"}, {}},
    {{"no-slides.pptx", "1", "shapes", "2"}, {}},
    {{"prs-properties.pptx", "1", "shapes", "2"}, {}},
    {{"prs-slide-masters.pptx", "1", "shapes", "2"}, {}},
    {{"src_pptx_templates_default.pptx", "1", "shapes", "2"}, {}},
};

class LibreOfficeReference : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = corpus();
    if (!dir_) GTEST_SKIP() << "python-pptx test files not found";
    std::ifstream in(fs::path(TARVOLO_TEST_DIR) / "tests" / "data" / "python-pptx.lo.tsv");
    ASSERT_TRUE(in);
    for (std::string line; std::getline(in, line);) {
      auto c = split(line);
      ASSERT_EQ(c.size(), 4u) << line;
      reference_.emplace_back(c[0], c[1], c[2], c[3]);
      files_.insert(c[0]);
    }
  }
  std::optional<fs::path> dir_;
  std::vector<Line> reference_;
  std::set<std::string> files_;
};

TEST_F(LibreOfficeReference, ParagraphsAndShapeCountsAgree) {
  std::vector<Line> ours;
  for (const std::string& name : files_) {
    const fs::path file = *dir_ / name;
    auto bytes = plattform::read_file(file);
    ASSERT_TRUE(bytes) << name;
    auto deck = pptx::read::read_package(*bytes);
    if (!deck) {
      ours.emplace_back(name, "0", "unreadable", "");
      continue;
    }
    auto dump = plattform::run_process({SLIDORA_DUMP, file.string()});
    ASSERT_TRUE(dump) << dump.error().message;
    ASSERT_EQ(dump->exit_code, 0) << name << ": " << dump->err;
    std::map<std::string, std::vector<std::string>> texts;
    std::istringstream lines(dump->out);
    for (std::string line; std::getline(lines, line);) {
      auto c = split(line);
      ASSERT_EQ(c.size(), 4u) << line;
      if (!blank(c[3])) texts[c[0]].push_back(c[3]);
    }
    for (std::size_t i = 0; i < deck->deck.slides.size(); ++i) {
      const std::string slide = std::to_string(i + 1);
      ours.emplace_back(name, slide, "shapes", std::to_string(deck->deck.slides[i].shapes.size()));
      for (const std::string& t : texts[slide]) ours.emplace_back(name, slide, "text", t);
    }
  }
  // Compare as multisets per (file, slide), so that a difference shows where it lies.
  std::multiset<Line> theirs(reference_.begin(), reference_.end()), mine(ours.begin(), ours.end());
  for (const auto& [lo, us] : kKnown) {
    auto it = theirs.find(lo);
    EXPECT_NE(it, theirs.end()) << "no longer in LibreOffice's reading: " << std::get<3>(lo);
    if (it != theirs.end()) theirs.erase(it);
    if (std::get<0>(us).empty()) continue;
    auto jt = mine.find(us);
    EXPECT_NE(jt, mine.end()) << "no longer read so: " << std::get<3>(us);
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
  EXPECT_GT(reference_.size(), 200u);
}

}  // namespace
