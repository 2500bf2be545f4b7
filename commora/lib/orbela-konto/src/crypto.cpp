// Random values from the system's cryptographic source.
#include "konto/crypto.h"

#include "plattform/base64.h"

#include <sys/random.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

namespace konto::crypto {

plattform::Result<std::string> random(std::size_t count) {
  std::string bytes(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    std::size_t want = std::min<std::size_t>(256, count - got);
    ssize_t r = ::getrandom(bytes.data() + got, want, 0);
    if (r < 0) {
      if (errno == EINTR) continue;
      return plattform::fail_keyed(plattform::kind_of_errno(errno), "No randomness for the sign-in: {}", {std::strerror(errno)});
    }
    got += static_cast<std::size_t>(r);
  }
  return plattform::base64::encode(bytes, plattform::base64::Alphabet::UrlSafe, false);
}

}  // namespace konto::crypto
