// A PowerPoint file whose metafile pictures took the converter too long: the band over the
// window names them beside the other losses (shot in German).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "../pptx_fixture.h"
#include "io/io.h"
#include "plattform/picture_convert.h"
#include "testsupport/display.h"
#include "testsupport/eventually.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

using MetafileBandWindow = SlidoraWindowTest;

TEST_F(MetafileBandWindow, TheBandNamesThePicturesThatRanOutOfTime) {
  std::string emf(88, '\0');
  emf[0] = '\x01';
  emf.replace(40, 4, " EMF");
  slidora::pptx::read::ReadOptions options;
  options.metafiles = std::make_shared<plattform::MetafileDrawings>(
      plattform::METAFILE_BUDGET, [](std::string_view bytes, const plattform::MetafileOptions&) -> plattform::Result<std::string> {
        if (bytes.size() > 88) return plattform::fail(plattform::ErrorKind::Timeout, "stopped");
        return std::string("<svg/>");
      });
  auto read = io::import_pptx(
      fixture::with_pictures({{"Logo.emf", emf}, {"Grundriss-Erdgeschoss.emf", emf + "1"}, {"Lageplan.wmf.emf", emf + "22"}}),
      options);
  ASSERT_TRUE(read) << read.error().message;
  open_app({"--neu", "Bilder"});
  ASSERT_TRUE(loop_);
  run(4);
  a().doc.lost = read->lost;
  a().doc.lost.push_back("Diagramme (1)");
  repaint(4);
  const gui::Rect bar = testsupport::item("verlust");
  EXPECT_GT(bar.height(), 40);
  shot("metafile-band-de");
  EXPECT_GT(testsupport::colours(last_shot_, bar), 2u);
}

// Pictures converted in time whose drawing then ran out of the deck's time join those the
// import named, by their shapes' names, once each, in the same line of the band.
TEST_F(MetafileBandWindow, PicturesThatRanOutWhileDrawnJoinTheBand) {
  std::string emf(88, '\0');
  emf[0] = '\x01';
  emf.replace(40, 4, " EMF");
  slidora::pptx::read::ReadOptions options;
  options.metafiles = std::make_shared<plattform::MetafileDrawings>(
      plattform::METAFILE_BUDGET,
      [](std::string_view bytes, const plattform::MetafileOptions&) -> plattform::Result<std::string> {
        if (bytes.size() == 90) return plattform::fail(plattform::ErrorKind::Timeout, "stopped");
        return "<svg id='" + std::to_string(bytes.size()) + "'/>";
      },
      [](std::string_view svg, plattform::MetafileFormat, int, int, const plattform::MetafileOptions&)
          -> plattform::Result<plattform::DecodedPicture> {
        if (svg.find("'89'") != std::string_view::npos) return plattform::fail(plattform::ErrorKind::Timeout, "stopped");
        return plattform::DecodedPicture{2, 2, std::vector<std::uint8_t>(16, 200)};
      });
  auto read = io::import_pptx(
      fixture::with_pictures({{"Logo.emf", emf}, {"Grundriss.emf", emf + "1"}, {"Lageplan.emf", emf + "22"}}), options);
  ASSERT_TRUE(read) << read.error().message;
  ASSERT_EQ(read->undrawn, std::vector<std::string>{"Lageplan.emf"});
  // Each picture its own name, as a user gives them.
  const char* names[] = {"Firmenlogo", "Plan des Erdgeschosses", "Lage"};
  std::size_t n = 0;
  for (slidora::model::Shape& s : read->deck.slides.front().shapes)
    if (std::holds_alternative<slidora::model::Kind::Picture>(s.kind.v) && n < std::size(names)) s.name = names[n++];
  ASSERT_EQ(n, 3u);
  open_app({"--neu", "Bilder"});
  ASSERT_TRUE(loop_);
  run(4);
  a().place(tmp_.path / "Bilder.pptx", std::move(*read));
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return a().doc.undrawn.size() == 2;
  }));
  repaint(4);
  EXPECT_EQ(a().doc.undrawn, (std::vector<std::string>{"Lageplan.emf", "Plan des Erdgeschosses"}));
  const std::string line = io::undrawn_line(a().doc.undrawn);
  EXPECT_EQ(std::ranges::count(a().doc.lost, line), 1);
  EXPECT_EQ(std::ranges::count_if(a().doc.lost, [](const std::string& l) { return l.find("Lageplan") != std::string::npos; }), 1)
      << "one line names them all";
  EXPECT_NE(line.find("Plan des Erdgeschosses"), std::string::npos);
  shot("metafile-band-drawn-de");
}

}  // namespace
