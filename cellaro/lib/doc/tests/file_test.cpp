// Opening and saving by extension, the atomic write and its faults (a link, a folder the
// user may not write, a full disk), the title, the copy name and the current moment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "cellaro/doc/changes.h"
#include "cellaro/doc/doc.h"
#include "cellaro/kern/lang.h"
#include "plattform/files.h"
#include "testsupport/as_user.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace cellaro::doc {
namespace {

using testsupport::names_in;

namespace fs = std::filesystem;

using testsupport::TempDir;

using testsupport::slurp;
using testsupport::spit;

struct German {
  cellaro::kern::LangScope engine{cellaro::kern::Lang::De};
  testsupport::LangGuard ui{plattform::Lang::De};
};

TEST(DocFile, ExtensionRule) {
  struct Case { const char* path; const char* ext; };
  const Case cases[] = {{"a/Data.CSV", "csv"}, {"x.tsv", "tsv"}, {".csv", ""}, {"noext", ""},
                        {"a.b.XlSx", "xlsx"}, {"dir.d/file", ""}, {"trail.", ""}, {"..", ""}};
  for (const auto& c : cases) EXPECT_EQ(extension(c.path), c.ext) << c.path;
}

TEST(DocFile, OpensCsvByExtensionNamingTheSheetByTheStem) {
  German de;
  TempDir t;
  for (const char* name : {"Data.CSV", "liste.txt", "tab.tsv"}) {
    spit(t.path / name, "a;1,5;x\nb;2\n");
    auto d = Doc::open(t.path / name);
    ASSERT_TRUE(d) << d.error().message;
    std::string stem = name;
    stem = stem.substr(0, stem.rfind('.'));
    EXPECT_EQ(d->book.sheets[0].name, stem);
    EXPECT_EQ(d->calc.value(d->book, 0, 0, 1), cellaro::kern::Value::number(1.5));
    EXPECT_EQ(d->path, t.path / name);
    EXPECT_FALSE(d->dirty);
    EXPECT_FALSE(d->keep_copy);
    EXPECT_EQ(d->title(), name);
  }
}

TEST(DocFile, OtherExtensionsGoToTheXlsxReader) {
  German de;
  TempDir t;
  for (const char* name : {"old.xls", "noext", ".csv"}) {
    spit(t.path / name, "a;b\n");
    auto d = Doc::open(t.path / name);
    ASSERT_FALSE(d) << name;
    EXPECT_FALSE(d.error().message.empty());
    EXPECT_EQ(d.error().message.find('\n'), std::string::npos);
  }
}

TEST(DocFile, OpensXlsxThroughTheReader) {
  German de;
  const fs::path corpus = fs::path(TARVOLO_SOURCE_DIR) / "tests/corpus/xlsx/excelize";
  ASSERT_TRUE(fs::exists(corpus / "Book1.xlsx")) << "no corpus at " << corpus;
  auto d = Doc::open(corpus / "Book1.xlsx");
  ASSERT_TRUE(d) << d.error().message;
  EXPECT_GE(d->book.sheets.size(), 1u);
  EXPECT_EQ(d->title(), "Book1.xlsx");
  EXPECT_EQ(d->recalcs, 1u);
  EXPECT_EQ(d->keep_copy, !d->book.unkept.empty());
  auto locked = Doc::open(corpus / "encryptAES.xlsx");
  ASSERT_FALSE(locked);
  EXPECT_EQ(locked.error().kind, plattform::ErrorKind::Password);
  EXPECT_EQ(locked.error().message.find('\n'), std::string::npos);
}

// The caller tells the failures apart by their kind, whatever the language of the text.
TEST(DocFile, FailuresCarryTheirKind) {
  TempDir t;
  struct Case {
    const char* name;
    std::string bytes;
    plattform::ErrorKind kind;
  };
  const Case cases[] = {
      {"kaputt.xlsx", "PK\x03\x04 not really", plattform::ErrorKind::Damaged},
      {"alt.xls", std::string("\xD0\xCF\x11\xE0", 4) + std::string(600, '\0'), plattform::ErrorKind::OldFormat},
      {"bild.csv", std::string("\x89PNG\0\0", 6), plattform::ErrorKind::Damaged},
  };
  for (const Case& c : cases) {
    spit(t.path / c.name, c.bytes);
    auto d = Doc::open(t.path / c.name);
    ASSERT_FALSE(d) << c.name;
    EXPECT_EQ(d.error().kind, c.kind) << c.name << ": " << d.error();
  }
  auto missing = Doc::open(t.path / "nichts.xlsx");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, plattform::ErrorKind::NotFound);
}

TEST(DocFile, MissingAndBinaryFilesGiveOneLine) {
  German de;
  TempDir t;
  auto missing = Doc::open(t.path / "nichts.csv");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, "Die Datei „nichts.csv“ gibt es nicht (mehr).");
  spit(t.path / "bild.csv", std::string("\x89PNG\0\0", 6));
  auto binary = Doc::open(t.path / "bild.csv");
  ASSERT_FALSE(binary);
  EXPECT_NE(binary.error().message.find("keine Textdatei"), std::string::npos);
}

TEST(DocFile, CsvLargerThanASheetMustBeSavedAsACopy) {
  German de;
  TempDir t;
  std::string wide = "a";
  for (int i = 0; i < 16384; ++i) wide += ";b";
  spit(t.path / "breit.csv", wide);
  auto d = Doc::open(t.path / "breit.csv");
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->keep_copy);
  ASSERT_TRUE(d->notice);
  EXPECT_EQ(d->book.sheets[0].cells.size(), 16384u);
}

TEST(DocFile, SavingCsvIsAnExportAndOtherExtensionsAreXlsx) {
  German de;
  TempDir t;
  auto d = Doc::open((spit(t.path / "in.csv", "x;1\n"), t.path / "in.csv"));
  ASSERT_TRUE(d);
  d->change(act::goal_seek({1, 0}, 2.5));
  ASSERT_TRUE(d->save(t.path / "out.csv"));
  EXPECT_EQ(slurp(t.path / "out.csv"), "\xEF\xBB\xBF" "x;1\r\n2,5\r\n");
  EXPECT_EQ(d->path, t.path / "in.csv");
  EXPECT_TRUE(d->dirty);
  // Any other extension is XLSX, and the file becomes the document's.
  d->keep_copy = true;
  ASSERT_TRUE(d->save(t.path / "out.tsv"));
  EXPECT_EQ(slurp(t.path / "out.tsv").substr(0, 2), "PK");
  EXPECT_EQ(d->path, t.path / "out.tsv");
  EXPECT_FALSE(d->dirty);
  EXPECT_FALSE(d->keep_copy);
  EXPECT_TRUE(d->edited);  // only the application clears it
  ASSERT_TRUE(d->save(t.path / "out.xlsx"));
  auto back = Doc::open(t.path / "out.xlsx");
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(back->calc.value(back->book, 0, 1, 0), cellaro::kern::Value::number(2.5));
  EXPECT_EQ(back->calc.value(back->book, 0, 0, 0), cellaro::kern::Value::text("x"));
}

TEST(DocFile, SavingOverALinkKeepsTheLink) {
  German de;
  TempDir t;
  fs::create_directory(t.path / "real");
  spit(t.path / "real" / "book.csv", "old");
  fs::create_symlink("real/book.csv", t.path / "link.csv");
  ASSERT_TRUE(write_file(t.path / "link.csv", "new"));
  EXPECT_TRUE(fs::is_symlink(t.path / "link.csv"));
  EXPECT_EQ(slurp(t.path / "real" / "book.csv"), "new");
  EXPECT_EQ(names_in(t.path / "real"), std::vector<std::string>{"book.csv"});
  // A dangling link cannot be resolved: its error, nothing written.
  fs::create_symlink("nowhere/x.csv", t.path / "dangling.csv");
  EXPECT_FALSE(write_file(t.path / "dangling.csv", "x"));
  EXPECT_FALSE(fs::exists(t.path / "nowhere"));
}

TEST(DocFile, ReadOnlyFolderLeavesTheOldFileAndSaysSo) {
  TempDir t;
  auto target = t.path / "book.csv";
  spit(target, "original");
  // Root ignores folder modes: the attempt runs as an unprivileged user in a child.
  ASSERT_TRUE(testsupport::hand_over({t.path, target}));
  ::chmod(target.c_str(), 0644);
  ::chmod(t.path.c_str(), 0555);
  const testsupport::Ended ended = testsupport::run_as_other_user([&] {
    plattform::set_interface_lang(plattform::Lang::De);
    cellaro::kern::LangScope de(cellaro::kern::Lang::De);
    Doc d = Doc::new_(Workbook::new_(), target);
    d.book.sheets[0].set_input(0, 0, cellaro::kern::Value::text("neu"));
    d.recalc();
    // The file itself is writable, but it is not overwritten in place.
    auto r = d.save(target);
    if (r) return 1;
    if (r.error().message.rfind("Die Datei lässt sich nicht sichern: ", 0) != 0) return 2;
    if (r.error().message.find("Permission denied") == std::string::npos) return 4;
    return 0;
  });
  ::chmod(t.path.c_str(), 0755);
  ASSERT_EQ(ended.signal, 0);
  EXPECT_EQ(ended.code, 0);
  EXPECT_EQ(slurp(target), "original");
  EXPECT_EQ(names_in(t.path), std::vector<std::string>{"book.csv"});
}

TEST(DocFile, FullDiskLeavesTheOldFile) {
  German de;
  TempDir t;
  auto target = t.path / "book.csv";
  spit(target, "original");
  ::chmod(target.c_str(), 0640);
  Doc d = Doc::new_(Workbook::new_(), target);
  d.change(act::goal_seek({0, 0}, 7));
  d.dirty = true;
  plattform::test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
  auto r = d.save(target);
  plattform::test_hooks::set_write_fault(nullptr);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message.rfind("Die Datei lässt sich nicht sichern: ", 0), 0u) << r.error().message;
  EXPECT_NE(r.error().message.find("No space left on device"), std::string::npos) << r.error().message;
  EXPECT_EQ(slurp(target), "original");
  EXPECT_EQ(names_in(t.path), std::vector<std::string>{"book.csv"});
  // Afterwards the save goes through and keeps the file's mode.
  ASSERT_TRUE(d.save(target));
  EXPECT_EQ(slurp(target), "\xEF\xBB\xBF" "7\r\n");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(DocTitle, TitleAndCopyName) {
  German de;
  Doc d = Doc::new_(Workbook::new_());
  EXPECT_EQ(d.title(), "Ohne Titel");
  EXPECT_EQ(d.copy_name(), "Ohne Titel (Kopie).xlsx");
  d.path = "/x/Budget.xlsx";
  EXPECT_EQ(d.title(), "Budget.xlsx");
  EXPECT_EQ(d.copy_name(), "Budget (Kopie).xlsx");
  d.path = "/x/.hidden";
  EXPECT_EQ(d.copy_name(), ".hidden (Kopie).xlsx");
  d.path = "/x/Liste.csv";
  EXPECT_EQ(d.copy_name(), "Liste (Kopie).xlsx");
  d.path = "/x/bad\xFFname.csv";
  EXPECT_EQ(d.title(), "Ohne Titel");
  d.remote = Remote{"id-1", "Aus der Ablage"};
  EXPECT_EQ(d.title(), "Aus der Ablage");
  plattform::set_interface_lang(plattform::Lang::En);
  d.remote.reset();
  d.path.reset();
  EXPECT_EQ(d.copy_name(), "Untitled (Copy).xlsx");
}

TEST(DocTime, SerialsOfTheNineteenHundredSystem) {
  const std::int64_t day = 86400;
  const std::int64_t to_1900 = -25567 * day;  // 1900-01-01 00:00 UTC
  EXPECT_DOUBLE_EQ(serial_at(to_1900 + 30, 0), 1 + 30.0 / 86400);
  EXPECT_DOUBLE_EQ(serial_at(to_1900 + 59 * day, 0), 61);  // 1 March 1900
  EXPECT_DOUBLE_EQ(serial_at(to_1900 + 58 * day, 0), 59);  // 28 February 1900
  EXPECT_DOUBLE_EQ(serial_at(0, 0), 25569);
  // The local offset can move the date: 23:00 UTC at +2 h is 01:00 the next day.
  EXPECT_DOUBLE_EQ(serial_at(23 * 3600, 7200), 25570 + 1.0 / 24);
  EXPECT_DOUBLE_EQ(serial_at(3600, -7200), 25568 + 23.0 / 24);
  double n = now();
  EXPECT_GT(n, 45000);
  EXPECT_LT(n, 80000);
}

}  // namespace
}  // namespace cellaro::doc
