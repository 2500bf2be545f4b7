#include "installer/install.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "installer/phrases.h"
#include "plattform/dirs.h"
#include "plattform/files.h"
#include "plattform/process.h"

namespace installer {

namespace fs = std::filesystem;
using plattform::ErrorKind;
using plattform::fail;

Layout user_layout() {
  const fs::path home = plattform::home_dir();
  const char* data = std::getenv("XDG_DATA_HOME");
  const fs::path data_home = data && data[0] == '/' ? fs::path(data) : home / ".local/share";
  return {home / ".local/opt/tarvolo", home / ".local/bin", data_home};
}

Layout system_layout() { return {"/opt/tarvolo", "/usr/local/bin", "/usr/local/share"}; }

plattform::Result<Layout> layout_from_env() {
  Layout layout = user_layout();
  if (const char* ziel = std::getenv("TARVOLO_ZIEL")) {
    const fs::path path(ziel);
    std::error_code ec;
    if (!path.is_absolute() || (fs::exists(path, ec) && !fs::is_directory(path, ec)))
      return fail(ErrorKind::Invalid, "TARVOLO_ZIEL must name a folder by its full path: " + std::string(ziel),
                  "TARVOLO_ZIEL must name a folder by its full path: {}", {ziel});
    layout.target = path.lexically_normal();
    if (!layout.target.has_filename() && layout.target.has_parent_path()) layout.target = layout.target.parent_path();
  }
  return layout;
}

std::optional<fs::path> find_archive(const fs::path& self) {
  for (const fs::path& folder : {self.parent_path(), self.parent_path().parent_path()}) {
    std::error_code ec;
    std::vector<fs::path> found;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.starts_with("tarvolo-") &&
          (name.ends_with("-linux-x86_64.tar.zst") || name.ends_with("-linux-x86_64.zip")) &&
          it->is_regular_file(ec))
        found.push_back(it->path());
    }
    if (!found.empty()) return *std::max_element(found.begin(), found.end());
  }
  return std::nullopt;
}

std::vector<std::string> running_programs(const Manifest& manifest, const fs::path& target, const fs::path& proc) {
  std::set<std::string> folders;
  const std::string prefix = target.lexically_normal().string() + "/";
  std::error_code ec;
  for (fs::directory_iterator it(proc, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string pid = it->path().filename().string();
    if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    std::error_code lec;
    std::string exe = fs::read_symlink(it->path() / "exe", lec).string();
    if (lec) continue;
    // A program replaced while it runs still counts.
    if (exe.ends_with(" (deleted)")) exe.resize(exe.size() - 10);
    if (!exe.starts_with(prefix)) continue;
    const std::string rest = exe.substr(prefix.size());
    folders.insert(rest.substr(0, rest.find('/')));
  }
  std::vector<std::string> names;
  for (const Program& p : manifest.programs)
    if (folders.contains(p.folder)) names.push_back(p.name);
  return names;
}

std::string rewrite_desktop_entry(std::string_view entry, const fs::path& program) {
  const std::string path = program.string();
  std::string quoted;
  bool needs = false;
  for (char c : path) {
    if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos) needs = true;
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += "\\\\";  // escaped twice: argument, then value
    if (c == '%') quoted += '%';
    quoted += c;
  }
  if (needs) quoted = "\"" + quoted + "\"";
  std::string out;
  std::size_t start = 0;
  while (start < entry.size()) {
    std::size_t end = entry.find('\n', start);
    if (end == std::string_view::npos) end = entry.size();
    std::string_view line = entry.substr(start, end - start);
    if (line.starts_with("Exec=")) {
      const std::size_t blank = line.find(' ');
      out += "Exec=" + quoted;
      if (blank != std::string_view::npos) out += line.substr(blank);
    } else if (line.starts_with("TryExec=")) {
      out += "TryExec=" + quoted;
    } else {
      out += line;
    }
    out += '\n';
    start = end + 1;
  }
  return out;
}

namespace {

tl::unexpected<plattform::Error> write_failed(const fs::path& path, int err) {
  return fail(err == EACCES || err == EPERM || err == EROFS ? ErrorKind::Permission : plattform::kind_of_errno(err),
              "Could not write " + path.string() + ".", "Could not write {}.", {path.string()});
}

plattform::Result<void> make_folders(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return write_failed(path, ec.value());
  return {};
}

void fsync_folder(const fs::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// Puts `from` at `to` in one step: exchanged with an old one, or moved where there is none.
plattform::Result<void> swap_in(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  const bool old = fs::exists(fs::symlink_status(to, ec));
  int r = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), old ? RENAME_EXCHANGE : RENAME_NOREPLACE);
  if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without exchange: the old one steps aside first.
    if (old) {
      const fs::path aside = from.string() + ".old";
      if (rename(to.c_str(), aside.c_str()) != 0) return write_failed(to, errno);
    }
    r = rename(from.c_str(), to.c_str());
  }
  if (r != 0) return write_failed(to, errno);
  fsync_folder(to.parent_path());
  return {};
}

// A launcher is a link to the program; a file of the user's own there is not overwritten.
plattform::Result<void> put_launcher(const fs::path& link, const fs::path& program) {
  std::error_code ec;
  const auto st = fs::symlink_status(link, ec);
  if (fs::exists(st) && !fs::is_symlink(st))
    return fail(ErrorKind::Exists, link.string() + " is in the way.", "{} is in the way.", {link.string()});
  const fs::path fresh = link.string() + ".tarvolo-new";
  fs::remove(fresh, ec);
  if (symlink(program.c_str(), fresh.c_str()) != 0) return write_failed(link, errno);
  if (rename(fresh.c_str(), link.c_str()) != 0) {
    const int err = errno;
    fs::remove(fresh, ec);
    return write_failed(link, err);
  }
  return {};
}

// The mark an installer's temporary folder carries from its creation on; only folders that
// hold it are ever swept, so a folder of the user's that looks alike stays.
constexpr const char* TEMP_MARK = ".tarvolo-temporary";

bool made_by_us(const fs::path& folder) {
  struct stat st {};
  return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         lstat((folder / TEMP_MARK).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void remove_stale(const fs::path& target) {
  std::error_code ec;
  for (fs::directory_iterator it(target, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(".tarvolo-") && made_by_us(it->path())) {
      std::error_code rec;
      fs::remove_all(it->path(), rec);
    }
  }
}

// A fresh temporary folder inside the target, marked at once.
plattform::Result<fs::path> make_temporary(const fs::path& target) {
  std::string pattern = (target / ".tarvolo-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return write_failed(target, errno);
  const fs::path made = pattern;
  const int fd = open((made / TEMP_MARK).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int err = errno;
    rmdir(made.c_str());
    return write_failed(target, err);
  }
  close(fd);
  return made;
}

}  // namespace

plattform::Result<void> can_write(const fs::path& place) {
  fs::path at = place;
  struct stat st {};
  while (lstat(at.c_str(), &st) != 0) {
    if (errno != ENOENT || !at.has_parent_path() || at.parent_path() == at) return write_failed(place, errno);
    at = at.parent_path();
  }
  if (S_ISLNK(st.st_mode) && stat(at.c_str(), &st) != 0) return write_failed(place, errno);
  if (!S_ISDIR(st.st_mode)) return write_failed(place, ENOTDIR);
  if (access(at.c_str(), W_OK | X_OK) != 0) return write_failed(place, errno);
  return {};
}

plattform::Result<void> check_places(const Layout& layout) {
  for (const fs::path& place : {layout.target, layout.bin, layout.data_home / "applications",
                                layout.data_home / "icons/hicolor", layout.data_home / "mime/packages"})
    if (auto ok = can_write(place); !ok) return ok;
  return {};
}

plattform::Result<Manifest> install(const fs::path& archive, const Layout& layout, const InstallOptions& options) {
  auto step = [&](std::string_view name) {
    if (options.on_step) options.on_step(name);
  };
  if (!layout.target.is_absolute())
    return fail(ErrorKind::Invalid, "TARVOLO_ZIEL must name a folder by its full path: " + layout.target.string(),
                "TARVOLO_ZIEL must name a folder by its full path: {}", {layout.target.string()});
  auto manifest = read_manifest(archive, options.limits);
  if (!manifest) return manifest;
  if (manifest->programs.empty())
    return fail(ErrorKind::Damaged, "This installer is missing its apps. Please download Tarvolo again.",
                "This installer is missing its apps. Please download Tarvolo again.");
  if (auto open = running_programs(*manifest, layout.target); !open.empty()) {
    const std::string names = name_list(open, plattform::interface_lang());
    if (open.size() == 1)
      return fail(ErrorKind::Unavailable, names + " is still open. Please quit " + names + ", then click Try Again.",
                  "{} is still open. Please quit {}, then click Try Again.", {names, names});
    return fail(ErrorKind::Unavailable, names + " are still open. Please quit them, then click Try Again.",
                "{} are still open. Please quit them, then click Try Again.", {names});
  }
  // Every place the install writes is checked before the first is touched.
  if (auto ok = check_places(layout); !ok) return tl::unexpected(ok.error());
  if (auto made = make_folders(layout.target); !made) return tl::unexpected(made.error());
  // One install at a time into one target; the lock goes with the process, killed or not.
  const fs::path lock_path = layout.target / ".tarvolo-lock";
  const int lock = open(lock_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock < 0) return write_failed(lock_path, errno);
  struct Unlock {
    int fd;
    ~Unlock() { close(fd); }
  } unlock{lock};
  if (flock(lock, LOCK_EX | LOCK_NB) != 0)
    return fail(ErrorKind::Unavailable, "Another installation of Tarvolo is running.",
                "Another installation of Tarvolo is running.");
  // Left by an install that was stopped half-way; the programs in the target are whole.
  remove_stale(layout.target);

  auto temporary = make_temporary(layout.target);
  if (!temporary) return tl::unexpected(temporary.error());
  const fs::path staging = *temporary;
  struct Cleanup {
    fs::path path;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  } cleanup{staging};

  auto checked = unpack_checked(archive, staging, options.limits);
  if (!checked) return checked;
  step("unpacked");

  for (const Program& p : checked->programs) {
    if (auto r = swap_in(staging / p.folder, layout.target / p.folder); !r) return tl::unexpected(r.error());
    step("swapped " + p.folder);
  }

  if (auto made = make_folders(layout.bin); !made) return tl::unexpected(made.error());
  for (const Program& p : checked->programs) {
    const fs::path program = layout.target / p.folder / p.exec;
    if (auto r = put_launcher(layout.bin / program.filename(), program); !r) return tl::unexpected(r.error());
  }
  step("launchers");

  for (const FileEntry& f : checked->files) {
    for (const Program& p : checked->programs) {
      const std::string share = p.folder + "/share/";
      if (!f.path.starts_with(share)) continue;
      const fs::path to = layout.data_home / f.path.substr(share.size());
      auto bytes = plattform::read_file(layout.target / f.path, f.size);
      if (!bytes) return tl::unexpected(bytes.error());
      std::string content = std::move(*bytes);
      if (to.extension() == ".desktop") content = rewrite_desktop_entry(content, layout.target / p.folder / p.exec);
      if (auto made = make_folders(to.parent_path()); !made) return tl::unexpected(made.error());
      if (auto w = plattform::atomic_write(to, content); !w) return tl::unexpected(w.error());
    }
  }
  step("desktop");

  if (options.register_desktop) {
    // Where the tools are missing the desktop finds the entries on its own, later.
    (void)plattform::run_process({"update-desktop-database", "-q", (layout.data_home / "applications").string()});
    if (fs::exists(layout.data_home / "icons/hicolor"))
      (void)plattform::run_process(
          {"gtk-update-icon-cache", "-q", "-f", "-t", (layout.data_home / "icons/hicolor").string()});
  }
  step("done");
  return checked;
}

}  // namespace installer
