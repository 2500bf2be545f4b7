// Text beyond WinAnsi: Polish, Turkish, Greek and Cyrillic letters come out of the file as
// they went in, set in embedded subsets; Western text keeps the four standard fonts.
#include <gtest/gtest.h>

#include "../../src/pdf/pdf_internal.h"
#include "cellaro/kern/pdf.h"
#include "pdf_helper.h"
#include "testsupport/needs.h"

namespace cellaro::kern::pdf {
namespace {

using cellaro::kern::testing::Book;
using testing::Folder;
using testing::have;
using testing::run;

#define NEED(tool) \
  TESTSUPPORT_NEEDS(have(tool)) << tool " is not installed"

constexpr const char* TEXTS[] = {"Łódź", "Zażółć gęślą jaźń", "İstanbul ığdır Şişli",
                                 "Ελληνικά", "Москва", "Preis 5 € · Łańcut"};

std::string world_file() {
  Book b(Lang::De);
  Sheet& s = b.wb.sheets[0];
  s.name = Text("Şubat");
  for (std::uint32_t r = 0; r < std::size(TEXTS); ++r) s.set_input(r, 0, Value::text(TEXTS[r]));
  Style bold;
  bold.bold = true;
  s.put(0, 1, Cell{Value::text("Gdańsk"), bold});
  Style italic;
  italic.italic = true;
  s.put(1, 1, Cell{Value::text("Kraków ğ"), italic});
  s.set_input(10, 0, Value::text("Kategorie"));
  s.set_input(10, 1, Value::text("Wartość €"));
  const char* cats[] = {"Łódź", "Ankara", "5 €"};
  for (std::uint32_t r = 0; r < 3; ++r) {
    s.set_input(11 + r, 0, Value::text(cats[r]));
    s.set_input(11 + r, 1, Value::number(10.0 * (r + 1)));
  }
  Chart c;
  c.kind = ChartKind::Column;
  c.data = Area{10, 0, 13, 1};
  c.title = Text("Sprzedaż €");
  s.charts = {c};
  auto f = sheet(b.wb, b.calc, 0, std::nullopt, {});
  EXPECT_TRUE(f.has_value());
  return f ? *f : std::string();
}

TEST(PdfUnicode, TextComesBackAsWritten) {
  NEED("pdftotext");
  Folder dir;
  auto path = dir.write("world.pdf", world_file());
  auto t = run("pdftotext -enc UTF-8 '" + path.string() + "' -");
  ASSERT_EQ(t.status, 0) << t.out;
  for (const char* s : TEXTS) EXPECT_NE(t.out.find(s), std::string::npos) << s << "\n" << t.out;
  for (const char* s : {"Şubat", "Gdańsk", "Kraków ğ", "Sprzedaż €", "Wartość €", "5 €"})
    EXPECT_NE(t.out.find(s), std::string::npos) << s << "\n" << t.out;
  EXPECT_EQ(t.out.find('?'), std::string::npos) << t.out;
}

TEST(PdfUnicode, SubsetsAreEmbeddedAndTheFileIsSound) {
  NEED("pdffonts");
  NEED("qpdf");
  Folder dir;
  auto path = dir.write("world.pdf", world_file());
  auto q = run("qpdf --check '" + path.string() + "'");
  EXPECT_EQ(q.status, 0) << q.out;
  auto f = run("pdffonts '" + path.string() + "'");
  ASSERT_EQ(f.status, 0) << f.out;
  // Regular, bold and italic Liberation Sans, each a CID TrueType subset, embedded.
  for (const char* face : {"+LiberationSans ", "+LiberationSans-Bold ", "+LiberationSans-Italic "}) {
    std::size_t at = f.out.find(face);
    ASSERT_NE(at, std::string::npos) << face << "\n" << f.out;
    std::string line = f.out.substr(at, f.out.find('\n', at) - at);
    EXPECT_NE(line.find("CID TrueType"), std::string::npos) << line;
    EXPECT_NE(line.find("yes yes yes"), std::string::npos) << line;  // embedded, subset, to-unicode
  }
  EXPECT_NE(f.out.find("Helvetica "), std::string::npos) << f.out;
}

TEST(PdfUnicode, WesternTextKeepsTheStandardFontsOnly) {
  Book b(Lang::De);
  b.wb.sheets[0].set_input(0, 0, Value::text("Größe – 5 € „gut“ Œuvre"));
  auto f = sheet(b.wb, b.calc, 0, std::nullopt, {});
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->find("/F5"), std::string::npos);
  EXPECT_EQ(f->find("FontFile2"), std::string::npos);
  EXPECT_NE(f->find("/Resources << /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R >> >> >>"),
            std::string::npos);
}

TEST(PdfUnicode, WidthsAreTheEmbeddedAdvances) {
  // Liberation Sans has Helvetica's widths, so the accented letters measure as their bases.
  struct Case {
    const char* text;
    const char* same_as;
    bool bold;
  };
  const Case cases[] = {{"Łódź", "Lodz", false}, {"İş", "Is", false}, {"ığ", "ig", true},
                        {"Ą", "A", true}};
  for (const Case& c : cases)
    EXPECT_EQ(width(c.text, c.bold, 10).thousandths, width(c.same_as, c.bold, 10).thousandths)
        << c.text;
  // Not the width of "?" any more.
  EXPECT_NE(width("ł", false, 10).thousandths, width("?", false, 10).thousandths);
}

TEST(PdfUnicode, ControlsAndBrokenBytesStayQuestionMarks) {
  EXPECT_EQ(width("\x01", false, 10).thousandths, width("?", false, 10).thousandths);
  EXPECT_EQ(width("\xff", false, 10).thousandths, width("?", false, 10).thousandths);
  EXPECT_EQ(width("\xc2\x85", false, 10).thousandths, width("?", false, 10).thousandths);
}

TEST(PdfUnicode, EuroBeforeAnEmbeddedPieceKeepsItsGap) {
  // What the line measures is what it writes: the gap after "€" before "ł".
  Canvas cv;
  cv.h = 100;
  cv.text(1, 10, BLACK, 0, 50, "5 €ł");
  EXPECT_NE(cv.out.find(") -188 ("), std::string::npos) << cv.out;
  EXPECT_EQ(width("5 €ł", false, 10).thousandths,
            width("5 €", false, 10).thousandths + 188 + width("ł", false, 10).thousandths);
}

}  // namespace
}  // namespace cellaro::kern::pdf
