#include <gtest/gtest.h>

#include "fixture.h"
#include "installer/install.h"
#include "plattform/process.h"
#include "testsupport/env.h"
#include "testsupport/files.h"

namespace {

namespace fs = std::filesystem;

// A scratch home with a few things of the user's, the suite installed, upgraded and removed
// with the desktop's own tools.
class Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"xdg-mime", "update-desktop-database", "update-mime-database"})
      ASSERT_TRUE(testsupport::have(tool)) << tool << " is part of the desktop the installer registers with";
    old_manifest = fixture::make_tree(dir.path / "old", "1.0.9", {"cellaro", "penmoro", "slidora"});
    new_manifest = fixture::make_tree(dir.path / "new", "1.0.10", {"cellaro", "penmoro", "slidora"});
    ASSERT_TRUE(fixture::write_signed(old_archive, dir.path / "old", old_manifest));
    ASSERT_TRUE(fixture::write_signed(new_archive, dir.path / "new", new_manifest));
    for (const char* folder : {"Documents", ".local/share", ".config/penmoro"}) fs::create_directories(home / folder);
    testsupport::spit(home / "Documents/brief.txt", "mine");
    testsupport::spit(home / ".local/share/recently-used.xbel", "<xbel/>");
    testsupport::spit(home / ".config/penmoro/settings.json", "{}");
    fs::create_directories(dir.path / "no-system-data");
  }
  std::string query(const std::string& type) {
    plattform::ProcessOptions o;
    o.env_set = {"HOME=" + home.string(), "XDG_DATA_HOME=" + layout.data_home.string(),
                 "XDG_DATA_DIRS=" + (dir.path / "no-system-data").string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                 "XDG_CONFIG_DIRS=" + (dir.path / "no-system-data").string(), "XDG_CURRENT_DESKTOP=", "DE=generic"};
    auto ran = plattform::run_process({"xdg-mime", "query", "default", type}, o);
    return ran ? ran->out : "";
  }
  testsupport::TempDir dir;
  fs::path home = dir.path / "home";
  installer::Layout layout{home / ".local/opt/tarvolo", home / ".local/bin", home / ".local/share"};
  fs::path old_archive = dir.path / "tarvolo-1.0.9-linux-x86_64.tar.zst";
  fs::path new_archive = dir.path / "tarvolo-1.0.10-linux-x86_64.tar.zst";
  installer::Manifest old_manifest, new_manifest;
};

TEST_F(Desktop, OpensOurTypesWithOurProgramsAndRemovesWithoutATrace) {
  const auto before = fixture::listing(home);
  ASSERT_TRUE(installer::install(old_archive, layout));
  ASSERT_TRUE(installer::install(new_archive, layout));
  EXPECT_EQ(query("application/vnd.openxmlformats-officedocument.wordprocessingml.document"), "de.zelmar.Penmoro.desktop\n");
  EXPECT_EQ(query("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"), "de.zelmar.Cellaro.desktop\n");
  EXPECT_EQ(query("application/vnd.openxmlformats-officedocument.presentationml.presentation"), "de.zelmar.Slidora.desktop\n");
  EXPECT_EQ(query("application/vnd.zelmar.slidora+zip"), "de.zelmar.Slidora.desktop\n");
  // Every type the programs open, by its name ending, reaches the program.
  const std::pair<const char*, const char*> types[] = {
      {"application/vnd.ms-word.document.macroEnabled.12", "Penmoro"},
      {"application/vnd.openxmlformats-officedocument.wordprocessingml.template", "Penmoro"},
      {"application/vnd.ms-word.template.macroEnabled.12", "Penmoro"},
      {"text/markdown", "Penmoro"}, {"text/html", "Penmoro"}, {"text/plain", "Penmoro"},
      {"text/tab-separated-values", "Cellaro"}, {"text/csv", "Cellaro"},
      {"application/vnd.openxmlformats-officedocument.presentationml.template", "Slidora"},
      {"application/vnd.openxmlformats-officedocument.presentationml.slideshow", "Slidora"},
      {"application/vnd.ms-powerpoint.presentation.macroEnabled.12", "Slidora"}};
  for (const auto& [type, program] : types)
    EXPECT_EQ(query(type), std::string("de.zelmar.") + program + ".desktop\n") << type;
  // The native type is known to the user's MIME database by its name ending.
  EXPECT_NE(testsupport::slurp(layout.data_home / "mime/globs2").find("application/vnd.zelmar.slidora+zip:*.slidora"),
            std::string::npos);
  // The upgrade left nothing of the older version.
  EXPECT_EQ(testsupport::names_in(layout.target), (std::vector<std::string>{".tarvolo-lock", "1.0.10", "current", "installed.json"}));

  ASSERT_TRUE(installer::remove_suite(layout));
  EXPECT_EQ(fixture::listing(home), before);
  EXPECT_EQ(testsupport::slurp(home / "Documents/brief.txt"), "mine");
  EXPECT_FALSE(installer::remove_suite(layout));
}

// The desktop's folders there before, without caches (a user's files named like temporaries
// in them): after install, upgrade and removal the home is byte for byte as it was, the caches
// the installs made gone with what they listed.
TEST_F(Desktop, CachesMadeForTheSuiteGoWithIt) {
  for (const char* folder : {".local/share/applications", ".local/share/mime/packages", ".local/share/icons/hicolor"})
    fs::create_directories(home / folder);
  testsupport::spit(home / ".local/share/applications/.de.zelmar.Cellaro.desktop.tmp-draft", "mine");
  testsupport::spit(home / ".local/share/mime/packages/.de.zelmar.Tarvolo.xml.tmp-y", "mine");
  const auto before = fixture::contents(home);
  ASSERT_TRUE(installer::install(old_archive, layout));
  ASSERT_TRUE(fs::exists(layout.data_home / "applications/mimeinfo.cache"));
  ASSERT_TRUE(fs::exists(layout.data_home / "mime/mime.cache"));
  ASSERT_TRUE(installer::install(new_archive, layout));
  auto removed = installer::remove_suite(layout);
  ASSERT_TRUE(removed) << removed.error();
  EXPECT_EQ(fixture::contents(home), before);
}

// Postiva takes no files on its command line: its entry names no types and no %F.
TEST(DesktopEntry, OnlyProgramsThatOpenFilesNameTypes) {
  const std::string postiva = installer::desktop_entry({"Postiva", "de.zelmar.Postiva", "postiva", "Mail", "E-Mail", "Network Email"});
  EXPECT_NE(postiva.find("\nExec=postiva\n"), std::string::npos) << postiva;
  EXPECT_EQ(postiva.find("MimeType="), std::string::npos) << postiva;
  // Cellaro takes one file a start, so the desktop starts it once for each.
  const std::string cellaro = installer::desktop_entry({"Cellaro", "de.zelmar.Cellaro", "cellaro", "Sheet", "Tabelle", "Office"});
  EXPECT_NE(cellaro.find("\nExec=cellaro %f\n"), std::string::npos) << cellaro;
  const std::string slidora = installer::desktop_entry({"Slidora", "de.zelmar.Slidora", "slidora", "Presentation", "Präsentation", "Office"});
  EXPECT_NE(slidora.find("\nExec=slidora %F\n"), std::string::npos) << slidora;
  EXPECT_NE(slidora.find("\nMimeType=application/vnd.openxmlformats-officedocument.presentationml.presentation;"
                         "application/vnd.openxmlformats-officedocument.presentationml.template;"
                         "application/vnd.openxmlformats-officedocument.presentationml.slideshow;"
                         "application/vnd.ms-powerpoint.presentation.macroEnabled.12;"
                         "application/vnd.zelmar.slidora+zip;\n"), std::string::npos) << slidora;
}

}  // namespace
