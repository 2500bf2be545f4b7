// Presentations written by LibreOffice Impress: python-pptx's files and a generated deck of 30
// slides saved again as .pptx by LibreOffice, then read by LibreOffice (lo_reference.py) and by
// us; paragraphs and shape counts agree apart from the differences listed.
#include <gtest/gtest.h>

#include <filesystem>

#include "../reference.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace {

using namespace slidora_tools_testing;

std::optional<fs::path> corpus() {
  return fs::path(TARVOLO_SOURCE_DIR) / "tests" / "corpus" / "pptx" / "python-pptx";
}

plattform::Result<plattform::ProcessOutput> slow_run(const std::vector<std::string>& argv) {
  plattform::ProcessOptions options;
  options.timeout = std::chrono::seconds(600);
  return plattform::run_process(argv, options);
}

const std::vector<Known> kKnown = {
    // LibreOffice keeps the SmartArt frame, which the import counts as lost.
    {{"ph-populated-placeholders.pptx", "8", "shapes", "1"}, {"ph-populated-placeholders.pptx", "8", "shapes", "0"}},
    // A slide-number field keeps its token; LibreOffice writes its own.
    {{"txt-text.pptx", "1", "text", " Foo Bar \u2028 Baz Zoo \u2028<number>"},
     {"txt-text.pptx", "1", "text", " Foo Bar \u2028 Baz Zoo \u2028\u2039#\u203A"}},
};

TEST(Peers, DecksWrittenByLibreOfficeAgree) {
  const auto dir = corpus();
  ASSERT_TRUE(fs::is_directory(*dir)) << "python-pptx test files not found at " << *dir;
  testsupport::TempDir t("slidora-peers");
  const fs::path in = t.path / "in", out = t.path / "lo";
  fs::create_directories(in);
  auto made = slow_run({"/usr/bin/python3", std::string(TARVOLO_SOURCE_DIR) + "/bench/slidora_pptx/make_deck.py",
                        (*dir / "src_pptx_templates_default.pptx").string(), (in / "deck.pptx").string(), "30"});
  ASSERT_TRUE(made && made->exit_code == 0);
  std::vector<std::string> convert = {"soffice", "-env:UserInstallation=file://" + (t.path / "profile").string(),
                                      "--headless", "--convert-to", "pptx", "--outdir", out.string(),
                                      (in / "deck.pptx").string()};
  for (const char* name : {"txt-text.pptx", "tbl-cell.pptx", "shp-groupshape.pptx", "ph-populated-placeholders.pptx",
                           "sld-slides.pptx", "txt-font-props.pptx", "dml-line.pptx", "shp-freeform.pptx",
                           "txt-paragraph-spacing.pptx", "shp-picture.pptx"})
    convert.push_back((*dir / name).string());
  auto lo = slow_run(convert);
  TESTSUPPORT_NEEDS(lo || lo.error().kind != plattform::ErrorKind::NotFound) << "soffice is not installed";
  ASSERT_TRUE(lo && lo->exit_code == 0);

  std::vector<std::string> files;
  std::vector<std::string> reference_run = {"/usr/bin/python3", std::string(TARVOLO_TEST_DIR) + "/tests/lo_reference.py",
                                            (t.path / "reread").string()};
  for (const auto& e : fs::directory_iterator(out)) {
    files.push_back(e.path().filename().string());
    reference_run.push_back(e.path().string());
  }
  ASSERT_EQ(files.size(), 11u);
  auto reference = slow_run(reference_run);
  ASSERT_TRUE(reference && reference->exit_code == 0) << (reference ? reference->err : reference.error().message);
  std::vector<Line> ours;
  for (const std::string& name : files)
    for (Line& l : our_lines(out / name, name)) ours.push_back(std::move(l));
  const auto theirs = parse_reference(reference->out);
  EXPECT_GT(theirs.size(), 300u);
  compare(theirs, ours, kKnown);
}

}  // namespace
