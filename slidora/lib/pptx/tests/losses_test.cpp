// What python-pptx's files lose, kind by kind: charts with an embedded workbook, SmartArt,
// table styles, video playback and its trigger, embedded objects, actions and picture effects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "slidora/pptx/reader.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace slidora::pptx::read {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> python_pptx() {
  return fs::path(TARVOLO_SOURCE_DIR) / "tests" / "corpus" / "pptx" / "python-pptx";
}

TEST(CorpusLosses, CountedPerKind) {
  const auto dir = python_pptx();
  ASSERT_TRUE(fs::is_directory(*dir)) << "python-pptx test files not found at " << *dir;
  // The EMF previews count as lost only when they cannot be drawn.
  TESTSUPPORT_NEEDS(testsupport::have("emf2svg-conv") && testsupport::have("rsvg-convert"))
      << "emf2svg or librsvg2-bin is not installed";
  using L = std::vector<std::pair<Loss, std::uint64_t>>;
  const std::vector<std::pair<std::string, L>> cases = {
      {"shp-shapes.pptx", {{Loss::Charts, 1}, {Loss::SmartArt, 1}}},
      {"cht-chart-type.pptx", {{Loss::Charts, 31}}},
      {"tbl-cell.pptx", {{Loss::TableStyles, 4}}},
      {"shp-movie-props.pptx", {{Loss::Media, 1}, {Loss::Animations, 1}}},
      // Both objects show an EMF preview, which is drawn and so not named.
      {"shp-access-ole-object.pptx", {{Loss::EmbeddedObjects, 1}}},
      {"act-props.pptm", {{Loss::EmbeddedObjects, 1}, {Loss::SlideActions, 13}, {Loss::CustomShows, 1}, {Loss::Macros, 1}}},
      {"dml-fill.pptx", {{Loss::Effects, 1}}},
      {"shp-picture.pptx", {{Loss::Effects, 1}}},
      {"txt-text.pptx", {}},
      {"shp-groupshape.pptx", {}},
      {"test.pptx", {}},
  };
  for (const auto& [name, want] : cases) {
    std::ifstream in(*dir / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto got = read_package(bytes.str());
    ASSERT_TRUE(got) << name;
    EXPECT_EQ(got->losses, want) << name;
  }
}

}  // namespace
}  // namespace slidora::pptx::read
