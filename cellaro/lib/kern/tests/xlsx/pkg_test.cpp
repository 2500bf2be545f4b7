// Package access: old containers, parts by name, the size cap, relationships through the
// package, and every XML part of the real workbooks in the corpus.
#include "cellaro/kern/xlsx/pkg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/xlsx/read.h"
#include "cellaro/kern/xlsx/tree.h"
#include "plattform/files.h"
#include "plattform/zip/archive.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace cellaro::kern::xlsx {
namespace {

const std::string kDamaged = "Die Datei ist beschädigt oder keine Excel-Datei (.xlsx).";

std::string package(const std::vector<std::pair<std::string, std::string>>& parts) {
  auto w = plattform::zip::Writer::create();
  for (const auto& [n, d] : parts) EXPECT_TRUE(w->add(n, d));
  return *w->finish();
}

std::string ole(std::string_view body) {
  return std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(body);
}

TEST(XlsxPkg, OldContainers) {
  LangScope en(Lang::En);
  std::string wide;
  for (char c : std::string("EncryptedPackage")) wide += std::string{c, '\0'};
  EXPECT_EQ(old_container(ole("xx" + wide + "yy"))->kind, plattform::ErrorKind::Password);
  EXPECT_EQ(old_container(ole("EncryptedPackage"))->kind, plattform::ErrorKind::OldFormat);
  EXPECT_EQ(old_container(ole("xx" + wide + "yy"))->message,
            "The file is protected with a password. Please remove the password in Excel and "
            "open the file again.");
  EXPECT_EQ(old_container(ole("EncryptedPackage"))->message,
            "Cellaro cannot open the old Excel format .xls. Please save the file in Excel as .xlsx.");
  EXPECT_EQ(old_container(std::string("\xD0\xCF\x11", 3)), std::nullopt);
  EXPECT_EQ(old_container("PK\x03\x04"), std::nullopt);
}

TEST(XlsxPkg, WindowsSeparatorsInEntryNamesAreRead) {
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  std::string bytes = package({
      {"[Content_Types].xml", "<Types/>"},
      {"_rels\\.rels", "<Relationships><Relationship Id=\"r1\" Type=\"" + rel +
                           "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl\\workbook.xml",
       "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Daten\" sheetId=\"1\" r:id=\"r1\"/>"
       "</sheets></workbook>"},
      {"xl\\_rels\\workbook.xml.rels", "<Relationships><Relationship Id=\"r1\" Type=\"" + rel +
                                           "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                                           "</Relationships>"},
      {"xl\\worksheets\\sheet1.xml",
       "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>42</v></c></row></sheetData>"
       "</worksheet>"},
  });
  auto wb = read(bytes);
  ASSERT_TRUE(wb) << wb.error();
  ASSERT_EQ(wb->sheets.size(), 1u);
  EXPECT_EQ(wb->sheets[0].name.str(), "Daten");
  const Value* v = std::get_if<Value>(&wb->sheets[0].input(0, 0));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->num(), 42);
}

TEST(XlsxPkg, NotAnArchiveIsDamaged) {
  LangScope de(Lang::De);
  for (std::string bad : {std::string(), std::string("abc"), std::string("PK\x03\x04 broken")}) {
    auto p = Pkg::open(bad);
    ASSERT_FALSE(p);
    EXPECT_EQ(p.error().message, kDamaged);
  }
}

TEST(XlsxPkg, PartsAndRelationships) {
  std::string bytes = package({
      {"[Content_Types].xml", "<Types/>"},
      {"_rels/.rels",
       "<Relationships><Relationship Id=\"rId1\" Type=\"http://x/officeDocument\" "
       "Target=\"xl/workbook.xml\"/></Relationships>"},
      {"XL/Workbook.xml", "<workbook/>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships><Relationship Id=\"rId1\" Type=\"http://x/worksheet\" "
       "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/worksheets/_rels/sheet1.xml.rels", "<Relationships>"},
  });
  auto p = Pkg::open(bytes);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->names().size(), 5u);
  auto root = p->rels("");
  ASSERT_TRUE(root);
  ASSERT_EQ(root->size(), 1u);
  auto wb = p->part((*root)[0].target);  // differs from the entry in case only
  ASSERT_TRUE(wb && *wb);
  EXPECT_EQ(**wb, "<workbook/>");
  auto missing = p->part("xl/styles.xml");
  ASSERT_TRUE(missing);
  EXPECT_FALSE(*missing);
  auto rels = p->rels("xl/workbook.xml");
  ASSERT_TRUE(rels);
  EXPECT_EQ((*rels)[0].target, "xl/worksheets/sheet1.xml");
  auto none = p->rels("xl/styles.xml");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  LangScope de(Lang::De);
  auto broken = p->rels("xl/worksheets/sheet1.xml");
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().message, kDamaged);
}

// A package whose one entry claims `size` decompressed bytes.
std::string claiming(std::uint32_t size) {
  std::string bytes = package({{"xl/big.xml", std::string(4000, ' ')}});
  std::memcpy(bytes.data() + 22, &size, 4);
  std::size_t cd = bytes.find(std::string("PK\x01\x02", 4));
  std::memcpy(bytes.data() + cd + 24, &size, 4);
  return bytes;
}

TEST(XlsxPkg, PartsOfOneGibibyteAreTooLarge) {
  LangScope de(Lang::De);
  std::string at_cap = claiming(1u << 30);
  auto p = Pkg::open(at_cap);
  ASSERT_TRUE(p);
  auto big = p->part("xl/big.xml");
  ASSERT_FALSE(big);
  EXPECT_EQ(big.error().message, "Die Datei ist zu groß.");
  // One byte less passes the cap; the lie is caught when the data runs out.
  std::string below = claiming((1u << 30) - 1);
  auto q = Pkg::open(below);
  auto lie = q->part("xl/big.xml");
  ASSERT_FALSE(lie);
  EXPECT_EQ(lie.error().message, kDamaged);
}

TEST(XlsxPkg, EncryptedEntryIsDamaged) {
  // Made with the zip tool's traditional encryption.
  const testsupport::TempDir tmp("xlsx_pkg");
  const auto& dir = tmp.path;
  ASSERT_TRUE(plattform::atomic_write(dir / "a.xml", "<a/>"));
  std::string cmd = "cd '" + dir.string() + "' && zip -q -P secret e.zip a.xml";
  TESTSUPPORT_NEEDS(std::system(cmd.c_str()) == 0) << "zip tool missing";
  auto bytes = plattform::read_file(dir / "e.zip");
  ASSERT_TRUE(bytes);
  LangScope de(Lang::De);
  auto p = Pkg::open(*bytes);
  ASSERT_TRUE(p);
  auto a = p->part("a.xml");
  ASSERT_FALSE(a);
  EXPECT_EQ(a.error().message, kDamaged);
}

// Every XML part of every workbook in the corpus parses as a tree.
TEST(XlsxPkg, CorpusPartsParse) {
  std::filesystem::path corpus = std::filesystem::path(TARVOLO_SOURCE_DIR) / "tests" / "corpus" / "xlsx";
  ASSERT_TRUE(std::filesystem::exists(corpus)) << "no corpus";
  LangScope de(Lang::De);
  // Encrypted workbooks: OLE2 containers that must give the password message.
  const std::set<std::string> encrypted = {
      "excelize/encryptAES.xlsx", "excelize/encryptSHA1.xlsx", "excelize/encryptSHA512.xlsx"};
  std::size_t files = 0, parts = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
    if (entry.path().extension() != ".xlsx") continue;
    std::string rel = std::filesystem::relative(entry.path(), corpus).string();
    auto bytes = plattform::read_file(entry.path());
    ASSERT_TRUE(bytes) << rel;
    ++files;
    if (auto old = old_container(*bytes)) {
      EXPECT_TRUE(encrypted.count(rel)) << rel << ": " << *old;
      EXPECT_EQ(*old, password()) << rel;
      continue;
    }
    EXPECT_FALSE(encrypted.count(rel)) << rel << " should be an encrypted container";
    auto p = Pkg::open(*bytes);
    std::string failure;
    if (!p) {
      failure = "open: " + p.error().message;
    } else {
      for (const std::string& name : p->names()) {
        if (!name.ends_with(".xml") && !name.ends_with(".rels") && !name.ends_with(".vml")) continue;
        auto data = p->part(name);
        if (!data) {
          failure = name + ": " + data.error().message;
          break;
        }
        auto t = tree(**data);
        if (!t) {
          failure = name + ": " + t.error().message;
          break;
        }
        ++parts;
      }
    }
    EXPECT_TRUE(failure.empty()) << rel << ": " << failure;
  }
  EXPECT_GT(files, 0u);
  std::printf("corpus: %zu files, %zu XML parts\n", files, parts);
}

}  // namespace
}  // namespace cellaro::kern::xlsx
