#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture.h"
#include "kill_at_call.h"
#include "installer/install.h"
#include "installer/phrases.h"
#include "plattform/process.h"
#include "testsupport/as_user.h"
#include "testsupport/files.h"

namespace {

namespace fs = std::filesystem;
using installer::Layout;

// A home with the suite's archives beside it; the user's own files are the tests'.
class UserFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    plattform::set_interface_lang(plattform::Lang::En);
    old_manifest = fixture::make_tree(dir.path / "old", "1");
    new_manifest = fixture::make_tree(dir.path / "new", "2");
    ASSERT_TRUE(fixture::write_signed(old_archive, dir.path / "old", old_manifest));
    ASSERT_TRUE(fixture::write_signed(new_archive, dir.path / "new", new_manifest));
    options.register_desktop = false;
  }
  std::string version_of(const std::string& program) const {
    const std::string bin = testsupport::slurp(layout.bin / program);
    for (const std::string v : {"1", "2"})
      if (bin == "#!/bin/sh\necho " + program + " " + v + "\n") return v;
    return "";
  }
  testsupport::TempDir dir;
  fs::path home = dir.path / "home";
  Layout layout{home / ".local/opt/tarvolo", home / ".local/bin", home / ".local/share"};
  fs::path old_archive = dir.path / "tarvolo-1-linux-x86_64.tar.zst";
  fs::path new_archive = dir.path / "tarvolo-2-linux-x86_64.tar.zst";
  installer::Manifest old_manifest, new_manifest;
  installer::InstallOptions options;
};

// Files of the user's named like every temporary the installer makes or made (the kit's
// writer's, the launchers', the switch's, the record's, the removal's), beside each file it
// writes: byte for byte the same after an install, a failed install, an upgrade and a removal.
TEST_F(UserFiles, NamedLikeTemporariesTheyStayAsTheyAre) {
  const fs::path apps = layout.data_home / "applications", icons = layout.data_home / "icons/hicolor/16x16/apps";
  const std::vector<fs::path> mine = {
      layout.bin / ".cellaro.tmp-mine",          layout.bin / "penmoro.tarvolo-new",
      layout.bin / ".cellaro.tarvolo-new",        layout.bin / ".penmoro.tarvolo-0123456789abcdef",
      apps / ".de.zelmar.Cellaro.desktop.tmp-draft", apps / "de.zelmar.Penmoro.desktop.tarvolo-new",
      icons / ".de.zelmar.Cellaro.png.tmp-1",     layout.target / ".installed.json.tmp-keep",
      layout.target / ".installed.json.tarvolo-0123456789abcdef", layout.target / ".current.tarvolo-fedcba9876543210"};
  for (const fs::path& f : mine) {
    fs::create_directories(f.parent_path());
    testsupport::spit(f, "mine: " + f.filename().string());
  }
  // Old enough that a sweep by age would take them.
  for (const fs::path& f : mine) {
    const timeval old_times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimes(f.c_str(), old_times), 0);
  }
  for (const fs::path& folder : {layout.target / ".tarvolo-current-new", layout.target / ".tarvolo-gone-x",
                                 layout.target / ".tarvolo-abc123"}) {
    fs::create_directories(folder);
    testsupport::spit(folder / "notes.txt", "mine");
  }
  fs::create_directories(layout.target / ".tarvolo-gone-empty");
  const auto before = fixture::contents(home);
  auto theirs = [&] {
    std::vector<std::string> out;
    for (const std::string& line : fixture::contents(home))
      for (const std::string& b : before)
        if (line == b && (line.find("mine") != std::string::npos || line.find(".tarvolo-gone-empty") != std::string::npos))
          out.push_back(line);
    return out;
  };
  std::vector<std::string> users;
  for (const std::string& b : before)
    if (b.find("mine") != std::string::npos || b.find(".tarvolo-gone-empty") != std::string::npos) users.push_back(b);

  auto done = installer::install(old_archive, layout, options);
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(theirs(), users) << "install";
  // A failed install: the last file of the archive damaged.
  auto entries = fixture::entries_of(dir.path / "new", new_manifest);
  entries.back().bytes[0] ^= 1;
  const fs::path bad = dir.path / "bad.tar.zst";
  fixture::write_raw(bad, entries);
  ASSERT_FALSE(installer::install(bad, layout, options));
  EXPECT_EQ(theirs(), users) << "failed install";
  done = installer::install(new_archive, layout, options);
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(theirs(), users) << "upgrade";
  EXPECT_EQ(version_of("cellaro"), "2");
  auto removed = installer::remove_suite(layout, options);
  ASSERT_TRUE(removed) << removed.error();
  EXPECT_EQ(fixture::contents(home), before) << "removal";
}

// A target of the user's choice holding files of the names the installer keeps there is
// refused with one line before anything is written, and the files stay.
TEST_F(UserFiles, ATargetWhoseNamesAreTakenIsRefused) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"current", [](const fs::path& p) { testsupport::spit(p, "my current notes"); }},
      {"current", [](const fs::path& p) { fs::create_directories(p / "work"); }},
      {"installed.json", [](const fs::path& p) { testsupport::spit(p, "{\"apps\": [\"mine\"]}"); }},
      {".tarvolo-lock", [](const fs::path& p) { testsupport::spit(p, "my lock\n"); }},
  };
  for (const Case& c : cases) {
    fs::remove_all(home);
    const fs::path apps = home / "Apps";
    fs::create_directories(apps);
    c.make(apps / c.name);
    const Layout chosen{apps, layout.bin, layout.data_home};
    const auto before = fixture::contents(home);
    auto got = installer::install(new_archive, chosen, options);
    ASSERT_FALSE(got) << c.name;
    EXPECT_EQ(got.error().message, (apps / c.name).string() + " is in the way.") << c.name;
    EXPECT_EQ(fixture::contents(home), before) << c.name;
  }
  // Beside files of other names, the suite installs and goes again without touching them.
  fs::remove_all(home);
  const fs::path apps = home / "Apps";
  fs::create_directories(apps / "Other");
  testsupport::spit(apps / "Other/app", "mine");
  testsupport::spit(apps / "README", "mine");
  const auto before = fixture::contents(home);
  const Layout chosen{apps, layout.bin, layout.data_home};
  ASSERT_TRUE(installer::install(new_archive, chosen, options));
  ASSERT_TRUE(installer::remove_suite(chosen, options));
  EXPECT_EQ(fixture::contents(home), before);
}

// A recorded file the user changed since (a launcher replaced by a script, an entry edited)
// is theirs: an upgrade stops before anything changes, naming it, and the removal leaves it
// and names it.
TEST_F(UserFiles, ARecordedFileTheUserChangedStaysTheirs) {
  ASSERT_TRUE(installer::install(old_archive, layout, options));
  const fs::path launcher = layout.bin / "cellaro", entry = layout.data_home / "applications/de.zelmar.Penmoro.desktop";
  fs::remove(launcher);
  testsupport::spit(launcher, "#!/bin/sh\nexec my-cellaro \"$@\"\n");
  testsupport::spit(entry, testsupport::slurp(entry) + "NoDisplay=true\n");
  const auto before = fixture::contents(home / ".local/bin");

  auto got = installer::install(new_archive, layout, options);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message, launcher.string() + " is in the way.");
  EXPECT_EQ(fixture::contents(home / ".local/bin"), before);
  EXPECT_EQ(fs::read_symlink(layout.target / "current"), "1");

  auto removed = installer::remove_suite(layout, options);
  ASSERT_TRUE(removed) << removed.error();
  EXPECT_EQ(*removed, (std::vector<std::string>{launcher.string(), entry.string()}));
  EXPECT_EQ(testsupport::slurp(launcher), "#!/bin/sh\nexec my-cellaro \"$@\"\n");
  EXPECT_NE(testsupport::slurp(entry).find("NoDisplay=true\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(fs::symlink_status(layout.bin / "penmoro")));
  EXPECT_FALSE(fs::exists(layout.target));
}

// A removal that cannot take a file away says which, exits non-zero, and keeps the suite and
// the record of what is left, so that a second removal finishes once it can.
TEST_F(UserFiles, ARemovalThatCannotFinishSaysSoAndKeepsItsRecord) {
  ASSERT_TRUE(installer::install(new_archive, layout, options));
  const fs::path apps = layout.data_home / "applications";
  const fs::path icons = layout.data_home / "icons";
  ASSERT_TRUE(testsupport::hand_over({dir.path, home, home / ".local", layout.bin, layout.data_home,
                                      layout.target.parent_path(), layout.target, layout.target / ".tarvolo-lock",
                                      layout.target / "installed.json", icons, icons / "hicolor",
                                      icons / "hicolor/16x16", icons / "hicolor/16x16/apps"}));
  ::chmod(apps.c_str(), 0555);
  const testsupport::Ended e = testsupport::run_as_other_user([&] {
    auto removed = installer::remove_suite(layout, options);
    if (removed) return 0;
    return removed.error().message.starts_with("Could not remove " + apps.string() + "/de.zelmar.") &&
                   removed.error().message.ends_with(". Tarvolo stays installed.")
               ? 1
               : 2;
  });
  ::chmod(apps.c_str(), 0755);
  EXPECT_EQ(e.code, 1);
  const auto record = installer::read_record(layout.target);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->files, (std::vector<std::string>{(apps / "de.zelmar.Cellaro.desktop").string(),
                                                     (apps / "de.zelmar.Penmoro.desktop").string()}));
  EXPECT_EQ(testsupport::slurp(layout.target / "current/cellaro/bin/cellaro"), "#!/bin/sh\necho cellaro 2\n");
  auto again = installer::remove_suite(layout, options);
  ASSERT_TRUE(again) << again.error();
  EXPECT_FALSE(fs::exists(apps / "de.zelmar.Cellaro.desktop"));
  EXPECT_FALSE(fs::exists(layout.target));
}

// The removal killed at each call that changes the file system: afterwards the record is
// there and a second removal finishes, or the home is as before the install.
TEST_F(UserFiles, ARemovalKilledAnywhereLeavesItsRecord) {
  fs::create_directories(home / "Documents");
  testsupport::spit(home / "Documents/brief.txt", "mine");
  const auto before = fixture::contents(home);
  ASSERT_TRUE(installer::install(new_archive, layout, options));
  const fs::path installed = dir.path / "installed";
  fs::copy(home, installed, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  const std::vector<std::string> env{"HOME=" + home.string(), "XDG_DATA_HOME=" + layout.data_home.string(),
                                     "LANGUAGE=en", "ORBELA_SPRACHE=en", "ASAN_OPTIONS=detect_leaks=0"};
  int kills = 0;
  for (const auto& [call, nr] : {std::pair<std::string, long>{"unlink", SYS_unlink}, {"unlinkat", SYS_unlinkat},
                                 {"rmdir", SYS_rmdir}, {"rename", SYS_rename}}) {
    for (int n = 1; n < 100; ++n) {
      fs::remove_all(home);
      fs::copy(installed, home, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
      auto ran = kill_at_call::run({TARVOLO_INSTALLER_WITHOUT_WINDOW, "--remove"}, env, nr, n, -1, (dir.path / "err").string());
      ASSERT_TRUE(ran);
      const std::string at = call + " #" + std::to_string(n);
      if (ran->exit_code == 0) {
        EXPECT_EQ(fixture::contents(home), before) << at;
        break;
      }
      ASSERT_EQ(ran->signal, SIGKILL) << at << ": " << testsupport::slurp(dir.path / "err");
      ++kills;
      if (fixture::contents(home) == before) continue;
      // Without the record, nothing but the target's own empty folders may be left.
      if (!installer::read_record(layout.target)) {
        std::vector<std::string> left = fixture::contents(home);
        std::erase_if(left, [&](const std::string& line) {
          return std::find(before.begin(), before.end(), line) != before.end() ||
                 (line.ends_with("/") && (layout.target.string() + "/").starts_with((home / line).string()));
        });
        EXPECT_TRUE(left.empty()) << at << ": a kill left " << left.front() << " and no record";
        continue;
      }
      auto again = installer::remove_suite(layout, options);
      ASSERT_TRUE(again) << at << ": " << again.error();
      EXPECT_EQ(fixture::contents(home), before) << at;
    }
  }
  EXPECT_GT(kills, 10);
}

// A first install that cannot write a desktop entry (a full disk) switches nothing: no
// launcher, no entry, no `current`, nothing left of it.
TEST_F(UserFiles, AFirstInstallThatCannotWriteOutsideLeavesNothing) {
  fs::create_directories(home / "Documents");
  fs::create_directories(layout.data_home / "applications");
  const auto before = fixture::contents(home);
  // The entries' folder taken from the user once the install has begun: a write that fails.
  installer::InstallOptions o = options;
  o.on_step = [&](std::string_view step) {
    if (step == "recorded") fs::permissions(layout.data_home / "applications", fs::perms::owner_read | fs::perms::owner_exec);
  };
  ASSERT_TRUE(testsupport::hand_over({dir.path, home, home / "Documents", home / ".local", layout.data_home,
                                      layout.data_home / "applications"}));
  const testsupport::Ended e = testsupport::run_as_other_user([&] {
    auto got = installer::install(new_archive, layout, o);
    if (got) return 0;
    return got.error().message.starts_with("Could not write " + (layout.data_home / "applications").string()) ? 1 : 2;
  });
  fs::permissions(layout.data_home / "applications", fs::perms::owner_all | fs::perms::group_read |
                                                         fs::perms::group_exec | fs::perms::others_read |
                                                         fs::perms::others_exec);
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(fixture::contents(home), before);
}

// An install for everyone is usable by every user: a launcher started by another user runs
// its program (the helper installs with the umask 022).
TEST_F(UserFiles, AnotherUserStartsTheInstalledPrograms) {
  const mode_t mask = ::umask(022);
  auto done = installer::install(new_archive, layout, options);
  ::umask(mask);
  ASSERT_TRUE(done) << done.error();
  for (const fs::path& p : {dir.path, home, home / ".local", layout.bin}) ::chmod(p.c_str(), 0755);
  const fs::path out = dir.path / "out";
  const testsupport::Ended e = testsupport::run_as_other_user([&] {
    auto ran = plattform::run_process({(layout.bin / "cellaro").string()});
    return ran && ran->exit_code == 0 && ran->out == "cellaro 2\n" ? 0 : 1;
  });
  EXPECT_EQ(e.code, 0);
  struct stat st {};
  ASSERT_EQ(::stat((layout.target / "2").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  ASSERT_EQ(::stat((layout.target / "2/cellaro/lib.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

}  // namespace
