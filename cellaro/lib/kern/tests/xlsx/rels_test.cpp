// Relationship parts: names, target resolution, reading and the writer's lists.
#include "cellaro/kern/xlsx/rels.h"

#include <gtest/gtest.h>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/xlsx/esc.h"

namespace cellaro::kern::xlsx {
namespace {

TEST(XlsxRels, PartNames) {
  EXPECT_EQ(rels_part(""), "_rels/.rels");
  EXPECT_EQ(rels_part("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
  EXPECT_EQ(rels_part("xl/worksheets/sheet1.xml"), "xl/worksheets/_rels/sheet1.xml.rels");
  EXPECT_EQ(rels_part("book.xml"), "_rels/book.xml.rels");
  EXPECT_EQ(rels_part("/book.xml"), "_rels/book.xml.rels");
}

TEST(XlsxRels, Join) {
  struct {
    const char *base, *target, *want;
  } cases[] = {
      {"xl", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"xl/worksheets", "../drawings/drawing1.xml", "xl/drawings/drawing1.xml"},
      {"xl/worksheets", "/xl/workbook.xml", "xl/workbook.xml"},
      {"", "xl/workbook.xml", "xl/workbook.xml"},
      {"xl", "worksheets//./sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"xl", "../../../a.xml", "a.xml"},
      {"xl", "", "xl"},
      {"xl", "a%20b.xml", "xl/a%20b.xml"},
      {"xl/", "Sheet.XML/", "xl/Sheet.XML"},
  };
  for (const auto& c : cases) EXPECT_EQ(join(c.base, c.target), c.want) << c.base << " " << c.target;
}

TEST(XlsxRels, Parse) {
  std::string xml =
      "<?xml version=\"1.0\"?><Relationships xmlns=\"x\">"
      "<Relationship Id=\"rId1\" Type=\"http://x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"http://x/hyperlink\" Target=\"../a/../b.html\" "
      "TargetMode=\"External\"/>"
      "<Relationship Id=\"rId3\" Type=\"http://x/theme\" Target=\"theme/t.xml\" TargetMode=\"Internal\"/>"
      "<Relationship/>"
      "<Other Id=\"rId9\"/>"
      "</Relationships>";
  auto rels = parse_rels(xml, "xl");
  ASSERT_TRUE(rels);
  ASSERT_EQ(rels->size(), 4u);
  EXPECT_EQ((*rels)[0].target, "xl/worksheets/sheet1.xml");
  EXPECT_EQ((*rels)[1].target, "../a/../b.html");
  EXPECT_EQ((*rels)[2].target, "xl/theme/t.xml");
  EXPECT_EQ((*rels)[3].id, "");
  EXPECT_EQ((*rels)[3].target, "xl");
  EXPECT_EQ(by_suffix(*rels, "/theme")->id, "rId3");
  EXPECT_EQ(by_id(*rels, "rId2")->kind, "http://x/hyperlink");
  EXPECT_EQ(by_id(*rels, "rid2"), nullptr);
  EXPECT_EQ(by_type(*rels, "http://x/worksheet")->id, "rId1");
  EXPECT_EQ(by_suffix(*rels, "/styles"), nullptr);

  LangScope de(Lang::De);
  auto bad = parse_rels("<Relationships><Relationship></Relationships>", "");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message, "Die Datei ist beschädigt oder keine Excel-Datei (.xlsx).");
}

TEST(XlsxRels, Writing) {
  Rels empty;
  EXPECT_EQ(empty.xml(),
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "</Relationships>");
  Rels r;
  std::string owned = "worksheets/sheet1.xml";
  EXPECT_EQ(r.add("worksheet", owned), "rId1");
  EXPECT_EQ(r.add("urn:my:type", std::string_view("../x&y.json")), "rId2");
  EXPECT_EQ(r.add_external("hyperlink", "https://example.com/?a=1&b=\"2\""), "rId3");
  EXPECT_EQ(r.entries()[0].kind,
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet");
  EXPECT_EQ(r.entries()[1].kind, "urn:my:type");
  std::string xml = r.xml();
  EXPECT_NE(xml.find("<Relationship Id=\"rId2\" Type=\"urn:my:type\" Target=\"../x&amp;y.json\"/>"),
            std::string::npos);
  EXPECT_NE(xml.find("Target=\"https://example.com/?a=1&amp;b=&quot;2&quot;\" TargetMode=\"External\"/>"),
            std::string::npos);
  // What is written reads back.
  auto back = parse_rels(xml, "xl");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 3u);
  EXPECT_EQ((*back)[0].target, "xl/worksheets/sheet1.xml");
  EXPECT_EQ((*back)[1].target, "x&y.json");
  EXPECT_EQ((*back)[2].target, "https://example.com/?a=1&b=\"2\"");
}

TEST(XlsxEsc, Escaping) {
  EXPECT_EQ(esc("a\tb\nc\rd\"e&f<g>h'"), "a&#9;b&#10;c&#13;d&quot;e&amp;f&lt;g&gt;h'");
  EXPECT_EQ(esc(std::string("\x01\x1F", 2)), "_x0001__x001F_");
  EXPECT_EQ(esc("\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD"), "_xFFFE__xFFFF_\xEF\xBF\xBD");
  EXPECT_EQ(esc_text("_x0041_"), "_x005F_x0041_");
  EXPECT_EQ(esc_text("a_x00e9_b_x12_"), "a_x005F_x00e9_b_x12_");
  EXPECT_EQ(esc_text("tab\t"), "tab&#9;");
}

}  // namespace
}  // namespace cellaro::kern::xlsx
