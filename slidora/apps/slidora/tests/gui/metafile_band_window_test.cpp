// A PowerPoint file whose metafile pictures took the converter too long: the band over the
// window names them beside the other losses (shot in German).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "../pptx_fixture.h"
#include "io/io.h"
#include "plattform/picture_convert.h"
#include "testsupport/display.h"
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

}  // namespace
