// A chart's text in the written file carries the colour it is shown in, so that another program
// draws its labels light on a dark design rather than in its own black. The chart part is read
// back as another program would: unzipped and parsed by Python's own libraries.
#include <gtest/gtest.h>

#include <string>

#include "slidora/model/layout.h"
#include "slidora/pptx/write.h"
#include "testsupport/files.h"

namespace {

using testsupport::run;
using testsupport::slurp;
using testsupport::spit;

// Prints, for every chart part, the colour of its text defaults and of its title, a line each.
constexpr const char* READ_COLOURS = R"(import sys, zipfile
import xml.etree.ElementTree as ET
ns = {'c': 'http://schemas.openxmlformats.org/drawingml/2006/chart',
      'a': 'http://schemas.openxmlformats.org/drawingml/2006/main'}
with zipfile.ZipFile(sys.argv[1]) as z:
    for name in sorted(n for n in z.namelist() if n.startswith('ppt/charts/chart')):
        root = ET.fromstring(z.read(name))
        for where, path in (('text', './c:txPr//a:defRPr'), ('title', './c:chart/c:title//a:defRPr')):
            rpr = root.find(path, ns)
            if rpr is None:
                continue
            clr = rpr.find('./a:solidFill/a:srgbClr', ns)
            print(name, where, clr.get('val') if clr is not None else 'none')
)";

TEST(ChartTextColour, TheWrittenChartCarriesTheColourItsTextIsShownIn) {
  const struct {
    const char* design;
    const char* colour;  // the design's text colour on its slides
  } cases[] = {{"Nacht", "FFFFFF"}, {"Schiefer", "F5F7FA"}, {"Klar", "111827"}};
  for (const auto& c : cases) {
    slidora::model::Deck deck = slidora::model::templates::new_deck(c.design, "", "2026-12-17 09:00:00");
    slidora::model::Shape chart = slidora::model::Shape::geom(++deck.next_id, "Diagramm", {100, 100, 480, 300}, "rect");
    chart.kind.v = slidora::model::Chart{slidora::model::ChartKind::Column, {"Q1", "Q2"}, {{"Umsatz", {10, 12.5}, std::nullopt}},
                                std::string("Umsatz"), true, false, false};
    deck.slides[0].shapes.push_back(chart);
    const auto bytes = slidora::pptx::write::write_package(deck);
    ASSERT_TRUE(bytes) << bytes.error();
    const testsupport::TempDir tmp;
    spit(tmp.path / "deck.pptx", *bytes);
    spit(tmp.path / "read.py", READ_COLOURS);
    const std::string dir = tmp.path.string();
    ASSERT_EQ(run("cd '" + dir + "' && /usr/bin/python3 read.py deck.pptx > out.txt 2>&1"), 0) << slurp(tmp.path / "out.txt");
    const std::string want = std::string("ppt/charts/chart1.xml text ") + c.colour + "\nppt/charts/chart1.xml title " +
                             c.colour + "\n";
    EXPECT_EQ(slurp(tmp.path / "out.txt"), want) << c.design;
  }
}

}  // namespace
