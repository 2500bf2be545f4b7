// Drawing and the file: the object layout and cross-reference table, the page frame in
// four languages, fills, table lines, merged areas over page breaks, borders, headings,
// gridlines and conditional overlays.
#include <gtest/gtest.h>

#include <regex>

#include "cellaro/kern/pdf.h"
#include "pdf_helper.h"

namespace cellaro::kern::pdf {
namespace {

using cellaro::kern::testing::Book;
using testing::content;
using testing::count;

std::string export_of(const Book& b, PrintOptions o = {}, const OverlaySource& ov = {}) {
  auto f = sheet(b.wb, b.calc, 0, std::nullopt, o, ov);
  EXPECT_TRUE(f.has_value());
  return f ? *f : std::string();
}

// Every xref entry points at its "N 0 obj"; startxref points at "xref".
void check_xref(const std::string& file, std::size_t objects) {
  std::size_t xref = file.rfind("xref\n0 ");
  ASSERT_NE(xref, std::string::npos);
  EXPECT_NE(file.find("startxref\n" + std::to_string(xref) + "\n%%EOF\n"), std::string::npos);
  std::string head = "xref\n0 " + std::to_string(objects + 1) + "\n0000000000 65535 f \n";
  ASSERT_EQ(file.compare(xref, head.size(), head), 0);
  for (std::size_t i = 0; i < objects; ++i) {
    std::string line = file.substr(xref + head.size() + 20 * i, 20);
    ASSERT_EQ(line.substr(10), " 00000 n \n");
    std::size_t off = std::stoul(line.substr(0, 10));
    std::string obj = std::to_string(i + 1) + " 0 obj\n";
    EXPECT_EQ(file.compare(off, obj.size(), obj), 0) << "object " << i + 1;
  }
  EXPECT_NE(file.find("/Size " + std::to_string(objects + 1) + " /Root 1 0 R /Info 7 0 R"),
            std::string::npos);
}

TEST(PdfFile, EmptySheetIsOneBlankPage) {
  Book b(Lang::De);
  b.wb.sheets[0].name = Text("Blatt 1");
  std::string f = export_of(b);
  EXPECT_EQ(f.substr(0, 15), "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  check_xref(f, 9);
  EXPECT_NE(f.find("2 0 obj\n<< /Type /Pages /Kids [8 0 R] /Count 1 /MediaBox [0 0 595.28 841.89] "
                   "/Resources << /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R >> >> >>\nendobj\n"),
            std::string::npos);
  EXPECT_NE(f.find("4 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding "
                   "/WinAnsiEncoding >>\nendobj\n"),
            std::string::npos);
  EXPECT_NE(f.find("7 0 obj\n<< /Producer (Cellaro) >>\nendobj\n"), std::string::npos);
  EXPECT_NE(f.find("8 0 obj\n<< /Type /Page /Parent 2 0 R /Contents 9 0 R >>\nendobj\n"),
            std::string::npos);
  std::string c = content(f, 1);
  float fw = width("Seite 1 von 1", false, 8).points;
  std::string x;
  // put through the same rounding as the file
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", (595.28f - fw) / 2);
  x = buf;
  while (x.back() == '0') x.pop_back();
  if (x.back() == '.') x.pop_back();
  EXPECT_EQ(c,
            "BT /F1 8 Tf 0.431 0.431 0.451 rg 42.52 790.37 Td (Blatt 1) Tj ET\n"
            "BT /F1 8 Tf 0.431 0.431 0.451 rg " + x + " 45.52 Td (Seite 1 von 1) Tj ET\n");
  EXPECT_NE(f.find("<< /Length " + std::to_string(c.size()) + " >>\nstream\n" + c + "endstream\n"),
            std::string::npos);
}

TEST(PdfFile, ManyPagesNumberTheirObjects) {
  Book b;
  for (std::uint32_t r = 0; r < 100; ++r) b.wb.sheets[0].set_input(r, 0, Value::number(r));
  std::string f = export_of(b);
  check_xref(f, 7 + 2 * 4);
  EXPECT_NE(f.find("/Kids [8 0 R 10 0 R 12 0 R 14 0 R] /Count 4"), std::string::npos);
  EXPECT_NE(content(f, 4).find("(Page 4 of 4) Tj"), std::string::npos);
}

TEST(PdfFile, FooterFollowsTheEngineLanguage) {
  struct Case {
    Lang lang;
    const char* text;
  };
  const Case cases[] = {{Lang::De, "(Seite 1 von 1) Tj"},
                        {Lang::En, "(Page 1 of 1) Tj"},
                        {Lang::Tr, "(Sayfa 1 / 1) Tj"},
                        {Lang::Pl, "(Strona 1 z 1) Tj"}};
  for (const Case& c : cases) {
    Book b(c.lang);
    EXPECT_NE(content(export_of(b), 1).find(c.text), std::string::npos) << c.text;
  }
  // A sheet index without a sheet: the footer only.
  Book b;
  auto f = sheet(b.wb, b.calc, 9, std::nullopt, {});
  ASSERT_TRUE(f);
  EXPECT_EQ(count(content(*f, 1), "BT "), 1u);
}

TEST(PdfDraw, CellTextsWithEscapesAndEuroGap) {
  Book b;
  b.wb.sheets[0].set_input(0, 0, Value::text("a(b)\\c"));
  b.wb.sheets[0].set_input(1, 0, Value::text("Preis 5 € netto"));
  std::string c = content(export_of(b), 1);
  EXPECT_NE(c.find("(a\\(b\\)\\\\c) Tj ET\n"), std::string::npos);
  EXPECT_NE(c.find("[(Preis 5 \\200) -188 ( netto)] TJ ET\n"), std::string::npos);
  // The grid is clipped to the content box and the clip is closed.
  EXPECT_NE(c.find("q 42.52 58.52 510.24 724.85 re W n\n"), std::string::npos);
  EXPECT_EQ(c.substr(c.size() - 2), "Q\n");
}

TEST(PdfDraw, TableHeaderIsBoldFilledAndUnderlined) {
  Book b;
  Sheet& s = b.wb.sheets[0];
  s.set_input(0, 0, Value::text("Name"));
  s.set_input(1, 0, Value::text("Anna"));
  s.set_input(2, 0, Value::text("Summe"));
  Table t;
  t.area = Area{0, 0, 2, 0};
  t.footer_rows = 1;
  s.tables.push_back(t);
  std::string c = content(export_of(b), 1);
  EXPECT_NE(c.find("0.945 0.945 0.953 rg 42.52"), std::string::npos);
  EXPECT_NE(c.find("BT /F2 12 Tf 0.000 0.000 0.000 rg 47.52"), std::string::npos);
  EXPECT_NE(c.find("Td (Name) Tj"), std::string::npos);
  EXPECT_NE(c.find("/F1 12 Tf 0.000 0.000 0.000 rg 47.52 745.5 Td (Anna)"), std::string::npos);
  EXPECT_NE(c.find("/F2 12 Tf 0.000 0.000 0.000 rg 47.52 723.5 Td (Summe)"), std::string::npos);
  // Strong lines under the header row and above the footer row, a light one below.
  EXPECT_EQ(count(c, "0.431 0.431 0.451 RG 0.8 w [] 0 d 42.52 761.37 m 126.52 761.37 l S"), 1u);
  EXPECT_EQ(count(c, "0.431 0.431 0.451 RG 0.8 w [] 0 d 42.52 739.37 m 126.52 739.37 l S"), 1u);
  EXPECT_EQ(count(c, "0.855 0.855 0.875 RG 0.4 w [] 0 d 42.52 717.37 m 126.52 717.37 l S"), 1u);
}

TEST(PdfDraw, MergedAreaCutByAPageBreak) {
  Book b;
  Sheet& s = b.wb.sheets[0];
  for (std::uint32_t r = 0; r < 40; ++r) s.set_input(r, 2, Value::number(r));
  s.set_input(29, 0, Value::text("Oben"));
  Style fill;
  fill.fill = Rgb{200, 10, 10};
  s.set_style(32, 0, fill);
  s.merges.push_back(Area{29, 0, 34, 1});
  std::string f = export_of(b);
  std::string p1 = content(f, 1), p2 = content(f, 2);
  EXPECT_EQ(count(p1, "(Oben)"), 1u);
  EXPECT_EQ(count(p2, "(Oben)"), 0u);
  // On page 2 the part of the merge is one box of three rows and two columns, filled with
  // the style of its first cell there.
  EXPECT_NE(p2.find("0.784 0.039 0.039 rg 42.52 717.37 168 66 re f\n"), std::string::npos);
}

TEST(PdfDraw, Borders) {
  Book b;
  Sheet& s = b.wb.sheets[0];
  Style st;
  st.borders.top = {0, Rgb{0, 0, 0}};
  st.borders.bottom = {3, Rgb{0, 0, 0}};
  st.borders.left = {4, Rgb{0, 0, 0}};
  st.borders.right = {5, Rgb{0, 0, 0}};
  s.set_style(0, 0, st);
  std::string c = content(export_of(b), 1);
  EXPECT_NE(c.find("RG 0.5 w [] 0 d 42.52 783.37 m 126.52 783.37 l S"), std::string::npos);
  EXPECT_NE(c.find("RG 0.4 w [] 0 d 42.52 760.57 m 126.52 760.57 l S"), std::string::npos);
  EXPECT_NE(c.find("RG 0.4 w [] 0 d 42.52 762.17 m 126.52 762.17 l S"), std::string::npos);
  EXPECT_NE(c.find("RG 0.5 w [3 2] 0 d 42.52 783.37 m 42.52 761.37 l S"), std::string::npos);
  EXPECT_NE(c.find("RG 0.5 w [0.5 1.5] 0 d 126.52 783.37 m 126.52 761.37 l S"), std::string::npos);

  // Inside a merge only the sides on its outer edge.
  Book m;
  Sheet& ms = m.wb.sheets[0];
  Style all;
  all.borders.top = all.borders.bottom = all.borders.left = all.borders.right = {1, Rgb{}};
  for (std::uint32_t r = 0; r < 2; ++r)
    for (std::uint32_t c2 = 0; c2 < 2; ++c2) ms.set_style(r, c2, all);
  ms.merges.push_back(Area{0, 0, 1, 1});
  EXPECT_EQ(count(content(export_of(m), 1), "1 w [] 0 d"), 8u);
}

TEST(PdfDraw, GridlinesSkipOverflowedCells) {
  Book b;
  Sheet& s = b.wb.sheets[0];
  s.set_input(0, 0, Value::text("A text far wider than its own column"));
  s.set_input(0, 3, Value::text("x"));
  PrintOptions o;
  o.gridlines = true;
  std::string c = content(export_of(b, o), 1);
  std::size_t at = c.find("0.780 0.780 0.800 RG 0.3 w\n");
  ASSERT_NE(at, std::string::npos);
  std::string boxes = c.substr(at, c.find("S\n", at) - at);
  // A1 widened over B1 and C1, which are dropped; then D1.
  EXPECT_EQ(count(boxes, " re\n"), 2u);
  EXPECT_NE(boxes.find("42.52 761.37 252 22 re\n"), std::string::npos);
}

TEST(PdfDraw, Headings) {
  Book b;
  b.wb.sheets[0].set_input(0, 1, Value::text("x"));
  PrintOptions o;
  o.headings = true;
  std::string c = content(export_of(b, o), 1);
  EXPECT_NE(c.find("Td (B) Tj"), std::string::npos);
  EXPECT_NE(c.find("Td (1) Tj"), std::string::npos);
  EXPECT_EQ(count(c, "0.945 0.945 0.953 rg"), 3u);  // corner, one column, one row
}

TEST(PdfDraw, UnderlineStrikeAndOverlays) {
  Book b;
  Sheet& s = b.wb.sheets[0];
  Style st;
  st.underline = true;
  st.strike = true;
  s.put(0, 0, Cell{Value::text("u"), st});
  s.set_input(1, 0, Value::number(5));
  s.rules.push_back(Rule{rule::DataBar{Rgb{0, 0, 0}}, Area{1, 0, 1, 0}});
  OverlaySource ov = [](const Workbook&, const Calc&, std::size_t, const Area& a) {
    EXPECT_EQ(a, (Area{0, 0, 1, 0}));
    Overlays out;
    Overlay o;
    o.bar = std::pair{0.5f, Rgb{0, 0, 0}};
    o.fill = Rgb{10, 20, 30};
    o.bold = true;
    out[Pos{1, 0}] = o;
    return out;
  };
  std::string c = content(export_of(b, {}, ov), 1);
  EXPECT_NE(c.find("0.000 0.000 0.000 rg 47.52 765.58 6.67 0.72 re f\n"), std::string::npos);
  EXPECT_NE(c.find("0.000 0.000 0.000 rg 47.52 770.38 6.67 0.72 re f\n"), std::string::npos);
  EXPECT_NE(c.find("0.039 0.078 0.118 rg 42.52 739.37 84 22 re f\n"), std::string::npos);
  // The bar: 0.45 toward white, from x + 2, 0.2 h down, (w − 4) × 0.5 wide, 0.6 h high.
  EXPECT_NE(c.find("0.549 0.549 0.549 rg 44.52 743.77 40 13.2 re f\n"), std::string::npos);
  EXPECT_NE(c.find("BT /F2 12 Tf 1.000 1.000 1.000 rg"), std::string::npos);  // bold, on dark
}

}  // namespace
}  // namespace cellaro::kern::pdf

namespace cellaro::kern::pdf {
namespace {

// The export draws what the sheet's own conditional rules give, without the caller naming a
// source: a rule's fill, a data bar and bold text reach the page.
TEST(PdfDraw, TheSheetsRulesReachTheExport) {
  Book b;
  Sheet& s = b.wb.sheets[0];
  s.set_input(0, 0, Value::number(5));
  s.set_input(1, 0, Value::number(-1));
  s.set_input(0, 1, Value::number(2));
  s.set_input(1, 1, Value::number(4));
  rule::Compare positive{Text(">"), 0, 0, Look{Rgb{10, 20, 30}, std::nullopt, true}};
  s.rules.push_back(Rule{positive, Area{0, 0, 1, 0}});
  s.rules.push_back(Rule{rule::DataBar{Rgb{0, 0, 0}}, Area{0, 1, 1, 1}});
  b.recalc();
  auto f = sheet(b.wb, b.calc, 0, std::nullopt, PrintOptions{});
  ASSERT_TRUE(f.has_value());
  std::string c = content(*f, 1);
  EXPECT_EQ(count(c, "0.039 0.078 0.118 rg 42.52 761.37 84 22 re f\n"), 1u) << c;  // A1 only
  EXPECT_EQ(count(c, "0.039 0.078 0.118 rg"), 1u);
  EXPECT_NE(c.find("BT /F2 12 Tf 1.000 1.000 1.000 rg"), std::string::npos);  // A1 bold, on dark
  // B1 (2 of 2 to 4) has an empty bar, B2 (4) the full one: (84 − 4) wide, 0.6 × 22 high.
  EXPECT_NE(c.find("0.549 0.549 0.549 rg 128.52 743.77 80 13.2 re f\n"), std::string::npos) << c;
  // An explicitly empty source still draws no overlay.
  auto plain = sheet(b.wb, b.calc, 0, std::nullopt, PrintOptions{}, OverlaySource{});
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(content(*plain, 1).find("0.039 0.078 0.118 rg"), std::string::npos);
}

}  // namespace
}  // namespace cellaro::kern::pdf

namespace cellaro::kern::pdf {
namespace {

// The sheet's rules are worked out once per export; every page still gets exactly what
// asking for its own block gives, also with repeated rows and several column strips.
TEST(PdfDraw, RulesWorkedOutOncePerExportMatchPageByPage) {
  Book b;
  Sheet& s = b.wb.sheets[0];
  for (std::uint32_t r = 0; r < 120; ++r)
    for (std::uint32_t c = 0; c < 12; ++c) s.set_input(r, c, Value::number((r * 7 + c * 3) % 23));
  s.rules.push_back(Rule{rule::ColorScale{Rgb{255, 0, 0}, Rgb{255, 255, 255}, Rgb{0, 0, 255}}, Area{0, 0, 119, 3}});
  s.rules.push_back(Rule{rule::Top{5, Look{Rgb{10, 20, 30}, std::nullopt, true}, false}, Area{0, 4, 119, 7}});
  s.rules.push_back(Rule{rule::DataBar{Rgb{0, 128, 0}}, Area{0, 8, 119, 11}});
  b.recalc();
  PrintOptions o;
  o.fit_width = false;  // two column strips
  o.repeat_rows = 1;
  o.headings = true;
  auto once = sheet(b.wb, b.calc, 0, std::nullopt, o);
  OverlaySource each = [](const Workbook& wb, const Calc& calc, std::size_t i, const Area& a) {
    return rule_overlays(wb, calc, i, a);
  };
  auto paged = sheet(b.wb, b.calc, 0, std::nullopt, o, each);
  ASSERT_TRUE(once.has_value() && paged.has_value());
  ASSERT_GT(count(*once, "/Type /Page "), 4u);
  EXPECT_GT(count(*once, "0.039 0.078 0.118 rg"), 0u);
  EXPECT_EQ(*once, *paged);
}

}  // namespace
}  // namespace cellaro::kern::pdf
