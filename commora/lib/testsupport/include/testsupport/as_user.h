// A function run as an unprivileged user in a forked child, for the tests of what file and
// folder modes refuse: root ignores modes, so under root the child becomes `nobody` first; any
// other user already is unprivileged and the child stays that user. The child is held to the
// kit's limits, so that a regression that hangs or spins fails its test instead.
//
//   ASSERT_TRUE(testsupport::hand_over({dir.path, file}));
//   const testsupport::Ended e = testsupport::run_as_other_user([&] { return save(...) ? 1 : 0; });
//   EXPECT_EQ(e.code, 0);
//
// A test that needs a user other than the one who owns the files (not merely an unprivileged
// one) says so: TESTSUPPORT_NEEDS(testsupport::is_root()) << "needs root to ...".
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "testsupport/limited.h"

namespace testsupport {

struct OtherUser {
  uid_t uid = 65534;
  gid_t gid = 65534;
};
inline constexpr OtherUser NOBODY{};

// The exit status of a child that could not become the other user.
inline constexpr int COULD_NOT_SWITCH_USER = 100;

// Generous for a save or an open, tight enough that a hang ends the test.
inline constexpr Limits OTHER_USER_LIMITS{.memory = 0, .cpu = std::chrono::seconds{120}, .wall = std::chrono::seconds{600}};

bool is_root();

// Under root, gives `paths` to `user`, so that the child meets them as their owner would;
// otherwise nothing to do. False when a path could not be given.
bool hand_over(const std::vector<std::filesystem::path>& paths, const OtherUser& user = NOBODY);

// Runs `body` in a forked child, as `user` under root; what it returns is the child's exit
// status (COULD_NOT_SWITCH_USER when the switch failed).
Ended run_as_other_user(const std::function<int()>& body, const OtherUser& user = NOBODY,
                        const Limits& limits = OTHER_USER_LIMITS);

}  // namespace testsupport
