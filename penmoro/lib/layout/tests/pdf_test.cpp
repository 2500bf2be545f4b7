#include "penmoro/layout/pdf.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <stb/stb_image_write.h>

#include "fixture.h"
#include "pdf_runs.h"
#include "plattform/files.h"
#include "plattform/process.h"
#include "testsupport/files.h"

namespace penmoro::layout {
namespace {

using testing::fonts;
using testing::para;

std::string run(const std::vector<std::string>& argv) {
  auto r = plattform::run_process(argv);
  if (!r) return "<missing " + argv[0] + ">";
  return r->out + r->err + (r->ok() ? "" : "<exit " + std::to_string(r->exit_code) + ">");
}

std::string export_bytes(const penmoro::doc::Doc& d) {
  auto pdf = export_pdf(fonts().context, fonts().set, d);
  EXPECT_TRUE(pdf) << (pdf ? "" : pdf.error().message);
  return pdf ? *pdf : std::string();
}

// Lines of pdffonts after its two header lines.
std::vector<std::string> font_rows(const std::string& listing) {
  std::vector<std::string> rows;
  std::size_t line = 0, at = 0;
  while (at < listing.size()) {
    std::size_t nl = listing.find('\n', at);
    if (nl == std::string::npos) nl = listing.size();
    if (line++ >= 2 && nl > at) rows.push_back(listing.substr(at, nl - at));
    at = nl + 1;
  }
  return rows;
}

TEST(PdfExport, TwoFontsEmbeddedAsSubsetsAndTextSearchable) {
  testing::TempDir dir;
  penmoro::doc::Doc d;
  penmoro::doc::CharFormat times;
  times.font = penmoro::doc::share("Times New Roman");
  d.body = {para("Straße in Köln und ıştır"), para("łódź zażółć gęślą jaźń", times)};
  auto path = dir.write("two.pdf", export_bytes(d));
  EXPECT_NE(run({"qpdf", "--check", path.string()}).find("No syntax or stream encoding errors"), std::string::npos);
  // The writer may split one font file into a Latin and a composite subset; both name the
  // same font, so two fonts show two names.
  auto rows = font_rows(run({"pdffonts", path.string()}));
  std::set<std::string> names;
  for (const std::string& r : rows) {
    std::size_t plus = r.find('+');
    ASSERT_EQ(plus, 6u) << r;  // six-letter subset tag
    names.insert(r.substr(plus + 1, r.find(' ') - plus - 1));
    EXPECT_NE(r.find("yes yes"), std::string::npos) << r;  // embedded, subset
  }
  EXPECT_EQ(names.size(), 2u) << run({"pdffonts", path.string()});
  std::string text = run({"pdftotext", "-enc", "UTF-8", path.string(), "-"});
  for (const char* s : {"Straße", "ıştır", "łódź", "zażółć"}) EXPECT_NE(text.find(s), std::string::npos) << s << text;
}

// A letter with a combining mark that the font draws as one glyph: the mark places no glyph
// of its own, and the extracted text keeps the word whole.
TEST(PdfExport, AMarkMergedIntoTheLetterBeforeKeepsTheWordWhole) {
  testing::TempDir dir;
  penmoro::doc::Doc d;
  d.body = {para("Cafe\u0301 noir, nai\u0308ve Fu\u0308\u00DFe")};
  Layout l = layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, 1);
  ASSERT_FALSE(l.boxes.empty());
  const Text& t = *l.boxes[0].text;
  std::size_t joined = 0;
  for (const Glyph& g : t.glyphs) joined += g.joined ? 1 : 0;
  EXPECT_EQ(joined, 3u);  // the three marks merge into their letters in this font
  auto path = dir.write("marks.pdf", export_bytes(d));
  std::string text = run({"pdftotext", "-enc", "UTF-8", path.string(), "-"});
  // The extractor may give the letter and its mark composed or not.
  for (auto [from, to] : {std::pair<std::string, std::string>{"e\u0301", "\u00E9"}, {"i\u0308", "\u00EF"},
                          {"u\u0308", "\u00FC"}})
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) text.replace(at, from.size(), to);
  for (const char* word : {"Caf\u00E9 noir", "na\u00EFve", "F\u00FC\u00DFe"})
    EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
}

TEST(PdfExport, BoldWithoutBoldFaceUsesTheRegularFileOnce) {
  testing::TempDir dir;
  penmoro::doc::Doc d;
  penmoro::doc::CharFormat mono, bold;
  mono.font = penmoro::doc::share("JetBrains Mono");
  bold = mono;
  bold.bold = true;
  d.body = {para("regular", mono), para("bold", bold)};
  auto path = dir.write("mono.pdf", export_bytes(d));
  std::set<std::string> names;
  for (const std::string& r : font_rows(run({"pdffonts", path.string()}))) names.insert(r.substr(7, r.find(' ') - 7));
  EXPECT_EQ(names.size(), 1u);
}

TEST(PdfExport, PagesHeadersListsTablesAndWatermarkPassQpdf) {
  testing::TempDir dir;
  penmoro::doc::Doc d;
  d.body.clear();
  for (int i = 0; i < 120; ++i) {
    penmoro::doc::Para p = para("Absatz " + std::to_string(i) + " mit etwas Text, der sich über die Zeile hinaus zieht und umbricht.");
    if (i % 7 == 0) p.list = penmoro::doc::List{penmoro::doc::ListKind::Numbered, 0};
    if (i % 11 == 0) p.align = penmoro::doc::Align::Justify;
    if (i % 13 == 0) {
      penmoro::doc::CharFormat hl;
      hl.highlight = penmoro::doc::Rgb{255, 255, 0};
      hl.underline = true;
      hl.strike = true;
      p.runs.push_back(penmoro::doc::Run{" markiert", hl, nullptr, std::nullopt});
    }
    d.body.push_back(p);
  }
  for (std::uint32_t c = 0; c < 2; ++c) {
    penmoro::doc::Para cell = para("Zelle");
    cell.cell = penmoro::doc::CellRef{1, 0, c};
    d.body.push_back(cell);
  }
  penmoro::doc::Para toc = para("Kapitel\t3");
  toc.tabs = {penmoro::doc::TabStop{400, penmoro::doc::TabAlign::Right, true}};
  d.body.push_back(toc);
  d.header = {para("Kopf")};
  d.footer = {para("Fuß")};
  d.watermark_text = "ENTWURF";
  d.page_border = true;
  d.page_color = penmoro::doc::Rgb{250, 250, 240};
  Layout l = layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, 1);
  auto path = dir.write("long.pdf", export_bytes(d));
  EXPECT_NE(run({"qpdf", "--check", path.string()}).find("No syntax or stream encoding errors"), std::string::npos);
  EXPECT_EQ(run({"qpdf", "--show-npages", path.string()}), std::to_string(l.page_count) + "\n");
  // The rotated watermark is text too, once per page (the extractor gives its letters one per line).
  std::string raw = run({"pdftotext", "-raw", "-enc", "UTF-8", path.string(), "-"});
  std::erase_if(raw, [](char c) { return c == '\n' || c == ' '; });
  std::size_t marks = 0;
  for (std::size_t at = raw.find("ENTWURF"); at != std::string::npos; at = raw.find("ENTWURF", at + 1)) ++marks;
  EXPECT_EQ(marks, l.page_count) << raw.substr(0, 300);
  std::string text = run({"pdftotext", "-enc", "UTF-8", path.string(), "-"});
  for (const char* s : {"Kopf", "Fuß", "Absatz 119", "Zelle", "1.", "Kapitel"}) {
    EXPECT_NE(text.find(s), std::string::npos) << s;
  }
}

TEST(PdfExport, PageByPageFileHasTheTextOfTheWholeLayout) {
  testing::TempDir dir;
  penmoro::doc::Doc d;
  d.body.clear();
  for (int i = 0; i < 90; ++i) {
    penmoro::doc::Para p = para("Absatz " + std::to_string(i) + " mit etwas Text, der sich über die Zeile hinaus zieht und umbricht.");
    if (i % 6 == 0) p.list = penmoro::doc::List{penmoro::doc::ListKind::Numbered, 0};
    if (i % 17 == 0) p.style = penmoro::doc::Style::Heading1;
    for (int k = 0; k < (i % 4 == 1 ? 8 : 0); ++k) p.runs[0].text += " Noch ein Satz, damit der Absatz Seiten überspannt.";
    d.body.push_back(p);
    if (i % 30 == 10) {
      for (std::uint32_t r = 0; r < 12; ++r)
        for (std::uint32_t c = 0; c < 2; ++c) {
          penmoro::doc::Para cell = para("Zelle " + std::to_string(i) + "/" + std::to_string(r));
          cell.cell = penmoro::doc::CellRef{static_cast<std::uint32_t>(i), r, c};
          d.body.push_back(cell);
        }
    }
  }
  penmoro::doc::Para head = para("Seite ");
  for (penmoro::doc::FieldKind field : {penmoro::doc::FieldKind::Page, penmoro::doc::FieldKind::NumPages}) {
    head.runs.push_back(penmoro::doc::Run{});
    head.runs.back().text = "1";
    head.runs.back().field = field;
    if (field == penmoro::doc::FieldKind::Page) head.runs.push_back(penmoro::doc::Run{" von ", {}, nullptr, std::nullopt});
  }
  d.header = {head};
  d.set_page_numbers(penmoro::doc::Align::Right);
  Layout l = layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, 1);
  ASSERT_GT(l.page_count, 3u);
  auto whole = export_pdf(fonts().context, fonts().set, d, l);
  ASSERT_TRUE(whole);
  auto reference = dir.write("whole.pdf", *whole);
  const auto streamed = dir.path / "streamed.pdf";
  auto pages = export_pdf_file(fonts().context, fonts().set, d, streamed);
  ASSERT_TRUE(pages) << pages.error().message;
  EXPECT_EQ(*pages, l.page_count);
  EXPECT_EQ(run({"qpdf", "--show-npages", streamed.string()}), std::to_string(l.page_count) + "\n");
  const std::string text = run({"pdftotext", "-layout", "-enc", "UTF-8", streamed.string(), "-"});
  EXPECT_EQ(text, run({"pdftotext", "-layout", "-enc", "UTF-8", reference.string(), "-"}));
  EXPECT_NE(text.find("Seite 2 von " + std::to_string(l.page_count)), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path / "streamed.pdf.part"));
  // A folder that is not there: an error, and nothing left behind.
  auto missing = export_pdf_file(fonts().context, fonts().set, d, dir.path / "no" / "such.pdf");
  EXPECT_FALSE(missing);
  EXPECT_FALSE(std::filesystem::exists(dir.path / "no"));
  // A disk that fills up half way leaves the earlier file as it was, and no piece of the new.
  const auto kept = dir.write("kept.pdf", "the earlier export");
  int writes = 0;
  plattform::test_hooks::set_write_fault([&](std::size_t) { return writes++ > 2 ? ENOSPC : 0; });
  auto full = export_pdf_file(fonts().context, fonts().set, d, kept);
  plattform::test_hooks::set_write_fault(nullptr);
  EXPECT_FALSE(full);
  EXPECT_GT(writes, 2);
  EXPECT_EQ(testsupport::slurp(kept), "the earlier export");
  for (const auto& e : std::filesystem::directory_iterator(dir.path))
    EXPECT_FALSE(e.path().filename().string().starts_with(".kept.pdf")) << e.path();
}

// The file as written page by page, while the layout goes on, is the same file as the one
// drawn from a finished layout: every page, in order, drawn alike. Only the time stamp differs.
TEST(PdfExport, StreamedExportIsTheFileOfTheFinishedLayout) {
  penmoro::doc::Doc d;
  d.body.clear();
  for (int i = 0; i < 160; ++i) {
    penmoro::doc::Para p = para("Zeile " + std::to_string(i) + " mit Text, der über die Zeile hinaus läuft und umbricht, fünfmal.");
    if (i % 5 == 0) p.list = penmoro::doc::List{penmoro::doc::ListKind::Bullet, 0};
    if (i % 7 == 0) p.runs[0].format.bold = true;
    d.body.push_back(p);
  }
  d.header = {para("Kopfzeile")};
  d.page_border = true;
  Layout l = layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, 1);
  ASSERT_GT(l.page_count, 4u);
  auto whole = export_pdf(fonts().context, fonts().set, d, l);
  auto streamed = export_pdf(fonts().context, fonts().set, d);
  ASSERT_TRUE(whole);
  ASSERT_TRUE(streamed);
  auto undated = [](std::string s) {
    const std::size_t at = s.find("/CreationDate (");
    if (at != std::string::npos) s.erase(at, s.find(')', at) - at);
    return s;
  };
  EXPECT_EQ(undated(*streamed).size(), undated(*whole).size());
  EXPECT_TRUE(undated(*streamed) == undated(*whole));
}

std::string undated(std::string s) {
  const std::size_t at = s.find("/CreationDate (");
  if (at != std::string::npos) s.erase(at, s.find(')', at) - at);
  return s;
}

// Runs whose glyphs all read back as their own characters go to the writer without them; the
// rest (a mark merged into its letter, a ligature, a glyph that stands for several characters
// or for none in the font's map) keep theirs. Either way the file is the one written with
// every run's characters, and the text comes out whole.
TEST(PdfExport, RunsGoWithoutTheirCharactersOnlyWhereTheFileStaysTheSame) {
  testing::TempDir dir;
  penmoro::doc::Doc d;
  penmoro::doc::CharFormat bold, times, big;
  bold.bold = true;
  times.font = penmoro::doc::share("Times New Roman");
  big.font = penmoro::doc::share("Arial");
  big.size = 80;  // the watermark's font and size, the first text after the watermark's turn
  d.body = {para("Riesig", big),
            para("Straße in Köln und ıştır, Grüße"),
            para("Fette Schrift", bold),
            para("łódź zażółć gęślą jaźń", times),
            para("Café noir, naïve"),
            para("official affluent flour"),
            para("zehn Euro und 5 km"),
            para("Ελλάδα Привет ภาษาไทย नमस्ते")};
  d.watermark_text = "ENTWURF";
  PdfRuns count;
  auto counted = export_pdf_checked(fonts().context, fonts().set, d, 1, PdfExportCheck{false, &count});
  ASSERT_TRUE(counted) << counted.error().message;
  auto with_text = export_pdf_checked(fonts().context, fonts().set, d, 1, PdfExportCheck{true, nullptr});
  ASSERT_TRUE(with_text) << with_text.error().message;
  EXPECT_GT(count.plain, count.with_text);
  EXPECT_GT(count.with_text, 0u);
  EXPECT_EQ(undated(*counted).size(), undated(*with_text).size());
  EXPECT_TRUE(undated(*counted) == undated(*with_text));
  auto path = dir.write("runs.pdf", *counted);
  EXPECT_NE(run({"qpdf", "--check", path.string()}).find("No syntax or stream encoding errors"), std::string::npos);
  std::string text = run({"pdftotext", "-enc", "UTF-8", path.string(), "-"});
  for (auto [from, to] : {std::pair<std::string, std::string>{"é", "é"}, {"ï", "ï"}})
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) text.replace(at, from.size(), to);
  for (const char* s : {"Straße in Köln", "ıştır", "Fette Schrift", "zażółć", "Café noir", "naïve", "official",
                        "affluent", "Euro", "Ελλάδα", "Привет", "Riesig"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
}

void append_bytes(void* ctx, void* data, int size) {
  static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

TEST(PdfExport, JpegPicturesPassThroughUnchanged) {
  unsigned char px[16 * 8 * 3];
  for (std::size_t i = 0; i < sizeof px; ++i) px[i] = static_cast<unsigned char>(i * 7);
  std::string jpeg;
  ASSERT_TRUE(stbi_write_jpg_to_func(append_bytes, &jpeg, 16, 8, 3, px, 90));
  penmoro::doc::Doc d;
  penmoro::doc::Para p = para("Bild: ");
  penmoro::doc::Run pic;
  pic.text = std::string(penmoro::doc::OBJECT_CHAR);
  pic.image = penmoro::doc::Image::create(jpeg, 900, 450);  // wider than the column: scaled down
  ASSERT_TRUE(pic.image);
  p.runs.push_back(pic);
  d.body = {p};
  std::string pdf = export_bytes(d);
  EXPECT_NE(pdf.find("/DCTDecode"), std::string::npos);
  EXPECT_NE(pdf.find(jpeg.substr(0, 64)), std::string::npos);
  // A picture whose bytes do not decode is left out; the rest is still written.
  pic.image = penmoro::doc::Image::create("\x89PNG\r\n\x1a\n broken", 50, 50);
  d.body = {para("vorher"), penmoro::doc::Para{}};
  d.body[1].runs = {pic};
  testing::TempDir dir;
  auto path = dir.write("broken.pdf", export_bytes(d));
  EXPECT_NE(run({"pdftotext", path.string(), "-"}).find("vorher"), std::string::npos);
}

TEST(PdfExport, WatermarkPictureIsStoredOnceForAllPages) {
  unsigned char px[16 * 8 * 3];
  for (std::size_t i = 0; i < sizeof px; ++i) px[i] = static_cast<unsigned char>(i * 5);
  std::string jpeg;
  ASSERT_TRUE(stbi_write_jpg_to_func(append_bytes, &jpeg, 16, 8, 3, px, 90));
  penmoro::doc::Doc d;
  d.body.clear();
  for (int i = 0; i < 150; ++i) d.body.push_back(para("Absatz " + std::to_string(i) + " mit etwas Text."));
  auto img = penmoro::doc::Image::create(jpeg, 160, 80);
  ASSERT_TRUE(img);
  d.watermark_picture = std::make_pair(img, true);
  Layout l = layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, 1);
  ASSERT_GT(l.page_count, 2u);
  testing::TempDir dir;
  const std::string key = jpeg.substr(0, 64);
  auto count = [&](const std::string& pdf) {
    std::size_t n = 0;
    for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1)) ++n;
    return n;
  };
  for (bool with_layout : {false, true}) {
    auto pdf = with_layout ? export_pdf(fonts().context, fonts().set, d, l) : export_pdf(fonts().context, fonts().set, d);
    ASSERT_TRUE(pdf) << pdf.error().message;
    EXPECT_EQ(count(*pdf), 1u) << (with_layout ? "laid out first" : "page by page");
    auto path = dir.write(with_layout ? "laid.pdf" : "flow.pdf", *pdf);
    EXPECT_EQ(run({"qpdf", "--show-npages", path.string()}), std::to_string(l.page_count) + "\n");
    // Every page still shows it.
    std::string list = run({"pdfimages", "-list", path.string()});
    std::size_t rows = 0;
    for (char c : list) rows += c == '\n';
    EXPECT_EQ(rows, l.page_count + 2) << list.substr(0, 400);
  }
}

}  // namespace
}  // namespace penmoro::layout
