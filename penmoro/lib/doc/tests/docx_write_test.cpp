// The Word package writer: the parts and their order, paragraph and run XML, tables, lists
// and their numbering ids, styles, watermarks, dropped characters and read-back round trips.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "penmoro/doc/docx.h"
#include "penmoro/doc/docx_write.h"
#include "penmoro/doc/files.h"
#include "penmoro/doc/history.h"
#include "docx_support.h"
#include "support.h"
#include "testsupport/files.h"

namespace penmoro::doc {
namespace {

using namespace testing;
using V = std::vector<std::string>;
namespace fs = std::filesystem;

constexpr std::int64_t kClock = 1700000000;  // 2023-11-14T22:13:20Z

struct Package {
  std::vector<std::string> names;
  std::map<std::string, std::string> parts;
};

Package unpack(const std::string& bytes) {
  Package p;
  auto zip = plattform::zip::Reader::open(bytes);
  EXPECT_TRUE(zip);
  if (!zip) return p;
  for (std::size_t i = 0; i < zip->names().size(); ++i) {
    p.names.push_back(zip->names()[i]);
    p.parts[zip->names()[i]] = zip->read(i, 1 << 30).value_or("");
  }
  return p;
}

Package written(const Doc& d) {
  auto bytes = docx::write_at(d, kClock);
  EXPECT_TRUE(bytes);
  return unpack(bytes ? *bytes : std::string());
}

bool has(const std::string& hay, const std::string& needle) { return hay.find(needle) != std::string::npos; }

std::string written_para(const Para& p) {
  Doc d;
  docx::NumberingIds ids;
  docx::Writer w{d, ids, {}, {}, 0, 0};
  std::uint32_t state = 0;
  return docx::para_xml(w, p, state);
}

TEST(DocxWrite, DefaultDocumentParts) {
  Package p = written(Doc{});
  EXPECT_EQ(p.names, (V{"[Content_Types].xml", "_rels/.rels", "docProps/core.xml", "docProps/app.xml", "word/document.xml",
                        "word/_rels/document.xml.rels", "word/styles.xml", "word/numbering.xml", "word/settings.xml"}));
  EXPECT_FALSE(has(p.parts["[Content_Types].xml"], "header"));
  EXPECT_FALSE(has(p.parts["word/document.xml"], "Reference"));
  EXPECT_TRUE(has(p.parts["docProps/core.xml"], "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2023-11-14T22:13:20Z<"));
  EXPECT_EQ(p.parts["word/document.xml"].rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document ", 0), 0u);
  EXPECT_EQ(*docx::write_at(Doc{}, kClock), *docx::write_at(Doc{}, kClock));
  EXPECT_TRUE(has(p.parts["word/document.xml"],
                  "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1417\" w:right=\"1417\" w:bottom=\"1134\" w:left=\"1417\" "
                  "w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/></w:sectPr>"));
}

TEST(DocxWrite, ParagraphXml) {
  Para bold_empty;
  bold_empty.runs[0].format.bold = true;
  bold_empty.runs[0].format.size = 14;
  EXPECT_EQ(written_para(bold_empty), "<w:p><w:pPr><w:rPr><w:b/><w:sz w:val=\"28\"/><w:szCs w:val=\"28\"/></w:rPr></w:pPr></w:p>");
  EXPECT_EQ(written_para(Para::with_text("x", {})), "<w:p><w:pPr></w:pPr><w:r><w:t xml:space=\"preserve\">x</w:t></w:r></w:p>");
  Para ind = Para::with_text("x", {});
  ind.indent_left = 36;
  ind.indent_first = -18;
  EXPECT_TRUE(has(written_para(ind), "<w:ind w:left=\"720\" w:hanging=\"360\"/>"));
  ind.indent_first = 0;
  EXPECT_TRUE(has(written_para(ind), "<w:ind w:left=\"720\" w:firstLine=\"0\"/>"));
  ind.list = List{ListKind::Bullet, 0};
  EXPECT_FALSE(has(written_para(ind), "<w:ind"));
  Para sp = Para::with_text("x", {});
  sp.space_after = 8;
  EXPECT_TRUE(has(written_para(sp), "<w:spacing w:after=\"160\"/>"));
  sp.line_spacing = 1.15f;
  EXPECT_TRUE(has(written_para(sp), " w:line=\"276\" w:lineRule=\"auto\""));
  EXPECT_TRUE(has(written_para(Para::with_text("a\t\tb\n", {})),
                  "<w:r><w:t xml:space=\"preserve\">a</w:t><w:tab/><w:tab/><w:t xml:space=\"preserve\">b</w:t><w:br/></w:r>"));
  Para tabs = Para::with_text("x", {});
  tabs.tabs = {{216, TabAlign::Right, true}};
  tabs.align = Align::Justify;
  tabs.style = Style::Toc2;
  tabs.page_break_before = true;
  EXPECT_EQ(written_para(tabs),
            "<w:p><w:pPr><w:pStyle w:val=\"TOC2\"/><w:pageBreakBefore/><w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" "
            "w:pos=\"4320\"/></w:tabs><w:jc w:val=\"both\"/></w:pPr><w:r><w:t xml:space=\"preserve\">x</w:t></w:r></w:p>");
}

TEST(DocxWrite, RunPropertiesAndFields) {
  CharFormat f;
  f.font = share("A&B");
  f.bold = f.italic = f.caps = f.small_caps = f.strike = f.underline = true;
  f.color = Rgb{1, 2, 255};
  f.spacing = 1.5f;
  f.size = 10.5f;
  f.highlight = Rgb{255, 255, 0};
  f.vertical = 1;
  f.link = share("x");
  EXPECT_EQ(docx::rpr_xml(f),
            "<w:rPr><w:rStyle w:val=\"Hyperlink\"/><w:rFonts w:ascii=\"A&amp;B\" w:hAnsi=\"A&amp;B\" w:cs=\"A&amp;B\"/><w:b/>"
            "<w:i/><w:caps/><w:smallCaps/><w:strike/><w:color w:val=\"0102FF\"/><w:spacing w:val=\"30\"/><w:sz w:val=\"21\"/>"
            "<w:szCs w:val=\"21\"/><w:u w:val=\"single\"/><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"FFFF00\"/>"
            "<w:vertAlign w:val=\"superscript\"/></w:rPr>");
  EXPECT_EQ(docx::rpr_xml({}), "");
  Doc d;
  docx::NumberingIds ids;
  docx::Writer w{d, ids, {}, {}, 0, 0};
  penmoro::doc::Run page;
  page.text = "3";
  page.field = FieldKind::NumPages;
  EXPECT_TRUE(has(docx::run_xml(w, page), "<w:instrText xml:space=\"preserve\"> NUMPAGES </w:instrText>"));
  EXPECT_EQ(docx::run_xml(w, penmoro::doc::Run{}), "");
}

TEST(DocxWrite, LinksAndPictures) {
  Doc d = doc_of({"x"});
  Para& p = d.body[0];
  p.runs.clear();
  for (const char* t : {"https://a.de/?a=1&b=2", "https://a.de/?a=1&b=2", "https://a.de/?a=1&b=2", "#intro"}) {
    penmoro::doc::Run r;
    r.text = std::string("[") + t + "]";
    r.format.link = share(t);
    r.format.bold = r.text.size() % 2 == 0;
    p.runs.push_back(r);
  }
  auto img = Image::create(png_of(4, 4), 100, 50);
  penmoro::doc::Run pic;
  pic.text = std::string(OBJECT_CHAR);
  pic.image = img;
  p.runs.push_back(pic);
  p.runs.push_back(pic);
  d.header = {Para{}};
  d.header[0].runs[0] = pic;
  Package out = written(d);
  const std::string& doc_xml = out.parts["word/document.xml"];
  EXPECT_TRUE(has(doc_xml, "<w:hyperlink r:id=\"rId10\" w:history=\"1\">"));
  EXPECT_TRUE(has(doc_xml, "<w:hyperlink w:anchor=\"intro\" w:history=\"1\">"));
  EXPECT_TRUE(has(doc_xml, "<wp:extent cx=\"1270000\" cy=\"635000\"/>"));
  EXPECT_TRUE(has(doc_xml, "name=\"Bild 2\""));
  const std::string& rels = out.parts["word/_rels/document.xml.rels"];
  EXPECT_TRUE(has(rels, "Target=\"https://a.de/?a=1&amp;b=2\" TargetMode=\"External\""));
  EXPECT_EQ(rels.find("hyperlink\""), rels.rfind("hyperlink\""));  // one relationship
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(img->hash));
  const std::string media = std::string("word/media/image-") + hash + ".png";
  EXPECT_EQ(out.names.back(), media);
  EXPECT_EQ(std::count(out.names.begin(), out.names.end(), media), 1);
  EXPECT_TRUE(has(out.parts["word/_rels/header1.xml.rels"], "Target=\"media/image-"));
  EXPECT_EQ(rels.find("/image\""), rels.rfind("/image\""));  // one image relationship
}

TEST(DocxWrite, SaveAndOpenThroughFiles) {
  const testsupport::TempDir tmp("penmoro-docx-files");
  const fs::path& dir = tmp.path;
  Doc d = doc_of({"eins", "zwei"});
  d.title = "Titel";
  auto saved = save(d, dir / "Vorlage.dotm");
  ASSERT_TRUE(saved) << saved.error().message;
  EXPECT_EQ(*saved, dir / "Vorlage.docx");
  auto back = open(*saved);
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(texts(*back), (V{"eins", "zwei"}));
  EXPECT_EQ(back->title, "Titel");
  EXPECT_TRUE(back->lost.empty());
  // The same package under a macro template's name loses macros and the template, once each.
  fs::copy_file(*saved, dir / "Makro.dotm");
  auto dotm = open(dir / "Makro.dotm");
  ASSERT_TRUE(dotm);
  EXPECT_EQ(dotm->lost, (std::vector<std::pair<Lost, std::uint32_t>>{{Lost::Macros, 1}, {Lost::Template, 1}}));
}

TEST(DocxWrite, TablesAndNumbering) {
  Doc d;
  d.body.clear();
  auto numbered = [](const char* t, Style s = Style::Normal, std::uint8_t level = 0) {
    Para p = Para::with_text(t, {});
    p.list = List{ListKind::Numbered, level};
    p.style = s;
    return p;
  };
  d.body.push_back(numbered("eins"));
  d.body.push_back(numbered("eins.a", Style::Normal, 1));
  Para bullet = Para::with_text("punkt", {});
  bullet.list = List{ListKind::Bullet, 0};
  d.body.push_back(bullet);
  d.body.push_back(numbered("zwei"));
  for (std::uint32_t r = 0; r < 2; ++r)
    for (std::uint32_t c = 0; c < 2; ++c) {
      Para cell = numbered("zelle");
      cell.cell = CellRef{7, r, c};
      d.body.push_back(cell);
    }
  d.tables.push_back(Table{{100}, 7});
  d.body.push_back(numbered("nach der Tabelle"));
  d.body.push_back(numbered("H1", Style::Heading1));
  d.body.push_back(numbered("H2", Style::Heading2));
  d.body.push_back(Para::with_text("ohne", {}));
  d.body.push_back(numbered("neu"));
  Para hdr = numbered("im Kopf");
  d.header = {hdr};
  d.page_width = 841.89f;
  d.page_height = 595.28f;
  Package out = written(d);
  const std::string& x = out.parts["word/document.xml"];
  auto ids = [&](const std::string& xml) {
    std::vector<std::string> v;
    for (std::size_t at = xml.find("<w:numId w:val=\""); at != std::string::npos; at = xml.find("<w:numId w:val=\"", at + 1))
      v.push_back(xml.substr(at + 16, xml.find('"', at + 16) - at - 16));
    return v;
  };
  // One list, the bullet between does not end it; each cell restarts; after the table a new
  // list; the headings share one id; a plain paragraph ends a list.
  EXPECT_EQ(ids(x), (V{"2", "2", "1", "2", "3", "4", "5", "6", "7", "8", "8", "9"}));
  EXPECT_TRUE(has(x, "<w:gridCol w:w=\"2000\"/></w:tblGrid>"));
  EXPECT_TRUE(has(x, "<w:tcW w:w=\"2000\" w:type=\"dxa\"/>"));
  EXPECT_TRUE(has(x, "<w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>"));
  // The header's list is declared too.
  EXPECT_EQ(ids(out.parts["word/header1.xml"]), (V{"10"}));
  const std::string& n = out.parts["word/numbering.xml"];
  for (int id = 1; id <= 10; ++id) EXPECT_TRUE(has(n, "<w:num w:numId=\"" + std::to_string(id) + "\">")) << id;
  EXPECT_FALSE(has(n, "<w:num w:numId=\"11\">"));
  EXPECT_TRUE(has(n, "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerLetter\"/><w:lvlText w:val=\"%2.\"/>"));
}

// Start numbers are written as start overrides of a list instance: a fresh list starts at
// its number, a running one goes on as a new instance whose higher levels count on; reading
// the file back gives the same numbers.
TEST(DocxWrite, ListStartNumbersAreWrittenAndReadBack) {
  Doc d;
  auto item = [](std::uint8_t level, std::optional<std::uint32_t> start = std::nullopt) {
    Para p = Para::with_text("item", {});
    p.list = List{ListKind::Numbered, level, start};
    return p;
  };
  d.body = {item(0, 10), item(0),    item(0), item(1), item(1, 5), item(0), Para::with_text("plain", {}),
            item(0),     item(0, 2), item(0, 4)};
  Package out = written(d);
  const std::string& n = out.parts["word/numbering.xml"];
  EXPECT_TRUE(has(n, "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/><w:lvlOverride w:ilvl=\"0\"><w:startOverride "
                     "w:val=\"10\"/></w:lvlOverride></w:num>"));
  EXPECT_TRUE(has(n, "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"1\"/><w:lvlOverride w:ilvl=\"0\"><w:startOverride "
                     "w:val=\"13\"/></w:lvlOverride><w:lvlOverride w:ilvl=\"1\"><w:startOverride w:val=\"5\"/>"
                     "</w:lvlOverride></w:num>"));
  // A start the count reaches anyway needs no instance of its own.
  EXPECT_TRUE(has(n, "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"1\"/><w:lvlOverride w:ilvl=\"0\"><w:startOverride "
                     "w:val=\"1\"/></w:lvlOverride></w:num>"));
  EXPECT_TRUE(has(n, "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"1\"/><w:lvlOverride w:ilvl=\"0\"><w:startOverride "
                     "w:val=\"4\"/></w:lvlOverride></w:num>"));
  EXPECT_FALSE(has(n, "<w:num w:numId=\"6\">"));
  auto back = docx::read(docx::write_at(d, kClock).value());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->body.size(), d.body.size());
  d.body[8].list->start.reset();  // the number it has anyway
  for (std::size_t i = 0; i < d.body.size(); ++i) EXPECT_EQ(back->body[i].list, d.body[i].list) << i;
}

TEST(DocxWrite, StyleSizes) {
  auto sizes = [](float size) {
    Doc d;
    d.font_size = size;
    const std::string x = docx::styles_xml(d);
    std::vector<std::string> v;
    for (std::size_t at = x.find("<w:sz w:val=\""); at != std::string::npos; at = x.find("<w:sz w:val=\"", at + 1))
      v.push_back(x.substr(at + 13, x.find('"', at + 13) - at - 13));
    return v;
  };
  EXPECT_EQ(sizes(11), (V{"22", "56", "28", "36", "28", "24", "22", "20", "22", "22", "22"}));
  EXPECT_EQ(sizes(10.5f), (V{"21", "52", "28", "34", "28", "24", "21", "18", "21", "21", "21"}));
}

TEST(DocxWrite, WatermarksAndPageSettings) {
  Doc d;
  d.watermark_text = "A<B";
  d.watermark_picture = std::pair{Image::create(png_of(2, 2), 440, 110.25f), true};
  d.footer = {Para::with_text("Fuß", {})};
  d.page_color = Rgb{0xEE, 0xEE, 0xEE};
  d.page_border = true;
  Package out = written(d);
  EXPECT_TRUE(has(out.parts["word/header1.xml"], "string=\"A&lt;B\"/></v:shape></w:pict></w:r>"));
  EXPECT_TRUE(has(out.parts["word/header1.xml"], "width:440.0pt;height:110.2pt;"));
  EXPECT_TRUE(has(out.parts["word/header1.xml"], " gain=\"19661f\" blacklevel=\"22938f\"/>"));
  EXPECT_TRUE(has(out.parts["word/settings.xml"], "<w:settings " ) && has(out.parts["word/settings.xml"], "\"><w:displayBackgroundShape/>"));
  EXPECT_TRUE(has(out.parts["word/document.xml"], "<w:background w:color=\"EEEEEE\"/><w:body>"));
  EXPECT_TRUE(has(out.parts["word/document.xml"],
                  "<w:headerReference w:type=\"default\" r:id=\"rId-header\"/><w:footerReference w:type=\"default\" r:id=\"rId-footer\"/>"));
  EXPECT_TRUE(has(out.parts["word/_rels/document.xml.rels"], "Id=\"rId-footer\""));
  Doc back = read_ok(*docx::write_at(d, kClock));
  EXPECT_EQ(back.watermark_text, "A<B");
  ASSERT_TRUE(back.watermark_picture);
  EXPECT_TRUE(back.watermark_picture->second);
  EXPECT_EQ(texts(back.footer), (V{"Fuß"}));
  EXPECT_EQ(back.page_color, d.page_color);
  EXPECT_TRUE(back.page_border);
}

TEST(DocxWrite, DropsCharactersXmlCannotCarry) {
  EXPECT_EQ(docx::esc("a\x01" "b\x1F" "c\td\ne\rf\xEF\xBF\xBEg\xEF\xBF\xBFh\xEF\xBF\xBDi"),
            "abc\td\ne&#13;fgh\xEF\xBF\xBDi");
  Doc d = doc_of({"x"});
  d.body[0].runs[0].text = "A\x07" "B\xEF\xBF\xBF" "C\rD";
  d.title = "T\x0B" "itel";
  Doc back = read_ok(*docx::write_at(d, kClock));
  EXPECT_EQ(texts(back), (V{"AB" "C\rD"}));
  EXPECT_EQ(back.title, "Titel");
}

// A document with every field the writer keeps.
Doc rich() {
  Doc d;
  d.body.clear();
  d.title = "Bericht & Co";
  d.author = "Ada";
  d.font = share("Liberation Serif");
  d.font_size = 12;
  d.margins = {72, 54, 36, 90};
  d.page_width = 612;
  d.page_height = 792;
  d.page_color = Rgb{250, 250, 240};
  d.page_border = true;
  d.watermark_text = "ENTWURF";
  CharFormat f;
  f.bold = true;
  f.color = Rgb{200, 0, 0};
  f.size = 13;
  Para h = Para::with_text("Titel", {});
  h.style = Style::Heading1;
  h.list = List{ListKind::Numbered, 0};
  d.body.push_back(h);
  Para p = Para::with_text("fett", f);
  p.runs.push_back(penmoro::doc::Run{" normal\tmit Tab", {}, nullptr, std::nullopt});
  CharFormat link;
  link.link = share("https://example.org/a?b=1&c=2");
  link.underline = true;
  p.runs.push_back(penmoro::doc::Run{"Link", link, nullptr, std::nullopt});
  p.align = Align::Center;
  p.space_before = 6;
  p.space_after = 3;
  p.line_spacing = 1.5f;
  p.tabs = {{72, TabAlign::Center, false}, {300, TabAlign::Right, true}};
  p.indent_left = 18;
  p.indent_first = -9;
  d.body.push_back(p);
  Para pic;
  pic.runs[0] = penmoro::doc::Run{std::string(OBJECT_CHAR), {}, Image::create(png_of(8, 4), 80, 40), std::nullopt};
  pic.page_break_before = true;
  d.body.push_back(pic);
  for (std::uint32_t r = 0; r < 2; ++r)
    for (std::uint32_t c = 0; c < 3; ++c) {
      Para cell = Para::with_text("z" + std::to_string(r) + std::to_string(c), {});
      cell.cell = CellRef{1, r, c};
      d.body.push_back(cell);
    }
  d.tables.push_back(Table{{100, 150, 200}, 1});
  Para item = Para::with_text("Punkt", {});
  item.list = List{ListKind::Bullet, 2};
  d.body.push_back(item);
  CharFormat small;
  small.small_caps = small.strike = small.caps = small.italic = true;
  small.vertical = 2;
  small.spacing = 1;
  small.highlight = Rgb{0, 255, 255};
  small.font = share("Carlito");
  Para q = Para::with_text("klein", small);
  q.style = Style::Quote;
  d.body.push_back(q);
  Para footer = Para::with_text("Seite ", {});
  footer.runs.push_back(penmoro::doc::Run{"1", {}, nullptr, FieldKind::Page});
  footer.runs.push_back(penmoro::doc::Run{" von ", {}, nullptr, std::nullopt});
  footer.runs.push_back(penmoro::doc::Run{"1", {}, nullptr, FieldKind::NumPages});
  footer.align = Align::Right;
  d.footer = {footer};
  d.header = {Para::with_text("Kopf", {})};
  d.tidy();
  return d;
}

TEST(DocxWrite, ReadBackKeepsEveryField) {
  const Doc d = rich();
  Doc back = read_ok(*docx::write_at(d, kClock));
  back.lost.clear();  // nothing of ours is lost, but the watermark's own shapes are not counted either
  EXPECT_EQ(back, d);
  Doc again = read_ok(*docx::write_at(back, kClock));
  again.lost.clear();
  EXPECT_EQ(again, back);
}

// Empty paragraphs and empty cells are read without a stored run; typing into one, undoing
// it and saving all work on them as on any other paragraph.
TEST(DocxWrite, EmptyParagraphsAndCellsAreCompactAndRoundTrip) {
  const std::string col = "<w:gridCol w:w=\"2000\"/>";
  const std::string cells = "<w:tbl><w:tblGrid>" + col + col + col + "</w:tblGrid><w:tr><w:tc><w:p/></w:tc><w:tc/>" +
                            "<w:tc><w:p><w:r><w:t>c</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
  Doc d = read_ok(package("<w:p/>" + cells + "<w:p/><w:p><w:r><w:t>x</w:t></w:r></w:p><w:p/>"));
  ASSERT_EQ(d.body.size(), 7u);
  for (std::size_t i : {0, 1, 2, 4, 6}) EXPECT_TRUE(d.body[i].runs.compact()) << i;
  EXPECT_FALSE(d.body[5].runs.compact());
  EXPECT_EQ(d.body[2].cell, (CellRef{1, 0, 1}));

  const Doc before = d;
  History history;
  Sel sel{{2, 0}, {2, 0}};
  history.record(d, sel, EditKind::Typing);
  d.insert(2, 0, "neu", {});
  EXPECT_EQ(d.body[2].text(), "neu");
  EXPECT_TRUE(d.body[1].runs.compact());
  Doc back = read_ok(*docx::write_at(d, kClock));
  // The page's measures pass through whole twentieths of a point; the content is exact.
  EXPECT_EQ(back.body, d.body);
  EXPECT_EQ(back.tables, d.tables);
  EXPECT_TRUE(back.body[1].runs.compact());
  ASSERT_TRUE(history.undo(d, sel));
  EXPECT_EQ(d, before);
  EXPECT_TRUE(d.body[2].runs.compact());
  EXPECT_EQ(read_ok(*docx::write_at(d, kClock)).body, before.body);
}

std::string describe(const Doc& d);

TEST(DocxWrite, TheDocumentLanguageIsWrittenAndReadBack) {
  Doc d;
  EXPECT_TRUE(has(written(d).parts["word/styles.xml"], "<w:lang w:val=\"de-DE\"/>"));
  d.language = "en-GB";
  EXPECT_TRUE(has(written(d).parts["word/styles.xml"], "<w:lang w:val=\"en-GB\"/>"));
  EXPECT_EQ(read_ok(*docx::write_at(d, kClock)).language, "en-GB");
  d.language = "x\"y";  // not a tag: the default stays
  EXPECT_EQ(read_ok(*docx::write_at(d, kClock)).language, "de-DE");
}

// Text in another language keeps it through save and open; a run in the document's own
// language gets none of its own.
TEST(DocxWrite, RunLanguagesAreWrittenAndReadBack) {
  Doc d;
  d.language = "de-DE";
  CharFormat en;
  en.lang = share("en-GB");
  d.body[0].runs = {penmoro::doc::Run{"Das ist ", {}, nullptr, std::nullopt}, penmoro::doc::Run{"house", en, nullptr, std::nullopt}};
  Package p = written(d);
  EXPECT_TRUE(has(p.parts["word/document.xml"], "<w:r><w:rPr><w:lang w:val=\"en-GB\"/></w:rPr><w:t")) << p.parts["word/document.xml"];
  Doc back = read_ok(*docx::write_at(d, kClock));
  EXPECT_EQ(back.body, d.body);
  Doc own = read_body("<w:p><w:r><w:rPr><w:lang w:val=\"DE-de\"/></w:rPr><w:t>a</w:t></w:r><w:r><w:rPr>"
                      "<w:lang w:val=\"en-US\"/></w:rPr><w:t>b</w:t></w:r><w:r><w:rPr><w:lang w:val=\"x y\"/>"
                      "</w:rPr><w:t>c</w:t></w:r></w:p>");
  ASSERT_EQ(own.body[0].runs.size(), 3u);
  EXPECT_FALSE(own.body[0].runs[0].format.lang);
  ASSERT_TRUE(own.body[0].runs[1].format.lang);
  EXPECT_EQ(*own.body[0].runs[1].format.lang, "en-US");
  EXPECT_FALSE(own.body[0].runs[2].format.lang);  // no language tag
}

TEST(DocxWrite, CellShadingIsWrittenAndReadBack) {
  Doc d;
  d.body.clear();
  for (std::uint32_t c = 0; c < 2; ++c) {
    Para p = Para::with_text(c ? "b" : "a", {});
    p.cell = CellRef{1, 0, c};
    d.body.push_back(p);
  }
  d.body.push_back(Para{});
  d.tables.push_back(Table{{100, 100}, 1, {CellFill{0, 1, Rgb{0x44, 0x72, 0xC4}}}});
  Package p = written(d);
  EXPECT_TRUE(has(p.parts["word/document.xml"], "<w:tblCellMar><w:top w:w=\"108\" w:type=\"dxa\"/><w:left w:w=\"108\" "
                                                  "w:type=\"dxa\"/><w:bottom w:w=\"108\" w:type=\"dxa\"/><w:right "
                                                  "w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar><w:tblLook"));
  EXPECT_TRUE(has(p.parts["word/document.xml"], "<w:tcW w:w=\"2000\" w:type=\"dxa\"/><w:shd w:val=\"clear\" "
                                                  "w:color=\"auto\" w:fill=\"4472C4\"/></w:tcPr>"));
  Doc back = read_ok(*docx::write_at(d, kClock));
  ASSERT_EQ(back.tables.size(), 1u);
  EXPECT_EQ(back.tables[0].fills, d.tables[0].fills);
}

TEST(DocxWrite, TableStylesAreWrittenAndReadBack) {
  Doc d;
  d.body.clear();
  for (std::uint32_t t = 1; t <= 3; ++t)
    for (std::uint32_t r = 0; r < 3; ++r) {
      Para p = Para::with_text("c", {});
      p.cell = CellRef{t, r, 0};
      d.body.push_back(p);
    }
  d.body.push_back(Para{});
  TableStyle banded{"LightShading", "Light Shading", Rgb{0x44, 0x72, 0xC4}, Rgb{255, 255, 255}, Rgb{0xD9, 0xE2, 0xF3},
                    true, true, true};
  TableStyle plain = banded;
  plain.header = false;
  plain.banded = false;
  // An id that is one of our paragraph styles' must not clash with it.
  TableStyle clash{"Heading1\"<", "Heading <1>", std::nullopt, std::nullopt, Rgb{1, 2, 3}, false, true, true};
  d.tables = {Table{{100}, 1}, Table{{100}, 2}, Table{{100}, 3}};
  d.tables[0].style = banded;
  d.tables[1].style = plain;
  d.tables[2].style = clash;
  Package p = written(d);
  const std::string& styles = p.parts["word/styles.xml"];
  EXPECT_TRUE(has(styles, "<w:style w:type=\"table\" w:styleId=\"LightShading\"><w:name w:val=\"Light Shading\"/><w:tblPr>"
                          "<w:tblStyleRowBandSize w:val=\"1\"/><w:tblBorders><w:top w:val=\"single\" w:sz=\"4\" w:space=\"0\" "
                          "w:color=\"auto\"/>"))
      << styles;
  EXPECT_TRUE(has(styles, "<w:insideV w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/></w:tblBorders>"
                          "</w:tblPr><w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/>"
                          "<w:bCs/><w:color w:val=\"FFFFFF\"/></w:rPr><w:tcPr><w:shd w:val=\"clear\" w:color=\"auto\" "
                          "w:fill=\"4472C4\"/></w:tcPr></w:tblStylePr><w:tblStylePr w:type=\"band1Horz\"><w:tcPr><w:shd "
                          "w:val=\"clear\" w:color=\"auto\" w:fill=\"D9E2F3\"/></w:tcPr></w:tblStylePr></w:style>"))
      << styles;
  EXPECT_TRUE(has(styles, "w:styleId=\"TableHeading1\"><w:name w:val=\"Heading &lt;1&gt;\"/>")) << styles;
  const std::string& body = p.parts["word/document.xml"];
  EXPECT_TRUE(has(body, "<w:tblPr><w:tblStyle w:val=\"LightShading\"/><w:tblW"));
  // A styled table draws the style's borders, not borders of its own.
  EXPECT_FALSE(has(body, "<w:tblBorders>"));
  EXPECT_TRUE(has(body, "<w:tblLook w:val=\"04A0\" w:firstRow=\"1\" w:lastRow=\"0\" w:firstColumn=\"1\" "
                        "w:lastColumn=\"0\" w:noHBand=\"0\" w:noVBand=\"1\"/>"));
  EXPECT_TRUE(has(body, "<w:tblLook w:val=\"0680\" w:firstRow=\"0\" w:lastRow=\"0\" w:firstColumn=\"1\" "
                        "w:lastColumn=\"0\" w:noHBand=\"1\" w:noVBand=\"1\"/>"));
  Doc back = read_ok(*docx::write_at(d, kClock));
  ASSERT_EQ(back.tables.size(), 3u);
  for (std::size_t k = 0; k < 2; ++k) EXPECT_EQ(back.tables[k].style, d.tables[k].style) << k;
  ASSERT_TRUE(back.tables[2].style);
  EXPECT_EQ(back.tables[2].style->id, "TableHeading1");
  EXPECT_EQ(back.tables[2].style->band_fill, (Rgb{1, 2, 3}));
  EXPECT_EQ(back.body, d.body);
  EXPECT_TRUE(back.lost.empty());
}

// What a file names keeps its name for other programs: a table its style (whose grid, bold
// header row and bands other programs then draw: Normal does not say "not bold" over the
// header) and plain list paragraphs the list style of their kind and level.
TEST(DocxWrite, TableStyleAndListStyleReferencesAreWrittenBack) {
  const std::string styles =
      std::string("<w:styles ") + kW +
      "><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:pPr>"
      "<w:spacing w:after=\"0\"/></w:pPr><w:rPr><w:b w:val=\"0\"/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"ListBullet2\"><w:name w:val=\"List Bullet 2\"/></w:style>"
      "<w:style w:type=\"table\" w:styleId=\"LightGrid-Accent1\"><w:name w:val=\"Light Grid Accent 1\"/><w:tblPr><w:tblBorders>"
      "<w:top w:val=\"single\" w:sz=\"8\" w:color=\"4F81BD\"/><w:left w:val=\"single\" w:sz=\"8\" w:color=\"4F81BD\"/>"
      "<w:bottom w:val=\"single\" w:sz=\"8\" w:color=\"4F81BD\"/><w:right w:val=\"single\" w:sz=\"8\" w:color=\"4F81BD\"/>"
      "<w:insideH w:val=\"single\" w:sz=\"8\" w:color=\"4F81BD\"/><w:insideV w:val=\"single\" w:sz=\"8\" w:color=\"4F81BD\"/>"
      "</w:tblBorders></w:tblPr><w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/><w:bCs/></w:rPr></w:tblStylePr></w:style>"
      "</w:styles>";
  const std::string body =
      "<w:tbl><w:tblPr><w:tblStyle w:val=\"LightGrid-Accent1\"/></w:tblPr><w:tr><w:tc><w:p><w:r><w:t>Kopf</w:t></w:r></w:p>"
      "</w:tc></w:tr><w:tr><w:tc><w:p><w:r><w:t>Zeile</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
      "<w:p><w:pPr><w:pStyle w:val=\"ListBullet2\"/></w:pPr><w:r><w:t>tiefer</w:t></w:r></w:p>";
  Doc d = read_ok(zip_of({{"word/document.xml", std::string("<w:document ") + kW + "><w:body>" + body + "</w:body></w:document>"},
                          {"word/styles.xml", styles}}));
  ASSERT_EQ(d.body.size(), 3u);
  ASSERT_EQ(d.body[2].list, (List{ListKind::Bullet, 1}));
  Package p = written(d);
  const std::string& x = p.parts["word/document.xml"];
  const std::string& st = p.parts["word/styles.xml"];
  EXPECT_TRUE(has(x, "<w:tblStyle w:val=\"LightGrid-Accent1\"/>"));
  EXPECT_FALSE(has(x, "<w:tblBorders>"));
  EXPECT_TRUE(has(st, "<w:insideV w:val=\"single\" w:sz=\"8\" w:space=\"0\" w:color=\"4F81BD\"/></w:tblBorders>")) << st;
  EXPECT_TRUE(has(st, "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/><w:bCs/></w:rPr></w:tblStylePr>"));
  EXPECT_TRUE(has(st, "w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:qFormat/><w:pPr><w:spacing w:before=\"0\" "
                      "w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/><w:jc w:val=\"left\"/></w:pPr><w:rPr></w:rPr>"))
      << st;
  EXPECT_TRUE(has(x, "<w:p><w:pPr><w:pStyle w:val=\"ListBullet2\"/><w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"1\"/>"));
  EXPECT_TRUE(has(st, "<w:style w:type=\"paragraph\" w:styleId=\"ListBullet2\"><w:name w:val=\"List Bullet 2\"/><w:basedOn "
                      "w:val=\"Normal\"/><w:pPr><w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr></w:style>"));
  EXPECT_FALSE(has(st, "w:styleId=\"ListBullet\""));  // only the styles in use
  Doc back = read_ok(*docx::write_at(d, kClock));
  ASSERT_EQ(back.tables.size(), 1u);
  EXPECT_EQ(back.tables[0].style, d.tables[0].style);
  EXPECT_EQ(back.body, d.body);
}

TEST(DocxWrite, FileStylesAreWrittenBack) {
  Doc d;
  d.body[0] = Para::with_text("Kopf", {});
  d.body[0].style = Style::Heading1;
  d.body[0].align = Align::Center;
  d.font = share("Liberation Mono");
  d.font_size = 10;
  StyleDef normal;
  normal.after = 0;
  d.styles[size_t(Style::Normal)] = normal;
  StyleDef h{share("Liberation Serif"), 24.0f, Rgb{255, 0, 0}, 24, 0, 1.0f, Align::Center, false, true};
  d.styles[size_t(Style::Heading1)] = h;
  Package p = written(d);
  const std::string& styles = p.parts["word/styles.xml"];
  EXPECT_TRUE(has(styles, "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/><w:basedOn "
                          "w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/><w:pPr><w:keepNext/><w:spacing "
                          "w:before=\"480\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/><w:jc w:val=\"center\"/>"
                          "<w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:rFonts w:ascii=\"Liberation Serif\" "
                          "w:hAnsi=\"Liberation Serif\" w:cs=\"Liberation Serif\"/><w:b w:val=\"0\"/><w:i/><w:color "
                          "w:val=\"FF0000\"/><w:sz w:val=\"48\"/><w:szCs w:val=\"48\"/></w:rPr></w:style>"))
      << styles;
  EXPECT_TRUE(has(styles, "w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:qFormat/><w:pPr><w:spacing w:before=\"0\" "
                          "w:after=\"0\" w:line=\"240\""));
  // Styles the document does not define keep the built-in look.
  EXPECT_TRUE(has(styles, "w:styleId=\"Heading2\"><w:name w:val=\"heading 2\"/><w:basedOn w:val=\"Normal\"/><w:next "
                          "w:val=\"Normal\"/><w:qFormat/><w:pPr><w:keepNext/><w:spacing w:before=\"240\""));
  Doc back = read_ok(*docx::write_at(d, kClock));
  EXPECT_TRUE(back.styles == d.styles) << describe(back) << "\n---" << describe(d);
  EXPECT_EQ(back.body, d.body);
  EXPECT_TRUE(back.lost.empty());
}

// The fields beside the body, for failure messages.
std::string describe(const Doc& d) {
  std::string s = "\n title=" + d.title + " author=" + d.author + " font=" + (d.font ? *d.font : "-") +
                  " size=" + std::to_string(d.font_size) + " page=" + std::to_string(d.page_width) + "x" +
                  std::to_string(d.page_height) + " margins=";
  for (float m : d.margins) s += std::to_string(m) + ",";
  s += " header=" + std::to_string(d.header.size()) + " footer=" + std::to_string(d.footer.size()) +
       " tables=" + std::to_string(d.tables.size()) + " mark=" + d.watermark_text.value_or("-") +
       (d.watermark_picture ? " picture" : "") + (d.page_color ? " colour" : "") + (d.page_border ? " border" : "");
  for (std::size_t k = 0; k < d.styles.size(); ++k) {
    const auto& st = d.styles[k];
    if (!st) continue;
    s += " style" + std::to_string(k) + "(" + (st->font ? *st->font : "-") + " " +
         std::to_string(st->size.value_or(0)) + " " + (st->color ? docx::hex(*st->color) : "auto") + " " +
         std::to_string(st->before) + "/" + std::to_string(st->after) + "/" + std::to_string(st->line) + " " +
         std::to_string(int(st->align)) + (st->bold ? " b" : "") + (st->italic ? " i" : "") + ")";
  }
  for (const Table& t : d.tables) {
    s += " [" + std::to_string(t.id) + ":";
    for (float w : t.widths) s += std::to_string(w) + " ";
    s += "]";
  }
  return s;
}

std::optional<fs::path> corpus() { return fs::path(TARVOLO_SOURCE_DIR) / "tests" / "corpus" / "docx" / "python-docx"; }

// docx → doc → docx → doc gives the same document for every corpus file.
TEST(DocxWrite, CorpusRoundTrips) {
  auto dir = corpus();
  ASSERT_TRUE(fs::is_directory(*dir)) << "no python-docx corpus at " << *dir;
  int n = 0;
  for (const auto& e : fs::directory_iterator(*dir)) {
    if (e.path().extension() != ".docx") continue;
    auto first = open(e.path());
    ASSERT_TRUE(first) << e.path() << ": " << first.error().message;
    auto bytes = docx::write_at(*first, kClock);
    ASSERT_TRUE(bytes) << e.path();
    auto second = docx::read(*bytes);
    ASSERT_TRUE(second) << e.path() << ": " << second.error().message;
    second->tidy();
    Doc expected = *first;
    expected.lost.clear();
    second->lost.clear();
    EXPECT_EQ(*second, expected) << e.path() << describe(*second) << "\n---" << describe(expected);
    ++n;
  }
  EXPECT_GE(n, 40);
}

}  // namespace
}  // namespace penmoro::doc
