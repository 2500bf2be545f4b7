// The account folder: byte-exact files, private modes, tolerant reading and the flock that
// other processes (here flock(1)) share with us.
#include "konto/store.h"

#include "plattform/base64.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "plattform/dirs.h"
#include "plattform/process.h"
#include "support.h"
#include "testsupport/eventually.h"

namespace konto::store {
namespace {

using konto::testing::read;
using konto::testing::TempDir;
using konto::testing::write;

TEST(Notes, WrittenByteExactPrivateAndIntoAMissingFolder) {
  TempDir t;
  auto dir = t / "neu" / "Orbela";
  ASSERT_TRUE(write_note(dir, "https://b.de", Note{"u2", "b@b.de", "Bea"}));
  ASSERT_TRUE(write_note(dir, "https://a.de", Note{"u1", "a@a.de", "Ä \"A\""}));
  EXPECT_EQ(read(dir / "anmeldung.json"),
            "{\n"
            "  \"anmeldungen\": {\n"
            "    \"https://a.de\": {\n"
            "      \"email\": \"a@a.de\",\n"
            "      \"name\": \"Ä \\\"A\\\"\",\n"
            "      \"user_id\": \"u1\"\n"
            "    },\n"
            "    \"https://b.de\": {\n"
            "      \"email\": \"b@b.de\",\n"
            "      \"name\": \"Bea\",\n"
            "      \"user_id\": \"u2\"\n"
            "    }\n"
            "  }\n"
            "}");
  EXPECT_EQ(konto::testing::mode_of(dir / "anmeldung.json"), 0600u);
  EXPECT_EQ(note_bytes(dir), read(dir / "anmeldung.json"));
  auto notes = read_notes(dir);
  EXPECT_EQ(notes.at("https://a.de"), (Note{"u1", "a@a.de", "Ä \"A\""}));
  ASSERT_TRUE(write_note(dir, "https://a.de", std::nullopt));
  ASSERT_TRUE(write_note(dir, "https://b.de", std::nullopt));
  EXPECT_EQ(read(dir / "anmeldung.json"), "{\n  \"anmeldungen\": {}\n}");
  // No temporary file is left beside it.
  int files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1);
}

TEST(Notes, ReadingIsTolerant) {
  TempDir t;
  EXPECT_TRUE(read_notes(t.path).empty());
  EXPECT_EQ(note_bytes(t.path), "");
  for (const char* bad : {"kaputt", "[]", R"({"anmeldungen":[]})", R"({"x":{}})"}) {
    write(t / "anmeldung.json", bad);
    EXPECT_TRUE(read_notes(t.path).empty()) << bad;
  }
  write(t / "anmeldung.json", R"({"anmeldungen":{"a":{"user_id":"u","email":3},"b":{"email":"x"},"c":7},"mehr":1})");
  auto notes = read_notes(t.path);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes.at("a"), (Note{"u", "", ""}));
  ASSERT_TRUE(write_note(t.path, "d", Note{"v", "", ""}));
  EXPECT_EQ(read(t / "anmeldung.json").find("mehr"), std::string::npos);
}

TEST(SignedOut, CompactSortedAndNothingWrittenForAMissingRemoval) {
  TempDir t;
  ASSERT_TRUE(write_signed_out(t.path, "https://x.de", false));
  EXPECT_FALSE(std::filesystem::exists(t / "automatik.json"));
  ASSERT_TRUE(write_signed_out(t.path, "https://z.de", true));
  ASSERT_TRUE(write_signed_out(t.path, "https://a.de", true));
  EXPECT_EQ(read(t / "automatik.json"), R"({"https://a.de":true,"https://z.de":true})");
  EXPECT_EQ(konto::testing::mode_of(t / "automatik.json"), 0600u);
  ASSERT_TRUE(write_signed_out(t.path, "https://z.de", false));
  EXPECT_EQ(read(t / "automatik.json"), R"({"https://a.de":true})");
  write(t / "automatik.json", R"({"https://a.de":true,"b":1})");
  EXPECT_TRUE(read_signed_out(t.path).empty());
}

TEST(WritePrivate, ReplacesAFileOfAnotherModeAndFailsCleanlyIntoAFile) {
  TempDir t;
  write(t / "f.json", "alt");
  std::filesystem::permissions(t / "f.json", std::filesystem::perms(0644));
  ASSERT_TRUE(write_private(t / "f.json", "neu"));
  EXPECT_EQ(read(t / "f.json"), "neu");
  EXPECT_EQ(konto::testing::mode_of(t / "f.json"), 0600u);
  write(t / "datei", "x");
  auto r = write_private(t / "datei" / "f.json", "y");
  EXPECT_FALSE(r);
}

// A name a crash or another writer left behind is never written into: here it is a second
// link of a file of the user's, which must keep its bytes.
TEST(WritePrivate, LeavesAFileAtAnOldTemporaryNameAlone) {
  TempDir t;
  write(t / "kept.txt", "unangetastet");
  std::filesystem::create_hard_link(t / "kept.txt", t / ("f.tmp-" + std::to_string(::getpid())));
  ASSERT_TRUE(write_private(t / "f.json", "neu"));
  EXPECT_EQ(read(t / "f.json"), "neu");
  EXPECT_EQ(read(t / "kept.txt"), "unangetastet");
  EXPECT_EQ(konto::testing::mode_of(t / "f.json"), 0600u);
}

TEST(SharedDir, EnvironmentThenConfigFolderThenPasswordDatabase) {
  const std::string home = std::getenv("HOME");
  ::setenv("ORBELA_KONTO_DIR", "/somewhere/else", 1);
  EXPECT_EQ(shared_dir(), "/somewhere/else");
  ::setenv("ORBELA_KONTO_DIR", "", 1);
  EXPECT_EQ(shared_dir(), plattform::config_dir("Orbela"));
  ::unsetenv("ORBELA_KONTO_DIR");
  auto xdg = std::string(std::getenv("XDG_CONFIG_HOME"));
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(shared_dir(), std::filesystem::path(home) / ".config" / "Orbela");
  ::unsetenv("HOME");
  auto no_home = shared_dir();
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  EXPECT_EQ(no_home.filename(), "Orbela");
  EXPECT_EQ(no_home.string().rfind("/tmp", 0), std::string::npos) << no_home;
  EXPECT_EQ(no_home.parent_path().filename(), ".config");
}

// The kernel's list of file locks on `file`: those held, or those being waited for.
int locks_on(const std::filesystem::path& file, bool waiting) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return 0;
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  std::ifstream in("/proc/locks");
  int n = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find(inode) != std::string::npos && (line.find("->") != std::string::npos) == waiting) ++n;
  return n;
}

TEST(Lock, SerialisesWithAnotherProcessAndIsFreedWhenTheHolderDies) {
  TempDir t;
  {
    auto held = Lock::take(t.path);
    ASSERT_TRUE(held.held());
    // flock(1) in another process cannot get it while we hold it.
    auto busy = plattform::run_process({"flock", "-n", (t / "anmeldung.lock").string(), "true"});
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->exit_code, 1);
  }
  auto free_now = plattform::run_process({"flock", "-n", (t / "anmeldung.lock").string(), "true"});
  EXPECT_EQ(free_now->exit_code, 0);

  // Another process holds it for 300 ms; we wait for it.
  pid_t pid = ::fork();
  if (pid == 0) {
    ::execlp("flock", "flock", (t / "anmeldung.lock").c_str(), "sleep", "0.3", nullptr);
    ::_exit(127);
  }
  ASSERT_TRUE(testsupport::eventually([&] { return locks_on(t / "anmeldung.lock", false) > 0; }));
  // Held elsewhere when asked for, so holding it now means it waited.
  auto waited = Lock::take(t.path);
  EXPECT_TRUE(waited.held());
  waited.release();
  int st;
  ::waitpid(pid, &st, 0);

  // A holder that is killed frees the lock at once.
  pid = ::fork();
  if (pid == 0) {
    int fd = ::open((t / "anmeldung.lock").c_str(), O_WRONLY);
    ::flock(fd, LOCK_EX);
    ::pause();
    ::_exit(0);
  }
  ASSERT_TRUE(testsupport::eventually([&] { return locks_on(t / "anmeldung.lock", false) > 0; }));
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &st, 0);
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(Lock::take(t.path).held());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

TEST(Lock, TwoHandlesInOneProcessExcludeEachOther) {
  TempDir t;
  auto first = Lock::take(t.path);
  std::atomic<bool> got{false};
  std::thread other([&] {
    auto second = Lock::take(t.path);
    got = second.held();
  });
  ASSERT_TRUE(testsupport::eventually([&] { return locks_on(t / "anmeldung.lock", true) > 0; }));
  EXPECT_FALSE(got);
  first.release();
  other.join();
  EXPECT_TRUE(got);
}

TEST(Saved, EncodeAndDecode) {
  Saved s{"u1", "a@b.de", "Ada", "acc", "ref", 1700000000};
  EXPECT_EQ(*plattform::base64::decode(s.encode()),
            R"({"access":"acc","email":"a@b.de","expires_at":1700000000,"name":"Ada","refresh":"ref","user_id":"u1","v":1})");
  EXPECT_EQ(Saved::decode("  " + s.encode() + "\n"), s);
}

TEST(Saved, DecodeRules) {
  auto enc = [](const std::string& json) { return plattform::base64::encode(json); };
  EXPECT_EQ(Saved::decode("nicht base64!"), std::nullopt);
  // Written by others: the URL-safe alphabet and padding left off or anywhere read too, a blank
  // inside does not.
  const std::string json = R"({"user_id":"u","refresh":"~~~"})";
  const std::string url = plattform::base64::encode(json, plattform::base64::Alphabet::UrlSafe, false);
  ASSERT_NE(url, enc(json).substr(0, url.size()));
  EXPECT_EQ(Saved::decode(url)->refresh, "~~~");
  EXPECT_EQ(Saved::decode("=" + enc(json))->refresh, "~~~");
  EXPECT_EQ(Saved::decode(enc(json).insert(8, " ")), std::nullopt);
  EXPECT_EQ(Saved::decode(enc("[1]")), std::nullopt);
  EXPECT_EQ(Saved::decode(enc(R"({"user_id":"u"})")), std::nullopt);
  EXPECT_EQ(Saved::decode(enc(R"({"user_id":"u","refresh":""})")), std::nullopt);
  EXPECT_EQ(Saved::decode(enc(R"({"user_id":1,"refresh":"r"})")), std::nullopt);
  EXPECT_EQ(Saved::decode(enc(R"({"user_id":"u","refresh":"r","expires_at":1.5,"email":2})")),
            (Saved{"u", "", "", "", "r", 0}));
  EXPECT_EQ(Saved::decode(enc(R"({"user_id":"u","refresh":"r","expires_at":18446744073709551615})"))->expires_at, 0);
  EXPECT_EQ(Saved::decode(enc(R"({"user_id":"u","refresh":"r","expires_at":-5})"))->expires_at, -5);
}

}  // namespace
}  // namespace konto::store
