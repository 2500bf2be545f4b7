// The assistant's tool catalogue byte for byte against the stored copy, and the readers of
// the tools' arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cellaro/kern/lang.h"
#include "ki/args.h"
#include "ki/tools.h"
#include "konto_ui/ki.h"

namespace ki {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One tool object per line, as the chat sends each of them.
std::string catalogue_lines() {
  std::string out;
  for (const Json& t : tools()) out += t.dump() + "\n";
  return out;
}

TEST(KiTools, CatalogueEqualsTheStoredCopy) {
  const fs::path golden = fs::path(TARVOLO_TEST_DIR) / "tests/data/ki_tools.jsonl";
  const std::string want = read_file(golden);
  const std::string got = catalogue_lines();
  ASSERT_FALSE(want.empty()) << golden;
  if (got != want) {
    const fs::path written = fs::path(testing::TempDir()) / "ki_tools.jsonl";
    std::ofstream(written, std::ios::binary) << got;
    FAIL() << "the catalogue differs from " << golden << "; it is written to " << written;
  }
}

TEST(KiTools, SixteenToolsWithTheirRequiredKeys) {
  const std::vector<Json> list = tools();
  ASSERT_EQ(list.size(), 16u);
  EXPECT_EQ(list[0]["name"], "arbeitsmappe_lesen");
  EXPECT_TRUE(list[0]["inputSchema"]["properties"].is_object());
  EXPECT_TRUE(list[0]["inputSchema"]["properties"].empty());
  EXPECT_EQ(list[0]["inputSchema"]["required"], Json::array());
  EXPECT_EQ(list[2]["inputSchema"]["required"], Json::array());   // zellen_schreiben
  EXPECT_EQ(list[12]["inputSchema"]["required"], Json::array());  // fixieren
  EXPECT_TRUE(list[6]["inputSchema"]["properties"].contains("blatt"));  // the "blatt" tool
  EXPECT_FALSE(list[15]["inputSchema"]["properties"].contains("blatt"));  // ansicht
  EXPECT_TRUE(list[0].dump().starts_with(R"({"description":)"));
}

// The assistant's step lines name every tool in the window's language, never by its
// German name in an English window.
TEST(KiTools, EveryToolHasAStepLineInEachLanguage) {
  for (const Json& t : tools()) {
    const std::string name = t["name"].get<std::string>();
    for (plattform::Lang l : {plattform::Lang::En, plattform::Lang::De, plattform::Lang::Tr, plattform::Lang::Pl})
      EXPECT_NE(konto_ui::ki::step_description(l, name), name) << name;
  }
  EXPECT_EQ(konto_ui::ki::step_description(plattform::Lang::En, "zellen_schreiben"), "Cells written");
}

TEST(KiTools, ToolWritesItsKeysInByteOrder) {
  Json t = tool("x", "y", {{"b", s("zwei")}, {"a", {{"type", "boolean"}}}}, {"b"});
  EXPECT_EQ(t.dump(),
            R"({"description":"y","inputSchema":{"properties":{"a":{"type":"boolean"},"b":{"description":"zwei",)"
            R"("type":"string"}},"required":["b"],"type":"object"},"name":"x"})");
}

// [SECTION] Readers

TEST(KiArgs, MissingKeysAndNonObjectsReadAsNull) {
  EXPECT_TRUE(arg(Json::parse(R"({"a":1})"), "b").is_null());
  EXPECT_TRUE(arg(Json::array({1, 2}), "a").is_null());
  EXPECT_EQ(arg(Json::parse(R"({"a":1})"), "a"), 1);
}

TEST(KiArgs, EachReaderTakesOnlyItsTypes) {
  struct Case {
    const char* json;
    std::optional<bool> flag;
    std::optional<std::uint64_t> count;
    std::optional<double> number;
  };
  const Case cases[] = {
      {"true", true, std::nullopt, std::nullopt},
      {"\"ja\"", std::nullopt, std::nullopt, std::nullopt},
      {"3", std::nullopt, 3u, 3.0},
      {"-3", std::nullopt, std::nullopt, -3.0},
      {"2.5", std::nullopt, std::nullopt, 2.5},
      {"\"4\"", std::nullopt, std::nullopt, std::nullopt},
      {"null", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    Json v = Json::parse(c.json);
    EXPECT_EQ(flag(v), c.flag) << c.json;
    EXPECT_EQ(count(v), c.count) << c.json;
    EXPECT_EQ(number(v), c.number) << c.json;
  }
  EXPECT_EQ(text(Json(5)), "");
  EXPECT_EQ(text(Json("Umsatz")), "Umsatz");
}

TEST(KiArgs, NumericTextReadsAsTheUserTypesIt) {
  cellaro::kern::LangScope german(cellaro::kern::Lang::De);
  EXPECT_EQ(number_or_text(Json("1.234,5")), 1234.5);
  EXPECT_EQ(number_or_text(Json(7)), 7.0);
  EXPECT_EQ(number_or_text(Json("sieben")), std::nullopt);
  EXPECT_EQ(number_or_text(Json(true)), std::nullopt);
}

TEST(KiArgs, AreasAndCells) {
  EXPECT_EQ(area(Json("B3")), (cellaro::kern::Area{2, 1, 2, 1}));
  EXPECT_EQ(area(Json("$A$1:D12")), (cellaro::kern::Area{0, 0, 11, 3}));
  EXPECT_EQ(area(Json("irgendwo")), std::nullopt);
  EXPECT_EQ(area(Json(3)), std::nullopt);
  EXPECT_EQ(cell(Json("C4")), (cellaro::kern::Pos{3, 2}));
  EXPECT_EQ(cell(Json("C4:D5")), std::nullopt);
  EXPECT_EQ(cell(Json("XFE1")), std::nullopt);
}

TEST(KiArgs, Colours) {
  using cellaro::kern::Rgb;
  EXPECT_EQ(colour(Json(3)), std::nullopt);                              // leave it
  EXPECT_EQ(colour(Json("")), Colour{});                                 // remove it
  EXPECT_EQ(colour(Json("#E6F2E")), Colour{});                           // five digits: remove
  EXPECT_EQ(colour(Json("##E6F2EA")), (Colour{Rgb{0xE6, 0xF2, 0xEA}}));  // every "#" skipped
  EXPECT_EQ(colour(Json("1e5e34")), (Colour{Rgb{0x1E, 0x5E, 0x34}}));
  EXPECT_EQ(colour(Json("#ZZ0080")), (Colour{Rgb{0, 0, 0x80}}));         // a bad pair is 0
}

TEST(KiArgs, RowAndColumnSpans) {
  EXPECT_EQ(row_span(Json("5")), (Span{4, 4}));
  EXPECT_EQ(row_span(Json(" 5 : +7 ")), (Span{4, 6}));
  EXPECT_EQ(row_span(Json("7:5")), (Span{6, 4}));
  EXPECT_EQ(row_span(Json("4294967295")), (Span{4294967294u, 4294967294u}));
  for (const char* bad : {"0", "4294967296", "5:", "-5", "5:x", "", "1.5"})
    EXPECT_EQ(row_span(Json(bad)), std::nullopt) << bad;
  EXPECT_EQ(row_span(Json(5)), std::nullopt);
  EXPECT_EQ(col_span(Json("c")), (Span{2, 2}));
  EXPECT_EQ(col_span(Json("C : e")), (Span{2, 4}));
  EXPECT_EQ(col_span(Json("XFD")), (Span{16383, 16383}));
  for (const char* bad : {"XFE", "ABCD", "C1", "", ":"}) EXPECT_EQ(col_span(Json(bad)), std::nullopt) << bad;
}

TEST(KiArgs, AbsoluteAreas) {
  EXPECT_EQ(absolute({0, 0, 11, 1}), "$A$1:$B$12");
  EXPECT_EQ(absolute({2, 1, 2, 1}), "$B$3");
  EXPECT_EQ(absolute({1048575, 16383, 1048575, 16383}), "$XFD$1048576");
}

}  // namespace
}  // namespace ki
