// Written presentations in other programs: LibreOffice converts them to PDF with one page a
// slide, python-pptx sees their shapes and texts. Each check skips with a message when its
// program is not installed.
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

TEST(WritePeers, PythonPptxSeesShapesAndTexts) {
  if (run("/usr/bin/python3 -c 'import pptx' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python-pptx missing (no Debian package; needs the python3 module 'pptx')";
  auto bytes = write_package(testing::sample_deck());
  ASSERT_TRUE(bytes);
  TempDir tmp;
  spit(tmp.path / "deck.pptx", *bytes);
  spit(tmp.path / "list.py",
       "import sys, pptx\n"
       "p = pptx.Presentation(sys.argv[1])\n"
       "for i, s in enumerate(p.slides):\n"
       "    for sh in s.shapes:\n"
       "        t = sh.text_frame.text.replace('\\n', '|') if sh.has_text_frame else ''\n"
       "        print(i + 1, sh.shape_id, sh.name, t, sep='\\t')\n");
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
