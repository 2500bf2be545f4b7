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

#include "reference.h"

namespace {

using namespace slidora_tools_testing;

std::optional<fs::path> corpus() {
  for (const char* up : {"..", "../.."}) {
    const fs::path p = fs::path(TARVOLO_SOURCE_DIR) / up / "shared" / "corpus" / "pptx" / "python-pptx";
    if (fs::is_directory(p)) return p;
  }
  return std::nullopt;
}

// What LibreOffice shows differently, on purpose or by a loss the import counts.
const std::vector<Known> kKnown = {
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
    std::ostringstream text;
    text << in.rdbuf();
    reference_ = parse_reference(text.str());
    for (const Line& l : reference_) files_.insert(std::get<0>(l));
  }
  std::optional<fs::path> dir_;
  std::vector<Line> reference_;
  std::set<std::string> files_;
};

TEST_F(LibreOfficeReference, ParagraphsAndShapeCountsAgree) {
  std::vector<Line> ours;
  for (const std::string& name : files_)
    for (Line& l : our_lines(*dir_ / name, name)) ours.push_back(std::move(l));
  compare(reference_, ours, kKnown);
  EXPECT_GT(reference_.size(), 200u);
}

}  // namespace
