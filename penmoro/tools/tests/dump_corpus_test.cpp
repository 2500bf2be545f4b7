// penmoro-dump over real Word files from another project, compared with what python-docx
// reads from them (a table made once by docx_reference.py); known differences are listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "plattform/process.h"
#include "plattform/zip/archive.h"
#include "testsupport/files.h"

namespace {

namespace fs = std::filesystem;

fs::path here() { return fs::path(TARVOLO_TEST_DIR) / "tests"; }

std::optional<fs::path> corpus() { return fs::path(TARVOLO_SOURCE_DIR) / "tests" / "corpus" / "docx" / "python-docx"; }

// file → lines "story TAB text" from a table "file TAB story TAB text".
std::map<std::string, std::vector<std::string>> read_table(const fs::path& p) {
  std::map<std::string, std::vector<std::string>> out;
  std::ifstream f(p);
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    out[line.substr(0, tab)].push_back(tab == std::string::npos ? "" : line.substr(tab + 1));
  }
  return out;
}

plattform::ProcessOutput dump(const fs::path& file) {
  auto r = plattform::run_process({PENMORO_DUMP, file.string()});
  EXPECT_TRUE(r) << r.error().message;
  return r ? *r : plattform::ProcessOutput{};
}

// Our lines as "story TAB text", dropping the index, style and list level.
std::vector<std::string> story_and_text(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::size_t i = 0;
    for (int k = 0; k < 4; ++k) {
      const auto tab = line.find('\t', i);
      f.push_back(line.substr(i, tab - i));
      i = tab == std::string::npos ? line.size() : tab + 1;
    }
    lines.push_back(f[0] + "\t" + line.substr(i));
  }
  return lines;
}

TEST(DumpCorpus, AgreesWithPythonDocx) {
  auto dir = corpus();
  ASSERT_TRUE(fs::is_directory(*dir)) << "no python-docx corpus at " << *dir;
  const auto reference = read_table(here() / "data" / "docx_reference.tsv");
  const auto known = read_table(here() / "data" / "docx_reference_known.tsv");
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(*dir))
    if (e.path().extension() == ".docx") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 40u);
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    const auto out = dump(file);
    ASSERT_EQ(out.exit_code, 0) << name << ": " << out.err;
    const auto ours = story_and_text(out.out);
    auto ref = reference.find(name);
    const std::vector<std::string> theirs = ref == reference.end() ? std::vector<std::string>{} : ref->second;
    if (known.count(name)) {
      EXPECT_NE(ours, theirs) << name << " is listed as differing from python-docx but no longer does";
    } else {
      EXPECT_EQ(ours, theirs) << name;
    }
  }
  for (const auto& [name, reason] : known)
    EXPECT_TRUE(fs::exists(*dir / name)) << "listed file " << name << " is not in the corpus";
}

TEST(Dump, LineFormatAndEscapes) {
  const testsupport::TempDir tmp("penmoro-dump-test");
  const fs::path& dir = tmp.path;
  std::ofstream(dir / "a.md") << "# Titel\n\n- eins\\zwei\n\n  - tief\n";
  const auto md = dump(dir / "a.md");
  EXPECT_EQ(md.exit_code, 0);
  EXPECT_EQ(md.out,
            "body\t0\tHeading1\t-\tTitel\n"
            "body\t1\tNormal\t0\teins\\\\zwei\n"
            "body\t2\tNormal\t1\ttief\n");
  // A Word table cell whose text holds a tab, a carriage return and a line break.
  auto zip = plattform::zip::Writer::create();
  ASSERT_TRUE(zip);
  ASSERT_TRUE(zip->add("word/document.xml",
                       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                       "<w:tbl><w:tr><w:tc/><w:tc><w:p><w:r><w:t>a</w:t><w:tab/><w:t>b&#13;c</w:t><w:br/>"
                       "<w:t>d</w:t></w:r></w:p></w:tc></w:tr></w:tbl></w:body></w:document>"));
  auto bytes = zip->finish();
  ASSERT_TRUE(bytes);
  std::ofstream(dir / "t.docx", std::ios::binary) << *bytes;
  EXPECT_EQ(dump(dir / "t.docx").out,
            "cell(0,0)\t0\tNormal\t-\t\n"
            "cell(0,1)\t1\tNormal\t-\ta\\tb\\rc\\nd\n"
            "body\t2\tNormal\t-\t\n");
  std::ofstream(dir / "kaputt.docx") << "PK\x03\x04 not a package";
  const auto bad = dump(dir / "kaputt.docx");
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
  EXPECT_NE(bad.err.find("not a Word document"), std::string::npos) << bad.err;
}

}  // namespace
