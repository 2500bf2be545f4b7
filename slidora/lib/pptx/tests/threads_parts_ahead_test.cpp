// Parts parsed ahead on helper threads: the same trees, the same charges to the budget and the
// same refusals as parts parsed where they are read, also when parts go before they are read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "slidora/pptx/package.h"
#include "support.h"

namespace slidora::pptx::read {
namespace {

using testing::zip_of;

// Names, attributes, texts and children, written out.
void write(const xml::El& e, std::string& out) {
  out += '<';
  out += e.name;
  for (const auto& [k, v] : e.attrs) out += " " + std::string(k) + "=\"" + std::string(v) + "\"";
  out += '>';
  out += e.text;
  for (const xml::El& c : e.children) write(c, out);
  out += "</>";
}

// Slides of growing size, a damaged one, one with text in pieces, and their relationships.
std::vector<std::pair<std::string, std::string>> deck_parts(int slides) {
  std::vector<std::pair<std::string, std::string>> parts;
  for (int i = 1; i <= slides; ++i) {
    std::string xml =
        "<p:sld xmlns:p=\"urn:p\" xmlns:a=\"urn:a\" xmlns:q=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships\"><p:cSld><p:spTree>";
    for (int k = 0; k <= i; ++k)
      xml += "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(k) + "\" q:id=\"rId" + std::to_string(k) +
             "\"/></p:nvSpPr><p:txBody><a:p><a:r><a:t>Text &amp; " + std::to_string(i) +
             "<![CDATA[ <roh> ]]>&#x263A;</a:t></a:r></a:p></p:txBody></p:sp>";
    if (i == 7) xml += "<p:sp>a & b</p:sp>";  // an '&' that starts no reference
    xml += "</p:spTree></p:cSld></p:sld>";
    const std::string name = "ppt/slides/slide" + std::to_string(i) + ".xml";
    parts.emplace_back(name, xml);
    parts.emplace_back("ppt/slides/_rels/slide" + std::to_string(i) + ".xml.rels",
                       "<Relationships><Relationship Id=\"rId1\" Target=\"../slideLayouts/slideLayout1.xml\"/>"
                       "</Relationships>");
  }
  return parts;
}

std::vector<std::string> names_of(const std::vector<std::pair<std::string, std::string>>& parts) {
  std::vector<std::string> names;
  for (const auto& [name, data] : parts) names.push_back(name);
  return names;
}

struct Outcome {
  std::vector<std::string> trees;  // "-" for a part that gave none
  std::uint64_t elements = 0, bytes = 0;
  bool over = false;
  bool operator==(const Outcome&) const = default;
};

// Every listed part asked for in order, with or without helpers parsing them ahead; each part is
// let go after it is read, and `gone` parts before anything is read.
Outcome read_all(const std::string& zip, const std::vector<std::string>& names, plattform::ReadLimits limits,
                 bool ahead, const std::vector<std::string>& gone = {}) {
  plattform::ReadBudget budget(limits);
  auto pkg = Package::open(zip, budget);
  Outcome out;
  if (!pkg) {
    out.over = true;
    return out;
  }
  std::optional<PartsAhead> helpers;
  if (ahead) helpers.emplace(*pkg, names, 2);
  for (const std::string& name : gone) pkg->release(name);
  for (const std::string& name : names) {
    auto tree = pkg->xml(name);
    std::string text;
    if (tree) write(*tree, text);
    else text = "-";
    out.trees.push_back(std::move(text));
    pkg->release(name);
  }
  out.elements = budget.elements_taken();
  out.bytes = budget.bytes_taken();
  out.over = budget.over();
  return out;
}

TEST(PartsAhead, GiveTheTreesAndChargesOfPartsParsedWhereTheyAreRead) {
  const auto parts = deck_parts(40);
  const std::string zip = zip_of(parts);
  const auto names = names_of(parts);
  const Outcome here = read_all(zip, names, {}, false);
  EXPECT_EQ(read_all(zip, names, {}, true), here);
  EXPECT_FALSE(here.over);
  EXPECT_EQ(here.trees[12], "-");  // the damaged slide
  EXPECT_NE(here.trees[0].find("Text & 1 <roh> \u263A"), std::string::npos) << here.trees[0];
  EXPECT_NE(here.trees[0].find("r:id=\"rId0\""), std::string::npos) << here.trees[0];

  // A part asked for twice is parsed again; parts let go first give nothing.
  std::vector<std::string> twice = names;
  twice.insert(twice.begin() + 10, names[30]);
  const std::vector<std::string> gone{names[20], names[21], names[60]};
  EXPECT_EQ(read_all(zip, twice, {}, true, gone), read_all(zip, twice, {}, false, gone));
}

TEST(PartsAhead, RefuseWhereTheReadWouldHaveRefused) {
  const auto parts = deck_parts(40);
  const std::string zip = zip_of(parts);
  const auto names = names_of(parts);
  const Outcome ample = read_all(zip, names, {}, false);
  for (double share : {0.5, 0.8, 0.95, 0.999}) {
    const plattform::ReadLimits bytes{static_cast<std::uint64_t>(static_cast<double>(ample.bytes) * share),
                                      plattform::ReadLimits{}.elements};
    const Outcome here = read_all(zip, names, bytes, false);
    EXPECT_TRUE(here.over) << share;
    EXPECT_EQ(read_all(zip, names, bytes, true), here) << share;
    const plattform::ReadLimits elements{plattform::ReadLimits{}.bytes,
                                         static_cast<std::uint64_t>(static_cast<double>(ample.elements) * share)};
    const Outcome counted = read_all(zip, names, elements, false);
    EXPECT_TRUE(counted.over) << share;
    EXPECT_EQ(read_all(zip, names, elements, true), counted) << share;
  }
  const plattform::ReadLimits exact{ample.bytes, ample.elements};
  EXPECT_EQ(read_all(zip, names, exact, true), ample);
}

}  // namespace
}  // namespace slidora::pptx::read
