// The font database: which files a folder scan reads and what it records, and the CSS choice
// of a face by stretch, style and weight over records made by hand.
#include "plattform/text/font_db.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace plattform::text {
namespace {

namespace fs = std::filesystem;

const fs::path DEJAVU = "/usr/share/fonts/truetype/dejavu";

TEST(FontDb, ScanReadsFontFilesAtAnyDepth) {
  TESTSUPPORT_NEEDS(fs::exists(DEJAVU / "DejaVuSans.ttf")) << "DejaVu fonts are not installed";
  testsupport::TempDir dir("font-db");
  fs::create_directories(dir.path / "a" / "b");
  fs::copy_file(DEJAVU / "DejaVuSans.ttf", dir.path / "a" / "DejaVuSans.ttf");
  fs::copy_file(DEJAVU / "DejaVuSans-Bold.ttf", dir.path / "a" / "b" / "DejaVuSans-Bold.TTF");
  fs::copy_file(DEJAVU / "DejaVuSans-Oblique.ttf", dir.path / "DejaVuSans-Oblique.Ttf");  // mixed case: not read
  fs::copy_file(DEJAVU / "DejaVuSerif.ttf", dir.path / "serif.font");                     // other extension
  std::ofstream(dir.path / "broken.ttf") << "not a font at all";
  std::ofstream(dir.path / "empty.otf");

  FontDb db;
  EXPECT_EQ(db.scan_folder(dir.path), 2u);
  EXPECT_EQ(db.scan_folder(dir.path / "missing"), 0u);
  ASSERT_EQ(db.faces().size(), 2u);
  // Files in path order: "a/DejaVuSans.ttf" before "a/b/DejaVuSans-Bold.TTF".
  const FaceRecord& r = db.faces()[0];
  const FaceRecord& b = db.faces()[1];
  EXPECT_EQ(r.families.front().name, "DejaVu Sans");
  EXPECT_EQ(r.weight, 400);
  EXPECT_EQ(b.weight, 700);
  EXPECT_EQ(r.style, FontStyle::Normal);
  EXPECT_EQ(r.stretch, 100);
  EXPECT_EQ(r.index, 0u);
  EXPECT_EQ(r.path, dir.path / "a" / "DejaVuSans.ttf");
  EXPECT_TRUE(db.has_family("dejavu sans"));
  EXPECT_FALSE(db.has_family("DejaVu Serif"));
}

// System folders are read from fontconfig's caches; a copy of the folder in a new place has
// no cache and is read file by file. Both give the same records in the same order.
TEST(FontDb, AFolderReadFromItsCacheGivesWhatItsFilesGive) {
  TESTSUPPORT_NEEDS(fs::exists(DEJAVU / "DejaVuSans.ttf")) << "DejaVu fonts are not installed";
  testsupport::TempDir dir("font-db-cache");
  for (const auto& e : fs::directory_iterator(DEJAVU))
    if (e.path().extension() == ".ttf") fs::copy_file(e.path(), dir.path / e.path().filename());
  FontDb cached, files;
  ASSERT_GT(cached.scan_folder(DEJAVU), 2u);
  files.scan_folder(dir.path);
  ASSERT_EQ(cached.faces().size(), files.faces().size());
  const auto by_path = [](const FaceRecord& a, const FaceRecord& b) { return a.path < b.path; };
  EXPECT_TRUE(std::is_sorted(cached.faces().begin(), cached.faces().end(), by_path));
  EXPECT_TRUE(std::is_sorted(files.faces().begin(), files.faces().end(), by_path));
  for (std::size_t i = 0; i < cached.faces().size(); ++i) {
    const FaceRecord& c = cached.faces()[i];
    const FaceRecord& f = files.faces()[i];
    EXPECT_EQ(c.path, DEJAVU / f.path.filename()) << i;
    EXPECT_EQ(c.families, f.families) << c.path;
    EXPECT_EQ(c.weight, f.weight) << c.path;
    EXPECT_EQ(c.style, f.style) << c.path;
    EXPECT_EQ(c.stretch, f.stretch) << c.path;
    EXPECT_EQ(c.index, f.index) << c.path;
  }
  // Files in path order across folders too, whatever order the folders are read in.
  testsupport::TempDir nested("font-db-nested");
  const std::vector<fs::path> want = {nested.path / "0" / "z.ttf", nested.path / "a" / "b" / "x.ttf",
                                      nested.path / "a" / "y.ttf", nested.path / "c.ttf"};
  for (const fs::path& p : want) {
    fs::create_directories(p.parent_path());
    fs::copy_file(DEJAVU / "DejaVuSans.ttf", p);
  }
  FontDb tree;
  ASSERT_EQ(tree.scan_folder(nested.path), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(tree.faces()[i].path, want[i]);
}

// One database scanning several folders, as the system's folders are scanned, gives what a
// database per folder gives, in folder order; a missing folder in between changes nothing.
TEST(FontDb, SeveralFoldersInOneDatabaseGiveWhatEachGivesAlone) {
  TESTSUPPORT_NEEDS(fs::exists(DEJAVU / "DejaVuSans.ttf")) << "DejaVu fonts are not installed";
  testsupport::TempDir dir("font-db-several");
  fs::copy_file(DEJAVU / "DejaVuSans-Bold.ttf", dir.path / "bold.ttf");
  FontDb all, system, copied;
  const std::size_t from_system = all.scan_folder(DEJAVU);
  EXPECT_EQ(all.scan_folder(dir.path / "missing"), 0u);
  EXPECT_EQ(all.scan_folder(dir.path), 1u);
  EXPECT_EQ(all.scan_folder(DEJAVU), from_system);  // a folder scanned twice counts twice
  ASSERT_EQ(system.scan_folder(DEJAVU), from_system);
  ASSERT_EQ(copied.scan_folder(dir.path), 1u);
  std::vector<FaceRecord> want = system.faces();
  want.push_back(copied.faces().front());
  want.insert(want.end(), system.faces().begin(), system.faces().end());
  ASSERT_EQ(all.faces().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(all.faces()[i].path, want[i].path) << i;
    EXPECT_EQ(all.faces()[i].families, want[i].families) << i;
    EXPECT_EQ(all.faces()[i].weight, want[i].weight) << i;
  }
}

std::string weights(const FontDb& db) {
  std::string out;
  for (const FaceRecord& f : db.faces()) out += f.path.filename().string() + ":" + std::to_string(f.weight) + " ";
  return out;
}

// The record of a scan stands for it while nothing below the folder changed: altered by hand,
// the alteration shows, which is how these checks tell a record read from a folder scanned.
TEST(FontDb, AScanRecordStandsForTheScanUntilAFolderOrFontChanges) {
  TESTSUPPORT_NEEDS(fs::exists(DEJAVU / "DejaVuSans.ttf")) << "DejaVu fonts are not installed";
  testsupport::TempDir dir("font-db-record");
  const fs::path fonts = dir.path / "fonts", record = dir.path / "cache" / "scan.txt";
  fs::create_directories(fonts / "bold");
  fs::copy_file(DEJAVU / "DejaVuSans.ttf", fonts / "DejaVuSans.ttf");
  fs::copy_file(DEJAVU / "DejaVuSans-Bold.ttf", fonts / "bold" / "DejaVuSans-Bold.ttf");
  FontDb plain, first;
  plain.scan_folder(fonts);
  ASSERT_EQ(first.scan_folder(fonts, record), 2u);
  EXPECT_EQ(weights(first), weights(plain));
  EXPECT_EQ(first.faces()[1].families, plain.faces()[1].families);
  ASSERT_TRUE(fs::exists(record));
  const std::string written = testsupport::slurp(record);

  const auto altered = [&] {
    std::string text = written;
    const std::size_t at = text.find("\t700\t");
    EXPECT_NE(at, std::string::npos);
    text.replace(at, 5, "\t650\t");
    testsupport::spit(record, text);
  };
  altered();
  FontDb kept;
  EXPECT_EQ(kept.scan_folder(fonts, record), 2u);
  EXPECT_EQ(weights(kept), "DejaVuSans.ttf:400 DejaVuSans-Bold.ttf:650 ");
  EXPECT_EQ(kept.faces()[1].families, plain.faces()[1].families);
  EXPECT_EQ(kept.faces()[1].path, plain.faces()[1].path);

  // A font file touched, a folder touched (as adding or removing a file does), a file gone:
  // each makes the record stale, and the scan writes it anew.
  const auto later = [](const fs::path& p) { fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(5)); };
  const std::vector<std::function<void()>> changes = {
      [&] { later(fonts / "bold" / "DejaVuSans-Bold.ttf"); },
      [&] { later(fonts / "bold"); },
      [&] { later(fonts); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    altered();
    changes[i]();
    FontDb fresh;
    EXPECT_EQ(fresh.scan_folder(fonts, record), 2u) << i;
    EXPECT_EQ(weights(fresh), weights(plain)) << i;
    EXPECT_EQ(testsupport::slurp(record).find("\t650\t"), std::string::npos) << i;
  }
  altered();
  fs::remove(fonts / "bold" / "DejaVuSans-Bold.ttf");
  FontDb fewer;
  EXPECT_EQ(fewer.scan_folder(fonts, record), 1u);
  EXPECT_EQ(weights(fewer), "DejaVuSans.ttf:400 ");
}

// A record that is damaged, cut short, of another folder or not one at all is passed over:
// the folder is scanned and the record written again.
TEST(FontDb, ABrokenScanRecordIsNotUsed) {
  TESTSUPPORT_NEEDS(fs::exists(DEJAVU / "DejaVuSans.ttf")) << "DejaVu fonts are not installed";
  testsupport::TempDir dir("font-db-broken");
  const fs::path fonts = dir.path / "fonts", record = dir.path / "scan.txt";
  fs::create_directories(fonts);
  fs::copy_file(DEJAVU / "DejaVuSans.ttf", fonts / "a.ttf");
  fs::copy_file(DEJAVU / "DejaVuSans-Bold.ttf", fonts / "b.ttf");
  FontDb plain, first;
  plain.scan_folder(fonts);
  first.scan_folder(fonts, record);
  const std::string good = testsupport::slurp(record);
  const std::size_t last = good.rfind("end\t");
  ASSERT_NE(last, std::string::npos);
  std::string other_folder = good;
  other_folder.replace(other_folder.find(fonts.string()), fonts.string().size(), (dir.path / "elsewhere").string());
  std::string wrong_count = good.substr(0, last) + "end\t3\n";
  std::string bad_weight = good;
  bad_weight.replace(bad_weight.find("\t700\t"), 5, "\tseven\t");
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not a record", "hello\nworld\n"},
      {"cut before its end", good.substr(0, last)},
      {"cut inside a line", good.substr(0, good.size() - 3)},
      {"with a line after its end", good + "face\tx\n"},
      {"of another folder", other_folder},
      {"counting wrong", wrong_count},
      {"with a weight that is no number", bad_weight},
      {"binary", std::string("\0\xff\x01\n", 4)},
  };
  for (const auto& [name, text] : cases) {
    testsupport::spit(record, text);
    FontDb db;
    EXPECT_EQ(db.scan_folder(fonts, record), 2u) << name;
    EXPECT_EQ(weights(db), weights(plain)) << name;
    EXPECT_EQ(testsupport::slurp(record), good) << name;
  }
}

FaceRecord face(std::string family, int weight, FontStyle style = FontStyle::Normal, int stretch = 100) {
  FaceRecord f;
  f.families = {{std::move(family), "en"}};
  f.weight = weight;
  f.style = style;
  f.stretch = stretch;
  return f;
}

TEST(FontDb, CssMatching) {
  using enum FontStyle;
  FontDb db;
  // 0 … 6: a family of weights and styles; 7 … 9: one of stretches; 10: one with a German name;
  // 11, 12: a regular and a medium face.
  for (const FaceRecord& f :
       {face("Serie", 300), face("Serie", 400), face("Serie", 600), face("Serie", 900), face("Serie", 400, Oblique),
        face("Serie", 700, Italic), face("Serie", 100), face("Breit", 400, Normal, 75), face("Breit", 400, Normal, 87),
        face("Breit", 400, Normal, 150)})
    db.add(f);
  FaceRecord named = face("Mono", 400);
  named.families.push_back({"Gleich", "de"});
  db.add(named);
  db.add(face("Halb", 400));
  db.add(face("Halb", 500));
  db.add(FaceRecord{});  // no family name: left out
  ASSERT_EQ(db.faces().size(), 13u);

  struct Case {
    std::vector<std::string> families;
    int weight, stretch;
    FontStyle style;
    std::optional<std::size_t> want;
  };
  const std::vector<Case> cases = {
      {{"Serie"}, 400, 100, Normal, 1},
      {{"SERIE"}, 400, 100, Normal, 1},
      {{"Serie"}, 500, 100, Normal, 1},    // 400–500: up to 500, then down
      {{"Serie"}, 450, 100, Normal, 1},
      {{"Serie"}, 700, 100, Normal, 3},    // above 500: heavier first
      {{"Serie"}, 950, 100, Normal, 3},    // then lighter
      {{"Serie"}, 200, 100, Normal, 6},    // below 400: lighter first
      {{"Serie"}, 250, 100, Normal, 6},
      {{"Serie"}, 350, 100, Normal, 0},
      {{"Serie"}, 700, 100, Italic, 5},
      {{"Serie"}, 400, 100, Italic, 5},    // the only italic face, whatever its weight
      {{"Serie"}, 400, 100, Oblique, 4},
      {{"Breit"}, 400, 100, Normal, 8},    // normal: the nearest narrower
      {{"Breit"}, 400, 60, Normal, 7},     // nothing narrower: the nearest wider
      {{"Breit"}, 400, 125, Normal, 9},    // wide: the nearest wider
      {{"Breit"}, 400, 200, Normal, 9},    // nothing wider: the nearest narrower
      {{"Gleich"}, 400, 100, Normal, 10},  // any language's name
      {{"Halb"}, 450, 100, Normal, 12},    // 400–500: heavier up to 500 before lighter
      {{"Fehlt", "Serie"}, 400, 100, Normal, 1},
      {{"Fehlt"}, 400, 100, Normal, std::nullopt},
      {{"Seri"}, 400, 100, Normal, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(db.query(c.families, c.weight, c.stretch, c.style), c.want)
        << c.families.back() << " " << c.weight << " " << c.stretch << " " << int(c.style);
}

TEST(FontDb, SystemFoldersWithAndWithoutAHome) {
  EXPECT_EQ(system_font_folders("/home/ada"),
            (std::vector<fs::path>{"/usr/share/fonts", "/usr/local/share/fonts", "/home/ada/.local/share/fonts",
                                   "/home/ada/.fonts"}));
  EXPECT_EQ(system_font_folders(nullptr), (std::vector<fs::path>{"/usr/share/fonts", "/usr/local/share/fonts"}));
  EXPECT_EQ(system_font_folders(""), (std::vector<fs::path>{"/usr/share/fonts", "/usr/local/share/fonts"}));
}

TEST(FontDb, FamilyNamesFoldOnlyAsciiLetters) {
  EXPECT_TRUE(same_family("Gill Sans", "GILL SANS"));
  EXPECT_FALSE(same_family("Gill Sans", "Gill Sans "));
  EXPECT_FALSE(same_family("Ärger", "ärger"));
  EXPECT_TRUE(same_family("Ärger", "ÄRGER"));
}

}  // namespace
}  // namespace plattform::text
