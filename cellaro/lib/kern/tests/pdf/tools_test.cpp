// Written files checked by independent readers: qpdf's structure check, poppler's font
// list, text extraction and page size. Skipped where the tools are not installed.
#include <gtest/gtest.h>

#include "cellaro/kern/pdf.h"
#include "pdf_helper.h"
#include "testsupport/needs.h"

namespace cellaro::kern::pdf {
namespace {

using cellaro::kern::testing::Book;
using testing::Folder;
using testing::have;
using testing::run;
using Output = testing::Run;

#define NEED(tool) \
  TESTSUPPORT_NEEDS(have(tool)) << tool " is not installed"

std::string sample_file(PrintOptions o = {}) {
  Book b(Lang::De);
  testing::sample(b);
  auto f = sheet(b.wb, b.calc, 0, std::nullopt, o);
  EXPECT_TRUE(f.has_value());
  return f ? *f : std::string();
}

TEST(PdfTools, QpdfFindsEveryFileSound) {
  NEED("qpdf");
  Folder dir;
  PrintOptions grid;
  grid.gridlines = true;
  grid.headings = true;
  grid.repeat_rows = 3;
  PrintOptions letter;
  letter.paper = 1;
  letter.landscape = true;
  letter.fit_width = false;
  Book empty(Lang::De);
  Book big;
  for (std::uint32_t r = 0; r < 300; ++r)
    for (std::uint32_t c = 0; c < 12; ++c) big.wb.sheets[0].set_input(r, c, Value::number(r + c / 10.0));
  const std::pair<const char*, std::string> files[] = {
      {"sample.pdf", sample_file()},
      {"grid.pdf", sample_file(grid)},
      {"letter.pdf", sample_file(letter)},
      {"empty.pdf", *sheet(empty.wb, empty.calc, 0, std::nullopt, {})},
      {"big.pdf", *sheet(big.wb, big.calc, 0, std::nullopt, letter)},
  };
  for (const auto& [name, bytes] : files) {
    auto path = dir.write(name, bytes);
    Output r = run("qpdf --check '" + path.string() + "'");
    EXPECT_EQ(r.status, 0) << name << ":\n" << r.out;
    EXPECT_NE(r.out.find("No syntax or stream encoding errors found"), std::string::npos)
        << name << ":\n" << r.out;
  }
}

TEST(PdfTools, PopplerListsTheFourStandardFonts) {
  NEED("pdffonts");
  Folder dir;
  auto path = dir.write("sample.pdf", sample_file());
  Output r = run("pdffonts '" + path.string() + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  for (const char* font : {"Helvetica ", "Helvetica-Bold ", "Helvetica-Oblique ",
                           "Helvetica-BoldOblique "}) {
    std::size_t at = r.out.find(std::string("\n") + font);
    ASSERT_NE(at, std::string::npos) << font << "\n" << r.out;
    std::string line = r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
    EXPECT_NE(line.find("Type 1"), std::string::npos) << line;
    EXPECT_NE(line.find("WinAnsi"), std::string::npos) << line;
    EXPECT_NE(line.find(" no "), std::string::npos) << line;  // not embedded
  }
}

TEST(PdfTools, PopplerFindsTheTextsAndTheA4Size) {
  NEED("pdftotext");
  NEED("pdfinfo");
  Folder dir;
  Book b(Lang::De);
  b.wb.sheets[0].name = Text("Blatt 1");
  b.wb.sheets[0].set_input(0, 0, Value::text("Größe (cm)"));
  b.wb.sheets[0].set_input(1, 0, Value::text("Preis 5 € netto"));
  Style money;
  money.format = Text("#,##0.00");
  b.wb.sheets[0].put(1, 1, Cell{Value::number(1234.5), money});
  auto path = dir.write("one.pdf", *sheet(b.wb, b.calc, 0, std::nullopt, {}));
  Output t = run("pdftotext -enc UTF-8 '" + path.string() + "' -");
  ASSERT_EQ(t.status, 0) << t.out;
  for (const char* s : {"Blatt 1", "Größe (cm)", "Preis 5 € netto", "1.234,50", "Seite 1 von 1"})
    EXPECT_NE(t.out.find(s), std::string::npos) << s << "\n" << t.out;
  Output i = run("pdfinfo '" + path.string() + "'");
  ASSERT_EQ(i.status, 0) << i.out;
  EXPECT_NE(i.out.find("595.28 x 841.89 pts (A4)"), std::string::npos) << i.out;
  EXPECT_NE(i.out.find("Producer:        Cellaro"), std::string::npos) << i.out;
  EXPECT_NE(i.out.find("PDF version:     1.4"), std::string::npos) << i.out;

  // The sample: its cell texts, chart titles and the page count in every footer.
  auto sp = dir.write("sample.pdf", sample_file());
  Output st = run("pdftotext -enc UTF-8 '" + sp.string() + "' -");
  for (const char* s : {"Umsätze nach Region", "Nord", "Süd", "135,00 €", "Summe", "WAHR",
                        "#DIV/0!", "Säulen", "Punkte", "Seite 1 von 5", "Seite 5 von 5"})
    EXPECT_NE(st.out.find(s), std::string::npos) << s << "\n" << st.out;
}

}  // namespace
}  // namespace cellaro::kern::pdf
