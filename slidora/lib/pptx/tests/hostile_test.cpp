// Hostile packages, most of a few kilobytes, that would grow to gigabytes or take minutes if the
// readers let them: each ends in a one-line error or in a deck, with the default budget and
// within 90 seconds of processor time and 2 GB of memory, never a signal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "plattform/lang.h"
#include "slidora/pptx/chart.h"
#include "slidora/pptx/geometry.h"
#include "slidora/pptx/reader.h"
#include "support.h"
#include "testsupport/lang.h"
#include "testsupport/limited.h"

namespace slidora::pptx::read::hostile {
namespace {

const std::string kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kNs =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\""
    " xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\""
    " xmlns:r=\"" + kRelNs + "\"";

std::string repeat(std::string_view s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

std::string numbered(std::size_t n, const std::function<std::string(std::size_t)>& each) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += each(i);
  return out;
}

// A presentation of one slide: `slide` is the whole slide part, `chart` (if any) the part its
// relationship rId2 names.
std::string deck(const std::string& slide, const std::string& chart = {}) {
  auto rels = [](const std::vector<std::pair<std::string, std::string>>& kind_target) {
    std::string s = "<Relationships>";
    int n = 0;
    for (const auto& [kind, target] : kind_target)
      s += "<Relationship Id=\"rId" + std::to_string(++n) + "\" Type=\"" + kRelNs + "/" + kind + "\" Target=\"" +
           target + "\"/>";
    return s + "</Relationships>";
  };
  testing::Entries parts = {
      {"[Content_Types].xml", "<Types/>"},
      {"_rels/.rels", rels({{"officeDocument", "ppt/presentation.xml"}})},
      {"ppt/presentation.xml", "<p:presentation" + kNs + "><p:sldIdLst><p:sldId id=\"256\" r:id=\"rId1\"/>"
                               "</p:sldIdLst></p:presentation>"},
      {"ppt/_rels/presentation.xml.rels", rels({{"slide", "slides/s.xml"}})},
      {"ppt/slides/s.xml", slide},
      {"ppt/slides/_rels/s.xml.rels",
       rels({{"slideLayout", "../slideLayouts/none.xml"}, {"chart", "../charts/c.xml"}})},
  };
  if (!chart.empty()) parts.emplace_back("ppt/charts/c.xml", chart);
  return testing::zip_of(parts);
}

std::string slide_of(const std::string& shapes, const std::string& root_attrs = {}) {
  return "<p:sld" + kNs + root_attrs + "><p:cSld><p:spTree>" + shapes + "</p:spTree></p:cSld></p:sld>";
}

std::string frame_of_chart(std::size_t id) {
  return "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"c\"/>"
         "</p:nvGraphicFramePr><p:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"914400\" cy=\"914400\"/></p:xfrm>"
         "<a:graphic><a:graphicData><c:chart r:id=\"rId2\"/></a:graphicData></a:graphic></p:graphicFrame>";
}

std::string chart_of(const std::string& series) {
  return "<c:chartSpace" + kNs + "><c:chart><c:plotArea><c:barChart>" + series +
         "</c:barChart></c:plotArea></c:chart></c:chartSpace>";
}

// A point count alone stands for that many (empty) points.
std::string points_of(const char* element, const char* cache, std::size_t points) {
  return std::string("<c:") + element + "><c:" + cache + "><c:ptCount val=\"" + std::to_string(points) + "\"/></c:" +
         cache + "></c:" + element + ">";
}

std::string points_series(std::size_t points) { return "<c:ser>" + points_of("val", "numLit", points) + "</c:ser>"; }

std::string table_frame(const std::string& grid, const std::string& rows) {
  return "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"2\" name=\"t\"/></p:nvGraphicFramePr><p:xfrm>"
         "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"914400\" cy=\"914400\"/></p:xfrm><a:graphic><a:graphicData><a:tbl>"
         "<a:tblGrid>" + grid + "</a:tblGrid>" + rows + "</a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
}

std::string shape_with(const std::string& inside_sp_pr, const std::string& text = {}) {
  return "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"s\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr><a:xfrm>"
         "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"914400\" cy=\"914400\"/></a:xfrm>" + inside_sp_pr + "</p:spPr>" +
         (text.empty() ? "" : "<p:txBody><a:bodyPr/><a:p><a:r><a:t>" + text + "</a:t></a:r></a:p></p:txBody>") +
         "</p:sp>";
}

enum class Want { Deck, TooLarge };

struct Case {
  const char* name;
  std::function<std::string()> file;
  Want want;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"PlainSlide", [] { return deck(slide_of(shape_with("", "Hello"))); }, Want::Deck},
      // Each end tag names no open element and was looked for through the whole stack.
      {"EndTagsMatchingNothingUnderADeepStack",
       [] { return deck(slide_of(repeat("<a:x>", 300000) + repeat("</a:y>", 300000))); }, Want::Deck},
      // The guides were evaluated again for every path.
      {"ManyGuidesAndManyPathsOfOneSize",
       [] {
         const std::string guides = numbered(20000, [](std::size_t i) {
           return "<a:gd name=\"g" + std::to_string(i) + "\" fmla=\"*/ w " + std::to_string(i) + " 50000\"/>";
         });
         const std::string path = "<a:path w=\"100\" h=\"100\"><a:moveTo><a:pt x=\"g7\" y=\"0\"/></a:moveTo></a:path>";
         return deck(slide_of(shape_with("<a:custGeom><a:gdLst>" + guides + "</a:gdLst><a:pathLst>" +
                                         repeat(path, 20000) + "</a:pathLst></a:custGeom>")));
       },
       Want::Deck},
      // Every element copied the list of prefixes in scope.
      {"ARootDeclaringManyRelationshipPrefixes",
       [] {
         const std::string prefixes = numbered(200000, [](std::size_t i) {
           return " xmlns:q" + std::to_string(i) + "=\"" + kRelNs + "\"";
         });
         return deck(slide_of(repeat(shape_with(""), 2000), prefixes));
       },
       Want::Deck},
      // Each attribute took a slot in the tokenizer and two strings before any was charged.
      {"AStartTagWithMillionsOfAttributes",
       [] {
         std::string tag(50'000'000, 'x');
         for (std::size_t i = 0; i < tag.size(); i += 2) tag[i] = ' ';
         return deck("<p:sld" + kNs + tag + "><p:cSld><p:spTree/></p:cSld></p:sld>");
       },
       Want::Deck},
      {"ChartSeriesOfTenThousandPointsEach",
       [] { return deck(slide_of(frame_of_chart(2)), chart_of(repeat(points_series(10000), 20000))); },
       Want::TooLarge},
      {"ManyFramesShowingOneChart",
       [] {
         return deck(slide_of(numbered(6000, [](std::size_t i) { return frame_of_chart(i + 2); })),
                     chart_of("<c:ser>" + points_of("cat", "strLit", 10000) + points_of("val", "numLit", 10000) +
                              "</c:ser>"));
       },
       Want::TooLarge},
      {"AWideGridOverManyEmptyRows",
       [] { return deck(slide_of(table_frame(repeat("<a:gridCol w=\"10\"/>", 100000), repeat("<a:tr/>", 100000)))); },
       Want::TooLarge},
      {"OneWideRowOverManyEmptyRows",
       [] {
         const std::string wide = "<a:tr>" + repeat("<a:tc/>", 20000) + "</a:tr>";
         return deck(slide_of(table_frame("", wide + repeat("<a:tr/>", 20000))));
       },
       Want::TooLarge},
      {"OneTextRunOfTensOfMegabytes", [] { return deck(slide_of(shape_with("", std::string(20 << 20, 'x')))); },
       Want::TooLarge},
  };
  return all;
}

constexpr int kDeck = 10, kTooLarge = 11, kOtherError = 12, kUnsound = 13;
constexpr std::uint64_t kMemoryMb = 2048;

// The read runs in a child under the limits of the rule for hostile files: 90 seconds of
// processor time and 2 GB of memory.
testsupport::Ended read_in_child(const std::string& file) {
  return testsupport::run_limited(
      [&] {
        auto got = read_package(file);
        if (got) return got->deck.slides.size() == 1 ? kDeck : kUnsound;
        if (got.error().message.find('\n') != std::string::npos || got.error().message.empty()) return kUnsound;
        // Over the budget, not out of memory: running out is what the budget is there to prevent.
        if (got.error().kind == plattform::ErrorKind::TooLarge && got.error() != plattform::too_large_to_open_memory())
          return kTooLarge;
        return kOtherError;
      },
      {.memory = kMemoryMb << 20, .cpu = std::chrono::seconds(90)});
}

class Hostile : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Hostile, EndsInAnErrorOrADeckWithinTheBudget) {
  testsupport::LangGuard en(plattform::Lang::En);
  const Case& c = cases()[GetParam()];
  const std::string file = c.file();
  EXPECT_LT(file.size(), 600u << 10);
  const testsupport::Ended e = read_in_child(file);
  EXPECT_EQ(e.signal, 0);
  EXPECT_EQ(e.code, c.want == Want::Deck ? kDeck : kTooLarge);
  EXPECT_LE(e.peak_mb, kMemoryMb);
}

INSTANTIATE_TEST_SUITE_P(Packages, Hostile, ::testing::Range(std::size_t{0}, cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) { return cases()[i.param].name; });

xml::El tree(const std::string& text) {
  auto e = xml::parse(text);
  EXPECT_TRUE(e) << text.substr(0, 80);
  return e ? *e : xml::El{};
}

TEST(HostileCharges, ChartSeriesAndPointsGoToTheBudget) {
  const xml::El many = tree(chart_of(repeat("<c:ser/>", 300)));
  EXPECT_EQ(chart(many, ColorCtx{})->series.size(), 300u);
  plattform::ReadBudget few(plattform::ReadLimits{std::uint64_t{1} << 30, 200});
  EXPECT_FALSE(chart(many, ColorCtx{}, &few));
  EXPECT_TRUE(few.over());

  plattform::ReadBudget budget;
  auto one = chart(tree(chart_of("<c:ser>" + points_of("cat", "strLit", 500) + points_of("val", "numLit", 500) +
                                 "</c:ser>")),
                   ColorCtx{}, &budget);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->series[0].values.size(), 500u);
  EXPECT_GE(budget.elements_taken(), 1001u);
}

TEST(HostileCharges, GuidesAreEvaluatedOncePerPathSizeAndCharged) {
  const std::string guides = numbered(100, [](std::size_t i) {
    return "<gd name=\"g" + std::to_string(i) + "\" fmla=\"*/ w 1 " + std::to_string(i + 1) + "\"/>";
  });
  auto geometry = [&](bool sizes_differ) {
    return tree("<custGeom><gdLst>" + guides + "</gdLst><pathLst>" + numbered(100, [&](std::size_t i) {
                  const std::string w = std::to_string(sizes_differ ? 100 + i : 100);
                  return "<path w=\"" + w + "\" h=\"100\"><moveTo><pt x=\"g0\" y=\"0\"/></moveTo></path>";
                }) +
                "</pathLst></custGeom>");
  };
  plattform::ReadBudget same;
  const auto paths = cust_geom(geometry(false), 100, 100, &same);
  ASSERT_EQ(paths.size(), 100u);
  EXPECT_EQ(same.elements_taken(), 100u);
  // Every path of its own size evaluates them again, until the budget ends it.
  plattform::ReadBudget few(plattform::ReadLimits{std::uint64_t{1} << 30, 1000});
  EXPECT_LT(cust_geom(geometry(true), 100, 100, &few).size(), 100u);
  EXPECT_TRUE(few.over());
  // The guides of a path of another size are its own.
  const auto both = cust_geom(tree("<custGeom><gdLst><gd name=\"q\" fmla=\"*/ w 1 2\"/></gdLst><pathLst>"
                                   "<path w=\"100\" h=\"10\"><moveTo><pt x=\"q\" y=\"0\"/></moveTo></path>"
                                   "<path w=\"40\" h=\"10\"><moveTo><pt x=\"q\" y=\"0\"/></moveTo></path>"
                                   "<path w=\"100\" h=\"10\"><moveTo><pt x=\"q\" y=\"0\"/></moveTo></path>"
                                   "</pathLst></custGeom>"),
                              100, 10);
  ASSERT_EQ(both.size(), 3u);
  for (const auto& p : both) EXPECT_FLOAT_EQ(std::get<slidora::model::Seg::Move>(p.segs[0].v).x, 0.5f);
}

}  // namespace
}  // namespace slidora::pptx::read::hostile
