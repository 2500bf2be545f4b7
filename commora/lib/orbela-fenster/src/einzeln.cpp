// The single-instance socket: a stream socket in a private folder, one short message per
// second start (a magic line, then NUL-terminated absolute paths), answered "ok".
#include "fenster/einzeln.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "plattform/dirs.h"
#include "plattform/log.h"

namespace fenster::einzeln {
namespace {

using plattform::ErrorKind;

constexpr std::string_view MAGIC = "orbela-instanz 1\n";
constexpr std::size_t MAX_NACHRICHT = 1 << 20;
constexpr std::size_t MAX_PFADE = 1024;
constexpr std::size_t MAX_PFAD = 4096;
// How long one connection may take to deliver its message, and how long a start waits for
// another start that holds the lock.
constexpr std::chrono::milliseconds VERBINDUNG_FRIST{2000};
constexpr std::chrono::milliseconds SPERRE_FRIST{3000};

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Our words for the step, then the system's own for why (errno as it stands).
tl::unexpected<plattform::Error> system_failure(ErrorKind kind, std::string_view step, std::vector<std::string> args = {}) {
  args.emplace_back(std::strerror(errno));
  return plattform::fail_keyed(kind, std::string(step) + ": {}", std::move(args));
}

// The folder must be a real folder of ours; we tighten its mode when it is ours but open.
plattform::Result<void> eigener_ordner(const std::filesystem::path& ordner) {
  if (::mkdir(ordner.c_str(), 0700) != 0 && errno != EEXIST)
    return system_failure(plattform::kind_of_errno(errno), "cannot create {}", {ordner.string()});
  struct stat st {};
  if (::lstat(ordner.c_str(), &st) != 0) return plattform::fail_outside(plattform::kind_of_errno(errno), ordner.string() + ": " + std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return plattform::fail_keyed(ErrorKind::Permission, "{} is not a folder", {ordner.string()});
  if (st.st_uid != ::geteuid())
    return plattform::fail_keyed(ErrorKind::Permission, "{} belongs to another user", {ordner.string()});
  if ((st.st_mode & 077) != 0 && ::chmod(ordner.c_str(), 0700) != 0)
    return system_failure(ErrorKind::Permission, "cannot make {} private", {ordner.string()});
  return {};
}

bool adresse(const std::filesystem::path& pfad, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  const std::string& s = pfad.native();
  if (s.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, s.data(), s.size());
  return true;
}

std::optional<uid_t> peer_uid(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return std::nullopt;
  return cred.uid;
}

void timeout(int fd, int sekunden) {
  timeval tv{sekunden, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

bool alles_senden(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads until the peer closes its end, at most `grenze` bytes, within `frist` overall (a peer
// that trickles a byte now and then must not hold the listener); none on error, overflow or
// when the time is up.
std::optional<std::string> alles_lesen(int fd, std::size_t grenze, std::chrono::milliseconds frist) {
  const auto ende = std::chrono::steady_clock::now() + frist;
  std::string out;
  char buf[4096];
  for (;;) {
    auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - std::chrono::steady_clock::now());
    if (rest.count() <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    int r = ::poll(&p, 1, static_cast<int>(rest.count()));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return std::nullopt;
    ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return out;
    if (out.size() + static_cast<std::size_t>(n) > grenze) return std::nullopt;
    out.append(buf, static_cast<std::size_t>(n));
  }
}

// The message's paths, or none when it is not a well-formed message.
std::optional<std::vector<std::string>> lesen(std::string_view msg) {
  if (msg.substr(0, MAGIC.size()) != MAGIC) return std::nullopt;
  msg.remove_prefix(MAGIC.size());
  std::vector<std::string> pfade;
  while (!msg.empty()) {
    std::size_t end = msg.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view p = msg.substr(0, end);
    if (p.empty() || p.front() != '/' || p.size() > MAX_PFAD || pfade.size() == MAX_PFADE) return std::nullopt;
    pfade.emplace_back(p);
    msg.remove_prefix(end + 1);
  }
  return pfade;
}

// Hands the paths over; true when the running instance confirmed.
plattform::Result<bool> uebergeben(int fd, const std::vector<std::string>& pfade) {
  auto uid = peer_uid(fd);
  if (!uid) return system_failure(ErrorKind::Failed, "cannot identify the running instance");
  if (*uid != ::geteuid()) return plattform::fail_keyed(ErrorKind::Permission, "the instance socket is served by another user");
  timeout(fd, 5);
  std::string msg(MAGIC);
  for (const std::string& p : pfade) {
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(p, ec);
    msg += ec ? p : abs.lexically_normal().string();
    msg += '\0';
  }
  if (!alles_senden(fd, msg) || ::shutdown(fd, SHUT_WR) != 0)
    return system_failure(ErrorKind::Io, "cannot reach the running instance");
  auto antwort = alles_lesen(fd, 64, std::chrono::seconds(5));
  if (!antwort || *antwort != "ok\n") return plattform::fail_keyed(ErrorKind::Failed, "the running instance did not take the files");
  return true;
}

}  // namespace

plattform::Result<Start> starte(std::string_view programm, const std::vector<std::string>& pfade,
                                std::function<void()> wecken) {
  return starte(plattform::runtime_dir() / ("orbela-fenster-" + plattform::display_key()), programm, pfade, std::move(wecken));
}

plattform::Result<Start> starte(const std::filesystem::path& ordner, std::string_view programm,
                                const std::vector<std::string>& pfade, std::function<void()> wecken) {
  if (programm.empty() || programm.find('/') != std::string_view::npos || programm.front() == '.')
    return plattform::fail_keyed(ErrorKind::Invalid, "invalid program name for the instance socket");
  if (auto ok = eigener_ordner(ordner); !ok) return tl::unexpected(ok.error());

  // Two starts at once must not both become the running instance.
  std::filesystem::path sperre = ordner / (std::string(programm) + ".lock");
  Fd lock(::open(sperre.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  if (lock.get() < 0) return system_failure(plattform::kind_of_errno(errno), "cannot open {}", {sperre.string()});
  struct stat lst {};
  if (::fstat(lock.get(), &lst) != 0 || lst.st_uid != ::geteuid())
    return plattform::fail_keyed(ErrorKind::Permission, "{} belongs to another user", {sperre.string()});
  // Never blocks for good: a lock held by a hung process ends the start with a message.
  for (auto ende = std::chrono::steady_clock::now() + SPERRE_FRIST;;) {
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) == 0) break;
    if (errno != EWOULDBLOCK && errno != EINTR)
      return system_failure(ErrorKind::Io, "cannot lock {}", {sperre.string()});
    if (std::chrono::steady_clock::now() >= ende)
      return plattform::fail_keyed(ErrorKind::Timeout, "another start holds {}", {sperre.string()});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  std::filesystem::path pfad = ordner / (std::string(programm) + ".sock");
  sockaddr_un addr{};
  if (!adresse(pfad, addr)) return plattform::fail_keyed(ErrorKind::TooLarge, "the instance socket path is too long: {}", {pfad.string()});

  struct stat st {};
  if (::lstat(pfad.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid())
      return plattform::fail_keyed(ErrorKind::Permission, "{} belongs to another user or is not a socket", {pfad.string()});
    Fd client(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (client.get() < 0) return system_failure(ErrorKind::Io, "socket");
    if (::connect(client.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
      auto r = uebergeben(client.get(), pfade);
      if (!r) return tl::unexpected(r.error());
      return Start{true, nullptr};
    }
    if (errno != ECONNREFUSED && errno != ENOENT)
      return system_failure(plattform::kind_of_errno(errno), "cannot reach {}", {pfad.string()});
    ::unlink(pfad.c_str());  // left behind by an instance that ended without cleaning up
  }

  Fd server(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (server.get() < 0) return system_failure(ErrorKind::Io, "socket");
  mode_t alt = ::umask(077);
  int b = ::bind(server.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::umask(alt);
  if (b != 0) return system_failure(plattform::kind_of_errno(errno), "cannot bind {}", {pfad.string()});
  if (::listen(server.get(), 16) != 0) return system_failure(ErrorKind::Io, "listen");
  return Start{false, std::unique_ptr<Instanz>(new Instanz(server.release(), pfad, std::move(wecken)))};
}

Instanz::Instanz(int fd, std::filesystem::path pfad, std::function<void()> wecken)
    : fd_(fd), pfad_(std::move(pfad)), wecken_(std::move(wecken)) {
  if (::pipe2(stop_, O_CLOEXEC) != 0) stop_[0] = stop_[1] = -1;
  thread_ = std::thread([this] { lauschen(); });
}

Instanz::~Instanz() {
  if (stop_[1] >= 0) {
    char c = 0;
    [[maybe_unused]] ssize_t n = ::write(stop_[1], &c, 1);
  }
  if (thread_.joinable()) thread_.join();
  // Remove the socket only while it is still the one we bound.
  struct stat a {}, b {};
  if (::fstat(fd_, &a) == 0 && ::lstat(pfad_.c_str(), &b) == 0 && S_ISSOCK(b.st_mode) && b.st_uid == ::geteuid())
    ::unlink(pfad_.c_str());
  ::close(fd_);
  for (int f : stop_)
    if (f >= 0) ::close(f);
}

void Instanz::lauschen() {
  for (;;) {
    pollfd p[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    int n = ::poll(p, stop_[0] >= 0 ? 2 : 1, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (p[1].revents != 0)) return;
    if ((p[0].revents & POLLIN) == 0) continue;
    Fd c(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
    if (c.get() < 0) continue;
    auto uid = peer_uid(c.get());
    if (!uid || *uid != ::geteuid()) {
      plattform::log::warn("fenster", "instance socket: refused a peer of another user");
      continue;
    }
    timeout(c.get(), 2);  // a stalled peer must not hold up later starts
    auto msg = alles_lesen(c.get(), MAX_NACHRICHT, VERBINDUNG_FRIST);
    auto pfade = msg ? lesen(*msg) : std::nullopt;
    if (!pfade) {
      alles_senden(c.get(), "nein\n");
      continue;
    }
    {
      std::lock_guard lock(mutex_);
      // A start without files still asks for the window: an empty path brings it forward.
      if (pfade->empty()) pfade_.emplace_back();
      for (std::string& s : *pfade) pfade_.push_back(std::move(s));
    }
    alles_senden(c.get(), "ok\n");
    if (wecken_) wecken_();
  }
}

std::vector<std::string> Instanz::nimm() {
  std::lock_guard lock(mutex_);
  return std::exchange(pfade_, {});
}

std::vector<host::Ereignis> Instanz::ereignisse() {
  std::vector<host::Ereignis> out;
  for (std::string& p : nimm()) out.push_back(host::Ereignis{host::Ereignis::Oeffnen{std::move(p)}});
  return out;
}

}  // namespace fenster::einzeln
