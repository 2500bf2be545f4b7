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

#include "slidora/model/file.h"
#include "reference.h"
#include "testsupport/files.h"

namespace {

using namespace slidora_tools_testing;

std::optional<fs::path> corpus() {
  return fs::path(TARVOLO_SOURCE_DIR) / "tests" / "corpus" / "pptx" / "python-pptx";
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
    ASSERT_TRUE(fs::is_directory(*dir_)) << "python-pptx test files not found at " << *dir_;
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

// The program's own file of the same deck prints the same lines; an unreadable one a line on
// standard error and status 1.
TEST_F(LibreOfficeReference, NativeFilePrintsTheSame) {
  testsupport::TempDir t("slidora-dump");
  for (const char* name : {"txt-text.pptx", "tbl-cell.pptx", "shp-groupshape.pptx"}) {
    auto bytes = plattform::read_file(*dir_ / name);
    ASSERT_TRUE(bytes);
    auto deck = slidora::pptx::read::read_package(*bytes);
    ASSERT_TRUE(deck);
    const fs::path native = t.path / (std::string(name) + ".slidora");
    ASSERT_TRUE(slidora::model::file::save_to(native, deck->deck));
    auto a = plattform::run_process({SLIDORA_DUMP, (*dir_ / name).string()});
    auto b = plattform::run_process({SLIDORA_DUMP, native.string()});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->exit_code, 0) << b->err;
    EXPECT_FALSE(a->out.empty()) << name;
    EXPECT_EQ(a->out, b->out) << name;
  }
  const fs::path junk = t.path / "junk.slidora";
  std::ofstream(junk) << "kein Archiv";
  auto bad = plattform::run_process({SLIDORA_DUMP, junk.string()});
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->exit_code, 1);
  EXPECT_EQ(std::count(bad->err.begin(), bad->err.end(), '\n'), 1) << bad->err;
}

}  // namespace
