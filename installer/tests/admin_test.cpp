#include <gtest/gtest.h>

#include <sys/stat.h>

#include "fixture.h"
#include "installer/admin.h"
#include "plattform/process.h"
#include "testsupport/as_user.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace {

TEST(Helper, TakesOnlyTheLanguageAndOneAbsoluteArchive) {
  using V = std::vector<std::string>;
  auto ok = installer::parse_helper_args(V{"--lang", "de", "/media/x/tarvolo-1-linux-x86_64.tar.zst"});
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->lang, plattform::Lang::De);
  EXPECT_EQ(ok->archive, "/media/x/tarvolo-1-linux-x86_64.tar.zst");
  auto removal = installer::parse_helper_args(V{"--lang", "en", "--remove"});
  ASSERT_TRUE(removal);
  EXPECT_TRUE(removal->archive.empty());
  auto older = installer::parse_helper_args(V{"--lang", "en", "/a.tar.zst", "--allow-downgrade"});
  ASSERT_TRUE(older);
  EXPECT_TRUE(older->allow_downgrade);
  EXPECT_EQ(installer::admin_argv("/h", plattform::Lang::De, {}),
            (std::vector<std::string>{"pkexec", "/h", "--lang", "de", "--remove"}));
  const V bad[] = {{},
                   {"--lang", "de"},
                   {"--lang", "de", "--remove", "/a"},
                   {"--lang", "de", "/a", "--remove"},
                   {"--lang", "fr", "/a"},
                   {"--lang", "de", "relative.tar.zst"},
                   {"--lang", "de", "/a", "--target", "/etc"},
                   {"--target", "/etc", "/a"}};
  for (const V& args : bad) EXPECT_FALSE(installer::parse_helper_args(args)) << args.size();
}

// The helper is started with an argument vector, never through a shell: a name with quotes
// and blanks stays one argument.
TEST(Helper, StartedThroughPkexecWithAnArgumentVector) {
  EXPECT_EQ(installer::admin_argv("/media/T/tarvolo-install-helper", plattform::Lang::En, "/media/T/it's a \"test\".tar.zst"),
            (std::vector<std::string>{"pkexec", "/media/T/tarvolo-install-helper", "--lang", "en",
                                      "/media/T/it's a \"test\".tar.zst"}));
  auto missing = installer::install_as_administrator("/nonexistent/tarvolo-install-helper", plattform::Lang::En, "/a");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, plattform::ErrorKind::NotFound);
}

namespace fs = std::filesystem;

// The install for everyone, run for real: a stand-in for pkexec that starts the helper as root
// of a user namespace in which the system folders are bind mounts of folders of this test. The
// helper itself, its arguments and its checked steps are the ones the user's pkexec runs.
class ForEveryone : public ::testing::Test {
 protected:
  void SetUp() override {
    TESTSUPPORT_NEEDS(plattform::run_process({"unshare", "-rm", "true"}).value_or(plattform::ProcessOutput{}).ok())
        << "user namespaces (unshare -rm) stand in for pkexec";
    manifest = fixture::make_tree(dir.path / "tree", "1");
    ASSERT_TRUE(installer::write_archive(archive, dir.path / "tree", manifest, fixture::signing_key()));
    for (const char* d : {"root/opt", "root/usr-local/bin", "root/usr-local/share", "bin", "home"})
      fs::create_directories(dir.path / d);
    env.set("HOME", (dir.path / "home").c_str());
    env.set("XDG_DATA_HOME", nullptr);
    env.set("PATH", (dir.path.string() + "/bin:" + std::getenv("PATH")).c_str());
  }
  void pkexec(const std::string& body) {
    testsupport::spit(dir.path / "bin/pkexec", "#!/bin/sh\n" + body);
    fs::permissions(dir.path / "bin/pkexec", fs::perms::owner_all);
  }
  void pkexec_in_namespace() {
    pkexec("R='" + (dir.path / "root").string() +
           "'\nexec unshare -rm sh -c 'mount --bind \"$0/opt\" /opt && mount --bind \"$0/usr-local\" /usr/local && exec \"$@\"' "
           "\"$R\" \"$@\"\n");
  }
  testsupport::TempDir dir;
  testsupport::EnvGuard env;
  fs::path archive = dir.path / "tarvolo-1-linux-x86_64.tar.zst";
  installer::Manifest manifest;
};

// The helper installs into the system layout: programs, launchers and desktop entries for
// everyone.
TEST_F(ForEveryone, TheHelperInstallsIntoTheSystemFolders) {
  pkexec_in_namespace();
  auto done = installer::install_as_administrator(TARVOLO_INSTALL_HELPER, plattform::Lang::En, archive);
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(testsupport::slurp(dir.path / "root/opt/tarvolo/current/cellaro/bin/cellaro"), "#!/bin/sh\necho cellaro 1\n");
  EXPECT_EQ(fs::read_symlink(dir.path / "root/usr-local/bin/cellaro"), "/opt/tarvolo/current/cellaro/bin/cellaro");
  const std::string entry = testsupport::slurp(dir.path / "root/usr-local/share/applications/de.zelmar.Cellaro.desktop");
  EXPECT_NE(entry.find("Exec=/opt/tarvolo/current/cellaro/bin/cellaro %f\n"), std::string::npos) << entry;
}

// The helper takes the suite for everyone away again: programs, launchers and entries.
TEST_F(ForEveryone, TheHelperRemovesTheSuiteForEveryone) {
  pkexec_in_namespace();
  ASSERT_TRUE(installer::install_as_administrator(TARVOLO_INSTALL_HELPER, plattform::Lang::En, archive));
  ASSERT_TRUE(fs::exists(dir.path / "root/usr-local/share/applications/de.zelmar.Cellaro.desktop"));
  auto removed = installer::install_as_administrator(TARVOLO_INSTALL_HELPER, plattform::Lang::En, {});
  ASSERT_TRUE(removed) << removed.error();
  EXPECT_TRUE(testsupport::names_in(dir.path / "root/opt").empty());
  EXPECT_TRUE(testsupport::names_in(dir.path / "root/usr-local/bin").empty());
  EXPECT_FALSE(fs::exists(dir.path / "root/usr-local/share/applications/de.zelmar.Cellaro.desktop"));
}

// A per-user target that cannot be written asks for the install for everyone, with the helper
// beside the installer and the archive by its full path; a writable one never asks.
TEST_F(ForEveryone, OnlyAnUnwritableUserTargetAsks) {
  const fs::path asked = dir.path / "asked";
  pkexec("printf '%s\\n' \"$@\" > '" + asked.string() + "'\n");
  fs::create_directories(dir.path / "home/.local/opt");
  fs::permissions(dir.path / "home/.local/opt", fs::perms::owner_read | fs::perms::owner_exec |
                                                    fs::perms::group_read | fs::perms::others_read |
                                                    fs::perms::group_exec | fs::perms::others_exec);
  // The stand-in runs nothing, so the helper it is given stands beside the archive, where the
  // other user can see it (the build folder may be private to its owner).
  const fs::path helper = dir.path / "tarvolo-install-helper";
  testsupport::spit(helper, "#!/bin/sh\nexit 1\n");
  ASSERT_TRUE(testsupport::hand_over({dir.path, dir.path / "bin", dir.path / "bin/pkexec"}));
  const testsupport::Ended e = testsupport::run_as_other_user([&] {
    auto done = installer::install_or_ask(archive, installer::user_layout(), helper, plattform::Lang::De);
    return done ? 0 : 1;
  });
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(testsupport::slurp(asked), helper.string() + "\n--lang\nde\n" + archive.string() + "\n");
  EXPECT_FALSE(fs::exists(dir.path / "home/.local/opt/tarvolo"));

  fs::remove(asked);
  fs::permissions(dir.path / "home/.local/opt", fs::perms::owner_all);
  auto direct = installer::install_or_ask(archive, installer::user_layout(), TARVOLO_INSTALL_HELPER, plattform::Lang::En);
  ASSERT_TRUE(direct) << direct.error();
  EXPECT_FALSE(fs::exists(asked));
  EXPECT_TRUE(fs::exists(dir.path / "home/.local/opt/tarvolo/current/cellaro/bin/cellaro"));
}

// A per-user place other than the target that cannot be written stops the install before
// anything is touched, and never turns into the install for everyone.
TEST_F(ForEveryone, AnUnwritableApplicationsFolderStopsBeforeAnythingChanges) {
  const fs::path asked = dir.path / "asked";
  pkexec("touch '" + asked.string() + "'\nexit 1\n");
  const fs::path home = dir.path / "home";
  fs::create_directories(home / ".local/share/applications");
  fs::create_directories(home / ".local/bin");
  fs::permissions(home / ".local/share/applications", fs::perms::owner_read | fs::perms::owner_exec |
                                                          fs::perms::group_read | fs::perms::group_exec |
                                                          fs::perms::others_read | fs::perms::others_exec);
  const fs::path helper = dir.path / "tarvolo-install-helper";
  testsupport::spit(helper, "#!/bin/sh\nexit 1\n");
  ASSERT_TRUE(testsupport::hand_over({dir.path, dir.path / "bin", dir.path / "bin/pkexec", home, home / ".local",
                                      home / ".local/share", home / ".local/bin"}));
  const auto before = fixture::listing(home);
  const testsupport::Ended e = testsupport::run_as_other_user([&] {
    auto done = installer::install_or_ask(archive, installer::user_layout(), helper, plattform::Lang::En);
    if (done) return 0;
    return done.error().message == "Could not write " + (home / ".local/share/applications").string() + "." ? 1 : 2;
  });
  EXPECT_EQ(e.code, 1);
  EXPECT_FALSE(fs::exists(asked));
  EXPECT_EQ(fixture::listing(home), before);
}

// A hostile archive is refused by the helper with the same one line as the direct install,
// and nothing lands in the system folders.
TEST_F(ForEveryone, TheHelperRefusesAChangedArchiveWithItsLine) {
  pkexec_in_namespace();
  auto entries = fixture::entries_of(dir.path / "tree", manifest);
  entries.back().bytes += "x";
  fixture::write_raw(archive, entries);
  auto done = installer::install_as_administrator(TARVOLO_INSTALL_HELPER, plattform::Lang::En, archive);
  ASSERT_FALSE(done);
  EXPECT_NE(done.error().message.find(entries.back().name), std::string::npos) << done.error().message;
  // Not even the folder and the lock the refused install made are left.
  EXPECT_TRUE(testsupport::names_in(dir.path / "root/opt").empty());
  EXPECT_TRUE(testsupport::names_in(dir.path / "root/usr-local/bin").empty());
}

// The helper started without root (pkexec not doing its part) refuses before it reads
// anything; a dismissed password dialog is a cancel, and a refusal shows pkexec's own last line.
// No stand-in here may reach the real system folders: each is a user namespace or runs nothing.
TEST_F(ForEveryone, WithoutRootOrPermissionNothingIsInstalled) {
  pkexec("exec unshare -U \"$@\"\n");
  auto plain = installer::install_as_administrator(TARVOLO_INSTALL_HELPER, plattform::Lang::En, archive);
  ASSERT_FALSE(plain);
  EXPECT_EQ(plain.error().message, "This helper runs only through pkexec.");
  pkexec("exit 126\n");
  auto dismissed = installer::install_as_administrator(TARVOLO_INSTALL_HELPER, plattform::Lang::En, archive);
  ASSERT_FALSE(dismissed);
  EXPECT_EQ(dismissed.error().kind, plattform::ErrorKind::Cancelled);
  pkexec("echo 'Error executing command as another user: Not authorized' >&2\nexit 127\n");
  auto refused = installer::install_as_administrator(TARVOLO_INSTALL_HELPER, plattform::Lang::En, archive);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "Error executing command as another user: Not authorized");
  EXPECT_TRUE(testsupport::names_in(dir.path / "root/opt").empty());
}

}  // namespace
