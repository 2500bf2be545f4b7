#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture.h"
#include "kill_at_call.h"
#include "installer/install.h"
#include "installer/libraries.h"
#include "installer/phrases.h"
#include "plattform/process.h"
#include "testsupport/env.h"
#include "testsupport/eventually.h"
#include "testsupport/needs.h"
#include "testsupport/files.h"

namespace {

namespace fs = std::filesystem;

// Installs `archive` in a child that is killed at the step `stop`; true when it was.
bool killed_at(const fs::path& archive, const installer::Layout& layout, const installer::InstallOptions& options,
               std::string_view stop) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    installer::InstallOptions o = options;
    o.on_step = [&](std::string_view s) {
      if (s == stop) raise(SIGKILL);
    };
    (void)installer::install(archive, layout, o);
    _exit(0);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}
using installer::Layout;

class Install : public ::testing::Test {
 protected:
  void SetUp() override {
    old_manifest = fixture::make_tree(dir.path / "old", "1");
    new_manifest = fixture::make_tree(dir.path / "new", "2");
    ASSERT_TRUE(installer::write_archive(old_archive, dir.path / "old", old_manifest, fixture::signing_key()));
    ASSERT_TRUE(installer::write_archive(new_archive, dir.path / "new", new_manifest, fixture::signing_key()));
    options.register_desktop = false;
  }
  // "1", "2", or "" when the program is absent or mixed.
  std::string version_of(const std::string& program) const {
    const fs::path current = layout.target / "current";
    const std::string bin = testsupport::slurp(current / program / "bin" / program);
    const std::string data = testsupport::slurp(current / program / "lib.dat");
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
  EXPECT_EQ(version_of("cellaro"), "1");
  EXPECT_EQ(version_of("penmoro"), "1");
  EXPECT_EQ(fs::read_symlink(layout.bin / "cellaro"), layout.target / "current/cellaro/bin/cellaro");
  const std::string entry = testsupport::slurp(layout.data_home / "applications/de.zelmar.Cellaro.desktop");
  EXPECT_NE(entry.find("Exec=" + (layout.target / "current/cellaro/bin/cellaro").string() + " %f\n"), std::string::npos) << entry;
  EXPECT_EQ(testsupport::slurp(layout.data_home / "icons/hicolor/16x16/apps/de.zelmar.Cellaro.png"), "png cellaro");
  // Nothing is left beside the target, and in it only the version, its link, record and lock.
  EXPECT_EQ(testsupport::names_in(layout.target.parent_path()), (std::vector<std::string>{"tarvolo"}));
  EXPECT_EQ(testsupport::names_in(layout.target), (std::vector<std::string>{".tarvolo-lock", "1", "current", "installed.json"}));

  // The upgrade leaves no file of the older version.
  ASSERT_TRUE(installer::install(new_archive, layout, options));
  EXPECT_EQ(version_of("cellaro"), "2");
  EXPECT_EQ(version_of("penmoro"), "2");
  EXPECT_EQ(testsupport::names_in(layout.target.parent_path()), (std::vector<std::string>{"tarvolo"}));
  EXPECT_EQ(testsupport::names_in(layout.target), (std::vector<std::string>{".tarvolo-lock", "2", "current", "installed.json"}));
  EXPECT_EQ(fs::read_symlink(layout.target / "current"), "2");
  EXPECT_FALSE(fs::exists(layout.target / "current/cellaro/bin/cellaro-1.dat"));
}

// Archives not signed with the installer's key, or signed but carrying files outside what the
// installer knows, are refused before anything is written anywhere.
TEST_F(Install, RefusesForeignSignaturesAndUnknownFiles) {
  const fs::path other_key = dir.path / "other.pem";
  ASSERT_EQ(testsupport::run("openssl genpkey -algorithm ed25519 -out '" + other_key.string() + "' 2>/dev/null"), 0);
  struct Case {
    std::string what;
    std::function<void(const fs::path&)> make;
    std::string message;
  };
  const fs::path tree = dir.path / "new";
  auto with_extra = [&](const std::string& extra, const fs::path& to) {
    const fs::path t = dir.path / "extra";
    fs::remove_all(t);
    fs::copy(tree, t, fs::copy_options::recursive);
    fs::create_directories((t / extra).parent_path());
    testsupport::spit(t / extra, "x");
    auto m = installer::scan_tree(t, "2", new_manifest.programs);
    ASSERT_TRUE(m) << m.error();
    ASSERT_TRUE(fixture::write_signed(to, t, *m));
  };
  const std::vector<Case> cases = {
      {"another key", [&](const fs::path& to) { fixture::write_raw(to, fixture::entries_of(tree, new_manifest, other_key)); },
       "The installer was signed with another key than Tarvolo's. Please download Tarvolo from its makers."},
      {"manifest changed after signing",
       [&](const fs::path& to) {
         auto entries = fixture::entries_of(tree, new_manifest);
         installer::Manifest m = new_manifest;
         m.files.push_back({"cellaro/extra", 1, std::string(64, 'a'), false});
         entries[0].bytes = installer::render_manifest(m);
         entries.push_back({"cellaro/extra", "x"});
         fixture::write_raw(to, entries);
       },
       "The installer's table of contents was changed after it was signed."},
      {"no signature",
       [&](const fs::path& to) {
         auto entries = fixture::entries_of(tree, new_manifest);
         entries.erase(entries.begin() + 1);
         fixture::write_raw(to, entries);
       },
       "The installer is not signed. Please download Tarvolo again."},
      {"D-Bus service in a program's share", [&](const fs::path& to) { with_extra("cellaro/share/dbus-1/services/x.service", to); },
       "The installer holds a file that is not allowed: cellaro/share/dbus-1/services/x.service"},
      {"mimeapps.list in a program's share", [&](const fs::path& to) { with_extra("penmoro/share/applications/mimeapps.list", to); },
       "The installer holds a file that is not allowed: penmoro/share/applications/mimeapps.list"},
      {"a folder of no program", [&](const fs::path& to) { with_extra("ls/bin/ls", to); },
       "The installer holds a file that is not allowed: ls/bin/ls"},
  };
  plattform::set_interface_lang(plattform::Lang::En);
  for (const Case& c : cases) {
    const fs::path archive = dir.path / "tarvolo-2-linux-x86_64.tar.zst";
    fs::remove(archive);
    c.make(archive);
    auto got = installer::install(archive, layout, options);
    ASSERT_FALSE(got) << c.what;
    EXPECT_EQ(got.error().message, c.message) << c.what;
    EXPECT_FALSE(fs::exists(dir.path / "home")) << c.what;
  }
  // A program the installer does not know, under any name, is refused too.
  installer::Manifest m = new_manifest;
  m.programs[1].exec = "lib.dat";
  EXPECT_FALSE(installer::check_known(m));
}

// Programs an earlier installer put straight into the target, with launchers linking there,
// are replaced: after the install nothing of them is left.
TEST_F(Install, ReplacesTheLayoutOfAnEarlierInstaller) {
  for (const std::string p : {"cellaro", "penmoro"}) {
    fs::create_directories(layout.target / p / "bin");
    testsupport::spit(layout.target / p / "bin" / p, "old");
    fs::create_directories(layout.bin);
    fs::create_symlink(layout.target / p / "bin" / p, layout.bin / p);
  }
  testsupport::spit(layout.target.parent_path() / ".tarvolo-lock", "");
  auto done = installer::install(new_archive, layout, options);
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(version_of("cellaro"), "2");
  EXPECT_EQ(testsupport::names_in(layout.target), (std::vector<std::string>{".tarvolo-lock", "2", "current", "installed.json"}));
  EXPECT_EQ(testsupport::names_in(layout.target.parent_path()), (std::vector<std::string>{"tarvolo"}));
}

// A program whose library this computer lacks stops the install before anything is written,
// naming the library and the Debian package; carried in the archive's lib/, it installs.
TEST_F(Install, NamesTheDebianPackageOfAMissingLibrary) {
  const fs::path tree = dir.path / "elf";
  fs::copy(dir.path / "new", tree, fs::copy_options::recursive);
  fs::copy_file("/usr/bin/curl", tree / "cellaro/bin/cellaro", fs::copy_options::overwrite_existing);
  auto needed = installer::needed_libraries(tree / "cellaro/bin/cellaro");
  ASSERT_TRUE(needed) << needed.error();
  ASSERT_NE(std::find(needed->begin(), needed->end(), "libcurl.so.4"), needed->end());
  // A system with every library of curl but its own.
  const fs::path system = dir.path / "system-libs";
  fs::create_directories(system);
  for (const std::string& soname : *needed)
    if (soname != "libcurl.so.4") testsupport::spit(system / soname, "");
  options.library_folders = {system};
  auto m = installer::scan_tree(tree, "2", new_manifest.programs);
  ASSERT_TRUE(m);
  const fs::path archive = dir.path / "tarvolo-2-linux-x86_64.tar.zst";
  ASSERT_TRUE(fixture::write_signed(archive, tree, *m));
  plattform::set_interface_lang(plattform::Lang::En);
  auto got = installer::install(archive, layout, options);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message, "Cellaro needs libcurl.so.4, which this computer lacks. Please install the Debian "
                                 "package libcurl4 and run the installer again.");
  // Refused before the suite was placed: nothing of it is left, not the folders it made.
  EXPECT_FALSE(fs::exists(layout.target.parent_path()));
  EXPECT_FALSE(fs::exists(layout.bin));

  fs::create_directories(tree / "lib");
  const fs::path real = fs::canonical("/usr/lib/x86_64-linux-gnu/libcurl.so.4");
  fs::copy_file(real, tree / "lib/libcurl.so.4");
  for (const std::string& soname : installer::needed_libraries(real).value_or(std::vector<std::string>{}))
    testsupport::spit(system / soname, "");
  m = installer::scan_tree(tree, "2", new_manifest.programs);
  ASSERT_TRUE(m);
  ASSERT_TRUE(fixture::write_signed(archive, tree, *m));
  auto done = installer::install(archive, layout, options);
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(testsupport::slurp(layout.target / "current/lib/libcurl.so.4"), testsupport::slurp(real));
}

#ifdef TARVOLO_POSTIVA
// Postiva, installed from an archive that carries the image and time-zone libraries, starts
// from its launcher where the system's copies of them are hidden (a mount namespace); the same
// program without them does not.
TEST_F(Install, AProgramStartsWithTheSystemsCopiesOfCarriedLibrariesHidden) {
  TESTSUPPORT_NEEDS(plattform::run_process({"unshare", "-rm", "true"}).value_or(plattform::ProcessOutput{}).ok())
      << "user namespaces (unshare -rm) hide the system's libraries";
  const std::vector<std::string> carried = {"libturbojpeg.so.0", "libdate-tz.so.3"};
  std::vector<std::string> hidden;
  for (const std::string& soname : carried) {
    const fs::path system = fs::path("/usr/lib/x86_64-linux-gnu") / soname;
    ASSERT_TRUE(fs::exists(system)) << system;
    hidden.push_back(fs::canonical(system).string());
  }
  auto make = [&](const fs::path& tree, bool with_libraries) {
    fs::create_directories(tree / "postiva/bin");
    fs::create_directories(tree / "postiva/share/applications");
    fs::copy_file(TARVOLO_POSTIVA, tree / "postiva/bin/postiva");
    testsupport::spit(tree / "postiva/share/applications/de.zelmar.Postiva.desktop",
                      installer::desktop_entry({"Postiva", "de.zelmar.Postiva", "postiva", "Mail", "E-Mail", "Network"}));
    if (with_libraries) {
      fs::create_directories(tree / "lib");
      for (std::size_t i = 0; i < carried.size(); ++i) fs::copy_file(hidden[i], tree / "lib" / carried[i]);
    }
    auto m = installer::scan_tree(tree, "3", {{"Postiva", "de.zelmar.Postiva", "postiva", "bin/postiva", ""}});
    ASSERT_TRUE(m) << m.error();
    ASSERT_TRUE(fixture::write_signed(dir.path / "tarvolo-3-linux-x86_64.tar.zst", tree, *m));
  };
  auto start_hidden = [&] {
    std::vector<std::string> argv{"unshare", "-rm", "sh", "-c",
                                  "launcher=$1; shift; for f; do mount --bind /dev/null \"$f\" || exit 99; done; "
                                  "exec \"$launcher\" --version",
                                  "sh", (layout.bin / "postiva").string()};
    argv.insert(argv.end(), hidden.begin(), hidden.end());
    plattform::ProcessOptions o;
    o.env_set = {"ASAN_OPTIONS=detect_leaks=0"};
    return plattform::run_process(argv, o).value_or(plattform::ProcessOutput{});
  };
  options.allow_downgrade = true;

  make(dir.path / "without", false);
  ASSERT_TRUE(installer::install(dir.path / "tarvolo-3-linux-x86_64.tar.zst", layout, options));
  const auto bare = start_hidden();
  EXPECT_NE(bare.exit_code, 0) << bare.out;
  EXPECT_NE(bare.exit_code, 99) << bare.err;

  make(dir.path / "with", true);
  auto done = installer::install(dir.path / "tarvolo-3-linux-x86_64.tar.zst", layout, options);
  ASSERT_TRUE(done) << done.error();
  const auto carried_run = start_hidden();
  EXPECT_EQ(carried_run.exit_code, 0) << carried_run.err;
  EXPECT_TRUE(carried_run.out.starts_with("Postiva ")) << carried_run.out;
}
#endif

TEST(Libraries, DebianPackagesBySoname) {
  const std::pair<const char*, const char*> cases[] = {
      {"libturbojpeg.so.0", "libturbojpeg0"}, {"libdate-tz.so.3", "libdate-tz3"},   {"libSDL2-2.0.so.0", "libsdl2-2.0-0"},
      {"libpng16.so.16", "libpng16-16"},      {"libgtk-3.so.0", "libgtk-3-0"},     {"libicuuc.so.72", "libicu72"},
      {"libcrypto.so.3", "libssl3"},          {"libGLU.so.1", "libglu1-mesa"},     {"libstdc++.so.6", "libstdc++6"},
      {"libglib-2.0.so.0", "libglib2.0-0"},   {"libgio-2.0.so.0", "libglib2.0-0"}, {"libgdk-3.so.0", "libgtk-3-0"},
      {"libharfbuzz.so.0", "libharfbuzz0b"},  {"libjpeg.so.62", "libjpeg62-turbo"}, {"libxml2.so.2", "libxml2"},
      {"libatk-1.0.so.0", "libatk1.0-0"}};
  for (const auto& [soname, package] : cases) EXPECT_EQ(installer::debian_package(soname), package) << soname;
  // Every library the installer and a program link, against the package this machine has it from.
  std::vector<std::string> binaries{TARVOLO_INSTALLER, TARVOLO_INSTALL_HELPER};
#ifdef TARVOLO_POSTIVA
  binaries.push_back(TARVOLO_POSTIVA);
#endif
  std::set<std::string> sonames;
  for (const std::string& binary : binaries)
    for (const std::string& soname : installer::needed_libraries(binary).value_or(std::vector<std::string>{}))
      sonames.insert(soname);
  // One question to dpkg for all of them, under both of the merged /usr's spellings.
  std::vector<std::string> ask{"dpkg", "-S"};
  for (const std::string& soname : sonames)
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/", "/lib/x86_64-linux-gnu/"}) ask.push_back(folder + soname);
  auto owners = plattform::run_process(ask);
  ASSERT_TRUE(owners);
  std::map<std::string, std::string> package_of;
  std::istringstream lines(owners->out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(": /");
    if (colon == std::string::npos) continue;
    package_of[fs::path(line.substr(colon + 2)).filename().string()] = line.substr(0, line.find_first_of(":,"));
  }
  for (const std::string& soname : sonames) {
    ASSERT_TRUE(package_of.contains(soname)) << soname;
    EXPECT_EQ(installer::debian_package(soname), package_of[soname]) << soname;
  }
  EXPECT_GT(sonames.size(), 20u);
  testsupport::TempDir dir;
  testsupport::spit(dir.path / "script", "#!/bin/sh\n");
  EXPECT_EQ(installer::needed_libraries(dir.path / "script").value_or(std::vector<std::string>{"x"}), std::vector<std::string>{});
}

// The installer and its helper start on a standard Debian 12 desktop: the libraries the kit
// links that its GNOME, Xfce or KDE desktop lacks are hidden (a mount namespace).
TEST(Libraries, TheInstallerStartsWithoutWhatAStandardDesktopLacks) {
  TESTSUPPORT_NEEDS(plattform::run_process({"unshare", "-rm", "true"}).value_or(plattform::ProcessOutput{}).ok())
      << "user namespaces (unshare -rm) hide the system's libraries";
  std::vector<std::string> hidden;
  for (const char* soname : {"libturbojpeg.so.0", "libstb.so.0", "libfmt.so.9", "libgif.so.7"}) {
    const fs::path system = fs::path("/usr/lib/x86_64-linux-gnu") / soname;
    ASSERT_TRUE(fs::exists(system)) << system;
    hidden.push_back(fs::canonical(system).string());
  }
  struct Case {
    std::vector<std::string> argv;
    int code;
    std::string out_start, err_start;
  };
  const Case cases[] = {{{TARVOLO_INSTALLER, "--version"}, 0, "Tarvolo Installer ", ""},
                        {{TARVOLO_INSTALL_HELPER}, 2, "", "Usage: tarvolo-install-helper"}};
  for (const Case& c : cases) {
    std::vector<std::string> argv{"unshare", "-rm", "sh", "-c",
                                  "n=$1; shift; while [ \"$n\" -gt 0 ]; do mount --bind /dev/null \"$1\" || exit 99; "
                                  "shift; n=$((n - 1)); done; exec \"$@\"",
                                  "sh", std::to_string(hidden.size())};
    argv.insert(argv.end(), hidden.begin(), hidden.end());
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    plattform::ProcessOptions o;
    o.env_set = {"ASAN_OPTIONS=detect_leaks=0", "LANGUAGE=en", "ORBELA_SPRACHE=en"};
    auto ran = plattform::run_process(argv, o);
    ASSERT_TRUE(ran);
    EXPECT_EQ(ran->exit_code, c.code) << c.argv[0] << ": " << ran->err;
    EXPECT_TRUE(ran->out.starts_with(c.out_start)) << ran->out;
    EXPECT_TRUE(ran->err.starts_with(c.err_start)) << ran->err;
  }
}

// A carried library must be one: a file that is no shared object is refused by what it is,
// and a program that does not start from the new version folder keeps the old suite in use,
// named with its error.
TEST_F(Install, AProgramThatDoesNotStartKeepsTheOldSuite) {
  ASSERT_TRUE(installer::install(old_archive, layout, options));
  plattform::set_interface_lang(plattform::Lang::En);
  struct Case {
    std::string what;
    std::function<void(const fs::path&)> spoil;
    std::string message;
  };
  const Case cases[] = {
      {"junk named like a library", [](const fs::path& t) {
         fs::create_directories(t / "lib");
         testsupport::spit(t / "lib/libc.so.6", "junk");
       },
       "libc.so.6 is damaged in the installer. Please download Tarvolo again."},
      {"an executable, not a library", [](const fs::path& t) {
         fs::create_directories(t / "lib");
         fs::copy_file("/usr/bin/true", t / "lib/libz.so.1");
       },
       "libz.so.1 is damaged in the installer. Please download Tarvolo again."},
      {"a program that fails to start", [](const fs::path& t) {
         testsupport::spit(t / "penmoro/bin/penmoro", "#!/bin/sh\necho 'cannot load libfoo.so.1' >&2\nexit 127\n");
       },
       "Penmoro does not start: cannot load libfoo.so.1"},
  };
  for (const Case& c : cases) {
    const fs::path tree = dir.path / "spoilt";
    fs::remove_all(tree);
    fs::copy(dir.path / "new", tree, fs::copy_options::recursive);
    c.spoil(tree);
    auto m = installer::scan_tree(tree, "2", new_manifest.programs);
    ASSERT_TRUE(m) << c.what;
    const fs::path archive = dir.path / "spoilt.tar.zst";
    ASSERT_TRUE(fixture::write_signed(archive, tree, *m)) << c.what;
    auto got = installer::install(archive, layout, options);
    ASSERT_FALSE(got) << c.what;
    EXPECT_EQ(got.error().message, c.message) << c.what;
    EXPECT_EQ(version_of("cellaro"), "1") << c.what;
    EXPECT_EQ(version_of("penmoro"), "1") << c.what;
    EXPECT_EQ(testsupport::names_in(layout.target), (std::vector<std::string>{".tarvolo-lock", "1", "current", "installed.json"}))
        << c.what;
  }
}

// An upgrade from the earlier layout (programs straight in the target), killed after each of
// its steps: the launchers reach the old suite whole or the new one, and the next install or
// a removal takes the earlier layout's folders away.
TEST_F(Install, AnUpgradeFromTheEarlierLayoutKilledAtEveryStep) {
  for (const std::string_view stop : installer::STEPS) {
    fs::remove_all(dir.path / "home");
    for (const std::string p : {"cellaro", "penmoro"}) {
      fs::create_directories(layout.target / p / "bin");
      testsupport::spit(layout.target / p / "bin" / p, "#!/bin/sh\necho " + p + " 1\n");
      testsupport::spit(layout.target / p / "lib.dat", p + " data 1");
      fs::create_directories(layout.bin);
      fs::create_symlink(layout.target / p / "bin" / p, layout.bin / p);
    }
    ASSERT_TRUE(killed_at(new_archive, layout, options, stop)) << stop;
    const std::string cellaro = testsupport::slurp(layout.bin / "cellaro"), penmoro = testsupport::slurp(layout.bin / "penmoro");
    EXPECT_TRUE((cellaro == "#!/bin/sh\necho cellaro 1\n" && penmoro == "#!/bin/sh\necho penmoro 1\n") ||
                (cellaro == "#!/bin/sh\necho cellaro 2\n" && penmoro == "#!/bin/sh\necho penmoro 2\n"))
        << stop << ": " << cellaro << penmoro;
    // Stopped before anything was recorded, the earlier layout is as it was; the next install finishes.
    if (!installer::read_record(layout.target)) {
      auto again = installer::install(new_archive, layout, options);
      ASSERT_TRUE(again) << stop << ": " << again.error();
    }
    auto removed = installer::remove_suite(layout, options);
    ASSERT_TRUE(removed) << stop << ": " << removed.error();
    EXPECT_FALSE(fs::exists(layout.target)) << stop << ": " << testing::PrintToString(testsupport::names_in(layout.target));
  }
}

// The same upgrade from the earlier layout, the installer killed at each rename and link it
// makes (the launchers are written one by one): the launchers reach one whole suite.
TEST_F(Install, AnUpgradeFromTheEarlierLayoutKilledAtEveryCall) {
  const std::vector<std::string> env{"HOME=" + (dir.path / "home").string(), "XDG_DATA_HOME=" + layout.data_home.string(),
                                     "LANGUAGE=en", "ORBELA_SPRACHE=en", "ASAN_OPTIONS=detect_leaks=0"};
  int kills = 0;
  for (const auto& [call, nr] : {std::pair<std::string, long>{"rename", SYS_rename}, {"symlink", SYS_symlink}}) {
    for (int n = 1; n < 100; ++n) {
      fs::remove_all(dir.path / "home");
      for (const std::string p : {"cellaro", "penmoro"}) {
        fs::create_directories(layout.target / p / "bin");
        testsupport::spit(layout.target / p / "bin" / p, "#!/bin/sh\necho " + p + " 1\n");
        fs::create_directories(layout.bin);
        fs::create_symlink(layout.target / p / "bin" / p, layout.bin / p);
      }
      auto ran = kill_at_call::run({TARVOLO_INSTALLER_WITHOUT_WINDOW, "--install", new_archive.string()}, env, nr, n, -1,
                                   (dir.path / "err").string());
      ASSERT_TRUE(ran);
      const std::string at = call + " #" + std::to_string(n);
      const std::string cellaro = testsupport::slurp(layout.bin / "cellaro"), penmoro = testsupport::slurp(layout.bin / "penmoro");
      EXPECT_TRUE((cellaro == "#!/bin/sh\necho cellaro 1\n" && penmoro == "#!/bin/sh\necho penmoro 1\n") ||
                  (cellaro == "#!/bin/sh\necho cellaro 2\n" && penmoro == "#!/bin/sh\necho penmoro 2\n"))
          << at << ": " << cellaro << penmoro;
      if (ran->exit_code == 0) break;
      ASSERT_EQ(ran->signal, SIGKILL) << at << ": " << testsupport::slurp(dir.path / "err");
      ++kills;
      ASSERT_TRUE(installer::install(new_archive, layout, options)) << at;
      // Nothing of the earlier layout is left; a second install of one version takes the other of two names.
      auto names = testsupport::names_in(layout.target);
      if (names.size() == 4 && names[1] == "2~2") names[1] = "2";
      EXPECT_EQ(names, (std::vector<std::string>{".tarvolo-lock", "2", "current", "installed.json"})) << at;
    }
  }
  EXPECT_GT(kills, 4);
}

// Names from outside (the target, the archive's path) are shown on one line.
TEST_F(Install, MessagesShowControlCharactersWrittenOut) {
  plattform::set_interface_lang(plattform::Lang::En);
  const Layout odd{"relative\x1b[2Jtarget", layout.bin, layout.data_home};
  auto got = installer::install(new_archive, odd, options);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message, "TARVOLO_ZIEL must name a folder by its full path: relative\\x1b[2Jtarget");
  got = installer::install(dir.path / "no\nsuch.tar.zst", layout, options);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message, "The installer's archive cannot be read: " + dir.path.string() + "/no\\nsuch.tar.zst");
  testsupport::EnvGuard env;
  env.set("TARVOLO_ZIEL", "relative\x07name");
  auto layout_got = installer::layout_from_env();
  ASSERT_FALSE(layout_got);
  EXPECT_EQ(layout_got.error().message, "TARVOLO_ZIEL must name a folder by its full path: relative\\x07name");
}

// Each limit that refuses an archive is named with its size.
TEST_F(Install, LimitsAreNamed) {
  plattform::set_interface_lang(plattform::Lang::En);
  struct Case {
    std::function<void(installer::Limits&)> set;
    std::string message;
  };
  const Case cases[] = {
      {[](installer::Limits& l) { l.manifest_bytes = 100; }, "The installer's table of contents is larger than its limit of 100 bytes."},
      {[](installer::Limits& l) { l.total_bytes = 10; }, "The installer's files are larger together than its limit of 10 bytes."},
      {[](installer::Limits& l) { l.entries = 3; }, "The installer holds more entries than its limit of 3."},
  };
  for (const Case& c : cases) {
    installer::InstallOptions o = options;
    c.set(o.limits);
    auto got = installer::install(new_archive, layout, o);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().message, c.message);
    EXPECT_FALSE(fs::exists(dir.path / "home"));
  }
  auto icon = installer::read_entry(new_archive, new_manifest, "cellaro/share/icons/hicolor/16x16/apps/de.zelmar.Cellaro.png", 4);
  ASSERT_FALSE(icon);
  EXPECT_EQ(icon.error().message, "cellaro/share/icons/hicolor/16x16/apps/de.zelmar.Cellaro.png is larger than its limit of 4 bytes.");
}

// An icon is handed out only with the size and digest the signed manifest gives it.
TEST_F(Install, IconsAreCheckedBeforeTheyAreShown) {
  const std::string icon = "cellaro/share/icons/hicolor/16x16/apps/de.zelmar.Cellaro.png";
  auto good = installer::read_entry(new_archive, new_manifest, icon, 1u << 20);
  ASSERT_TRUE(good) << good.error();
  EXPECT_EQ(*good, "png cellaro");
  auto entries = fixture::entries_of(dir.path / "new", new_manifest);
  for (auto& e : entries)
    if (e.name == icon) e.bytes = "png CELLARO";  // same size, other bytes
  const fs::path changed = dir.path / "changed.tar.zst";
  fixture::write_raw(changed, entries);
  auto bad = installer::read_entry(changed, new_manifest, icon, 1u << 20);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().kind, plattform::ErrorKind::Damaged);
  EXPECT_FALSE(installer::read_entry(new_archive, new_manifest, "cellaro/not-listed.png", 1u << 20));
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
  EXPECT_EQ(version_of("cellaro"), "2");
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
  EXPECT_EQ(version_of("cellaro"), "1");
  EXPECT_EQ(version_of("penmoro"), "1");
  EXPECT_EQ(testsupport::names_in(layout.target.parent_path()), (std::vector<std::string>{"tarvolo"}));
}

// The install stopped with SIGKILL after each of its steps: the suite is the old one or the
// new one whole, its launchers reach it, and the next install cleans up and finishes.
TEST_F(Install, KilledAtEveryStepLeavesAWholeSuite) {
  bool switched = false;
  for (const std::string_view stop : installer::STEPS) {
    if (stop == "switched") switched = true;
    fs::remove_all(dir.path / "home");
    ASSERT_TRUE(installer::install(old_archive, layout, options)) << stop;
    ASSERT_TRUE(killed_at(new_archive, layout, options, stop)) << stop;
    const std::string want = switched ? "2" : "1";
    EXPECT_EQ(version_of("cellaro"), want) << stop;
    EXPECT_EQ(version_of("penmoro"), want) << stop;
    EXPECT_EQ(testsupport::slurp(layout.bin / "cellaro"), "#!/bin/sh\necho cellaro " + want + "\n") << stop;
    ASSERT_TRUE(installer::install(new_archive, layout, options)) << stop;
    EXPECT_EQ(version_of("cellaro"), "2") << stop;
    EXPECT_EQ(version_of("penmoro"), "2") << stop;
    const auto names = testsupport::names_in(layout.target);
    EXPECT_EQ(names.size(), 4u) << stop;  // the lock, one version folder, `current` and the record
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with(".tarvolo-") && n != ".tarvolo-lock"; }), 0) << stop;
  }
}

// The installer itself, killed at each call that changes the file system, with and without the
// rename flag (a file system without it answers EINVAL): after every kill the suite is the old
// one or the new one whole, and the next install finishes and cleans up.
TEST_F(Install, KilledAtEveryFileSystemCallLeavesAWholeSuite) {
  const std::vector<std::string> env{"HOME=" + (dir.path / "home").string(), "XDG_DATA_HOME=" + layout.data_home.string(),
                                     "LANGUAGE=en", "ORBELA_SPRACHE=en", "ASAN_OPTIONS=detect_leaks=0"};
  const std::string err = (dir.path / "err").string();
  const std::pair<std::string, long> calls[] = {{"rename", SYS_rename}, {"renameat2", SYS_renameat2},
                                                {"symlink", SYS_symlink}, {"unlink", SYS_unlink},
                                                {"unlinkat", SYS_unlinkat}, {"mkdir", SYS_mkdir},
                                                {"mkdirat", SYS_mkdirat}, {"rmdir", SYS_rmdir}};
  // The old suite installed once; each run starts from a copy of it.
  ASSERT_TRUE(installer::install(old_archive, layout, options));
  const fs::path home = dir.path / "home", old_home = dir.path / "home-old";
  fs::copy(home, old_home, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  int kills = 0;
  for (const bool flag : {true, false}) {
    for (const auto& [call, nr] : calls) {
      if (!flag && call == "renameat2") continue;
      for (int n = 1;; ++n) {
        fs::remove_all(home);
        fs::copy(old_home, home, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        ASSERT_EQ(version_of("cellaro"), "1");
        auto ran = kill_at_call::run({TARVOLO_INSTALLER_WITHOUT_WINDOW, "--install", new_archive.string()}, env, nr, n,
                                     flag ? -1 : SYS_renameat2, err);
        ASSERT_TRUE(ran);
        const std::string at = call + " #" + std::to_string(n) + (flag ? "" : " without the flag");
        const std::string cellaro = version_of("cellaro"), penmoro = version_of("penmoro");
        EXPECT_NE(cellaro, "") << at;
        EXPECT_EQ(cellaro, penmoro) << at;
        EXPECT_EQ(testsupport::slurp(layout.bin / "penmoro"), "#!/bin/sh\necho penmoro " + penmoro + "\n") << at;
        if (ran->exit_code == 0) break;
        ASSERT_EQ(ran->signal, SIGKILL) << at << ": " << ran->exit_code << " " << testsupport::slurp(err);
        ++kills;
        ASSERT_TRUE(installer::install(new_archive, layout, options)) << at;
        EXPECT_EQ(version_of("cellaro"), "2") << at;
        // A second install of one version takes the other of two names.
        auto names = testsupport::names_in(layout.target);
        if (names.size() == 4 && names[1] == "2~2") names[1] = "2";
        EXPECT_EQ(names, (std::vector<std::string>{".tarvolo-lock", "2", "current", "installed.json"})) << at;
        for (const fs::path& folder : {layout.bin, layout.data_home / "applications"})
          for (const std::string& name : testsupport::names_in(folder))
            EXPECT_FALSE(name.starts_with(".")) << at << ": " << name;
        ASSERT_LT(n, 200) << at;
      }
    }
  }
  EXPECT_GT(kills, 20);
}

TEST_F(Install, RefusesWhileAProgramRuns) {
  ASSERT_TRUE(installer::install(old_archive, layout, options));
  // A copy of the program below the target that keeps running.
  const fs::path sleeper = layout.target / "current/penmoro/bin/sleep";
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
    return installer::running_programs(old_manifest, layout.target) == std::vector<std::string>{"Penmoro"};
  }));
  auto got = installer::install(new_archive, layout, options);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message, "Penmoro is still open. Please quit Penmoro, then run it again.");
  EXPECT_EQ(installer::words(got.error(), plattform::Lang::De),
            "Penmoro ist noch geöffnet. Bitte beenden Sie Penmoro und starten Sie die Installation dann erneut.");
  EXPECT_EQ(version_of("penmoro"), "1");
  EXPECT_TRUE(installer::running_programs(old_manifest, layout.target).empty());
}

// A home reached through a symbolic link (/home -> /var/home): the running program is found
// by what its file is, not by how its path is spelled.
TEST_F(Install, RefusesWhileAProgramRunsThroughALinkedHome) {
  const fs::path real = dir.path / "var-home", linked = dir.path / "home-link";
  fs::create_directories(real);
  fs::create_directory_symlink(real, linked);
  const Layout by_real{real / ".local/opt/tarvolo", real / ".local/bin", real / ".local/share"};
  const Layout by_link{linked / ".local/opt/tarvolo", linked / ".local/bin", linked / ".local/share"};
  ASSERT_TRUE(installer::install(old_archive, by_real, options));
  const fs::path program = by_real.target / "current/penmoro/bin/penmoro";
  fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl(program.c_str(), "penmoro", "60", nullptr);
    _exit(127);
  }
  plattform::set_interface_lang(plattform::Lang::En);
  EXPECT_TRUE(testsupport::eventually([&] {
    return installer::running_programs(old_manifest, by_real.target) == std::vector<std::string>{"Penmoro"};
  }));
  const auto seen = installer::running_programs(old_manifest, by_link.target);
  auto got = installer::install(new_archive, by_link, options);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(seen, std::vector<std::string>{"Penmoro"});
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message, "Penmoro is still open. Please quit Penmoro, then run it again.");
  EXPECT_EQ(fs::read_symlink(by_real.target / "current"), "1");
}

// A target that is a file system of its own (a mount point) installs: every rename stays on it.
TEST_F(Install, ATargetOnItsOwnFileSystemInstalls) {
  TESTSUPPORT_NEEDS(plattform::run_process({"unshare", "-rm", "true"}).value_or(plattform::ProcessOutput{}).ok())
      << "user namespaces (unshare -rm) mount the target's own file system";
  const fs::path target = dir.path / "Apps";
  fs::create_directories(target);
  plattform::ProcessOptions o;
  o.env_set = {"HOME=" + (dir.path / "home").string(), "XDG_DATA_HOME=" + layout.data_home.string(), "LANGUAGE=en",
               "ORBELA_SPRACHE=en", "TARVOLO_ZIEL=" + target.string(), "ASAN_OPTIONS=detect_leaks=0"};
  auto ran = plattform::run_process({"unshare", "-rm", "sh", "-c",
                                     "mount -t tmpfs none \"$1\" && \"$2\" --install \"$3\" && cat \"$1/current/cellaro/bin/cellaro\"",
                                     "sh", target.string(), TARVOLO_INSTALLER, new_archive.string()}, o);
  ASSERT_TRUE(ran);
  EXPECT_EQ(ran->exit_code, 0) << ran->err;
  EXPECT_EQ(ran->out, "#!/bin/sh\necho cellaro 2\n");
}

// A user's own file where a desktop entry goes is never replaced: the install stops first.
TEST_F(Install, NeverReplacesAFileItDidNotWrite) {
  fs::create_directories(layout.data_home / "applications");
  testsupport::spit(layout.data_home / "applications/de.zelmar.Penmoro.desktop", "mine");
  auto got = installer::install(new_archive, layout, options);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message, (layout.data_home / "applications/de.zelmar.Penmoro.desktop").string() + " is in the way.");
  EXPECT_EQ(testsupport::slurp(layout.data_home / "applications/de.zelmar.Penmoro.desktop"), "mine");
  EXPECT_FALSE(fs::exists(layout.bin));
  EXPECT_FALSE(fs::exists(layout.target / "current"));
}

// A full disk is named as such, with the folder, not as a file that could not be written.
TEST_F(Install, AFullDiskIsNamed) {
  ASSERT_TRUE(testsupport::have("strace")) << "strace makes the disk full";
  ASSERT_TRUE(installer::install(old_archive, layout, options));
  plattform::ProcessOptions o;
  o.env_set = {"HOME=" + (dir.path / "home").string(), "XDG_DATA_HOME=" + layout.data_home.string(), "LANGUAGE=en",
               "ORBELA_SPRACHE=en", "ASAN_OPTIONS=detect_leaks=0"};
  // The unpacked bytes meet the full disk when they are flushed; the message itself is written.
  auto ran = plattform::run_process({"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                                     "inject=fsync:error=ENOSPC", TARVOLO_INSTALLER, "--install",
                                     new_archive.string()}, o);
  ASSERT_TRUE(ran);
  EXPECT_EQ(ran->exit_code, 1);
  EXPECT_EQ(ran->err, "The installation didn't work: There is not enough free space in " + layout.target.string() + ".\n");
  EXPECT_EQ(version_of("cellaro"), "1");
  EXPECT_EQ(testsupport::names_in(layout.target), (std::vector<std::string>{".tarvolo-lock", "1", "current", "installed.json"}));
}

// File names in messages stay on one line, their control characters written out.
TEST(Texts, FileNamesShownOnOneLine) {
  EXPECT_EQ(installer::shown_name("a\nb\tc\x01" "d\x7f/ü"), "a\\nb\\tc\\x01d\\x7f/ü");
  EXPECT_EQ(installer::shown_name("plain/name.desktop"), "plain/name.desktop");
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
  const std::string entry = "[Desktop Entry]\nName=A\nExec=cellaro %F\nTryExec=cellaro\n";
  EXPECT_EQ(installer::rewrite_desktop_entry(entry, "/opt/t/cellaro/bin/cellaro"),
            "[Desktop Entry]\nName=A\nExec=/opt/t/cellaro/bin/cellaro %F\nTryExec=/opt/t/cellaro/bin/cellaro\n");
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
  // By version, not by name: 1.0.10 comes after 1.0.9.
  testsupport::spit(dir.path / "unpacked/tarvolo-1.0.9-linux-x86_64.tar.zst", "x");
  testsupport::spit(dir.path / "unpacked/tarvolo-1.0.10-linux-x86_64.tar.zst", "x");
  EXPECT_EQ(installer::find_archive(dir.path / "unpacked/tarvolo-installer"), dir.path / "unpacked/tarvolo-1.0.10-linux-x86_64.tar.zst");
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
  EXPECT_EQ(ran->err, "Tarvolo 2 is installed. You'll find Cellaro and Penmoro in the application menu.\n");
  EXPECT_EQ(version_of("cellaro"), "2");

  // An older version over a newer one only when asked for.
  o.env_set.back() = "ORBELA_SPRACHE=en";
  ran = plattform::run_process({TARVOLO_INSTALLER, "--install", old_archive.string()}, o);
  ASSERT_TRUE(ran);
  EXPECT_EQ(ran->exit_code, 1);
  EXPECT_EQ(ran->err, "The installation didn't work: Version 2 is installed, which is newer than 1. Add --allow-downgrade to install the older version anyway.\n");
  EXPECT_EQ(version_of("cellaro"), "2");
  ran = plattform::run_process({TARVOLO_INSTALLER, "--install", old_archive.string(), "--allow-downgrade"}, o);
  ASSERT_TRUE(ran);
  EXPECT_EQ(ran->exit_code, 0) << ran->err;
  EXPECT_EQ(version_of("cellaro"), "1");
  ran = plattform::run_process({TARVOLO_INSTALLER, "--install", new_archive.string()}, o);
  ASSERT_TRUE(ran);
  EXPECT_EQ(ran->exit_code, 0) << ran->err;

  fixture::Entry evil{"/tmp/evil-tarvolo", "x"};
  auto entries = fixture::entries_of(dir.path / "new", new_manifest);
  entries.push_back(evil);
  fixture::write_raw(dir.path / "evil.tar.zst", entries);
  o.env_set.back() = "ORBELA_SPRACHE=de";
  ran = plattform::run_process({TARVOLO_INSTALLER, "--install", (dir.path / "evil.tar.zst").string()}, o);
  ASSERT_TRUE(ran);
  EXPECT_EQ(ran->exit_code, 1);
  EXPECT_EQ(ran->err, "Die Installation hat nicht geklappt: Der Installer enthält eine unzulässige Datei: /tmp/evil-tarvolo\n");
  EXPECT_FALSE(fs::exists("/tmp/evil-tarvolo"));
  EXPECT_EQ(version_of("cellaro"), "2");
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
  EXPECT_EQ(version_of("cellaro"), "2");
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
