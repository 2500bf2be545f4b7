// The single-instance socket: hand-over to the running instance, refusal of folders, sockets
// and peers of another uid, stale sockets, malformed messages.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "fenster/einzeln.h"
#include "testsupport/env.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace fenster::einzeln {
namespace {

namespace fs = std::filesystem;

constexpr uid_t NOBODY = 65534;

class EinzelnTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(basis.empty()); }
  // Under /tmp itself: socket paths have a short limit.
  testsupport::TempDir tmp{"einzeln", "/tmp"};
  fs::path basis = tmp.path, ordner = basis / "orbela-fenster";
};

// Connects as a raw client and sends `msg`; returns the answer.
std::string roh(const fs::path& sock, const std::string& msg) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, sock.c_str(), sizeof a.sun_path - 1);
  std::string out;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    ::send(fd, msg.data(), msg.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    char buf[64];
    ssize_t n;
    while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

TEST_F(EinzelnTest, ASecondStartHandsItsPathsToTheFirst) {
  std::atomic<int> wakes{0};
  auto first = starte(ordner, "cellaro", {"ignored-by-the-first.xlsx"}, [&] { ++wakes; });
  ASSERT_TRUE(first) << first.error().message;
  ASSERT_FALSE(first->uebergeben);
  ASSERT_TRUE(first->instanz);
  struct stat st {};
  ASSERT_EQ(::stat(ordner.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  auto second = starte(ordner, "cellaro", {"rel/b.xlsx", "/abs/c d.xlsx"}, [] {});
  ASSERT_TRUE(second) << second.error().message;
  EXPECT_TRUE(second->uebergeben);
  EXPECT_FALSE(second->instanz);
  auto events = first->instanz->ereignisse();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(std::get<host::Ereignis::Oeffnen>(events[0].was).pfad, (fs::current_path() / "rel/b.xlsx").string());
  EXPECT_EQ(std::get<host::Ereignis::Oeffnen>(events[1].was).pfad, "/abs/c d.xlsx");
  EXPECT_EQ(wakes.load(), 1);
  EXPECT_TRUE(first->instanz->nimm().empty());

  // A start without files still reaches the first: its window is to come forward.
  auto bare = starte(ordner, "cellaro", {}, [] {});
  ASSERT_TRUE(bare) << bare.error().message;
  EXPECT_TRUE(bare->uebergeben);
  auto forward = first->instanz->ereignisse();
  ASSERT_EQ(forward.size(), 1u);
  EXPECT_EQ(std::get<host::Ereignis::Oeffnen>(forward[0].was).pfad, "");

  // Another program has its own socket.
  auto other = starte(ordner, "penmoro", {}, [] {});
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->uebergeben);
}

// A client that sends a byte now and then, never finishing, is dropped after the
// connection's deadline, so that a real second start still gets through.
TEST_F(EinzelnTest, ATricklingClientDoesNotStallTheListener) {
  auto first = starte(ordner, "cellaro", {}, [] {});
  ASSERT_TRUE(first) << first.error().message;
  fs::path sock = first->instanz->socket_pfad();
  std::atomic<bool> stop{false}, sent{false};
  std::thread trickle([&] {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, sock.c_str(), sizeof a.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
      for (int i = 0; i < 40 && !stop; ++i) {
        ::send(fd, "o", 1, MSG_NOSIGNAL);
        sent = true;
        // The slowness is the scenario: a client that never finishes its message.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
      }
    }
    ::close(fd);
    sent = true;
  });
  // The trickling client is connected and has begun before the second start knocks.
  EXPECT_TRUE(testsupport::eventually([&] { return sent.load(); }));
  auto second = starte(ordner, "cellaro", {"/a.xlsx"}, [] {});
  stop = true;
  trickle.join();
  ASSERT_TRUE(second) << second.error().message;
  EXPECT_TRUE(second->uebergeben);
  EXPECT_EQ(first->instanz->nimm(), std::vector<std::string>{"/a.xlsx"});
}

// A lock held by a hung start ends a new start with a message instead of blocking it. The
// start runs in a child with an alarm so that a regression fails instead of hanging.
TEST_F(EinzelnTest, AHeldLockEndsTheStartInTime) {
  ASSERT_EQ(::mkdir(ordner.c_str(), 0700), 0);
  int held = ::open((ordner / "cellaro.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(20);
    auto s = starte(ordner, "cellaro", {}, [] {});
    ::_exit(!s && s.error().kind == plattform::ErrorKind::Timeout ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(held);
  ASSERT_TRUE(WIFEXITED(status)) << "the start blocked on the held lock";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(EinzelnTest, TheSocketGoesWithTheInstance) {
  fs::path sock;
  {
    auto first = starte(ordner, "cellaro", {}, [] {});
    ASSERT_TRUE(first);
    sock = first->instanz->socket_pfad();
    EXPECT_TRUE(fs::exists(sock));
  }
  EXPECT_FALSE(fs::exists(sock));
  auto again = starte(ordner, "cellaro", {}, [] {});
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->uebergeben);
}

TEST_F(EinzelnTest, AStaleSocketIsReplaced) {
  ASSERT_EQ(::mkdir(ordner.c_str(), 0700), 0);
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, (ordner / "cellaro.sock").c_str(), sizeof a.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ::close(fd);  // bound but never listening: what a crashed instance leaves
  auto s = starte(ordner, "cellaro", {"/x"}, [] {});
  ASSERT_TRUE(s) << s.error().message;
  EXPECT_FALSE(s->uebergeben);
}

TEST_F(EinzelnTest, ASocketOfAnotherUserIsRefused) {
  TESTSUPPORT_NEEDS(::geteuid() == 0) << "needs root to give a file away";
  auto first = starte(ordner, "cellaro", {}, [] {});
  ASSERT_TRUE(first);
  ASSERT_EQ(::lchown(first->instanz->socket_pfad().c_str(), NOBODY, NOBODY), 0);
  auto second = starte(ordner, "cellaro", {"/x"}, [] {});
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error().kind, plattform::ErrorKind::Permission);
  EXPECT_TRUE(first->instanz->nimm().empty());
}

TEST_F(EinzelnTest, AFolderOfAnotherUserIsRefused) {
  TESTSUPPORT_NEEDS(::geteuid() == 0) << "needs root to give a file away";
  ASSERT_EQ(::mkdir(ordner.c_str(), 0700), 0);
  ASSERT_EQ(::chown(ordner.c_str(), NOBODY, NOBODY), 0);
  auto s = starte(ordner, "cellaro", {}, [] {});
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().kind, plattform::ErrorKind::Permission);

  // Nor a symbolic link in its place.
  fs::remove(ordner);
  fs::create_directory(basis / "elsewhere");
  fs::create_directory_symlink(basis / "elsewhere", ordner);
  s = starte(ordner, "cellaro", {}, [] {});
  ASSERT_FALSE(s);
}

TEST_F(EinzelnTest, APeerOfAnotherUserIsNotHeard) {
  TESTSUPPORT_NEEDS(::geteuid() == 0) << "needs root to change user";
  auto first = starte(ordner, "cellaro", {}, [] {});
  ASSERT_TRUE(first);
  fs::path sock = first->instanz->socket_pfad();
  // Open the way so that only the peer check stands between the other user and us.
  ::chmod(basis.c_str(), 0755);
  ::chmod(ordner.c_str(), 0777);
  ::chmod(sock.c_str(), 0777);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) ::_exit(3);
    std::string answer = roh(sock, std::string("orbela-instanz 1\n/evil\0", 23));
    ::_exit(answer == "ok\n" ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(first->instanz->nimm().empty());
  // Our own uid is still heard.
  EXPECT_EQ(roh(sock, std::string("orbela-instanz 1\n/ok\0", 21)), "ok\n");
  EXPECT_EQ(first->instanz->nimm(), (std::vector<std::string>{"/ok"}));
}

TEST_F(EinzelnTest, MalformedMessagesAreRefusedWhole) {
  auto first = starte(ordner, "cellaro", {}, [] {});
  ASSERT_TRUE(first);
  fs::path sock = first->instanz->socket_pfad();
  for (const std::string& msg : {std::string("hello\n"), std::string("orbela-instanz 1\nrelative\0", 26),
                                 std::string("orbela-instanz 1\n/a\0/unterminated", 32),
                                 std::string("orbela-instanz 1\n\0", 18),
                                 std::string("orbela-instanz 1\n/") + std::string(5000, 'a') + std::string(1, '\0')}) {
    EXPECT_EQ(roh(sock, msg), "nein\n");
  }
  EXPECT_TRUE(first->instanz->nimm().empty());
  EXPECT_EQ(roh(sock, std::string("orbela-instanz 1\n", 17)), "ok\n");  // no files: just a start
}

// A start on another display of the same user is an instance of its own: its file must open in
// a window on that display, not in one the user cannot see. Another name of the same display
// still hands over.
TEST_F(EinzelnTest, EachDisplayHasItsOwnInstance) {
  testsupport::EnvGuard env;
  env.set("XDG_RUNTIME_DIR", basis.c_str());
  env.set("WAYLAND_DISPLAY", nullptr);
  env.set("DISPLAY", ":0");
  auto on_0 = starte("cellaro", {}, [] {});
  ASSERT_TRUE(on_0) << on_0.error().message;
  ASSERT_FALSE(on_0->uebergeben);
  struct stat st {};
  ASSERT_EQ(::lstat(on_0->instanz->socket_pfad().parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::geteuid());

  env.set("DISPLAY", ":1");
  auto on_1 = starte("cellaro", {"/abs/b.xlsx"}, [] {});
  ASSERT_TRUE(on_1) << on_1.error().message;
  EXPECT_FALSE(on_1->uebergeben) << "a start on :1 went to the window on :0";
  EXPECT_TRUE(on_0->instanz->nimm().empty());

  env.set("DISPLAY", ":0.0");
  auto again_0 = starte("cellaro", {"/abs/c.xlsx"}, [] {});
  ASSERT_TRUE(again_0) << again_0.error().message;
  EXPECT_TRUE(again_0->uebergeben);
  EXPECT_EQ(on_0->instanz->nimm(), std::vector<std::string>{"/abs/c.xlsx"});
  EXPECT_TRUE(on_1->instanz->nimm().empty());

  env.set("DISPLAY", nullptr);
  env.set("WAYLAND_DISPLAY", "wayland-0");
  auto wayland = starte("cellaro", {"/abs/d.xlsx"}, [] {});
  ASSERT_TRUE(wayland) << wayland.error().message;
  EXPECT_FALSE(wayland->uebergeben);
}

TEST_F(EinzelnTest, BadProgramNamesAreRefused) {
  for (const char* name : {"", "../x", "a/b", ".hidden"}) EXPECT_FALSE(starte(ordner, name, {}, [] {})) << name;
}

}  // namespace
}  // namespace fenster::einzeln
