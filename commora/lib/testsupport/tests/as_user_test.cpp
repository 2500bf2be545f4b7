// A child as an unprivileged user: under root it is nobody and meets the modes root ignores,
// the files handed over are nobody's, and the kit's limits still end a child that hangs.
#include "testsupport/as_user.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "testsupport/files.h"

namespace testsupport {
namespace {

using namespace std::chrono_literals;

TEST(AsUser, TheChildIsUnprivilegedAndModesBindIt) {
  TempDir d;
  const auto file = d.path / "book.csv";
  spit(file, "original");
  ASSERT_TRUE(hand_over({d.path, file}));
  if (is_root()) {
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, NOBODY.uid);
    EXPECT_EQ(st.st_gid, NOBODY.gid);
  }
  ASSERT_EQ(::chmod(d.path.c_str(), 0555), 0);
  const uid_t expected = is_root() ? NOBODY.uid : ::geteuid();
  const Ended e = run_as_other_user([&] {
    if (::geteuid() != expected || ::getegid() != (is_root() ? NOBODY.gid : ::getegid())) return 1;
    // The folder takes no new file, as it would refuse anyone but root.
    std::ofstream out(d.path / "new.csv");
    return out ? 2 : 0;
  });
  ::chmod(d.path.c_str(), 0755);
  EXPECT_EQ(e.signal, 0);
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"book.csv"});
}

TEST(AsUser, TheLimitsEndAChildThatHangs) {
  const Ended e = run_as_other_user(
      [] {
        ::pause();
        return 0;
      },
      NOBODY, {.memory = 0, .cpu = 0s, .wall = 1s});
  EXPECT_TRUE(e.over_time);
  EXPECT_EQ(e.signal, SIGKILL);
}

}  // namespace
}  // namespace testsupport
