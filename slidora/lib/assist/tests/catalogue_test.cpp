// The tool catalogue against the hand-written file, one tool a line, and the rules every
// schema keeps.
#include "slidora/assist/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using slidora::ki::Json;

std::vector<std::string> golden_lines() {
  std::ifstream in(std::filesystem::path(TARVOLO_TEST_DIR) / "tests" / "data" / "catalogue.jsonl", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(Catalogue, EqualsTheGoldenFileToolByTool) {
  const std::vector<Json> tools = slidora::ki::werkzeuge();
  const std::vector<std::string> golden = golden_lines();
  ASSERT_EQ(golden.size(), 19u);
  ASSERT_EQ(tools.size(), golden.size());
  for (std::size_t i = 0; i < tools.size(); ++i) EXPECT_EQ(tools[i].dump(), golden[i]) << "tool " << i + 1;
}

// Walks every schema below a tool's properties.
void walk(const Json& schema, const std::string& where) {
  ASSERT_TRUE(schema.is_object()) << where;
  for (auto it = schema.begin(); it != schema.end(); ++it) {
    const std::string& k = it.key();
    EXPECT_TRUE(k == "type" || k == "description" || k == "items" || k == "properties" || k == "required")
        << where << " has " << k;
  }
  EXPECT_NE(schema.value("type", ""), "integer") << where;
  if (schema.contains("items")) walk(schema["items"], where + ".items");
  if (schema.contains("properties"))
    for (auto it = schema["properties"].begin(); it != schema["properties"].end(); ++it) walk(*it, where + "." + it.key());
}

TEST(Catalogue, SchemasUseOnlyTheAllowedKeywordsAndRequireKnownNames) {
  for (const Json& t : slidora::ki::werkzeuge()) {
    const std::string name = t["name"];
    const Json& input = t["inputSchema"];
    EXPECT_EQ(input["type"], "object") << name;
    ASSERT_TRUE(input["properties"].is_object()) << name;
    ASSERT_TRUE(input["required"].is_array()) << name;
    for (const Json& r : input["required"]) EXPECT_TRUE(input["properties"].contains(r.get<std::string>())) << name << " " << r;
    walk(input, name);
  }
}

TEST(Catalogue, HelpersBuildTheirSchemas) {
  EXPECT_EQ(slidora::ki::zahl("Left").dump(), R"({"description":"Left","type":"number"})");
  EXPECT_EQ(slidora::ki::text("Title").dump(), R"({"description":"Title","type":"string"})");
  EXPECT_EQ(slidora::ki::werkzeug("t", "d", Json::object(), {}).dump(),
            R"({"description":"d","inputSchema":{"properties":{},"required":[],"type":"object"},"name":"t"})");
}

TEST(Catalogue, IsTheSameForEveryCall) { EXPECT_EQ(slidora::ki::werkzeuge(), slidora::ki::werkzeuge()); }

}  // namespace
