#include "testsupport/as_user.h"

#include <unistd.h>

namespace testsupport {

bool is_root() { return ::geteuid() == 0; }

bool hand_over(const std::vector<std::filesystem::path>& paths, const OtherUser& user) {
  if (!is_root()) return true;
  for (const std::filesystem::path& p : paths) {
    if (::chown(p.c_str(), user.uid, user.gid) != 0) return false;
  }
  return true;
}

Ended run_as_other_user(const std::function<int()>& body, const OtherUser& user, const Limits& limits) {
  const bool switch_user = is_root();
  return run_limited(
      [&] {
        // The group first: once the user is given up, so is the right to change it.
        if (switch_user && (::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) return COULD_NOT_SWITCH_USER;
        return body();
      },
      limits);
}

}  // namespace testsupport
