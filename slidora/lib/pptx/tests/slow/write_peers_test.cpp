// Written presentations in other programs: LibreOffice converts them to PDF with one page a
// slide, and a plain reader of the format sees their shapes and texts. A check whose program
// is not installed skips on a developer's machine and fails on CI.
#include <gtest/gtest.h>

#include <string>

#include "slidora/pptx/write.h"
#include "testsupport/files.h"
#include "../write_sample.h"
#include "testsupport/needs.h"

namespace slidora::pptx::write {
namespace {

using testsupport::have;
using testsupport::run;
using testsupport::slurp;
using testsupport::spit;
using testsupport::TempDir;

TEST(WritePeers, LibreOfficeConvertsToPdf) {
  TESTSUPPORT_NEEDS(have("soffice")) << "soffice missing (apt-get install libreoffice-impress-nogui)";
  TESTSUPPORT_NEEDS(have("pdfinfo")) << "pdfinfo missing (apt-get install poppler-utils)";
  const slidora::model::Deck deck = testing::sample_deck();
  auto bytes = write_package(deck);
  ASSERT_TRUE(bytes) << bytes.error();
  TempDir tmp;
  spit(tmp.path / "deck.pptx", *bytes);
  const std::string dir = tmp.path.string();
  const std::string cmd = "cd '" + dir + "' && HOME='" + dir +
                          "' timeout 300 soffice --headless --norestore --convert-to pdf deck.pptx >soffice.log 2>&1";
  ASSERT_EQ(run(cmd), 0) << slurp(tmp.path / "soffice.log");
  ASSERT_EQ(run("cd '" + dir + "' && pdfinfo deck.pdf >info.txt 2>&1"), 0) << slurp(tmp.path / "info.txt");
  const std::string info = slurp(tmp.path / "info.txt");
  const auto at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  // LibreOffice leaves hidden slides out of a PDF.
  EXPECT_EQ(std::stoul(info.substr(at + 6)), deck.slides.size() - 1) << info;
  EXPECT_FALSE(testing::has(slurp(tmp.path / "soffice.log"), "Error")) << slurp(tmp.path / "soffice.log");
}

// Read as any reader of the format does, with nothing but Python's own zip and XML: the
// slides in the presentation's order, each shape of a slide's tree with its id, name and
// text (paragraphs joined by "|", as a text frame's text with its line ends replaced).
TEST(WritePeers, AReaderOfTheFormatSeesShapesAndTexts) {
  TESTSUPPORT_NEEDS(have("python3")) << "python3 missing";
  auto bytes = write_package(testing::sample_deck());
  ASSERT_TRUE(bytes);
  TempDir tmp;
  spit(tmp.path / "deck.pptx", *bytes);
  spit(tmp.path / "list.py",
       "import sys, zipfile, posixpath\n"
       "import xml.etree.ElementTree as ET\n"
       "P = '{http://schemas.openxmlformats.org/presentationml/2006/main}'\n"
       "A = '{http://schemas.openxmlformats.org/drawingml/2006/main}'\n"
       "R = '{http://schemas.openxmlformats.org/officeDocument/2006/relationships}'\n"
       "REL = '{http://schemas.openxmlformats.org/package/2006/relationships}'\n"
       "z = zipfile.ZipFile(sys.argv[1])\n"
       "rels = {r.get('Id'): r.get('Target') for r in ET.fromstring(z.read('ppt/_rels/presentation.xml.rels')).iter(REL + 'Relationship')}\n"
       "pres = ET.fromstring(z.read('ppt/presentation.xml'))\n"
       "for i, sid in enumerate(pres.find(P + 'sldIdLst')):\n"
       "    part = posixpath.normpath(posixpath.join('ppt', rels[sid.get(R + 'id')]))\n"
       "    tree = ET.fromstring(z.read(part)).find(P + 'cSld').find(P + 'spTree')\n"
       "    for sh in tree:\n"
       "        if sh.tag.split('}')[1] not in ('sp', 'graphicFrame', 'pic', 'grpSp', 'cxnSp'): continue\n"
       "        c = next(e for e in sh.iter() if e.tag.endswith('}cNvPr'))\n"
       "        body = sh.find(P + 'txBody')\n"
       "        paras = []\n"
       "        if body is not None:\n"
       "            for p in body.iter(A + 'p'):\n"
       "                paras.append(''.join(('\\v' if e.tag == A + 'br' else (e.text or '')) for e in p.iter() if e.tag in (A + 't', A + 'br')))\n"
       "        print(i + 1, c.get('id'), c.get('name'), '|'.join(paras), sep='\\t')\n");
  const std::string dir = tmp.path.string();
  ASSERT_EQ(run("cd '" + dir + "' && /usr/bin/python3 list.py deck.pptx >out.txt 2>&1"), 0) << slurp(tmp.path / "out.txt");
  const std::string out = slurp(tmp.path / "out.txt");
  EXPECT_TRUE(testing::has(out, "1\t2\tText 101\tHallo Welt\n")) << out;
  EXPECT_TRUE(testing::has(out, "1\t3\tText 102\tErste Zeile|Zweite\tmit Tab\n")) << out;
  EXPECT_TRUE(testing::has(out, "2\t2\tTabelle\t\n")) << out;
  EXPECT_TRUE(testing::has(out, "2\t3\tDiagramm\t\n")) << out;
  EXPECT_TRUE(testing::has(out, "3\t2\tBild\t\n")) << out;
  EXPECT_TRUE(testing::has(out, "3\t3\tGruppe\t\n")) << out;
  EXPECT_TRUE(testing::has(out, "4\t2\tText 401\tSeite 4\n")) << out;
}

}  // namespace
}  // namespace slidora::pptx::write
