// slidora-dump on broken and hostile files: each gives the deck or one line on standard error
// with exit status 1, within the time limit it is given; none aborts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "plattform/process.h"
#include "plattform/zip/archive.h"
#include "testsupport/files.h"

namespace {

namespace fs = std::filesystem;

const std::string kNs =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string zip(const std::vector<std::pair<std::string, std::string>>& entries) {
  auto w = plattform::zip::Writer::create();
  EXPECT_TRUE(w);
  for (const auto& [name, data] : entries) EXPECT_TRUE(w->add(name, data));
  auto bytes = w->finish();
  EXPECT_TRUE(bytes);
  return bytes ? *bytes : std::string();
}

// A package whose one slide is `slide`.
std::string deck(const std::string& slide, const std::string& presentation = "") {
  return zip({
      {"[Content_Types].xml", "<Types/>"},
      {"_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + kRel +
                          "officeDocument\" Target=\"ppt/presentation.xml\"/></Relationships>"},
      {"ppt/presentation.xml", presentation.empty() ? "<p:presentation" + kNs +
                                                          "><p:sldIdLst><p:sldId id=\"256\" r:id=\"rId1\"/>"
                                                          "</p:sldIdLst></p:presentation>"
                                                    : presentation},
      {"ppt/_rels/presentation.xml.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + kRel +
                                              "slide\" Target=\"slides/s.xml\"/></Relationships>"},
      {"ppt/slides/s.xml", slide},
  });
}

std::string repeat(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

TEST(Hostile, OneLineOrADeck) {
  const std::string box = "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"b\"/></p:nvSpPr><p:spPr/><p:txBody><a:p><a:r>"
                          "<a:t>innen</a:t></a:r></a:p></p:txBody></p:sp>";
  const std::size_t depth = 200000;
  struct Case {
    std::string name, bytes;
    int exit;
  } cases[] = {
      {"text.pptx", "Das ist keine Präsentation.", 1},
      {"legacy.pptx", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'), 1},
      {"empty-zip.pptx", zip({{"a.txt", "a"}}), 1},
      {"broken-main.pptx", deck("<p:sld/>", "<p:presentation>&</p:presentation>"), 1},
      {"broken-slide.pptx", deck("<p:sld" + kNs + "><p:cSld><p:spTree>" + box), 0},
      {"deep-groups.pptx",
       deck("<p:sld" + kNs + "><p:cSld><p:spTree>" +
            repeat("<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"9\" name=\"g\"/></p:nvGrpSpPr>", depth) + box +
            repeat("</p:grpSp>", depth) + box + "</p:spTree></p:cSld></p:sld>"),
       0},
      {"deep-arcs.pptx",
       deck("<p:sld" + kNs + "><p:cSld><p:spTree><p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"f\"/></p:nvSpPr><p:spPr>"
            "<a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"100\" cy=\"100\"/></a:xfrm><a:custGeom><a:pathLst><a:path>" +
            repeat("<a:arcTo wR=\"1e308\" hR=\"1e308\" stAng=\"1e308\" swAng=\"1e308\"/>", 20000) +
            "</a:path></a:pathLst></a:custGeom></p:spPr></p:sp>" + box + "</p:spTree></p:cSld></p:sld>"),
       0},
  };
  testsupport::TempDir t("slidora-hostile");
  plattform::ProcessOptions options;
  options.timeout = std::chrono::seconds(120);
  for (const Case& c : cases) {
    const fs::path file = t.path / c.name;
    std::ofstream(file, std::ios::binary) << c.bytes;
    auto run = plattform::run_process({SLIDORA_DUMP, "--time-limit", "60", file.string()}, options);
    ASSERT_TRUE(run) << c.name << ": " << run.error().message;
    EXPECT_EQ(run->exit_code, c.exit) << c.name << ": " << run->err;
    if (c.exit == 1) {
      EXPECT_EQ(std::count(run->err.begin(), run->err.end(), '\n'), 1) << c.name << ": " << run->err;
      EXPECT_TRUE(run->out.empty()) << c.name;
    } else {
      EXPECT_NE(run->out.find("innen"), std::string::npos) << c.name << ": " << run->out;
    }
  }
}

// Failures in the kit's language rule: C and POSIX locales give English, as the program would
// tell them; a German locale German. A cut-short archive is damaged, not some other file.
TEST(Hostile, FailuresInTheLanguageOfTheLocale) {
  testsupport::TempDir t("slidora-lang");
  const std::string whole = deck("<p:sld" + kNs + "/>");
  const struct {
    std::string name, bytes, locale, want;
  } cases[] = {
      {"text.pptx", "Das ist keine Präsentation.", "C.UTF-8", "The file is not a PowerPoint presentation."},
      {"text.pptx", "Das ist keine Präsentation.", "POSIX", "The file is not a PowerPoint presentation."},
      {"cut.pptx", whole.substr(0, whole.size() / 2), "C.UTF-8", "The PowerPoint file is damaged and cannot be read in full."},
      {"cut.pptx", whole.substr(0, whole.size() / 2), "de_DE.UTF-8",
       "Die PowerPoint-Datei ist beschädigt und lässt sich nicht vollständig lesen."},
      {"main.pptx", deck("<p:sld/>", "<p:presentation>&</p:presentation>"), "C.UTF-8",
       "The PowerPoint file is damaged (presentation.xml)."},
  };
  for (const auto& c : cases) {
    const fs::path file = t.path / c.name;
    std::ofstream(file, std::ios::binary) << c.bytes;
    plattform::ProcessOptions options;
    options.env_set = {"ORBELA_SPRACHE=", "LANGUAGE=", "LC_MESSAGES=", "LANG=", "LC_ALL=" + c.locale};
    auto run = plattform::run_process({SLIDORA_DUMP, file.string()}, options);
    ASSERT_TRUE(run) << run.error().message;
    EXPECT_EQ(run->exit_code, 1) << c.name;
    EXPECT_EQ(run->err, file.string() + ": " + c.want + "\n") << c.name << " " << c.locale;
  }
}

// A shape the reader passes over inside groups nested too deep is not dropped without a word:
// the one line the window's band shows after the import goes to standard error, and the rest
// of the deck comes out.
TEST(Hostile, AShapeInGroupsNestedTooDeepIsToldAsLost) {
  const std::string box = "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"b\"/></p:nvSpPr><p:spPr/><p:txBody><a:p><a:r>"
                          "<a:t>innen</a:t></a:r></a:p></p:txBody></p:sp>";
  const std::string outside = "<p:sp><p:nvSpPr><p:cNvPr id=\"3\" name=\"c\"/></p:nvSpPr><p:spPr/><p:txBody><a:p>"
                              "<a:r><a:t>draussen</a:t></a:r></a:p></p:txBody></p:sp>";
  const std::size_t depth = 3000;
  testsupport::TempDir t("slidora-deep");
  const fs::path file = t.path / "deep.pptx";
  std::ofstream(file, std::ios::binary)
      << deck("<p:sld" + kNs + "><p:cSld><p:spTree>" +
              repeat("<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"9\" name=\"g\"/></p:nvGrpSpPr>", depth) + box +
              repeat("</p:grpSp>", depth) + outside + "</p:spTree></p:cSld></p:sld>");
  plattform::ProcessOptions options;
  options.env_set = {"ORBELA_SPRACHE=", "LANGUAGE=", "LC_MESSAGES=", "LANG=", "LC_ALL=C.UTF-8"};
  auto run = plattform::run_process({SLIDORA_DUMP, file.string()}, options);
  ASSERT_TRUE(run) << run.error().message;
  EXPECT_EQ(run->exit_code, 0) << run->err;
  EXPECT_NE(run->out.find("draussen"), std::string::npos) << run->out;
  EXPECT_EQ(run->out.find("innen"), std::string::npos) << run->out;
  EXPECT_EQ(run->err, file.string() +
                          ": This PowerPoint file contains what Slidora can't keep yet: damaged or oversized parts of "
                          "the file (1). It is missing here or simplified. The original stays as it is: Slidora "
                          "saves your changes as a copy.\n");
}

}  // namespace
