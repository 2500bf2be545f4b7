// Bodies read from files up to the converter's limit.
#include "postiva/html/input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace postiva::html {

plattform::Result<std::string> read_body(const std::filesystem::path& path, std::size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  auto failed = [&](int err) {
    // The system's own words about the path.
    return plattform::fail_outside(plattform::kind_of_errno(err), path.string() + ": " + std::strerror(err));
  };
  if (fd < 0) return failed(errno);
  const std::size_t want = limit + 1;
  std::string out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    out.reserve(std::min(want, static_cast<std::size_t>(std::max<off_t>(st.st_size, 0))));
  char buf[65536];
  while (out.size() < want) {
    const ssize_t n = ::read(fd, buf, std::min(sizeof buf, want - out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return failed(err);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

bool cut_body(std::string& body, std::size_t limit) {
  if (body.size() <= limit) return false;
  std::size_t keep = limit;
  while (keep > 0 && (static_cast<unsigned char>(body[keep]) & 0xC0) == 0x80) --keep;
  body.resize(keep);
  return true;
}

}  // namespace postiva::html
