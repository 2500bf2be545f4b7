// File reading with caps and the atomic replace of a file.
#include "plattform/files.h"
#include "plattform/utf8.h"

#include <dirent.h>
#include <stdio.h>  // renameat2
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <random>
#include <utility>

namespace plattform {

std::string copy_name(std::string_view stem, std::string_view word, std::string_view ext) {
  std::string out(stem);
  out += " (";
  out += word;
  out += ")";
  out += ext;
  return out;
}

namespace {

bool refused_in_name(char32_t c) {
  if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0xfffd) return true;
  return c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
}

bool blank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string name_chars(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t at = i;
    const char32_t c = next_char(name, i);
    if (refused_in_name(c))
      out += '_';
    else
      out.append(name.substr(at, i - at));
  }
  return out;
}

std::size_t name_cut(std::string_view s, std::size_t chars, std::size_t bytes) {
  std::size_t end = 0, count = 0;
  while (end < s.size() && count < chars) {
    std::size_t next = end;
    next_char(s, next);
    if (next > bytes) break;
    end = next;
    ++count;
  }
  return end;
}

std::size_t name_length(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++count) next_char(s, i);
  return count;
}

std::string file_name(std::string_view name, std::string_view fallback) {
  const std::string clean = name_chars(name);
  std::string_view kept = clean;
  // White space first, then dots: white space behind the dots stays.
  while (!kept.empty() && blank(static_cast<unsigned char>(kept.front()))) kept.remove_prefix(1);
  while (!kept.empty() && blank(static_cast<unsigned char>(kept.back()))) kept.remove_suffix(1);
  while (!kept.empty() && kept.front() == '.') kept.remove_prefix(1);
  while (!kept.empty() && kept.back() == '.') kept.remove_suffix(1);
  if (kept.empty()) return std::string(fallback);
  return std::string(kept.substr(0, name_cut(kept, NAME_CHARS, NAME_BYTES)));
}

namespace {

std::mutex fault_mutex;
std::function<int(std::size_t)> fault_hook;
std::function<std::string(int)> name_hook;

int injected_fault(std::size_t left) {
  std::lock_guard lock(fault_mutex);
  return fault_hook ? fault_hook(left) : 0;
}

// "cannot open /a/b: No such file or directory": the key names the step, the system's own words
// for why fill its second placeholder.
tl::unexpected<Error> system_failure(ErrorKind kind, std::string_view what, const std::filesystem::path& p, int err) {
  return fail_keyed(kind, std::string(what) + " {}: {}", {p.string(), std::strerror(err)});
}

std::string random_suffix(int attempt) {
  {
    std::lock_guard lock(fault_mutex);
    if (name_hook) return name_hook(attempt);
  }
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string s;
  auto v = rng();
  for (int i = 0; i < 12; ++i) {
    s += digits[v % 36];
    v /= 36;
  }
  return s;
}

// A write past the file-size limit raises SIGXFSZ, whose default ends the process; ignored,
// the write fails with EFBIG and the save reports it like a full disk.
void ignore_file_size_signal() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

// The start of a temporary file's name beside `base`: ".<base>.tmp-", the name cut on a
// character's boundary so that the start and the random part stay within the 255 bytes a
// file name may have (a long name otherwise could not be saved at all).
std::string temp_prefix(const std::string& base) {
  constexpr std::size_t kMost = 255 - 1 - 5 - 12;
  std::size_t n = std::min(base.size(), kMost);
  while (n > 0 && n < base.size() && (static_cast<unsigned char>(base[n]) & 0xC0) == 0x80) --n;
  return "." + base.substr(0, n) + ".tmp-";
}

// Removes the temporary files that a killed save of `base` left in `dir`: this user's plain
// files of the temporary name that no live save holds locked (a save locks its own for as
// long as it writes) and that are a few seconds old (a save between creating and locking
// its file is not mistaken for a dead one).
void remove_dead_temporaries(const std::filesystem::path& dir, const std::string& base) {
  const std::string prefix = temp_prefix(base);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
    const std::filesystem::path p = dir / std::string(name);
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (now - st.st_mtime < 5) continue;
    const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_ino == st.st_ino &&
        held.st_dev == st.st_dev)
      ::unlink(p.c_str());
    ::close(fd);
  }
  ::closedir(d);
}

}  // namespace

namespace test_hooks {
void set_write_fault(std::function<int(std::size_t)> hook) {
  std::lock_guard lock(fault_mutex);
  fault_hook = std::move(hook);
}
void set_temp_name(std::function<std::string(int)> hook) {
  std::lock_guard lock(fault_mutex);
  name_hook = std::move(hook);
}
}  // namespace test_hooks

Result<FileReader> FileReader::open(const std::filesystem::path& path) {
  // Not blocking on a FIFO, as read_file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return system_failure(kind_of_errno(errno), "cannot open", path, errno);
  FileReader f;
  f.fd_ = fd;
  f.path_ = path.string();
  struct stat st {};
  if (::fstat(fd, &st) != 0) return system_failure(kind_of_errno(errno), "cannot read", path, errno);
  if (!S_ISREG(st.st_mode)) return fail_keyed(ErrorKind::Invalid, "not a regular file: {}", {path.string()});
  f.size_ = static_cast<std::uint64_t>(st.st_size);
  return f;
}

FileReader::FileReader(FileReader&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)), size_(o.size_), path_(std::move(o.path_)) {}

FileReader& FileReader::operator=(FileReader&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(o.fd_, -1);
    size_ = o.size_;
    path_ = std::move(o.path_);
  }
  return *this;
}

FileReader::~FileReader() {
  if (fd_ >= 0) ::close(fd_);
}

Result<std::size_t> FileReader::read_at(std::uint64_t at, std::span<char> into) const {
  std::size_t got = 0;
  while (got < into.size()) {
    const ssize_t r = ::pread(fd_, into.data() + got, into.size() - got, static_cast<off_t>(at + got));
    if (r < 0) {
      if (errno == EINTR) continue;
      return system_failure(kind_of_errno(errno), "cannot read", path_, errno);
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

Result<std::span<const std::uint8_t>> map_file(const std::filesystem::path& path, std::uint64_t max_size) {
  // Not blocking on a FIFO, as read_file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return system_failure(kind_of_errno(errno), "cannot open", path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return system_failure(kind_of_errno(err), "cannot read", path, err);
  }
  if (!S_ISREG(st.st_mode) || st.st_size <= 0) {
    ::close(fd);
    return fail_keyed(ErrorKind::Invalid, "not a regular file with contents: {}", {path.string()});
  }
  if (static_cast<std::uint64_t>(st.st_size) > max_size) {
    ::close(fd);
    return fail_keyed(ErrorKind::TooLarge, "file too large: {}", {path.string()});
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  const int err = errno;
  ::close(fd);
  if (p == MAP_FAILED) return system_failure(kind_of_errno(err), "cannot map", path, err);
  return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(p), size);
}

Result<std::string> read_file(const std::filesystem::path& path, std::uint64_t max_size) {
  // Without O_NONBLOCK opening a FIFO waits for a writer: the type is checked first, and only
  // a regular file is read, in blocking mode again.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return system_failure(kind_of_errno(errno), "cannot open", path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return system_failure(kind_of_errno(err), "cannot read", path, err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail_keyed(ErrorKind::Invalid, "not a regular file: {}", {path.string()});
  }
  if (int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    int err = errno;
    ::close(fd);
    return system_failure(kind_of_errno(err), "cannot read", path, err);
  }
  if (static_cast<std::uint64_t>(st.st_size) > max_size) {
    ::close(fd);
    return fail_keyed(ErrorKind::TooLarge, "file too large: {}", {path.string()});
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return system_failure(kind_of_errno(err), "cannot read", path, err);
    }
    if (r == 0) break;
    out.append(buf, static_cast<std::size_t>(r));
    if (out.size() > max_size) {
      ::close(fd);
      return fail_keyed(ErrorKind::TooLarge, "file too large: {}", {path.string()});
    }
  }
  ::close(fd);
  return out;
}

namespace {
// Renames `from` to `to` unless `to` exists, in one step: a file system without the
// no-replace rename gets a hard link and the removal of the old name, which refuses an
// existing name just as well.
int rename_noreplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) {
    const int err = errno;
    ::unlink(to.c_str());
    return err;
  }
  return 0;
}
}  // namespace

Result<std::filesystem::path> set_aside(const std::filesystem::path& path) {
  constexpr int most = 1000;
  for (int n = 1; n <= most; ++n) {
    std::filesystem::path aside = path;
    aside += n == 1 ? std::string(".broken") : ".broken-" + std::to_string(n);
    const int err = rename_noreplace(path, aside);
    if (err == 0) return aside;
    if (err != EEXIST) return system_failure(kind_of_errno(err), "cannot set aside", path, err);
  }
  return fail_keyed(ErrorKind::Exists, "cannot set aside {}: every name beside it is taken", {path.string()});
}

namespace {

// The writer's steps; `temporary` empty: a fresh random name, after the sweep of dead ones.
Result<void> write_replacing(const std::filesystem::path& target,
                             const std::function<Result<void>(const Sink&)>& produce,
                             std::optional<std::uint32_t> wanted_mode, const std::filesystem::path& temporary) {
  namespace fs = std::filesystem;
  fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string base = target.filename().string();
  if (base.empty() || base == "." || base == "..")
    return fail_keyed(ErrorKind::Invalid, "not a file name: {}", {target.string()});

  // The target's mode survives the replacement; a folder in the way is refused up front.
  mode_t mode = 0644;
  struct stat st {};
  const bool existed = ::stat(target.c_str(), &st) == 0;
  if (existed) {
    if (S_ISDIR(st.st_mode)) return fail_keyed(ErrorKind::Exists, "a folder is in the way: {}", {target.string()});
    if (write_protected(target)) return system_failure(ErrorKind::Permission, "cannot replace", target, EACCES);
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (wanted_mode) mode = static_cast<mode_t>(*wanted_mode & 07777);

  ignore_file_size_signal();
  int fd = -1;
  fs::path tmp = temporary;
  if (!tmp.empty()) {
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  } else {
    remove_dead_temporaries(dir, base);
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
      tmp = dir / (temp_prefix(base) + random_suffix(attempt));
      fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd < 0 && errno != EEXIST) break;
    }
  }
  if (fd < 0) return system_failure(kind_of_errno(errno), "cannot create a file in", dir, errno);
  // Held while this save lives: the lock tells a later save that the file is not a dead one.
  (void)::flock(fd, LOCK_EX | LOCK_NB);

  auto abandon = [&](int err, const char* what) -> Result<void> {
    ::close(fd);
    ::unlink(tmp.c_str());
    return system_failure(kind_of_errno(err), what, target, err);
  };

  // The owner and group survive too, as far as this process may set them (root saving a
  // user's file, a user saving a file of one of their groups); the mode comes afterwards
  // because changing the owner clears the set-id bits.
  if (existed && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
    // Failing both, the file becomes this user's, as any editor's save makes it.
    bool kept = ::fchown(fd, st.st_uid, st.st_gid) == 0 ||
                ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0;
    (void)kept;
  }
  if (::fchmod(fd, mode) != 0) return abandon(errno, "cannot set the mode of");
  int write_error = 0;
  const Sink sink = [&](std::string_view bytes) {
    if (write_error != 0) return false;
    if (bytes.empty()) write_error = injected_fault(0);
    std::size_t done = 0;
    while (write_error == 0 && done < bytes.size()) {
      if ((write_error = injected_fault(bytes.size() - done)) != 0) break;
      // Bounded chunks keep one huge write from stalling on some file systems.
      ssize_t w = ::write(fd, bytes.data() + done, std::min<std::size_t>(bytes.size() - done, 1u << 20));
      if (w < 0) {
        if (errno == EINTR) continue;
        write_error = errno;
        break;
      }
      done += static_cast<std::size_t>(w);
    }
    return write_error == 0;
  };
  auto produced = produce(sink);
  if (write_error != 0) return abandon(write_error, "cannot write");
  if (!produced) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return tl::unexpected(std::move(produced.error()));
  }
  if (::fsync(fd) != 0) return abandon(errno, "cannot write");
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return system_failure(kind_of_errno(err), "cannot write", target, err);
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return system_failure(kind_of_errno(err), "cannot replace", target, err);
  }
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

// Bytes already in memory, through the sink once (an empty file too, so that a fault shows).
std::function<Result<void>(const Sink&)> whole(const std::filesystem::path& target, std::string_view bytes) {
  return [&target, bytes](const Sink& sink) -> Result<void> {
    if (!sink(bytes)) return fail_keyed(ErrorKind::Io, "cannot write {}", {target.string()});
    return {};
  };
}

}  // namespace

Result<void> atomic_write(const std::filesystem::path& target, std::string_view bytes,
                          std::optional<std::uint32_t> wanted_mode) {
  return write_replacing(target, whole(target, bytes), wanted_mode, {});
}

Result<void> atomic_write_with(const std::filesystem::path& target,
                               const std::function<Result<void>(const Sink&)>& produce,
                               std::optional<std::uint32_t> wanted_mode) {
  return write_replacing(target, produce, wanted_mode, {});
}

Result<void> atomic_write_via(const std::filesystem::path& target, std::string_view bytes,
                              const std::filesystem::path& temporary, std::optional<std::uint32_t> wanted_mode) {
  if (temporary.parent_path() != target.parent_path() || !temporary.has_filename())
    return fail_keyed(ErrorKind::Invalid, "not a file name: {}", {temporary.string()});
  return write_replacing(target, whole(target, bytes), wanted_mode, temporary);
}

namespace {

// An exclusive lock on a folder, held while the object lives; none when it cannot be had.
class FolderLock {
 public:
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  static Result<FolderLock> take(const std::filesystem::path& dir) {
    FolderLock lock;
    lock.fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock.fd_ < 0) return system_failure(kind_of_errno(errno), "cannot open", dir, errno);
    // Another holder writes a small file and lets go; one that keeps it is not waited for.
    for (int tries = 0; tries < 500; ++tries) {
      if (::flock(lock.fd_, LOCK_EX | LOCK_NB) == 0) return lock;
      if (errno != EWOULDBLOCK && errno != EINTR) return system_failure(kind_of_errno(errno), "cannot lock", dir, errno);
      const timespec pause{0, 10'000'000};
      ::nanosleep(&pause, nullptr);
    }
    return fail_keyed(ErrorKind::Timeout, "cannot lock {}: another program keeps it locked", {dir.string()});
  }
  FolderLock(FolderLock&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}

 private:
  FolderLock() = default;
  int fd_ = -1;
};

}  // namespace

Result<void> atomic_update(const std::filesystem::path& target,
                           const std::function<std::optional<std::string>(std::string_view now)>& change,
                           std::uint64_t max_size, std::optional<std::uint32_t> mode) {
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);  // a failure shows when the folder is opened
  auto lock = FolderLock::take(dir);
  if (!lock) return tl::unexpected(std::move(lock.error()));
  std::string now;
  if (auto read = read_file(target, max_size)) now = std::move(*read);
  else if (read.error().kind != ErrorKind::NotFound) return tl::unexpected(std::move(read.error()));
  auto changed = change(now);
  if (!changed) return {};
  return atomic_write(target, *changed, mode);
}

bool write_protected(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  if ((st.st_mode & 0222) == 0) return true;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

SaveBlock save_block(const std::filesystem::path& path) {
  if (write_protected(path)) return SaveBlock::ReadOnlyFile;
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // The temporary file needs the right to add a name, and to search the folder.
  if (::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0 && errno == EACCES)
    return SaveBlock::ReadOnlyFolder;
  return SaveBlock::Clear;
}

std::optional<DiskStamp> disk_stamp(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return DiskStamp{static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                   static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_ino)};
}

bool changed_on_disk(const std::filesystem::path& path, const std::optional<DiskStamp>& seen) {
  if (!seen) return false;
  const auto now = disk_stamp(path);
  return now && *now != *seen;
}

namespace {

// Whether a link is one the kernel's protected-links rule would refuse to follow: another
// user's link (not the folder owner's) in a sticky, world-writable folder.
Result<bool> planted(const std::filesystem::path& p, const struct stat& link) {
  const std::filesystem::path dir = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  struct stat folder {};
  if (::stat(dir.c_str(), &folder) != 0) return system_failure(kind_of_errno(errno), "cannot resolve", p, errno);
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

// Every folder on the way to `p` that is such a link: refused, as for the last component.
Result<void> check_folders(const std::filesystem::path& p) {
  std::filesystem::path prefix;
  const std::filesystem::path dir = p.parent_path();
  for (const auto& part : dir) {
    prefix /= part;
    if (part.empty() || part == "/" || part == "." || part == "..") continue;
    struct stat st {};
    if (::lstat(prefix.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
    auto bad = planted(prefix, st);
    if (!bad) return tl::unexpected(bad.error());
    if (*bad)
      return fail_keyed(ErrorKind::Permission, "refusing to follow a link another user placed in a shared folder: {}",
                        {prefix.string()});
  }
  return {};
}

}  // namespace

Result<std::filesystem::path> write_target(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  fs::path p = path;
  // Forty hops, as many as the kernel follows before it gives up with ELOOP.
  for (int hop = 0; hop <= 40; ++hop) {
    if (auto folders = check_folders(p); !folders) return tl::unexpected(folders.error());
    struct stat link {};
    if (::lstat(p.c_str(), &link) != 0) {
      if (hop == 0 && errno == ENOENT) return p;  // a new file
      return system_failure(kind_of_errno(errno), "cannot resolve", path, errno);
    }
    if (!S_ISLNK(link.st_mode)) return p;
    fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    auto bad = planted(p, link);
    if (!bad) return tl::unexpected(bad.error());
    if (*bad)
      return fail_keyed(ErrorKind::Permission, "refusing to follow a link another user placed in a shared folder: {}",
                        {p.string()});
    std::string to(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 0) + 1, '\0');
    ssize_t n = ::readlink(p.c_str(), to.data(), to.size());
    if (n < 0) return system_failure(kind_of_errno(errno), "cannot resolve", path, errno);
    if (static_cast<std::size_t>(n) >= to.size())  // the link changed under us
      return fail_keyed(ErrorKind::Failed, "cannot resolve {}: the link changed", {path.string()});
    to.resize(static_cast<std::size_t>(n));
    fs::path next(to);
    p = next.is_absolute() ? next : dir / next;
  }
  return system_failure(ErrorKind::Invalid, "cannot resolve", path, ELOOP);
}

}  // namespace plattform
