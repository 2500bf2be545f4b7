// The Word package reader: failures, package-level features, styles and numbering,
// paragraph and run properties, inline content, tables, page setup and the unkept scan.
#include <gtest/gtest.h>

#include "penmoro/doc/docx.h"
#include "penmoro/doc/docx_messages.h"
#include "penmoro/doc/docx_read.h"
#include "plattform/lang.h"
#include "docx_support.h"
#include "support.h"
#include "testsupport/lang.h"

namespace penmoro::doc {
namespace {

using namespace testing;
using V = std::vector<std::string>;

const std::string kRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";

std::string rels(const std::string& entries) { return kRels + entries + "</Relationships>"; }

std::string para(const std::string& inner, const std::string& ppr = "") {
  return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + inner + "</w:p>";
}
std::string run(const std::string& text, const std::string& rpr = "") {
  return "<w:r>" + (rpr.empty() ? "" : "<w:rPr>" + rpr + "</w:rPr>") + "<w:t xml:space=\"preserve\">" + text +
         "</w:t></w:r>";
}

TEST(DocxRead, Failures) {
  struct Case {
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"not a zip", "Die Datei ist kein Word-Dokument (.docx)."},
      {zip_of({{"xl/workbook.xml", "<x/>"}}), "Die Datei enth\xC3\xA4lt kein Word-Dokument."},
      {zip_of({{"word/document.xml", "<w:document " + std::string(kW) + "><w:body>a & b</w:body></w:document>"}}),
       "Das Dokument ist besch\xC3\xA4" "digt: "},
      {zip_of({{"word/document.xml", "<w:document " + std::string(kW) + "/>"}}), "Das Dokument hat keinen Inhalt."},
  };
  for (const Case& c : cases) {
    auto d = docx::read(c.bytes);
    ASSERT_FALSE(d);
    EXPECT_EQ(d.error().message.substr(0, c.message.size()), c.message);
  }
  // The line follows the prefix, never the parser's own words.
  auto broken = docx::read(cases[2].bytes);
  EXPECT_GT(broken.error().message.size(), cases[2].message.size());
  EXPECT_EQ(broken.error().message.find('\n'), std::string::npos);
  EXPECT_EQ(broken.error().message, "Das Dokument ist besch\xC3\xA4" "digt: sein Text ist kein g\xC3\xBCltiges XML (Zeile 1).");
}

// What a file that is no Word package is, said in the interface language: a package locked
// with a password, an older Word file under the new name, or something else; a package with
// a part stored twice is refused instead of reading either copy.
TEST(DocxRead, SaysWhatAFileIsInsteadOfAPackage) {
  const std::string compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  const std::string locked = compound + std::string(504, '\0') + std::string("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
  const std::string old_doc = compound + std::string(504, '\0') + std::string("W\0o\0r\0d\0D\0o\0c\0u\0m\0e\0n\0t\0", 24);
  // The writer refuses a repeated name: the second entry gets it by renaming, name for name.
  std::string twice = zip_of({{"word/document.xml", document_xml(para(run("eins")))},
                              {"word/documenX.xml", document_xml(para(run("zwei")))}});
  for (std::size_t at = 0; (at = twice.find("word/documenX.xml", at)) != std::string::npos;) twice[at + 12] = 't';
  // The stored bytes of the main part spoilt: the archive cannot give it back.
  std::string spoilt = zip_of({{"word/document.xml", document_xml(para(run("eins")))}});
  const std::size_t data = 30 + std::uint8_t(spoilt[26]) + 256 * std::uint8_t(spoilt[27]) + std::uint8_t(spoilt[28]) +
                           256 * std::uint8_t(spoilt[29]);
  for (std::size_t k = data; k < data + 8; ++k) spoilt[k] = static_cast<char>(spoilt[k] ^ 0x5A);
  // A workbook or a presentation renamed .docx: the package relationship names its own main part.
  auto other_program = [](const std::string& part, const std::string& type, const std::string& root) {
    return zip_of({{"[Content_Types].xml",
                    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Override PartName=\"/" +
                        part + "\" ContentType=\"application/vnd.openxmlformats-officedocument." + type + "\"/></Types>"},
                   {"_rels/.rels",
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                    "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                    "officeDocument\" Target=\"" +
                        part + "\"/></Relationships>"},
                   {part, root}});
  };
  struct Case {
    std::string bytes;
    plattform::ErrorKind kind;
    std::string en, de;
  };
  const std::vector<Case> cases = {
      {other_program("xl/workbook.xml", "spreadsheetml.sheet.main+xml", "<workbook><sheets/></workbook>"),
       plattform::ErrorKind::Invalid, "The file contains no Word document.", "Die Datei enth"},
      {other_program("ppt/presentation.xml", "presentationml.presentation.main+xml", "<p:presentation/>"),
       plattform::ErrorKind::Invalid, "The file contains no Word document.", "Die Datei enth"},
      {locked, plattform::ErrorKind::Password, "The document is protected with a password.", "Das Dokument ist mit einem Kennwort gesch"},
      {old_doc, plattform::ErrorKind::OldFormat, "This is a document in the old Word format (.doc)", "Das ist ein Dokument im alten Word-Format (.doc)"},
      {"just text", plattform::ErrorKind::Invalid, "The file is not a Word document (.docx).", "Die Datei ist kein Word-Dokument (.docx)."},
      {zip_of({{"xl/workbook.xml", "<x/>"}}), plattform::ErrorKind::Invalid, "The file contains no Word document.", "Die Datei enth"},
      {twice, plattform::ErrorKind::Damaged, "The document is damaged: the part word/document.xml is stored twice.",
       "Das Dokument ist besch\xC3\xA4" "digt: der Teil word/document.xml ist doppelt gespeichert."},
      {spoilt, plattform::ErrorKind::Invalid, "The document is damaged: the part word/document.xml cannot be read.",
       "Das Dokument ist besch\xC3\xA4" "digt: der Teil word/document.xml kann nicht gelesen werden."},
  };
  for (const Case& c : cases) {
    for (auto [lang, text] : {std::pair{plattform::Lang::En, c.en}, std::pair{plattform::Lang::De, c.de}}) {
      auto d = [&c, in = lang] {
        const testsupport::LangGuard guard(in);
        return docx::read(c.bytes);
      }();
      ASSERT_FALSE(d);
      EXPECT_EQ(d.error().kind, c.kind) << text;
      EXPECT_EQ(d.error().message.rfind(text, 0), 0u) << d.error().message;
    }
  }
  EXPECT_TRUE(plattform::catalogue_faults(docx::message_rows()).empty());
}

// Word's auxiliary parts that the model does not use are not even inflated: stored bytes
// that the archive cannot give back there do not stop the read, while in a part that is
// used they do.
TEST(DocxRead, UnusedAuxiliaryPartsAreNotInflated) {
  struct Case {
    std::string name;
    bool reads;
  };
  const std::vector<Case> cases = {{"word/stylesWithEffects.xml", true}, {"word/webSettings.xml", true},
                                   {"word/fontTable.xml", true},         {"word/settings.xml", true},
                                   {"word/styles.xml", false}};
  for (const Case& c : cases) {
    std::string bytes = zip_of({{c.name, std::string("<w:x ") + kW + ">" + std::string(4000, ' ') + "</w:x>"},
                                {"word/document.xml", document_xml(para(run("Hallo")))}});
    const std::size_t data = 30 + std::uint8_t(bytes[26]) + 256 * std::uint8_t(bytes[27]) + std::uint8_t(bytes[28]) +
                             256 * std::uint8_t(bytes[29]);
    for (std::size_t k = data; k < data + 8; ++k) bytes[k] = static_cast<char>(bytes[k] ^ 0x5A);
    auto d = docx::read(bytes);
    EXPECT_EQ(bool(d), c.reads) << c.name << ": " << (d ? "" : d.error().message);
    if (d) {
      EXPECT_EQ(texts(*d), (V{"Hallo"})) << c.name;
    }
  }
}

// Broken UTF-8 in a part read beside the main one is repaired before parsing, so the part
// still counts (the parser alone refuses it).
TEST(DocxRead, AuxiliaryPartsWithBrokenUtf8AreRepaired) {
  const std::string styles = std::string("<w:styles ") + kW +
                             "><w:style w:type=\"paragraph\" w:styleId=\"U\"><w:name w:val=\"heading 1\"/>"
                             "<w:aliases w:val=\"\xC3(\xFF\"/></w:style></w:styles>";
  Doc d = read_body(para(run("Titel"), "<w:pStyle w:val=\"U\"/>"), {{"word/styles.xml", styles}});
  ASSERT_EQ(d.body.size(), 1u);
  EXPECT_EQ(d.body[0].style, Style::Heading1);
}

TEST(DocxRead, BrokenAuxiliaryPartsAreSkipped) {
  Doc d = read_body(para(run("Hallo")), {{"word/styles.xml", "<w:styles"}, {"word/numbering.xml", "&"},
                                         {"word/_rels/document.xml.rels", "<"}, {"docProps/core.xml", "x"}});
  EXPECT_EQ(texts(d), (V{"Hallo"}));
}

// The main part is found through the package relationship, with its own relationships.
TEST(DocxRead, MainPartNamedByThePackageRelationship) {
  const std::string pkg_rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
      "Target=\"/word/document2.xml\"/></Relationships>";
  const std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"L\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" Target=\"https://a.example/\" "
      "TargetMode=\"External\"/></Relationships>";
  const std::string main = document_xml(para("<w:hyperlink r:id=\"L\">" + run("zwei") + "</w:hyperlink>"));
  Doc d = read_ok(zip_of({{"_rels/.rels", pkg_rels}, {"word/document2.xml", main}, {"word/_rels/document2.xml.rels", rels}}));
  EXPECT_EQ(texts(d), (V{"zwei"}));
  // Word's types, open and macro-enabled, keep the named part; only another program's type does not.
  for (const char* type : {"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
                           "application/vnd.ms-word.document.macroEnabled.main+xml"}) {
    const std::string types = std::string("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                          "<Override ContentType=\"") + type + "\" PartName=\"/word/document2.xml\"/></Types>";
    Doc typed = read_ok(zip_of({{"[Content_Types].xml", types}, {"_rels/.rels", pkg_rels}, {"word/document2.xml", main}}));
    EXPECT_EQ(texts(typed), (V{"zwei"})) << type;
  }
  ASSERT_TRUE(d.body[0].runs[0].format.link);
  EXPECT_EQ(*d.body[0].runs[0].format.link, "https://a.example/");
  // A relationship to a missing part falls back to the usual name.
  std::string broken = pkg_rels;
  broken.replace(broken.find("document2"), 9, "missing");
  Doc usual = read_ok(zip_of({{"_rels/.rels", broken}, {"word/document.xml", document_xml(para(run("eins")))}}));
  EXPECT_EQ(texts(usual), (V{"eins"}));

  // A main part outside the word folder, its style sheet and link named relative to it.
  std::string elsewhere = pkg_rels;
  elsewhere.replace(elsewhere.find("/word/document2.xml"), 19, "content/main.xml");
  const std::string own_rels =
      rels.substr(0, rels.find("</Relationships>")) +
      "<Relationship Id=\"S\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
      "Target=\"look/styles.xml\"/></Relationships>";
  const std::string styles = std::string("<w:styles ") + kW +
                             "><w:style w:type=\"paragraph\" w:styleId=\"Kopf\"><w:name w:val=\"heading 2\"/></w:style></w:styles>";
  const std::string headed = document_xml(para("<w:hyperlink r:id=\"L\">" + run("drei") + "</w:hyperlink>",
                                               "<w:pStyle w:val=\"Kopf\"/>"));
  Doc other = read_ok(zip_of({{"_rels/.rels", elsewhere},
                              {"content/main.xml", headed},
                              {"content/_rels/main.xml.rels", own_rels},
                              {"content/look/styles.xml", styles}}));
  EXPECT_EQ(texts(other), (V{"drei"}));
  EXPECT_EQ(other.body[0].style, Style::Heading2);
  ASSERT_TRUE(other.body[0].runs[0].format.link);
  EXPECT_EQ(*other.body[0].runs[0].format.link, "https://a.example/");
}

TEST(DocxRead, SlashedNamesMacrosAndTemplate) {
  const std::string doc = document_xml(para(run("x")));
  Doc plain = read_ok(zip_of({{"/word/document.xml", doc}}));
  EXPECT_EQ(texts(plain), (V{"x"}));
  EXPECT_TRUE(plain.lost.empty());
  Doc macro = read_ok(zip_of({{"[Content_Types].xml", "<Types><Override ContentType=\"application/vnd.ms-word.document.macroEnabled.main+xml\"/></Types>"},
                              {"word/document.xml", doc}}));
  EXPECT_EQ(macro.lost, (std::vector<std::pair<Lost, std::uint32_t>>{{Lost::Macros, 1}}));
  Doc project = read_ok(zip_of({{"word/document.xml", doc}, {"word/vbaProject.bin", "x"}}));
  EXPECT_EQ(lost_count(project, Lost::Macros), 1u);
  Doc tmpl = read_ok(zip_of({{"[Content_Types].xml", "<Types><Override ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml\"/></Types>"},
                             {"word/document.xml", doc}}));
  EXPECT_EQ(lost_count(tmpl, Lost::Template), 1u);
}

TEST(DocxRead, CoreProperties) {
  Doc d = read_body(para(run("x")), {{"docProps/core.xml",
                                      "<cp:coreProperties xmlns:cp=\"c\" xmlns:dc=\"d\"><dc:title>  Bericht </dc:title>"
                                      "<dc:creator>Ada</dc:creator></cp:coreProperties>"}});
  EXPECT_EQ(d.title, "Bericht");
  EXPECT_EQ(d.author, "Ada");
}

const std::string kStyles =
    std::string("<w:styles ") + kW +
    "><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\"/><w:sz w:val=\"22\"/></w:rPr>"
    "</w:rPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Standard\"><w:name w:val=\"Normal\"/><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Ueberschrift\"><w:name w:val=\"heading 1\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading2\"><w:name w:val=\"heading 2\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Mine\" w:customStyle=\"1\"><w:name w:val=\"Meins\"/><w:basedOn w:val=\"Heading2\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Q\" w:customStyle=\"1\"><w:name w:val=\"Quote\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"C1\" w:customStyle=\"1\"><w:name w:val=\"Eigen\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"A\"><w:name w:val=\"a\"/><w:basedOn w:val=\"B\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"B\"><w:name w:val=\"b\"/><w:basedOn w:val=\"A\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"LB\"><w:name w:val=\"List Bullet\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"LN\"><w:name w:val=\"Listennummer\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Num\"><w:name w:val=\"x\"/><w:pPr><w:numPr><w:ilvl w:val=\"12\"/><w:numId w:val=\"77\"/></w:numPr></w:pPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Fett\"><w:name w:val=\"Fett\"/></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:name w:val=\"Strong\"/></w:style>"
    "</w:styles>";

const std::string kTheme =
    "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements><a:fontScheme>"
    "<a:majorFont><a:latin typeface=\"Calibri Light\"/></a:majorFont><a:minorFont><a:latin typeface=\"Calibri\"/>"
    "</a:minorFont></a:fontScheme></a:themeElements></a:theme>";

std::string chain(int n) {
  // Style S0 based on S1 … based on S(n-1), only the last named "heading 2".
  std::string s = std::string("<w:styles ") + kW + ">";
  for (int i = 0; i < n; ++i) {
    s += "<w:style w:type=\"paragraph\" w:styleId=\"S" + std::to_string(i) + "\"><w:name w:val=\"" +
         (i == n - 1 ? std::string("heading 2") : "n" + std::to_string(i)) + "\"/>";
    if (i + 1 < n) s += "<w:basedOn w:val=\"S" + std::to_string(i + 1) + "\"/>";
    s += "</w:style>";
  }
  return s + "</w:styles>";
}

TEST(DocxRead, StylesAndDefaults) {
  std::string body;
  for (const char* id : {"Ueberschrift", "Mine", "A", "LB", "LN", "Num", "Q", "C1", "C1", "Mine"})
    body += para(run(id), std::string("<w:pStyle w:val=\"") + id + "\"/>");
  Doc d = read_body(body, {{"word/styles.xml", kStyles}, {"word/theme/theme1.xml", kTheme}});
  ASSERT_EQ(d.body.size(), 10u);
  EXPECT_EQ(d.body[0].style, Style::Heading1);
  EXPECT_EQ(d.body[1].style, Style::Heading2);  // through basedOn
  EXPECT_EQ(d.body[2].style, Style::Normal);    // a cycle ends
  EXPECT_EQ(d.body[3].list, (List{ListKind::Bullet, 0}));
  EXPECT_EQ(d.body[4].list, (List{ListKind::Numbered, 0}));
  EXPECT_EQ(d.body[5].list, (List{ListKind::Bullet, 8}));  // unknown numbering, level capped
  EXPECT_EQ(d.body[6].style, Style::Quote);
  EXPECT_EQ(*d.font, "Calibri");
  EXPECT_EQ(d.font_size, 12.0f);
  EXPECT_EQ(lost_count(d, Lost::CustomStyles), 2u);  // Mine and C1; Quote is built in
  Doc eight = read_body(para(run("x"), "<w:pStyle w:val=\"S0\"/>"), {{"word/styles.xml", chain(8)}});
  EXPECT_EQ(eight.body[0].style, Style::Heading2);
  Doc nine = read_body(para(run("x"), "<w:pStyle w:val=\"S0\"/>"), {{"word/styles.xml", chain(9)}});
  EXPECT_EQ(nine.body[0].style, Style::Normal);
}

// A file whose Heading 1 is red, italic, centred, 24 pt serif and whose Normal is 10 pt
// monospace with no space after keeps that look; what a style holds beyond it is lost.
const std::string kOwnStyles =
    std::string("<w:styles ") + kW + "><w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"22\"/></w:rPr></w:rPrDefault>"
    "<w:pPrDefault><w:pPr><w:spacing w:after=\"200\" w:line=\"276\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:pPr>"
    "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr><w:rPr><w:rFonts w:ascii=\"Liberation Mono\" "
    "w:hAnsi=\"Liberation Mono\"/><w:sz w:val=\"20\"/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/><w:basedOn w:val=\"Normal\"/>"
    "<w:pPr><w:keepNext/><w:spacing w:before=\"480\"/><w:jc w:val=\"center\"/><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr>"
    "<w:rFonts w:ascii=\"Liberation Serif\" w:hAnsi=\"Liberation Serif\"/><w:i/><w:color w:val=\"FF0000\"/>"
    "<w:sz w:val=\"48\"/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:name w:val=\"Title\"/><w:rPr><w:u w:val=\"single\"/></w:rPr></w:style>"
    "</w:styles>";

TEST(DocxRead, FileStylesReplaceTheBuiltInLook) {
  const std::string body = para(run("Kopf"), "<w:pStyle w:val=\"Heading1\"/>") +
                           para(run("links"), "<w:pStyle w:val=\"Heading1\"/><w:jc w:val=\"left\"/>") + para(run("Text"));
  Doc d = read_body(body, {{"word/styles.xml", kOwnStyles}});
  EXPECT_EQ(*d.font, "Liberation Mono");
  EXPECT_EQ(d.font_size, 10.0f);
  ASSERT_TRUE(d.styles[size_t(Style::Normal)]);
  const StyleDef& normal = *d.styles[size_t(Style::Normal)];
  EXPECT_EQ(normal.after, 0.0f);
  EXPECT_EQ(normal.line, 1.0f);
  EXPECT_FALSE(normal.font);  // the document font
  ASSERT_TRUE(d.styles[size_t(Style::Heading1)]);
  const StyleDef& h = *d.styles[size_t(Style::Heading1)];
  EXPECT_EQ(*h.font, "Liberation Serif");
  EXPECT_EQ(h.size, 24.0f);
  EXPECT_EQ(h.color, (Rgb{255, 0, 0}));
  EXPECT_TRUE(h.italic);
  EXPECT_FALSE(h.bold);
  EXPECT_EQ(h.align, Align::Center);
  EXPECT_EQ(h.before, 24.0f);
  EXPECT_EQ(h.after, 0.0f);  // from Normal
  EXPECT_EQ(d.body[0].align, Align::Center);
  EXPECT_EQ(d.body[1].align, Align::Left);  // its own alignment wins
  EXPECT_FALSE(d.styles[size_t(Style::Heading2)]);  // not in the file: the built-in look
  EXPECT_TRUE(d.lost.empty());  // the underlined Title is not used

  // An underline on a used style is more than the model holds in a style.
  Doc title = read_body(para(run("T"), "<w:pStyle w:val=\"Title\"/>"), {{"word/styles.xml", kOwnStyles}});
  EXPECT_EQ(lost_count(title, Lost::StyleFormatting), 1u);
}

// Word's other built-in styles (Heading 4, Caption, List Paragraph …) become one of ours; where
// their look differs from the one they become, saving would change it, so it counts as lost.
TEST(DocxRead, StylesStandingInForOursLoseTheirOwnLook) {
  const std::string styles =
      std::string("<w:styles ") + kW + ">"
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:pPr>"
      "<w:spacing w:after=\"0\"/></w:pPr><w:rPr><w:sz w:val=\"20\"/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Heading3\"><w:name w:val=\"heading 3\"/><w:basedOn w:val=\"Normal\"/>"
      "<w:rPr><w:b/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Heading4\"><w:name w:val=\"heading 4\"/><w:basedOn w:val=\"Normal\"/>"
      "<w:rPr><w:b/><w:i/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Heading5\"><w:name w:val=\"heading 5\"/><w:basedOn w:val=\"Heading3\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Caption\"><w:name w:val=\"caption\"/><w:basedOn w:val=\"Normal\"/>"
      "<w:rPr><w:b/><w:color w:val=\"4F81BD\"/><w:sz w:val=\"18\"/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"BodyText\"><w:name w:val=\"Body Text\"/><w:basedOn w:val=\"Normal\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"ListParagraph\"><w:name w:val=\"List Paragraph\"/><w:basedOn "
      "w:val=\"Normal\"/><w:pPr><w:ind w:left=\"720\"/></w:pPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Header\"><w:name w:val=\"header\"/><w:basedOn w:val=\"Normal\"/>"
      "<w:pPr><w:tabs><w:tab w:val=\"center\" w:pos=\"4320\"/><w:tab w:val=\"right\" w:pos=\"8640\"/></w:tabs></w:pPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Spaced\"><w:name w:val=\"Body Text 2\"/><w:basedOn w:val=\"Normal\"/>"
      "<w:pPr><w:spacing w:before=\"120\" w:line=\"480\" w:lineRule=\"auto\"/><w:jc w:val=\"right\"/></w:pPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Boxed\"><w:name w:val=\"Block Text\"/><w:basedOn w:val=\"Normal\"/>"
      "<w:pPr><w:pBdr><w:top w:val=\"single\"/></w:pBdr></w:pPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"IntenseQuote\"><w:name w:val=\"Intense Quote\"/><w:basedOn "
      "w:val=\"Normal\"/><w:rPr><w:i/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Own\" w:customStyle=\"1\"><w:name w:val=\"Eigen\"/><w:rPr><w:b/></w:rPr></w:style>"
      "</w:styles>";
  struct Case {
    std::vector<std::string> used;
    std::uint32_t lost;
  };
  const Case cases[] = {
      {{"Heading4"}, 1},       // becomes Heading 3, not italic
      {{"Heading5"}, 0},       // looks exactly like Heading 3
      {{"Caption"}, 1},        // becomes Normal: bold, blue and 9 pt go
      {{"BodyText"}, 0},       // Normal's look
      {{"Spaced"}, 0},         // spacing and alignment its paragraphs hold
      {{"ListParagraph"}, 0},  // its paragraphs take the indent over
      {{"Header"}, 0},         // and the tab stops
      {{"Boxed"}, 1},          // a border the model holds nowhere
      {{"IntenseQuote"}, 1},   // becomes Quote, whose built-in look it has not
      {{"Own"}, 0},            // counted as a custom style instead
      {{"Normal", "Heading3", "Heading4", "Heading4", "Caption", "ListParagraph", "Boxed", "BodyText"}, 3},
  };
  for (const Case& c : cases) {
    std::string body;
    for (const std::string& id : c.used) body += para(run(id), "<w:pStyle w:val=\"" + id + "\"/>");
    Doc d = read_body(body, {{"word/styles.xml", styles}});
    EXPECT_EQ(lost_count(d, Lost::StyleFormatting), c.lost) << c.used.front() << " of " << c.used.size();
  }

  // Indents and tab stops of a style, laid under the paragraph's own; a list has no indent.
  const std::string body =
      para(run("a"), "<w:pStyle w:val=\"ListParagraph\"/>") +
      para(run("b"), "<w:pStyle w:val=\"ListParagraph\"/><w:ind w:firstLine=\"360\"/>") +
      para(run("c"), "<w:pStyle w:val=\"ListParagraph\"/><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"3\"/></w:numPr>") +
      para(run("d\te"), "<w:pStyle w:val=\"Header\"/>") +
      para(run("f"), "<w:pStyle w:val=\"Header\"/><w:tabs><w:tab w:val=\"clear\" w:pos=\"4320\"/>"
                     "<w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs>") +
      para(run("g"), "<w:pStyle w:val=\"Spaced\"/>") +
      para(run("h"), "<w:pStyle w:val=\"Spaced\"/><w:spacing w:before=\"0\"/><w:jc w:val=\"left\"/>");
  Doc d = read_body(body, {{"word/styles.xml", styles}});
  ASSERT_EQ(d.body.size(), 7u);
  EXPECT_EQ(d.body[5].space_before, 6.0f);
  EXPECT_EQ(d.body[5].space_after, std::nullopt);  // as Normal
  EXPECT_EQ(d.body[5].line_spacing, 2.0f);
  EXPECT_EQ(d.body[5].align, Align::Right);
  EXPECT_EQ(d.body[6].space_before, 0.0f);
  EXPECT_EQ(d.body[6].align, Align::Left);
  EXPECT_EQ(d.body[0].indent_left, 36.0f);
  EXPECT_EQ(d.body[0].indent_first, 0.0f);
  EXPECT_EQ(d.body[1].indent_left, 36.0f);
  EXPECT_EQ(d.body[1].indent_first, 18.0f);
  EXPECT_EQ(d.body[2].indent_left, 0.0f);
  EXPECT_EQ(d.body[3].tabs, (std::vector<TabStop>{{216, TabAlign::Center, false}, {432, TabAlign::Right, false}}));
  EXPECT_EQ(d.body[4].tabs, (std::vector<TabStop>{{36, TabAlign::Left, false}, {432, TabAlign::Right, false}}));
}

TEST(DocxRead, SymbolFontCharactersBecomeTheirLetters) {
  auto sym = [](const char* font, const char* ch) {
    return std::string("<w:sym w:font=\"") + font + "\" w:char=\"" + ch + "\"/>";
  };
  const std::string r = "<w:r>" + sym("Symbol", "F061") + sym("Symbol", "F057") + sym("Symbol", "F0B3") + sym("Symbol", "F031") +
                        sym("Wingdings", "F0FC") + sym("Wingdings", "F0D8") + sym("wingdings 2", "F0A7") +
                        sym("Wingdings", "F0DA") + sym("Arial", "F0E9") + "</w:r>";
  Doc d = read_body(para(r));
  EXPECT_EQ(d.body[0].text(), "αΩ≥1✓➢\xC2\xA7\xC3\x9A\xC3\xA9");  // unknown ones stay as before
}

TEST(DocxRead, DeeperListStylesByName) {
  std::string styles = std::string("<w:styles ") + kW + ">";
  std::string body;
  for (const char* name : {"List Bullet", "List Bullet 2", "List Bullet 5", "List Number 3", "List Bullet 10"}) {
    std::string id = name;
    id.erase(std::remove(id.begin(), id.end(), ' '), id.end());
    styles += std::string("<w:style w:type=\"paragraph\" w:styleId=\"") + id + "\"><w:name w:val=\"" + name + "\"/></w:style>";
    body += para(run(name), "<w:pStyle w:val=\"" + id + "\"/>");
  }
  Doc d = read_body(body, {{"word/styles.xml", styles + "</w:styles>"}});
  EXPECT_EQ(d.body[0].list, (List{ListKind::Bullet, 0}));
  EXPECT_EQ(d.body[1].list, (List{ListKind::Bullet, 1}));
  EXPECT_EQ(d.body[2].list, (List{ListKind::Bullet, 4}));
  EXPECT_EQ(d.body[3].list, (List{ListKind::Numbered, 2}));
  EXPECT_FALSE(d.body[4].list);
}

// "List Bullet 2" names its level though its numbering instance draws level 0 of its own
// definition; a level the style gives wins.
TEST(DocxRead, ListStylesWithTheirOwnInstanceKeepTheirLevel) {
  const std::string numbering = std::string("<w:numbering ") + kW +
                                "><w:abstractNum w:abstractNumId=\"6\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
                                "</w:lvl></w:abstractNum><w:num w:numId=\"2\"><w:abstractNumId w:val=\"6\"/></w:num></w:numbering>";
  auto style = [](const char* id, const char* name, const std::string& numpr) {
    return std::string("<w:style w:type=\"paragraph\" w:styleId=\"") + id + "\"><w:name w:val=\"" + name +
           "\"/><w:pPr><w:numPr>" + numpr + "</w:numPr></w:pPr></w:style>";
  };
  const std::string styles = std::string("<w:styles ") + kW + ">" +
                             style("ListBullet2", "List Bullet 2", "<w:numId w:val=\"2\"/>") +
                             style("ListBullet3", "List Bullet 3", "<w:ilvl w:val=\"0\"/><w:numId w:val=\"2\"/>") +
                             style("Other", "Aufz\xC3\xA4hlung", "<w:numId w:val=\"2\"/>") + "</w:styles>";
  Doc d = read_body(para(run("a"), "<w:pStyle w:val=\"ListBullet2\"/>") + para(run("b"), "<w:pStyle w:val=\"ListBullet3\"/>") +
                        para(run("c"), "<w:pStyle w:val=\"Other\"/>"),
                    {{"word/styles.xml", styles}, {"word/numbering.xml", numbering}});
  EXPECT_EQ(d.body[0].list, (List{ListKind::Bullet, 1}));
  EXPECT_EQ(d.body[1].list, (List{ListKind::Bullet, 0}));
  EXPECT_EQ(d.body[2].list, (List{ListKind::Bullet, 0}));
}

TEST(DocxRead, Numbering) {
  const std::string numbering = std::string("<w:numbering ") + kW +
                                "><w:num w:numId=\"3\"><w:abstractNumId w:val=\"1\"/></w:num>"
                                "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/></w:lvl>"
                                "<w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"decimal\"/></w:lvl><w:lvl w:ilvl=\"2\"/>"
                                "<w:lvl w:ilvl=\"x\"/></w:abstractNum></w:numbering>";
  auto np = [](const char* lvl, const char* id) {
    return std::string("<w:numPr><w:ilvl w:val=\"") + lvl + "\"/><w:numId w:val=\"" + id + "\"/></w:numPr>";
  };
  Doc d = read_body(para(run("a"), np("0", "3")) + para(run("b"), np("1", "3")) + para(run("c"), np("2", "3")) +
                        para(run("d"), "<w:pStyle w:val=\"LB\"/>" + np("0", "0")) +
                        para(run("e"), "<w:ind w:left=\"720\" w:hanging=\"360\"/>" + np("0", "3")),
                    {{"word/numbering.xml", numbering}, {"word/styles.xml", kStyles}});
  EXPECT_EQ(d.body[0].list, (List{ListKind::Bullet, 0}));
  // no numFmt: numbered; no start: counting from 0, as other programs do
  EXPECT_EQ(d.body[1].list, (List{ListKind::Numbered, 1, 0}));
  EXPECT_EQ(d.body[2].list, (List{ListKind::Numbered, 2, 0}));
  EXPECT_FALSE(d.body[3].list);
  EXPECT_EQ(d.body[4].indent_left, 0.0f);
  EXPECT_EQ(d.body[4].indent_first, 0.0f);
}

// Items take the numbers other programs give them where ours would differ: a start override
// restarts a list, a level may start elsewhere than at 1, instances of one list count on
// together across other paragraphs, and a higher level restarts the deeper ones.
TEST(DocxRead, NumberingStartsAndRestarts) {
  const std::string numbering =
      std::string("<w:numbering ") + kW +
      "><w:abstractNum w:abstractNumId=\"7\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/></w:lvl>"
      "</w:abstractNum><w:abstractNum w:abstractNumId=\"90\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"12\"/>"
      "<w:numFmt w:val=\"decimal\"/></w:lvl></w:abstractNum><w:abstractNum w:abstractNumId=\"8\"><w:lvl w:ilvl=\"0\">"
      "<w:numFmt w:val=\"bullet\"/></w:lvl><w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/></w:lvl>"
      "</w:abstractNum><w:abstractNum w:abstractNumId=\"3\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/></w:lvl></w:abstractNum>"
      "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"3\"/></w:num><w:num w:numId=\"5\"><w:abstractNumId w:val=\"7\"/></w:num><w:num w:numId=\"90\"><w:abstractNumId w:val=\"7\"/>"
      "<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"10\"/></w:lvlOverride></w:num>"
      "<w:num w:numId=\"91\"><w:abstractNumId w:val=\"90\"/></w:num><w:num w:numId=\"6\"><w:abstractNumId w:val=\"8\"/></w:num>"
      "</w:numbering>";
  auto item = [](const char* id, const char* lvl = "0") {
    return para(run(id), std::string("<w:numPr><w:ilvl w:val=\"") + lvl + "\"/><w:numId w:val=\"" + id + "\"/></w:numPr>");
  };
  const std::string body = item("5") + item("5") + item("5") + para(run("x")) + item("90") + item("90") +
                           para(run("x")) + item("91") + item("91") + para(run("x")) + item("5") +
                           // a bullet between items of the level below restarts them
                           para(run("x")) + item("6", "1") + item("6", "1") + item("6", "0") + item("6", "1") +
                           // a level without a start counts from 0
                           para(run("x")) + item("4") + item("4");
  Doc d = read_body(body, {{"word/numbering.xml", numbering}});
  std::vector<std::uint32_t> starts;
  for (const Para& p : d.body) starts.push_back(p.list ? p.list->start.value_or(98) : 99);
  EXPECT_EQ(starts, (std::vector<std::uint32_t>{98, 98, 98, 99, 10, 98, 99, 12, 98, 99, 12, 99, 98, 98, 98, 1, 99, 0, 98}));
  EXPECT_EQ(d.body[4].list, (List{ListKind::Numbered, 0, 10}));
}

TEST(DocxRead, RunProperties) {
  struct Case {
    std::string rpr;
    std::function<bool(const CharFormat&)> check;
  };
  const Case cases[] = {
      {"<w:sz w:val=\"0\"/>", [](const CharFormat& f) { return f.size == 1.0f; }},
      {"<w:sz w:val=\"4000\"/>", [](const CharFormat& f) { return f.size == 1638.0f; }},
      {"<w:sz w:val=\"21\"/>", [](const CharFormat& f) { return f.size == 10.5f; }},
      {"<w:rStyle w:val=\"Strong\"/><w:b w:val=\"false\"/>", [](const CharFormat& f) { return !f.bold; }},
      {"<w:rStyle w:val=\"Fett\"/>", [](const CharFormat& f) { return f.bold; }},
      {"<w:highlight w:val=\"none\"/><w:shd w:fill=\"FFFF00\"/>", [](const CharFormat& f) { return !f.highlight; }},
      {"<w:shd w:fill=\"FFFF00\"/>", [](const CharFormat& f) { return f.highlight == Rgb{255, 255, 0}; }},
      {"<w:shd w:fill=\"FFFFFF\"/>", [](const CharFormat& f) { return !f.highlight; }},
      {"<w:shd w:fill=\"auto\"/>", [](const CharFormat& f) { return !f.highlight; }},
      {"<w:highlight w:val=\"darkBlue\"/>", [](const CharFormat& f) { return f.highlight == Rgb{0, 0, 128}; }},
      {"<w:u w:val=\"double\"/><w:i/>", [](const CharFormat& f) { return f.underline && f.italic; }},
      {"<w:u w:val=\"none\"/>", [](const CharFormat& f) { return !f.underline; }},
      {"<w:dstrike/>", [](const CharFormat& f) { return f.strike; }},
      {"<w:strike w:val=\"0\"/><w:dstrike/>", [](const CharFormat& f) { return !f.strike; }},
      {"<w:vertAlign w:val=\"subscript\"/><w:spacing w:val=\"40\"/>",
       [](const CharFormat& f) { return f.vertical == 2 && f.spacing == 2.0f; }},
      {"<w:rFonts w:hAnsi=\"Liberation Serif\"/>", [](const CharFormat& f) { return f.font && *f.font == "Liberation Serif"; }},
      {"<w:rFonts w:asciiTheme=\"majorHAnsi\"/>", [](const CharFormat& f) { return f.font && *f.font == "Calibri Light"; }},
      {"<w:color w:val=\"auto\"/>", [](const CharFormat& f) { return !f.color; }},
      {"<w:color w:val=\"#1a2B3c\"/><w:caps/><w:smallCaps w:val=\"off\"/>",
       [](const CharFormat& f) { return f.color == Rgb{26, 43, 60} && f.caps && !f.small_caps; }},
  };
  for (const Case& c : cases) {
    Doc d = read_body(para(run("x", c.rpr)), {{"word/styles.xml", kStyles}, {"word/theme/theme1.xml", kTheme}});
    EXPECT_TRUE(c.check(d.body[0].runs[0].format)) << c.rpr;
  }
}

TEST(DocxRead, ParagraphProperties) {
  Doc d = read_body(
      para(run("a"), "<w:jc w:val=\"end\"/><w:ind w:left=\"720\" w:hanging=\"360\"/><w:spacing w:before=\"240\" w:after=\"120\" w:line=\"360\" w:lineRule=\"auto\"/>") +
      para(run("b"), "<w:jc w:val=\"start\"/><w:ind w:start=\"200\" w:firstLine=\"100\"/><w:spacing w:line=\"360\" w:lineRule=\"exact\"/><w:pageBreakBefore/>") +
      para(run("c"), "<w:jc w:val=\"distribute\"/><w:tabs><w:tab w:val=\"decimal\" w:pos=\"4320\"/><w:tab w:val=\"clear\" w:pos=\"100\"/>"
                     "<w:tab w:val=\"center\" w:leader=\"dot\" w:pos=\"200\"/><w:tab w:val=\"left\"/></w:tabs>"));
  EXPECT_EQ(d.body[0].align, Align::Right);
  EXPECT_EQ(d.body[0].indent_left, 36.0f);
  EXPECT_EQ(d.body[0].indent_first, -18.0f);
  EXPECT_EQ(d.body[0].space_before, 12.0f);
  EXPECT_EQ(d.body[0].space_after, 6.0f);
  EXPECT_EQ(d.body[0].line_spacing, 1.5f);
  EXPECT_EQ(d.body[1].align, Align::Left);
  EXPECT_EQ(d.body[1].indent_left, 10.0f);
  EXPECT_EQ(d.body[1].indent_first, 5.0f);
  EXPECT_FALSE(d.body[1].line_spacing);
  EXPECT_TRUE(d.body[1].page_break_before);
  EXPECT_EQ(d.body[2].align, Align::Justify);
  EXPECT_EQ(d.body[2].tabs, (std::vector<TabStop>{{216, TabAlign::Right, false}, {10, TabAlign::Center, true}}));
}

TEST(DocxRead, FieldsLinksBreaksAndSymbols) {
  const std::string field =
      run("Seite ") + "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE \\* MERGEFORMAT </w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" + run("3") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
  const std::string date =
      "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>DATE</w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" + run("1.1.2024") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
  const std::string link = "<w:hyperlink w:id=\"rIdX\" w:anchor=\"ziel\">" + run("L") + "</w:hyperlink>" +
                           "<w:hyperlink r:id=\"rId5\">" + run("W") + "</w:hyperlink>";
  const std::string brk = run("vor") + "<w:r><w:br w:type=\"page\"/><w:t>nach</w:t><w:br/><w:cr/><w:noBreakHyphen/>"
                          "<w:sym w:char=\"F0B7\"/><w:sym w:char=\"F041\"/><w:sym w:char=\"zz\"/><w:delText>weg</w:delText></w:r>";
  const std::string first_break = "<w:r><w:br w:type=\"page\"/><w:t>oben</w:t></w:r>";
  const std::string simple = "<w:fldSimple w:instr=\" NUMPAGES \">" + run("9", "<w:b/>") + "</w:fldSimple>" +
                             "<w:fldSimple w:instr=\"TIME\">" + run("12:00") + "</w:fldSimple>";
  Doc d = read_body(para(field) + para(date) + para(link) + para(brk, "<w:jc w:val=\"center\"/>") + para(first_break) + para(simple),
                    {{"word/_rels/document.xml.rels",
                      rels("<Relationship Id=\"rId5\" Type=\"x/hyperlink\" Target=\"https://a.de/?q=1&amp;b\" TargetMode=\"External\"/>")}});
  ASSERT_EQ(d.body.size(), 7u);
  ASSERT_EQ(d.body[0].runs.size(), 2u);
  EXPECT_EQ(d.body[0].runs[0].text, "Seite ");
  EXPECT_EQ(d.body[0].runs[1].text, "3");
  EXPECT_EQ(d.body[0].runs[1].field, FieldKind::Page);
  EXPECT_EQ(d.body[1].text(), "1.1.2024");
  EXPECT_FALSE(d.body[1].runs[0].field);
  EXPECT_EQ(*d.body[2].runs[0].format.link, "#ziel");
  EXPECT_EQ(*d.body[2].runs[1].format.link, "https://a.de/?q=1&b");
  EXPECT_EQ(d.body[3].text(), "vor");
  EXPECT_EQ(d.body[4].text(), "nach\n\n-\xE2\x80\xA2" "A ");
  EXPECT_TRUE(d.body[4].page_break_before);
  EXPECT_EQ(d.body[4].align, Align::Center);
  EXPECT_FALSE(d.body[3].page_break_before);
  EXPECT_EQ(d.body[5].text(), "oben");
  EXPECT_TRUE(d.body[5].page_break_before);
  EXPECT_EQ(d.body[6].runs[0].field, FieldKind::NumPages);
  EXPECT_TRUE(d.body[6].runs[0].format.bold);
  EXPECT_EQ(d.body[6].text(), "912:00");
  EXPECT_EQ(lost_count(d, Lost::Fields), 2u);  // DATE and TIME
}

std::string drawing(const std::string& rid, const std::string& cx, const std::string& cy) {
  return "<w:r><w:drawing><wp:inline><wp:extent cx=\"" + cx + "\" cy=\"" + cy +
         "\"/><a:graphic><a:graphicData><a:blip r:embed=\"" + rid + "\"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

TEST(DocxRead, Pictures) {
  const std::string png = png_of(40, 20);
  Doc d = read_body(para(drawing("rId1", "914400", "457200") + drawing("rId1", "0", "0") + drawing("rId2", "1", "1") +
                         drawing("rId2", "1", "1") + drawing("rId9", "1", "1")),
                    {{"word/_rels/document.xml.rels",
                      rels("<Relationship Id=\"rId1\" Type=\"i\" Target=\"media/a.png\"/>"
                           "<Relationship Id=\"rId2\" Type=\"i\" Target=\"/word/media/b.emf\"/>")},
                     {"word/media/a.png", png},
                     {"word/media/b.emf", "\x01\x00\x00\x00 EMF"}});
  ASSERT_EQ(d.body[0].runs.size(), 2u);
  EXPECT_EQ(d.body[0].runs[0].image->width, 72.0f);
  EXPECT_EQ(d.body[0].runs[0].image->height, 36.0f);
  EXPECT_EQ(d.body[0].runs[1].image->width, 30.0f);
  EXPECT_EQ(d.body[0].runs[1].text, OBJECT_CHAR);
  EXPECT_EQ(lost_count(d, Lost::Pictures), 3u);
}

// Media are inflated when a drawing uses them and only up to the picture cap: an unused bomb
// costs nothing, a used one over the cap is a picture that cannot be shown.
TEST(DocxRead, MediaInflatedOnlyWhenUsedAndWithinThePictureCap) {
  auto zip = plattform::zip::Writer::create();
  ASSERT_TRUE(zip->add("word/document.xml", document_xml(para(run("text") + drawing("rId1", "914400", "457200")))));
  ASSERT_TRUE(zip->add("word/_rels/document.xml.rels", rels("<Relationship Id=\"rId1\" Type=\"i\" Target=\"media/big.png\"/>")));
  ASSERT_TRUE(zip->add("word/media/big.png", png_of(4, 4) + std::string(docx::kPictureLimit, '\0')));
  ASSERT_TRUE(zip->add("word/media/unused.bin", std::string(docx::kEntryLimit + 1, '\0')));
  auto bytes = zip->finish();
  ASSERT_TRUE(bytes);
  auto d = docx::read(*bytes);
  ASSERT_TRUE(d) << d.error().message;
  EXPECT_EQ(d->body[0].text(), "text");
  EXPECT_EQ(lost_count(*d, Lost::Pictures), 1u);
}

TEST(DocxRead, Tables) {
  auto tc = [](const std::string& t) { return "<w:tc>" + para(run(t)) + "</w:tc>"; };
  const std::string t1 = "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"4000\"/></w:tblGrid>"
                         "<w:tr>" + tc("a") + tc("b") + "</w:tr><w:tr>" + tc("c") + "<w:tc/>" + tc("e") + "</w:tr></w:tbl>";
  const std::string t2 = "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid>"
                         "<w:tr>" + tc("x") + tc("y") + tc("z") + "</w:tr></w:tbl>";
  const std::string empty = "<w:tbl><w:tblGrid/></w:tbl>";
  const std::string nested = "<w:tbl><w:tr><w:tc><w:tbl><w:tr>" + tc("n1") + tc("n2") + "</w:tr></w:tbl></w:tc></w:tr></w:tbl>";
  const std::string tiny = "<w:tbl><w:tblGrid><w:gridCol w:w=\"40\"/><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr>" + tc("p") +
                           tc("q") + "</w:tr></w:tbl>";
  const std::string sdt = "<w:sdt><w:sdtPr/><w:sdtContent>" + para(run("im")) + "</w:sdtContent></w:sdt><w:sdt><w:sdtPr/></w:sdt>";
  Doc d = read_body(t1 + t2 + empty + nested + tiny + sdt + "<w:sectPr><w:pgSz w:w=\"12000\" w:h=\"16000\"/>"
                    "<w:pgMar w:top=\"-1440\" w:right=\"1000\" w:bottom=\"0\" w:left=\"1000\"/></w:sectPr>");
  EXPECT_EQ(texts(d), (V{"a", "b", "c", "", "e", "x", "y", "z", "n1", "n2", "p", "q", "im"}));
  EXPECT_EQ(d.body[3].cell, (CellRef{1, 1, 1}));
  EXPECT_EQ(d.body[5].cell, (CellRef{2, 0, 0}));
  EXPECT_EQ(d.body[8].cell, (CellRef{4, 0, 0}));
  EXPECT_EQ(d.body[9].cell, (CellRef{4, 0, 0}));
  EXPECT_FALSE(d.body[12].cell);
  ASSERT_EQ(d.tables.size(), 4u);
  EXPECT_EQ(d.tables[0].widths, (std::vector<float>{100, 150, 200}));
  ASSERT_EQ(d.tables[1].widths.size(), 3u);  // two grid columns for three cells: equal thirds
  EXPECT_NEAR(d.tables[1].widths[2], 500.0f / 3, 1e-3);
  EXPECT_EQ(d.tables[3].id, 5u);
  EXPECT_EQ(d.tables[3].widths, (std::vector<float>{250, 250}));
  EXPECT_EQ(d.margins[0], 72.0f);
  EXPECT_EQ(lost_count(d, Lost::NestedTables), 1u);
  EXPECT_EQ(lost_count(d, Lost::ContentControls), 2u);
}

// A content control around a cell or a row keeps the cell in its column; cell shading is kept.
TEST(DocxRead, CellsInContentControlsAndShading) {
  auto tc = [](const std::string& t, const std::string& fill = "") {
    return "<w:tc>" + (fill.empty() ? std::string() : "<w:tcPr><w:shd w:val=\"clear\" w:fill=\"" + fill + "\"/></w:tcPr>") +
           para(run(t)) + "</w:tc>";
  };
  auto sdt = [](const std::string& inner) { return "<w:sdt><w:sdtPr/><w:sdtContent>" + inner + "</w:sdtContent></w:sdt>"; };
  const std::string t = "<w:tbl><w:tr>" + tc("a", "1F3A5F") + sdt(tc("b", "auto")) + tc("c") + "</w:tr>" +
                        sdt("<w:tr>" + tc("d") + sdt(tc("e")) + tc("f", "ffeecc") + "</w:tr>") + "</w:tbl>";
  Doc d = read_body(t);
  EXPECT_EQ(texts(d), (V{"a", "b", "c", "d", "e", "f", ""}));
  EXPECT_EQ(d.body[2].cell, (CellRef{1, 0, 2}));
  EXPECT_EQ(d.body[4].cell, (CellRef{1, 1, 1}));
  ASSERT_EQ(d.tables.size(), 1u);
  EXPECT_EQ(d.tables[0].widths.size(), 3u);
  EXPECT_EQ(d.tables[0].fills, (std::vector<CellFill>{{0, 0, Rgb{0x1F, 0x3A, 0x5F}}, {1, 2, Rgb{0xFF, 0xEE, 0xCC}}}));
}

// Spanned and skipped grid columns get cells of their own: a header spanning rows in the first
// column, a cell spanning columns and a row starting past the first column keep every later
// cell over its own grid column.
TEST(DocxRead, SpansKeepCellsOverTheirColumns) {
  auto tc = [](const std::string& t, const std::string& pr = "") {
    return "<w:tc>" + (pr.empty() ? std::string() : "<w:tcPr>" + pr + "</w:tcPr>") + para(run(t)) + "</w:tc>";
  };
  const std::string grid = "<w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"4000\"/></w:tblGrid>";
  const std::string t =
      "<w:tbl>" + grid + "<w:tr>" + tc("Region", "<w:vMerge w:val=\"restart\"/>") +
      tc("Sales", "<w:gridSpan w:val=\"2\"/><w:shd w:val=\"clear\" w:fill=\"DDEEFF\"/>") + "</w:tr><w:tr>" +
      tc("", "<w:vMerge/>") + tc("2025") + tc("2026") + "</w:tr><w:tr><w:trPr><w:gridBefore w:val=\"1\"/></w:trPr>" +
      tc("x") + tc("y") + "</w:tr><w:tr>" + tc("wide", "<w:gridSpan w:val=\"99\"/>") + "</w:tr></w:tbl>";
  Doc d = read_body(t);
  std::vector<std::pair<std::string, CellRef>> cells;
  for (const Para& p : d.body)
    if (p.cell) cells.emplace_back(p.text(), *p.cell);
  const std::vector<std::pair<std::string, CellRef>> want{
      {"Region", {1, 0, 0}}, {"Sales", {1, 0, 1}}, {"", {1, 0, 2}},  {"", {1, 1, 0}},  {"2025", {1, 1, 1}},
      {"2026", {1, 1, 2}},   {"", {1, 2, 0}},      {"x", {1, 2, 1}}, {"y", {1, 2, 2}}, {"wide", {1, 3, 0}},
      {"", {1, 3, 1}},       {"", {1, 3, 2}}};
  EXPECT_EQ(cells, want);
  ASSERT_EQ(d.tables.size(), 1u);
  EXPECT_EQ(d.tables[0].widths, (std::vector<float>{100, 150, 200}));
  EXPECT_EQ(d.tables[0].fills, (std::vector<CellFill>{{0, 1, Rgb{0xDD, 0xEE, 0xFF}}, {0, 2, Rgb{0xDD, 0xEE, 0xFF}}}));
  EXPECT_EQ(lost_count(d, Lost::MergedCells), 3u);
}

// The style sheet is read while it is parsed, its character and table styles dropped from
// the tree as each ends: where the defaults stand, and a sheet broken after its first
// styles, read as they always did.
TEST(DocxRead, StyleSheetReadWhileParsed) {
  const std::string chars = "<w:style w:type=\"character\" w:styleId=\"F\"><w:name w:val=\"Strong\"/></w:style>";
  const std::string grid = "<w:style w:type=\"table\" w:styleId=\"G\"><w:name w:val=\"G\"/><w:tblStylePr w:type=\"firstRow\">"
                           "<w:tcPr><w:shd w:fill=\"4472C4\"/></w:tcPr></w:tblStylePr></w:style>";
  const std::string heading = "<w:style w:type=\"paragraph\" w:styleId=\"K\"><w:name w:val=\"Kopf\"/>"
                              "<w:basedOn w:val=\"H\"/></w:style>";
  const std::string h2 = "<w:style w:type=\"paragraph\" w:styleId=\"H\"><w:name w:val=\"heading 2\"/></w:style>";
  auto defaults = [](int half_points) {
    return "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"" + std::to_string(half_points) +
           "\"/></w:rPr></w:rPrDefault></w:docDefaults>";
  };
  struct Case {
    std::string name, sheet;
    float size;
    bool bold, filled;
    Style style;
  };
  const std::string open = std::string("<w:styles ") + kW + ">";
  const std::vector<Case> cases = {
      {"defaults first", open + defaults(24) + chars + grid + heading + h2 + "</w:styles>", 12, true, true, Style::Heading2},
      {"defaults last", open + chars + heading + "<w:latentStyles/>" + grid + h2 + defaults(28) + "</w:styles>", 14, true,
       true, Style::Heading2},
      // The first defaults in the sheet count, even inside a table style.
      {"defaults in a table style",
       open + "<w:style w:type=\"table\" w:styleId=\"T\"><w:rPrDefault><w:rPr><w:sz w:val=\"40\"/></w:rPr></w:rPrDefault>"
              "</w:style>" + grid + defaults(24) + chars + h2 + heading + "</w:styles>",
       20, true, true, Style::Heading2},
      {"defaults in the latent list",
       open + "<w:latentStyles>" + defaults(18) + "</w:latentStyles>" + chars + grid + defaults(24) + heading + h2 +
           "</w:styles>",
       9, true, true, Style::Heading2},
      // Broken after its character and table styles: none of it is read.
      {"broken", open + defaults(24) + chars + grid + heading + h2 + "<w:x></w:styles>", 11, false, false, Style::Normal},
      // Not a style sheet at its root: the nested one's styles are not the document's.
      {"nested", "<w:sheet " + std::string(kW) + ">" + defaults(24) + "<w:styles>" + chars + grid + heading + h2 +
                     "</w:styles></w:sheet>",
       12, false, false, Style::Normal},
  };
  const std::string body = "<w:tbl><w:tblPr><w:tblStyle w:val=\"G\"/></w:tblPr><w:tr><w:tc>" + para(run("a")) +
                           "</w:tc></w:tr></w:tbl>" +
                           para("<w:r><w:rPr><w:rStyle w:val=\"F\"/></w:rPr><w:t>b</w:t></w:r>", "<w:pStyle w:val=\"K\"/>");
  for (const Case& c : cases) {
    Doc d = read_body(body, {{"word/styles.xml", c.sheet}});
    ASSERT_EQ(d.body.size(), 2u) << c.name;
    EXPECT_EQ(d.font_size, c.size) << c.name;
    EXPECT_EQ(d.body[1].runs[0].format.bold, c.bold) << c.name;
    EXPECT_EQ(d.body[1].style, c.style) << c.name;
    ASSERT_EQ(d.tables.size(), 1u) << c.name;
    EXPECT_EQ(d.tables[0].style && d.tables[0].style->header_fill, c.filled) << c.name;
  }
}

// A table style's header row and banded rows are kept as far as the model holds them; what
// it gives beyond that counts as lost formatting of the tables that use it.
TEST(DocxRead, TableStyles) {
  const std::string styles =
      std::string("<w:styles ") + kW +
      "><w:style w:type=\"table\" w:styleId=\"LightShading\"><w:name w:val=\"Light Shading Accent 1\"/>"
      "<w:basedOn w:val=\"TableNormal\"/><w:tblPr><w:tblStyleRowBandSize w:val=\"1\"/></w:tblPr>"
      "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/><w:bCs/><w:color w:val=\"FFFFFF\"/></w:rPr>"
      "<w:tcPr><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"4472C4\"/></w:tcPr></w:tblStylePr>"
      "<w:tblStylePr w:type=\"band1Horz\"><w:tcPr><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"D9E2F3\"/></w:tcPr>"
      "</w:tblStylePr></w:style>"
      "<w:style w:type=\"table\" w:styleId=\"Fancy\"><w:name w:val=\"Fancy\"/>"
      "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/><w:i/></w:rPr></w:tblStylePr>"
      "<w:tblStylePr w:type=\"firstCol\"><w:rPr><w:b/></w:rPr></w:tblStylePr></w:style>"
      "<w:style w:type=\"table\" w:styleId=\"Fancy2\"><w:name w:val=\"Fancy 2\"/>"
      "<w:tblStylePr w:type=\"band1Horz\"><w:tcPr><w:shd w:fill=\"EEEEEE\"/></w:tcPr></w:tblStylePr>"
      "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/><w:i/></w:rPr></w:tblStylePr>"
      "<w:tblStylePr w:type=\"firstCol\"><w:rPr><w:b/></w:rPr></w:tblStylePr></w:style>"
      "<w:style w:type=\"table\" w:styleId=\"Spaced\"><w:name w:val=\"Spaced\"/><w:pPr><w:spacing w:after=\"0\"/></w:pPr>"
      "<w:tblStylePr w:type=\"band1Horz\"><w:tcPr><w:shd w:fill=\"EEEEEE\"/></w:tcPr></w:tblStylePr></w:style>"
      "<w:style w:type=\"table\" w:styleId=\"TableGrid\"><w:name w:val=\"Table Grid\"/><w:tblPr><w:tblBorders>"
      "<w:top w:val=\"single\"/><w:left w:val=\"single\"/><w:bottom w:val=\"single\" w:color=\"000000\"/>"
      "<w:right w:val=\"single\"/><w:insideH w:val=\"single\"/><w:insideV w:val=\"single\" w:color=\"auto\"/>"
      "</w:tblBorders></w:tblPr></w:style>"
      "<w:style w:type=\"table\" w:styleId=\"Lines\"><w:name w:val=\"Lines\"/><w:tblPr><w:tblBorders>"
      "<w:top w:val=\"single\"/><w:bottom w:val=\"single\"/></w:tblBorders></w:tblPr>"
      "<w:tblStylePr w:type=\"band1Horz\"><w:tcPr><w:shd w:fill=\"EEEEEE\"/></w:tcPr></w:tblStylePr></w:style></w:styles>";
  auto table = [](const std::string& tblpr) {
    return "<w:tbl><w:tblPr>" + tblpr + "</w:tblPr><w:tr><w:tc>" + para(run("a")) + "</w:tc></w:tr></w:tbl>";
  };
  Doc d = read_body(table("<w:tblStyle w:val=\"LightShading\"/><w:tblLook w:val=\"04A0\"/>") +
                        table("<w:tblStyle w:val=\"LightShading\"/><w:tblLook w:val=\"0220\" w:firstRow=\"0\" w:noHBand=\"0\"/>") +
                        table("<w:tblStyle w:val=\"LightShading\"/>") + table("<w:tblStyle w:val=\"Fancy\"/>") +
                        table("<w:tblStyle w:val=\"TableGrid\"/>") + table("<w:tblStyle w:val=\"Missing\"/>") +
                        table("<w:tblStyle w:val=\"Fancy2\"/><w:tblLook w:firstRow=\"0\" w:firstColumn=\"0\"/>") +
                        table("<w:tblStyle w:val=\"Spaced\"/>") + table("<w:tblStyle w:val=\"Lines\"/>"),
                    {{"word/styles.xml", styles}});
  ASSERT_EQ(d.tables.size(), 9u);
  ASSERT_TRUE(d.tables[0].style);
  const TableStyle& s = *d.tables[0].style;
  EXPECT_EQ(s.id, "LightShading");
  EXPECT_EQ(s.name, "Light Shading Accent 1");
  EXPECT_EQ(s.header_fill, (Rgb{0x44, 0x72, 0xC4}));
  EXPECT_EQ(s.header_color, (Rgb{255, 255, 255}));
  EXPECT_EQ(s.band_fill, (Rgb{0xD9, 0xE2, 0xF3}));
  EXPECT_TRUE(s.header_bold);
  EXPECT_TRUE(s.header && s.banded);
  EXPECT_EQ(s.fill(0), s.header_fill);
  EXPECT_EQ(s.fill(1), s.band_fill);
  EXPECT_EQ(s.fill(2), std::nullopt);
  ASSERT_TRUE(d.tables[1].style);
  EXPECT_FALSE(d.tables[1].style->header);  // the attributes win over the bits
  EXPECT_TRUE(d.tables[1].style->banded);
  EXPECT_EQ(d.tables[1].style->fill(0), s.band_fill);
  EXPECT_EQ(d.tables[1].style->fill(1), std::nullopt);
  ASSERT_TRUE(d.tables[2].style);
  EXPECT_TRUE(d.tables[2].style->header && d.tables[2].style->banded);
  ASSERT_TRUE(d.tables[3].style);
  EXPECT_TRUE(d.tables[3].style->header_bold);
  // Borders only, the grid we draw: the table still names its style.
  ASSERT_TRUE(d.tables[4].style);
  EXPECT_EQ(d.tables[4].style->id, "TableGrid");
  EXPECT_FALSE(d.tables[4].style->border);
  EXPECT_EQ(d.tables[4].style->fill(0), std::nullopt);
  EXPECT_FALSE(d.tables[5].style);
  // "Fancy": italic header, bold first column; "Fancy 2" has the same, but the table shows
  // neither; "Spaced" sets the cells' paragraph spacing; "Lines" draws only two borders, while
  // "Table Grid" draws the grid we draw.
  EXPECT_EQ(lost_count(d, Lost::StyleFormatting), 3u);
  ASSERT_TRUE(d.tables[6].style);
  EXPECT_EQ(d.tables[6].style->band_fill, (Rgb{0xEE, 0xEE, 0xEE}));
}

// A table style whose borders are one grid of one line keeps that line, in its colour and
// width; borders of different colours or sizes are more than the model holds.
TEST(DocxRead, TableStyleGridLines) {
  auto grid = [](const char* id, const char* inside_colour, const char* inside_size) {
    std::string x = std::string("<w:style w:type=\"table\" w:styleId=\"") + id + "\"><w:name w:val=\"" + id +
                    "\"/><w:tblPr><w:tblBorders>";
    for (const char* side : {"top", "left", "bottom", "right"})
      x += std::string("<w:") + side + " w:val=\"single\" w:sz=\"8\" w:space=\"0\" w:color=\"4F81BD\"/>";
    for (const char* side : {"insideH", "insideV"})
      x += std::string("<w:") + side + " w:val=\"single\" w:sz=\"" + inside_size + "\" w:color=\"" + inside_colour + "\"/>";
    return x + "</w:tblBorders></w:tblPr></w:style>";
  };
  const std::string styles = std::string("<w:styles ") + kW + ">" + grid("Blue", "4F81BD", "8") +
                             grid("Mixed", "000000", "8") + grid("Thin", "4F81BD", "4") + "</w:styles>";
  auto table = [](const char* id) {
    return std::string("<w:tbl><w:tblPr><w:tblStyle w:val=\"") + id + "\"/></w:tblPr><w:tr><w:tc>" + para(run("a")) +
           "</w:tc></w:tr></w:tbl>";
  };
  Doc d = read_body(table("Blue") + table("Mixed") + table("Thin"), {{"word/styles.xml", styles}});
  ASSERT_EQ(d.tables.size(), 3u);
  ASSERT_TRUE(d.tables[0].style);
  EXPECT_EQ(d.tables[0].style->border, (Rgb{0x4F, 0x81, 0xBD}));
  EXPECT_EQ(d.tables[0].style->border_width, 1.0f);
  EXPECT_EQ(lost_count(d, Lost::StyleFormatting), 2u);
}

TEST(DocxRead, HeaderFooterAndWatermarks) {
  const std::string hdr = std::string("<w:hdr ") + kW + ">" + para(run("Kopf")) +
                          "<w:p><w:r><w:pict><v:shape id=\"PowerPlusWaterMarkObject1\"><v:textpath string=\"ENTWURF\"/></v:shape></w:pict></w:r></w:p>"
                          "<w:p><w:r><w:pict><v:shape id=\"WordPictureWatermark5\" style=\"position:absolute;width:2in;height:50mm\">"
                          "<v:imagedata r:id=\"rIdP\" o:title=\"\" gain=\"19661f\" xmlns:o=\"o\"/></v:shape></w:pict></w:r></w:p></w:hdr>";
  const std::string ftr = std::string("<w:ftr ") + kW + "><w:p><w:r><w:t></w:t></w:r></w:p></w:ftr>";
  Doc d = read_ok(zip_of(
      {{"word/document.xml",
        document_xml(para(run("Text")) + "<w:sectPr><w:headerReference w:type=\"first\" r:id=\"rIdH\"/>"
                     "<w:headerReference w:type=\"default\" r:id=\"rIdH\"/><w:footerReference r:id=\"rIdF\"/><w:pgBorders/></w:sectPr>",
                     "<w:background w:color=\"FF0000\"/>")},
       {"word/_rels/document.xml.rels", rels("<Relationship Id=\"rIdH\" Target=\"header1.xml\"/><Relationship Id=\"rIdF\" Target=\"footer1.xml\"/>")},
       {"word/header1.xml", hdr},
       {"word/_rels/header1.xml.rels", rels("<Relationship Id=\"rIdP\" Target=\"media/w.png\"/>")},
       {"word/media/w.png", png_of(10, 10)},
       {"word/footer1.xml", ftr}}));
  EXPECT_EQ(texts(d.header), (V{"Kopf", "", ""}));
  EXPECT_TRUE(d.footer.empty());
  EXPECT_EQ(d.watermark_text, "ENTWURF");
  ASSERT_TRUE(d.watermark_picture);
  EXPECT_EQ(d.watermark_picture->first->width, 144.0f);
  EXPECT_NEAR(d.watermark_picture->first->height, 141.73f, 0.01f);
  EXPECT_TRUE(d.watermark_picture->second);
  EXPECT_EQ(d.page_color, (Rgb{255, 0, 0}));
  EXPECT_TRUE(d.page_border);
  EXPECT_EQ(lost_count(d, Lost::Shapes), 0u);
  EXPECT_EQ(lost_count(d, Lost::Sections), 1u);
}

// 50,000 fields nested in one paragraph (36 KB packed) once took two minutes: closing each
// field looked at every field still open. The scan holds at most kMaxDepth of them and
// counts the rest, so the same document reads in one pass, its text whole.
TEST(DocxRead, DeeplyNestedFieldsReadInOnePass) {
  constexpr int kFields = 50'000;
  auto begin = [](const std::string& instr) {
    return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>" + instr +
           "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
  };
  const std::string end = run("x") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
  std::string inner;
  inner.reserve(kFields * 200);
  for (int i = 0; i < kFields; ++i) inner += begin("IF 1 ");
  for (int i = 0; i < kFields; ++i) inner += end;
  Doc d = read_body(para(inner));
  ASSERT_EQ(d.body.size(), 1u);
  EXPECT_EQ(d.body[0].text(), std::string(kFields, 'x'));
  EXPECT_EQ(lost_count(d, Lost::Fields), static_cast<std::uint64_t>(kFields));

  // Under a table of contents the fields inside are kept; after it, the same field is not.
  std::string toc = begin("TOC \\o");
  for (int i = 0; i < 200; ++i) toc += begin("PAGEREF _Toc" + std::to_string(i));
  for (int i = 0; i < 201; ++i) toc += end;
  Doc t = read_body(para(toc) + para(begin("HYPERLINK x") + end));
  EXPECT_EQ(lost_count(t, Lost::Fields), 1u);

  // The scan's own record of open fields stays bounded however deep the file goes.
  docx::OpenFields open;
  docx::Reader r;
  std::string deep;
  for (int i = 0; i < kFields; ++i) deep += begin("TOC");
  auto xml = docx::Xml::parse(document_xml(para(deep)));
  ASSERT_TRUE(xml);
  docx::scan_unkept(r, xml->root(), false, open);
  EXPECT_EQ(open.instructions.size(), static_cast<std::size_t>(docx::kMaxDepth));
  EXPECT_EQ(open.beyond, static_cast<std::uint64_t>(kFields - docx::kMaxDepth));
  EXPECT_EQ(open.tocs, static_cast<std::size_t>(docx::kMaxDepth));
}

// The body is read block by block while it is parsed: a field open across paragraphs still
// covers the ones inside it, tables without widths take the text width of the page the body
// ends with, and the header's tables keep the first numbers, as when it was read first.
TEST(DocxRead, BodyReadWhileItIsParsed) {
  auto tc = [](const std::string& t) { return "<w:tc>" + para(run(t)) + "</w:tc>"; };
  auto table = [&](const std::string& t) { return "<w:tbl><w:tr>" + tc(t) + tc(t + "2") + "</w:tr></w:tbl>"; };
  const std::string hdr = std::string("<w:hdr ") + kW + ">" + table("h") + "</w:hdr>";
  const std::string body =
      para("<w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>TOC \\o</w:instrText><w:fldChar w:fldCharType=\"separate\"/></w:r>") +
      para("<w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>PAGEREF _Toc1</w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>") +
      table("a") + para("<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>") + table("b") +
      "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/><w:pgSz w:w=\"10000\" w:h=\"16000\"/>"
      "<w:pgMar w:top=\"1440\" w:right=\"1000\" w:bottom=\"1440\" w:left=\"1000\"/></w:sectPr>";
  Doc d = read_ok(zip_of({{"word/document.xml", document_xml(body)},
                          {"word/_rels/document.xml.rels", rels("<Relationship Id=\"rIdH\" Target=\"header1.xml\"/>")},
                          {"word/header1.xml", hdr}}));
  EXPECT_EQ(lost_count(d, Lost::Fields), 0u);
  ASSERT_EQ(d.header.size(), 2u);
  EXPECT_EQ(d.header[0].cell, (CellRef{1, 0, 0}));
  ASSERT_EQ(texts(d), (V{"", "", "a", "a2", "", "b", "b2", ""}));
  EXPECT_EQ(d.body[2].cell, (CellRef{2, 0, 0}));
  EXPECT_EQ(d.body[6].cell, (CellRef{3, 0, 1}));
  ASSERT_EQ(d.tables.size(), 3u);
  for (std::uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(d.tables[i].id, i + 1);
    EXPECT_EQ(d.tables[i].widths, (std::vector<float>{200, 200})) << i;
  }
}

// A main part with several bodies, as some programs write them, reads like one body holding
// them all, each starting a page: the page is the one the last sets up, what a later body
// loses is still counted.
TEST(DocxRead, EveryBodyIsRead) {
  const std::string main = std::string("<w:document ") + kW + "><w:body>" + para(run("eins")) + "</w:body><w:body>" +
                           "<w:tbl><w:tr><w:tc>" + para(run("zelle")) + "</w:tc></w:tr></w:tbl></w:body><w:body>" +
                           para(run("drei") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>") +
                           "<w:sectPr><w:pgSz w:w=\"10000\" w:h=\"16000\"/></w:sectPr></w:body></w:document>";
  Doc d = read_ok(zip_of({{"word/document.xml", main}}));
  EXPECT_EQ(texts(d), (V{"eins", "zelle", "drei"}));
  EXPECT_EQ(d.body[1].cell, (CellRef{1, 0, 0}));
  EXPECT_TRUE(d.body[2].page_break_before);  // each body on a page of its own
  EXPECT_FALSE(d.body[0].page_break_before);
  ASSERT_EQ(d.tables.size(), 1u);
  EXPECT_EQ(d.page_width, 500.0f);
  EXPECT_EQ(lost_count(d, Lost::Footnotes), 1u);
}

// Text the reader would otherwise pass over: paragraphs and runs in a markup-compatibility
// block (the choice, not also the fallback) and text under a phonetic guide.
TEST(DocxRead, TextInsideAlternativesAndPhoneticGuides) {
  const std::string body =
      "<mc:AlternateContent><mc:Choice Requires=\"w14\">" + para(run("Wahl")) + "</mc:Choice><mc:Fallback>" +
      para(run("Ersatz")) + "</mc:Fallback></mc:AlternateContent>" +
      para("<mc:AlternateContent><mc:Fallback>" + run("nur Ersatz") + "</mc:Fallback></mc:AlternateContent>") +
      para(run("vor ") + "<w:r><w:ruby><w:rt><w:r><w:t>kan</w:t></w:r></w:rt><w:rubyBase><w:r><w:rPr><w:b/></w:rPr>"
           "<w:t>\xE6\xBC\xA2</w:t></w:r></w:rubyBase></w:ruby></w:r>" + run(" nach"));
  Doc d = read_body(body);
  EXPECT_EQ(texts(d), (V{"Wahl", "nur Ersatz", "vor \xE6\xBC\xA2 nach"}));
  EXPECT_TRUE(d.body[2].fmt_at(5).bold);
}

TEST(DocxRead, UnkeptScan) {
  const std::string body =
      para("<w:r><w:footnoteReference w:id=\"1\"/></w:r><w:r><w:footnoteReference w:id=\"2\"/></w:r>"
           "<w:r><w:endnoteReference w:id=\"1\"/></w:r><w:r><w:commentReference w:id=\"0\"/></w:r>") +
      para("<w:ins>" + run("neu") + "</w:ins><w:del><w:r><w:delText>alt</w:delText></w:r></w:del>") +
      para("<w:r><w:pict><v:rect/></w:pict></w:r><w:r><w:pict><v:shape><v:imagedata r:id=\"x\"/></v:shape></w:pict></w:r>") +
      para("<mc:AlternateContent><mc:Choice><w:r><w:drawing><wps:wsp xmlns:wps=\"s\"/></w:drawing></w:r></mc:Choice>"
           "<mc:Fallback><w:r><w:pict><v:rect/></w:pict></w:r></mc:Fallback></mc:AlternateContent>") +
      para("<w:r><w:drawing><c:chart r:id=\"c\"/></w:drawing></w:r><m:oMath xmlns:m=\"m\"/>") +
      para("<w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>TOC \\o</w:instrText><w:fldChar w:fldCharType=\"separate\"/></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>PAGEREF _Toc1</w:instrText><w:fldChar w:fldCharType=\"end\"/></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:fldSimple/>"
           "<w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>numpages</w:instrText><w:fldChar w:fldCharType=\"end\"/></w:r>") +
      "<w:sdt><w:sdtPr><w:docPartObj/></w:sdtPr><w:sdtContent>" + para(run("toc")) + "</w:sdtContent></w:sdt>" +
      "<w:tbl><w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/><w:vMerge w:val=\"restart\"/></w:tcPr>" + para(run("m")) +
      "</w:tc></w:tr><w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"1\"/><w:vMerge/></w:tcPr>" + para(run("n")) + "</w:tc></w:tr></w:tbl>" +
      para(run("s"), "<w:sectPr><w:cols w:num=\"2\"/></w:sectPr>") +
      "<w:sectPr><w:cols w:space=\"720\"/><w:titlePg w:val=\"0\"/></w:sectPr>";
  Doc d = read_body(body);
  const std::vector<std::pair<Lost, std::uint32_t>> want = {
      {Lost::Footnotes, 3}, {Lost::Comments, 1}, {Lost::TrackedChanges, 2}, {Lost::Shapes, 2},
      {Lost::Objects, 1},   {Lost::Equations, 1}, {Lost::MergedCells, 2},   {Lost::Sections, 2},
      {Lost::Pictures, 1}};  // the VML picture whose relationship is unknown
  EXPECT_EQ(d.lost, want);
  EXPECT_EQ(d.body[1].text(), "neu");
}

TEST(DocxRead, HelperFunctions) {
  using docx::style_length;
  EXPECT_NEAR(*style_length("position:absolute; width : 2in;height:50mm", "width"), 144.0f, 1e-4);
  EXPECT_NEAR(*style_length("position:absolute; width : 2in;height:50mm", "height"), 141.73228f, 1e-3);
  EXPECT_EQ(style_length("width:100", "width"), 75.0f);
  EXPECT_FALSE(style_length("width:3em", "width"));
  EXPECT_FALSE(style_length("height:3pt", "width"));
  EXPECT_EQ(docx::field_kind("  page \\* Arabic "), FieldKind::Page);
  EXPECT_FALSE(docx::field_kind("PAGEREF x"));
  EXPECT_EQ(docx::field_kind("NUMPAGES"), FieldKind::NumPages);
  EXPECT_EQ(docx::first_word("  date \\@ x"), "DATE");
  EXPECT_TRUE(docx::field_kept("", {}));
  EXPECT_FALSE(docx::field_kept("HYPERLINK x", {}));
  docx::OpenFields in_toc;
  in_toc.tocs = 1;
  EXPECT_TRUE(docx::field_kept("HYPERLINK x", in_toc));
}

TEST(PixelSize, Formats) {
  using docx::pixel_size;
  using P = std::pair<std::uint32_t, std::uint32_t>;
  EXPECT_EQ(pixel_size(png_of(1, 1)), (P{1, 1}));
  EXPECT_FALSE(pixel_size(png_of(1, 1).substr(0, 24)));
  EXPECT_FALSE(pixel_size(std::string("GIF89a\x05\x00\x07\x00", 10)));
  EXPECT_EQ(pixel_size(std::string("GIF89a\x05\x00\x07\x00\x00", 11)), (P{5, 7}));
  // JPEG: an APP1 segment of 20000 bytes, a Huffman table, then a progressive frame header.
  std::string jpeg("\xFF\xD8\xFF\xE1", 4);
  jpeg += static_cast<char>(20000 >> 8);
  jpeg += static_cast<char>(20000 & 0xFF);
  jpeg += std::string(19998, 'x');
  jpeg += std::string("\xFF\xC4\x00\x04\x00\x00", 6);
  jpeg += std::string("\xFF\xC2\x00\x11\x08\x01\x2C\x01\x90\x03\x00\x00\x00", 13);
  EXPECT_EQ(pixel_size(jpeg), (P{400, 300}));
  EXPECT_FALSE(pixel_size(jpeg.substr(0, 20010)));
  EXPECT_FALSE(pixel_size("RIFF....WEBPVP8 "));
  EXPECT_FALSE(pixel_size("BM\x36\x00\x00\x00\x00\x00"));
}

TEST(DocxXml, NamesValuesAndTextsAsTheTreeHoldsThem) {
  // Prefixes are ignored, namespaces kept; attribute references resolved except declared
  // entities; text and CDATA children in order, split by comments, children and references.
  const std::string text =
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"boom\">]>"
      "<x:r xmlns:x=\"urn:a\" x:v=\"1&amp;2&#65;&#x42;&lt;&e;\" w=\"  sp \">"
      "t1<!--c-->t2<![CDATA[<c>]]>&e;t3<x:k a=\"1\"/>t4<?pi x?>t5<k2/></x:r>";
  auto xml = docx::Xml::parse(text);
  ASSERT_TRUE(xml) << xml.error().message;
  const docx::Node* r = xml->root();
  EXPECT_EQ(docx::name(r), "r");
  EXPECT_EQ(docx::ns_href(r), "urn:a");
  EXPECT_EQ(docx::attr(r, "v"), "1&2AB<");
  EXPECT_EQ(docx::attr(r, "w"), "  sp ");
  EXPECT_EQ(docx::attr(r, "none"), std::nullopt);
  EXPECT_EQ(docx::first_text(r), "t1");
  EXPECT_EQ(docx::text_of(r), "t1t2<c>t3t4t5");
  const docx::Node* k = docx::kid(r, "k");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(docx::attr(k, "a"), "1");
  EXPECT_EQ(docx::parent(k), r);
  EXPECT_EQ(docx::name(docx::next_el(k)), "k2");
  EXPECT_EQ(docx::ns_href(docx::next_el(k)), "");
  EXPECT_EQ(docx::first_el(k), nullptr);
  EXPECT_EQ(docx::find(r, "k2"), docx::next_el(k));
  for (const char* bad : {"<a><b></a>", "<a/><b/>", "", "<a x=\"1\" x=\"2\"/>"}) EXPECT_FALSE(docx::Xml::parse(bad)) << bad;
}

// Streamed: the container's children come one at a time and alone, those not kept give
// their memory to the next, and the tree keeps the others, without the container's texts.
TEST(DocxXml, StreamedChildrenComeAloneAndOnlyKeptOnesStay) {
  const std::string text =
      "<r><a/><x><body>t0<p i=\"1\"><t>one</t></p>t1<sectPr s=\"1\"/><p i=\"2\"><t>two</t><body/></p>"
      "<p/><p/><p/></body></x><after>t2</after></r>";
  V seen;
  std::vector<const docx::Node*> places;
  const docx::XmlStream stream{"body", [&](docx::Node* body) {
                                 const docx::Node* c = docx::first_el(body);
                                 EXPECT_EQ(docx::next_el(c), nullptr);
                                 EXPECT_EQ(docx::parent(c), body);
                                 seen.push_back(std::string(docx::name(c)) + docx::attr(c, "i").value_or("") +
                                                docx::text_of(docx::kid(c, "t")));
                                 places.push_back(c);
                                 return docx::is(c, "sectPr");
                               }};
  auto xml = docx::Xml::parse(text, stream);
  ASSERT_TRUE(xml) << xml.error().message;
  EXPECT_EQ(seen, (V{"p1one", "sectPr", "p2two", "p", "p", "p"}));
  EXPECT_EQ(places[2], places[3]);
  EXPECT_EQ(places[3], places[5]);
  const docx::Node* body = docx::find(xml->root(), "body");
  EXPECT_EQ(docx::name(docx::first_el(body)), "sectPr");
  EXPECT_EQ(docx::attr(docx::first_el(body), "s"), "1");
  EXPECT_EQ(docx::next_el(docx::first_el(body)), nullptr);
  EXPECT_EQ(docx::text_of(body), "");
  EXPECT_EQ(docx::text_of(docx::kid(xml->root(), "after")), "t2");
  // Broken after some children were handed over: still the parser's error.
  seen.clear();
  EXPECT_FALSE(docx::Xml::parse("<body><p/><p></body>", stream));
  EXPECT_EQ(seen, (V{"p"}));
  // What the reader throws comes out of the parse, which stops.
  int calls = 0;
  const docx::XmlStream throwing{"body", [&](docx::Node*) -> bool {
                                   ++calls;
                                   throw std::bad_alloc();
                                 }};
  EXPECT_THROW((void)docx::Xml::parse("<body><p/><p/></body>", throwing), std::bad_alloc);
  EXPECT_EQ(calls, 1);
}

TEST(DocxRead, HostileInput) {
  // A billion laughs in the main part: no entity is ever expanded.
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY l0 \"ha\">";
  for (int i = 1; i < 12; ++i) {
    laughs += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) laughs += "&l" + std::to_string(i - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><w:document " + std::string(kW) + "><w:body><w:p><w:r><w:t>&l11;</w:t></w:r></w:p></w:body></w:document>";
  auto d = docx::read(zip_of({{"word/document.xml", laughs}}));
  if (d) ADD_FAILURE() << "read: " << d->body[0].text().size();
  else EXPECT_EQ(d.error().message.rfind("Das Dokument ist besch\xC3\xA4" "digt: ", 0), 0u) << d.error().message;
  // Nesting deeper than the parser allows: a damaged document, no stack overflow.
  std::string deep = "<w:document " + std::string(kW) + "><w:body>";
  for (int i = 0; i < 100000; ++i) deep += "<w:sdt><w:sdtContent>";
  deep += "</w:body></w:document>";
  auto deep_read = docx::read(zip_of({{"word/document.xml", deep}}));
  ASSERT_FALSE(deep_read);
  EXPECT_EQ(deep_read.error().message.rfind("Das Dokument ist besch\xC3\xA4" "digt: ", 0), 0u);
  // A style and a paragraph with a hundred thousand tab stops each: Word's 64 are kept.
  std::string many;
  for (int i = 0; i < 100000; ++i) many += "<w:tab w:val=\"left\" w:pos=\"" + std::to_string(i) + "\"/>";
  const std::string tab_styles = std::string("<w:styles ") + kW + "><w:style w:type=\"paragraph\" w:styleId=\"T\">"
                                 "<w:name w:val=\"t\"/><w:pPr><w:tabs>" + many + "</w:tabs></w:pPr></w:style></w:styles>";
  Doc tabbed = read_body(para(run("x"), "<w:pStyle w:val=\"T\"/><w:tabs>" + many + "</w:tabs>"),
                         {{"word/styles.xml", tab_styles}});
  EXPECT_EQ(tabbed.body[0].tabs.size(), 64u);
  // A zip bomb: one entry inflating past the cap stops there with the archive's message.
  // (A part that is read up front: media are inflated only when used, see below.)
  auto zip = plattform::zip::Writer::create();
  ASSERT_TRUE(zip->add("word/document.xml", document_xml(para(run("x")))));
  ASSERT_TRUE(zip->add("word/bomb.xml", std::string(docx::kEntryLimit + 1, '\0')));
  auto bomb = zip->finish();
  ASSERT_TRUE(bomb);
  EXPECT_LT(bomb->size(), 1u << 20);
  auto r = docx::read(*bomb);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, plattform::ErrorKind::TooLarge);
  // Worded like the other damage, in the interface language, never the archive's own words.
  EXPECT_EQ(r.error().message, "Das Dokument ist besch\xC3\xA4" "digt: der Teil word/bomb.xml ist zu gro\xC3\x9F" ".");
  EXPECT_EQ(r.error().key, "The document is damaged: the part {} is too large.");
}

}  // namespace
}  // namespace penmoro::doc
