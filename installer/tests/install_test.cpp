#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture.h"
#include "installer/install.h"
#include "installer/phrases.h"
#include "plattform/process.h"
#include "testsupport/env.h"
#include "testsupport/eventually.h"
#include "testsupport/needs.h"
#include "testsupport/files.h"

namespace {

namespace fs = std::filesystem;
using installer::Layout;

class Install : public ::testing::Test {
 protected:
  void SetUp() override {
    old_manifest = fixture::make_tree(dir.path / "old", "1");
    new_manifest = fixture::make_tree(dir.path / "new", "2");
    ASSERT_TRUE(installer::write_archive(old_archive, dir.path / "old", old_manifest));
    ASSERT_TRUE(installer::write_archive(new_archive, dir.path / "new", new_manifest));
    options.register_desktop = false;
  }
  // "1", "2", or "" when the program is absent or mixed.
  std::string version_of(const std::string& program) const {
    const std::string bin = testsupport::slurp(layout.target / program / "bin" / program);
    const std::string data = testsupport::slurp(layout.target / program / "lib.dat");
    for (const std::string v : {"1", "2"})
      if (bin == "#!/bin/sh\necho " + program + " " + v + "\n" && data == program + " data " + v) return v;
    return "";
  }
  testsupport::TempDir dir;
  Layout layout{dir.path / "home/.local/opt/tarvolo", dir.path / "home/.local/bin", dir.path / "home/.local/share"};
  fs::path old_archive = dir.path / "tarvolo-1-linux-x86_64.tar.zst";
  fs::path new_archive = dir.path / "tarvolo-2-linux-x86_64.tar.zst";
  installer::Manifest old_manifest, new_manifest;
  installer::InstallOptions options;
};

TEST_F(Install, PutsProgramsLaunchersEntriesAndIcons) {
  auto done = installer::install(old_archive, layout, options);
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(version_of("alpha"), "1");
  EXPECT_EQ(version_of("beta"), "1");
  EXPECT_EQ(fs::read_symlink(layout.bin / "alpha"), layout.target / "alpha/bin/alpha");
  const std::string entry = testsupport::slurp(layout.data_home / "applications/de.zelmar.alpha.desktop");
  EXPECT_NE(entry.find("Exec=" + (layout.target / "alpha/bin/alpha").string() + " %F\n"), std::string::npos) << entry;
  EXPECT_EQ(testsupport::slurp(layout.data_home / "icons/hicolor/16x16/apps/de.zelmar.alpha.png"), "png alpha");
  // Nothing is left beside the target but the lock.
  EXPECT_EQ(testsupport::names_in(layout.target.parent_path()), (std::vector<std::string>{"tarvolo"}));

  ASSERT_TRUE(installer::install(new_archive, layout, options));
  EXPECT_EQ(version_of("alpha"), "2");
  EXPECT_EQ(version_of("beta"), "2");
  EXPECT_EQ(testsupport::names_in(layout.target.parent_path()), (std::vector<std::string>{"tarvolo"}));
}

// Folders named like the installer's temporary ones but not made by it stay, beside the target
// and inside it (a target chosen among the user's own folders).
TEST_F(Install, UserFoldersNamedLikeTemporaryOnesSurvive) {
  for (const fs::path& folder : {layout.target.parent_path() / ".tarvolo-backup", layout.target / ".tarvolo-notes1"}) {
    fs::create_directories(folder);
    testsupport::spit(folder / "notes.txt", "mine");
  }
  ASSERT_TRUE(installer::install(old_archive, layout, options));
  ASSERT_TRUE(installer::install(new_archive, layout, options));
  EXPECT_EQ(testsupport::slurp(layout.target.parent_path() / ".tarvolo-backup/notes.txt"), "mine");
  EXPECT_EQ(testsupport::slurp(layout.target / ".tarvolo-notes1/notes.txt"), "mine");
  EXPECT_EQ(version_of("alpha"), "2");
}

TEST_F(Install, HostileArchiveInstallsNothing) {
  ASSERT_TRUE(installer::install(old_archive, layout, options));
  auto entries = fixture::entries_of(dir.path / "new", new_manifest);
  entries.back().bytes[0] ^= 1;  // the last file, after every other was written
  const fs::path bad = dir.path / "bad.tar.zst";
  fixture::write_raw(bad, entries);
  auto got = installer::install(bad, layout, options);
  ASSERT_FALSE(got);
  EXPECT_NE(got.error().message.find(entries.back().name), std::string::npos) << got.error().message;
  EXPECT_EQ(version_of("alpha"), "1");
  EXPECT_EQ(version_of("beta"), "1");
  EXPECT_EQ(testsupport::names_in(layout.target.parent_path()), (std::vector<std::string>{"tarvolo"}));
}

// The install stopped with SIGKILL after each of its steps: every program is the old or the
// new one whole, and the next install cleans up and finishes.
TEST_F(Install, KilledAtEveryStepLeavesWholePrograms) {
  const std::vector<std::string> steps = {"unpacked", "swapped alpha", "swapped beta", "launchers", "desktop", "done"};
  for (const std::string& stop : steps) {
    ASSERT_TRUE(installer::install(old_archive, layout, options)) << stop;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      installer::InstallOptions o = options;
      o.on_step = [&](std::string_view s) {
        if (s == stop) raise(SIGKILL);
      };
      (void)installer::install(new_archive, layout, o);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << stop;
    const std::string alpha = version_of("alpha"), beta = version_of("beta");
    EXPECT_NE(alpha, "") << stop;
    EXPECT_NE(beta, "") << stop;
    EXPECT_EQ(alpha, stop == "unpacked" ? "1" : "2") << stop;
    EXPECT_EQ(testsupport::slurp(layout.bin / "alpha").empty(), false) << stop;
    ASSERT_TRUE(installer::install(new_archive, layout, options)) << stop;
    EXPECT_EQ(version_of("alpha"), "2") << stop;
    EXPECT_EQ(version_of("beta"), "2") << stop;
    EXPECT_EQ(testsupport::names_in(layout.target.parent_path()), (std::vector<std::string>{"tarvolo"}))
        << stop;
  }
}

TEST_F(Install, RefusesWhileAProgramRuns) {
  ASSERT_TRUE(installer::install(old_archive, layout, options));
  // A copy of the program below the target that keeps running.
  const fs::path sleeper = layout.target / "beta/bin/sleep";
  fs::copy_file("/bin/sleep", sleeper);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl(sleeper.c_str(), "sleep", "60", nullptr);
    _exit(127);
  }
  plattform::set_interface_lang(plattform::Lang::En);
  // Seen once the child has exec'd.
  EXPECT_TRUE(testsupport::eventually([&] {
    return installer::running_programs(old_manifest, layout.target) == std::vector<std::string>{"Beta"};
  }));
  auto got = installer::install(new_archive, layout, options);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message, "Beta is still open. Please quit Beta, then click Try Again.");
  EXPECT_EQ(installer::words(got.error(), plattform::Lang::De),
            "Beta ist noch geöffnet. Bitte beenden Sie Beta und klicken Sie dann auf „Wiederholen“.");
  EXPECT_EQ(version_of("beta"), "1");
  EXPECT_TRUE(installer::running_programs(old_manifest, layout.target).empty());
}

TEST(Texts, NameListsHaveNoCommaBeforeTheLast) {
  using plattform::Lang;
  struct Case {
    std::vector<std::string> names;
    Lang lang;
    std::string want;
  };
  const Case cases[] = {{{}, Lang::De, ""},
                        {{"A"}, Lang::En, "A"},
                        {{"A", "B"}, Lang::De, "A und B"},
                        {{"A", "B"}, Lang::En, "A and B"},
                        {{"A", "B", "C", "D"}, Lang::En, "A, B, C and D"},
                        {{"A", "B", "C"}, Lang::Tr, "A, B and C"}};
  for (const Case& c : cases) EXPECT_EQ(installer::name_list(c.names, c.lang), c.want);
  EXPECT_TRUE(plattform::catalogue_faults(installer::phrase_rows()).empty());
}

TEST(DesktopEntry, ExecPointsAtTheProgramQuotedWhereNeeded) {
  const std::string entry = "[Desktop Entry]\nName=A\nExec=alpha %F\nTryExec=alpha\n";
  EXPECT_EQ(installer::rewrite_desktop_entry(entry, "/opt/t/alpha/bin/alpha"),
            "[Desktop Entry]\nName=A\nExec=/opt/t/alpha/bin/alpha %F\nTryExec=/opt/t/alpha/bin/alpha\n");
  EXPECT_EQ(installer::rewrite_desktop_entry("Exec=a\n", "/home/x y/a"), "Exec=\"/home/x y/a\"\n");
  EXPECT_EQ(installer::rewrite_desktop_entry("Exec=a\n", "/h/$a%b"), "Exec=\"/h/\\\\$a%%b\"\n");
}

TEST(Target, TarvoloZielMustBeAnAbsoluteFolder) {
  testsupport::TempDir dir;
  testsupport::spit(dir.path / "file", "x");
  testsupport::EnvGuard env;
  env.set("TARVOLO_ZIEL", "relative/path");
  EXPECT_FALSE(installer::layout_from_env());
  env.set("TARVOLO_ZIEL", (dir.path / "file").c_str());
  EXPECT_FALSE(installer::layout_from_env());
  env.set("TARVOLO_ZIEL", (dir.path / "new/").c_str());
  auto ok = installer::layout_from_env();
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->target, dir.path / "new");
}

TEST(Archive, FoundBesideTheInstallerOrAboveIt) {
  testsupport::TempDir dir;
  fs::create_directories(dir.path / "unpacked");
  EXPECT_FALSE(installer::find_archive(dir.path / "unpacked/tarvolo-installer"));
  testsupport::spit(dir.path / "tarvolo-1.0.0-linux-x86_64.tar.zst", "x");
  EXPECT_EQ(installer::find_archive(dir.path / "unpacked/tarvolo-installer"), dir.path / "tarvolo-1.0.0-linux-x86_64.tar.zst");
  testsupport::spit(dir.path / "unpacked/tarvolo-1.0.1-linux-x86_64.zip", "x");
  EXPECT_EQ(installer::find_archive(dir.path / "unpacked/tarvolo-installer"), dir.path / "unpacked/tarvolo-1.0.1-linux-x86_64.zip");
}

// The program without a window, as a script would run it.
TEST_F(Install, CommandLineReportsOneLine) {
  std::vector<std::string> env{"HOME=" + (dir.path / "home").string(), "XDG_DATA_HOME=" + layout.data_home.string(),
                               "LANGUAGE=en", "ORBELA_SPRACHE=en"};
  plattform::ProcessOptions o;
  o.env_set = env;
  auto ran = plattform::run_process({TARVOLO_INSTALLER, "--install", new_archive.string()}, o);
  ASSERT_TRUE(ran);
  EXPECT_EQ(ran->exit_code, 0) << ran->err;
  EXPECT_EQ(ran->err, "Tarvolo is installed. You'll find Alpha and Beta in Applications and in Launchpad.\n");
  EXPECT_EQ(version_of("alpha"), "2");

  fixture::Entry evil{"/tmp/evil-tarvolo", "x"};
  auto entries = fixture::entries_of(dir.path / "old", old_manifest);
  entries.push_back(evil);
  fixture::write_raw(dir.path / "evil.tar.zst", entries);
  o.env_set.back() = "ORBELA_SPRACHE=de";
  ran = plattform::run_process({TARVOLO_INSTALLER, "--install", (dir.path / "evil.tar.zst").string()}, o);
  ASSERT_TRUE(ran);
  EXPECT_EQ(ran->exit_code, 1);
  EXPECT_EQ(ran->err, "Die Installation hat nicht geklappt: Der Installer enthält eine unzulässige Datei: /tmp/evil-tarvolo\n");
  EXPECT_FALSE(fs::exists("/tmp/evil-tarvolo"));
  EXPECT_EQ(version_of("alpha"), "2");
}

}  // namespace

namespace {

// Snapshot mode: the program beside its archive installs into a fresh home without a window
// of its own and writes the picture of the Done view.
TEST_F(Install, SnapshotModeInstallsAndWritesThePicture) {
  TESTSUPPORT_NEEDS(std::getenv("DISPLAY") != nullptr) << "the window needs a display (run under xvfb-run)";
  const fs::path beside = dir.path / "medium";
  fs::create_directories(beside);
  fs::copy_file(TARVOLO_INSTALLER, beside / "tarvolo-installer");
  fs::copy_file(new_archive, beside / new_archive.filename());
  plattform::ProcessOptions o;
  o.env_set = {"HOME=" + (dir.path / "home").string(), "XDG_DATA_HOME=" + layout.data_home.string(), "LANGUAGE=de",
               "ORBELA_SPRACHE=de", "TARVOLO_SNAPSHOT=" + (dir.path / "shot.png").string(),
               "TARVOLO_SNAPSHOT_STATE=installieren"};
  o.timeout = std::chrono::seconds(120);
  auto ran = plattform::run_process({(beside / "tarvolo-installer").string()}, o);
  ASSERT_TRUE(ran);
  EXPECT_EQ(ran->exit_code, 0) << ran->err;
  EXPECT_EQ(ran->out, "installiert\n");
  EXPECT_EQ(version_of("alpha"), "2");
  const std::string png = testsupport::slurp(dir.path / "shot.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24) |
           (static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8) |
           static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 560u);
  EXPECT_EQ(be32(20), 360u);
}

}  // namespace
