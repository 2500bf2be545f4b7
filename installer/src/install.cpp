#include "installer/install.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "installer/libraries.h"
#include "installer/phrases.h"
#include "plattform/json.h"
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

namespace {

// "tarvolo-<version>-linux-x86_64.tar.zst" gives <version>.
std::optional<std::string> archive_version(const std::string& name) {
  for (std::string_view tail : {"-linux-x86_64.tar.zst", "-linux-x86_64.zip"})
    if (name.starts_with("tarvolo-") && name.ends_with(tail) && name.size() > 8 + tail.size())
      return name.substr(8, name.size() - 8 - tail.size());
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> find_archive(const fs::path& self) {
  for (const fs::path& folder : {self.parent_path(), self.parent_path().parent_path()}) {
    std::error_code ec;
    std::optional<fs::path> best;
    std::string best_version;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const auto version = archive_version(it->path().filename().string());
      if (!version || !it->is_regular_file(ec)) continue;
      if (!best || compare_versions(*version, best_version) > 0 ||
          (compare_versions(*version, best_version) == 0 && it->path() > *best)) {
        best = it->path();
        best_version = *version;
      }
    }
    if (best) return best;
  }
  return std::nullopt;
}

std::vector<std::string> running_programs(const Manifest& manifest, const fs::path& target, const fs::path& proc) {
  // The executables as files: every folder of the target (version folders, `current`, and the
  // program folders an earlier installer put there directly).
  std::map<std::pair<dev_t, ino_t>, std::string> owner;
  std::error_code ec;
  auto note = [&](const fs::path& exe, const std::string& folder) {
    struct stat st {};
    if (stat(exe.c_str(), &st) == 0) owner[{st.st_dev, st.st_ino}] = folder;
  };
  for (const Program& p : manifest.programs) note(target / p.folder / p.exec, p.folder);
  for (fs::directory_iterator it(target, ec), end; !ec && it != end; it.increment(ec))
    for (const Program& p : manifest.programs) note(it->path() / p.folder / p.exec, p.folder);
  // The target by its resolved path, for programs whose file was replaced while they run.
  std::vector<std::string> prefixes{target.lexically_normal().string() + "/"};
  if (auto real = fs::weakly_canonical(target, ec); !ec) prefixes.push_back(real.string() + "/");
  std::set<std::string> folders;
  for (fs::directory_iterator it(proc, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string pid = it->path().filename().string();
    if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    struct stat st {};
    if (stat((it->path() / "exe").c_str(), &st) == 0) {
      if (auto found = owner.find({st.st_dev, st.st_ino}); found != owner.end()) {
        folders.insert(found->second);
        continue;
      }
    }
    std::error_code lec;
    std::string exe = fs::read_symlink(it->path() / "exe", lec).string();
    if (lec) continue;
    if (exe.ends_with(" (deleted)")) exe.resize(exe.size() - 10);
    for (const std::string& prefix : prefixes) {
      if (!exe.starts_with(prefix)) continue;
      // <folder>/... directly, or <version folder>/<folder>/...
      const std::string rest = exe.substr(prefix.size());
      const std::string first = rest.substr(0, rest.find('/'));
      const std::string after = rest.size() > first.size() ? rest.substr(first.size() + 1) : std::string();
      folders.insert(first);
      folders.insert(after.substr(0, after.find('/')));
    }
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
  if (err == ENOSPC || err == EDQUOT) {
    const std::string where = shown_name(path.parent_path().string());
    return fail(ErrorKind::TooLarge, "There is not enough free space in " + where + ".",
                "There is not enough free space in {}.", {where});
  }
  const std::string name = shown_name(path.string());
  return fail(err == EACCES || err == EPERM || err == EROFS ? ErrorKind::Permission : plattform::kind_of_errno(err),
              "Could not write " + name + ".", "Could not write {}.", {name});
}

tl::unexpected<plattform::Error> in_the_way(const fs::path& path) {
  const std::string name = shown_name(path.string());
  return fail(ErrorKind::Exists, name + " is in the way.", "{} is in the way.", {name});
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

// The mark every folder this installer makes in its target carries from its creation on: its
// temporary folders and the version folders they become. Only folders that hold it are ever
// swept, so a folder of the user's that looks alike stays.
constexpr const char* MARK = ".tarvolo-made";
constexpr const char* CURRENT = "current";
constexpr const char* CURRENT_NEW = ".tarvolo-current-new";
constexpr const char* LOCK = ".tarvolo-lock";

bool made_by_us(const fs::path& folder) {
  struct stat st {};
  return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && lstat((folder / MARK).c_str(), &st) == 0 &&
         S_ISREG(st.st_mode);
}

// The version folder `current` names, when it is a link to a folder of ours.
std::optional<std::string> current_folder(const fs::path& target) {
  std::error_code ec;
  const fs::path link = fs::read_symlink(target / CURRENT, ec);
  if (ec || link.has_parent_path() || link.empty() || !made_by_us(target / link)) return std::nullopt;
  return link.string();
}

// Everything a killed or finished install left: marked folders but the current one, and a
// half-made link.
// A half-written copy of `file` that a kill left: the atomic writer's and the launchers' own.
bool half_written(const std::string& name, const fs::path& file) {
  const std::string base = file.filename().string();
  return name.starts_with("." + base + ".tmp-") || name == base + ".tarvolo-new";
}

void remove_half_written(const fs::path& file) {
  std::error_code ec;
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    if (half_written(it->path().filename().string(), file)) {
      std::error_code rec;
      fs::remove(it->path(), rec);
    }
}

// A marked folder goes with its mark last, under a name of its own first, so that a kill on
// the way leaves it marked, or at most an empty folder of that name, which the next sweep takes.
constexpr const char* GONE = ".tarvolo-gone-";

void remove_ours(const fs::path& folder) {
  std::error_code ec;
  fs::path at = folder;
  if (!folder.filename().string().starts_with(GONE)) {
    at = folder.parent_path() / (GONE + folder.filename().string());
    if (rename(folder.c_str(), at.c_str()) != 0) return;
  }
  for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename() != MARK) {
      std::error_code rec;
      fs::remove_all(it->path(), rec);
    }
  unlink((at / MARK).c_str());
  rmdir(at.c_str());
}

void remove_stale(const fs::path& target) {
  const auto keep = current_folder(target);
  std::error_code ec;
  fs::remove(target / CURRENT_NEW, ec);
  for (fs::directory_iterator it(target, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (half_written(name, target / RECORD_NAME)) {
      std::error_code rec;
      fs::remove(it->path(), rec);
      continue;
    }
    if (name != CURRENT && (!keep || name != *keep) && made_by_us(it->path())) remove_ours(it->path());
    else if (name.starts_with(GONE)) rmdir(it->path().c_str());  // only when empty
  }
}

// A fresh temporary folder inside the target, so on the target's own file system, marked at once.
plattform::Result<fs::path> make_temporary(const fs::path& target) {
  std::string pattern = (target / ".tarvolo-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return write_failed(target / "x", errno);
  const fs::path made = pattern;
  const int fd = open((made / MARK).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int err = errno;
    rmdir(made.c_str());
    return write_failed(target / "x", err);
  }
  close(fd);
  return made;
}

// Moves the unpacked folder to its version name; never over a folder that is there.
plattform::Result<void> place(const fs::path& from, const fs::path& to) {
  int r = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without the flag: the name was free when chosen under the lock.
    struct stat st {};
    if (lstat(to.c_str(), &st) == 0) return in_the_way(to);
    r = rename(from.c_str(), to.c_str());
  }
  if (r != 0) return write_failed(to, errno);
  fsync_folder(to.parent_path());
  return {};
}

// `current` names `folder` after one rename: the old suite or the new one, never a mix.
plattform::Result<void> switch_current(const fs::path& target, const std::string& folder) {
  const fs::path fresh = target / CURRENT_NEW;
  std::error_code ec;
  fs::remove(fresh, ec);
  if (symlink(folder.c_str(), fresh.c_str()) != 0) return write_failed(fresh, errno);
  if (rename(fresh.c_str(), (target / CURRENT).c_str()) != 0) {
    const int err = errno;
    fs::remove(fresh, ec);
    return write_failed(target / CURRENT, err);
  }
  fsync_folder(target);
  return {};
}

// A file outside the target and what goes there.
struct Outside {
  fs::path to;
  fs::path link;    // a launcher: a link to this
  std::string from; // else a copy of this file of the version folder
  bool desktop = false;
  std::string exec; // a desktop entry's program, through `current`
};

std::vector<Outside> plan_outside(const Manifest& m, const Layout& layout) {
  std::set<std::string> files;
  for (const FileEntry& f : m.files) files.insert(f.path);
  std::vector<Outside> out;
  const fs::path current = layout.target / CURRENT;
  for (const Program& p : m.programs) {
    out.push_back({layout.bin / p.folder, current / p.folder / p.exec, {}, false, {}});
    const std::string entry = p.folder + "/share/applications/" + p.id + ".desktop";
    if (files.contains(entry))
      out.push_back({layout.data_home / "applications" / (p.id + ".desktop"), {}, entry, true,
                     (current / p.folder / p.exec).string()});
    for (int side : ICON_SIDES) {
      const std::string size = std::to_string(side) + "x" + std::to_string(side);
      const std::string icon = p.folder + "/share/icons/hicolor/" + size + "/apps/" + p.id + ".png";
      if (files.contains(icon))
        out.push_back({layout.data_home / "icons/hicolor" / size / "apps" / (p.id + ".png"), {}, icon, false, {}});
    }
  }
  if (files.contains(std::string(MIME_DESCRIPTION)))
    out.push_back({layout.data_home / "mime/packages" / fs::path(MIME_DESCRIPTION).filename(), {},
                   std::string(MIME_DESCRIPTION), false, {}});
  return out;
}

// A file there is ours when the record names it, or when an earlier installer without a
// record made it: a launcher linking into the target, a desktop entry starting a program there.
bool ours(const fs::path& path, const std::optional<Record>& record, const fs::path& target) {
  if (record && std::find(record->files.begin(), record->files.end(), path.string()) != record->files.end()) return true;
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(path, ec)))
    return fs::read_symlink(path, ec).string().starts_with(target.string() + "/");
  if (path.extension() == ".desktop") {
    auto bytes = plattform::read_file(path, 1u << 16);
    return bytes && bytes->find("\nExec=" + target.string() + "/") != std::string::npos;
  }
  return false;
}

// The folders missing on the way to `place`, outermost first.
std::vector<std::string> missing_folders(const fs::path& place) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::path at = place; !at.empty() && at != at.parent_path() && !fs::exists(fs::symlink_status(at, ec));
       at = at.parent_path())
    out.insert(out.begin(), at.string());
  return out;
}

void add_unique(std::vector<std::string>& to, const std::vector<std::string>& items) {
  for (const std::string& i : items)
    if (std::find(to.begin(), to.end(), i) == to.end()) to.push_back(i);
}

plattform::Result<void> write_record(const fs::path& target, const Record& r) {
  nlohmann::json j{{"format", 1}, {"version", r.version}, {"folder", r.folder}, {"files", r.files}, {"folders", r.folders}};
  return plattform::atomic_write(target / RECORD_NAME, j.dump(1) + "\n");
}

// Writes one file outside the target in one step.
plattform::Result<void> put_outside(const Outside& o, const fs::path& version_folder) {
  if (auto made = make_folders(o.to.parent_path()); !made) return made;
  if (!o.link.empty()) {
    const fs::path fresh = o.to.string() + ".tarvolo-new";
    std::error_code ec;
    fs::remove(fresh, ec);
    if (symlink(o.link.c_str(), fresh.c_str()) != 0) return write_failed(o.to, errno);
    if (rename(fresh.c_str(), o.to.c_str()) != 0) {
      const int err = errno;
      fs::remove(fresh, ec);
      return write_failed(o.to, err);
    }
    return {};
  }
  auto bytes = plattform::read_file(version_folder / o.from, 64u << 20);
  if (!bytes) return tl::unexpected(bytes.error());
  std::string content = std::move(*bytes);
  if (o.desktop) content = rewrite_desktop_entry(content, o.exec);
  if (auto w = plattform::atomic_write(o.to, content); !w) {
    if (w.error().kind == ErrorKind::TooLarge) return write_failed(o.to, ENOSPC);
    return w;
  }
  return {};
}

// The desktop's caches for the user's folders, where the tools are installed.
void register_desktop(const Layout& layout) {
  std::error_code ec;
  if (fs::exists(layout.data_home / "applications", ec))
    (void)plattform::run_process({"update-desktop-database", "-q", (layout.data_home / "applications").string()});
  if (fs::exists(layout.data_home / "mime/packages", ec))
    (void)plattform::run_process({"update-mime-database", (layout.data_home / "mime").string()});
  if (fs::exists(layout.data_home / "icons/hicolor", ec))
    (void)plattform::run_process({"gtk-update-icon-cache", "-q", "-f", "-t", (layout.data_home / "icons/hicolor").string()});
}

// One install or removal at a time in one target; the lock goes with the process, killed or not.
struct Lock {
  int fd = -1;
  ~Lock() {
    if (fd >= 0) close(fd);
  }
};
plattform::Result<void> take_lock(const fs::path& target, Lock& lock) {
  const fs::path path = target / LOCK;
  lock.fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock.fd < 0) return write_failed(path, errno);
  if (flock(lock.fd, LOCK_EX | LOCK_NB) != 0)
    return fail(ErrorKind::Unavailable, "Another installation of Tarvolo is running.",
                "Another installation of Tarvolo is running.");
  return {};
}

tl::unexpected<plattform::Error> still_open(const std::vector<std::string>& open) {
  const std::string names = name_list(open, plattform::interface_lang());
  if (open.size() == 1)
    return fail(ErrorKind::Unavailable, names + " is still open. Please quit " + names + ", then run it again.",
                "{} is still open. Please quit {}, then run it again.", {names, names});
  return fail(ErrorKind::Unavailable, names + " are still open. Please quit them, then run it again.",
              "{} are still open. Please quit them, then run it again.", {names});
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

std::optional<Record> read_record(const fs::path& target) {
  auto bytes = plattform::read_file(target / RECORD_NAME, 1u << 20);
  if (!bytes) return std::nullopt;
  auto json = plattform::parse_strict_json(*bytes, 4);
  if (!json || !json->is_object()) return std::nullopt;
  Record r;
  try {
    r.version = json->value("version", "");
    r.folder = json->value("folder", "");
    r.files = json->value("files", std::vector<std::string>{});
    r.folders = json->value("folders", std::vector<std::string>{});
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  // Only absolute paths count; the record is ours, but a damaged one must not steer a removal.
  auto absolute = [](const std::string& p) { return !p.empty() && p.front() == '/' && p.find("/../") == std::string::npos; };
  std::erase_if(r.files, [&](const std::string& p) { return !absolute(p); });
  std::erase_if(r.folders, [&](const std::string& p) { return !absolute(p); });
  return r;
}

plattform::Result<Manifest> install(const fs::path& archive, const Layout& layout, const InstallOptions& options) {
  auto step = [&](std::string_view name) {
    if (options.on_step) options.on_step(name);
  };
  if (!layout.target.is_absolute())
    return fail(ErrorKind::Invalid, "TARVOLO_ZIEL must name a folder by its full path: " + layout.target.string(),
                "TARVOLO_ZIEL must name a folder by its full path: {}", {shown_name(layout.target.string())});
  auto manifest = read_manifest(archive, options.limits);
  if (!manifest) return manifest;
  if (manifest->programs.empty())
    return fail(ErrorKind::Damaged, "This installer is missing its apps. Please download Tarvolo again.",
                "This installer is missing its apps. Please download Tarvolo again.");
  if (auto open = running_programs(*manifest, layout.target); !open.empty()) return still_open(open);
  // Every place the install writes is checked before the first is touched.
  if (auto ok = check_places(layout); !ok) return tl::unexpected(ok.error());

  std::optional<Record> old = read_record(layout.target);
  Record record;
  record.version = manifest->version;
  if (old) record.folders = old->folders;
  add_unique(record.folders, missing_folders(layout.target));
  if (auto made = make_folders(layout.target); !made) return tl::unexpected(made.error());
  Lock lock;
  if (auto locked = take_lock(layout.target, lock); !locked) return tl::unexpected(locked.error());
  old = read_record(layout.target);
  if (old && !options.allow_downgrade && compare_versions(manifest->version, old->version) < 0)
    return fail(ErrorKind::Exists,
                "Version " + old->version + " is installed, which is newer than " + manifest->version + ".",
                "Version {} is installed, which is newer than {}.", {old->version, manifest->version});
  // Left by an install that was stopped half-way; the suite `current` names is whole.
  remove_stale(layout.target);

  // Outside the target only the files known by name, and none that is not ours.
  const std::vector<Outside> outside = plan_outside(*manifest, layout);
  for (const Outside& o : outside) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(o.to, ec)) && !ours(o.to, old, layout.target)) return in_the_way(o.to);
    add_unique(record.folders, missing_folders(o.to.parent_path()));
  }
  for (const Outside& o : outside) remove_half_written(o.to);
  // Program folders an earlier installer put straight into the target, known by the launcher
  // that links into them; they go once the new suite is in place.
  std::vector<fs::path> legacy;
  for (const Program& p : manifest->programs) {
    const fs::path folder = layout.target / p.folder;
    std::error_code lec;
    if (fs::read_symlink(layout.bin / p.folder, lec) == folder / p.exec && fs::is_directory(fs::symlink_status(folder, lec)) &&
        !made_by_us(folder))
      legacy.push_back(folder);
  }

  auto temporary = make_temporary(layout.target);
  if (!temporary) return tl::unexpected(temporary.error());
  struct Cleanup {
    fs::path path;
    ~Cleanup() {
      std::error_code ec;
      if (!path.empty()) fs::remove_all(path, ec);
    }
  } cleanup{*temporary};
  auto checked = unpack_checked(archive, *temporary, options.limits);
  if (!checked) return checked;
  step("unpacked");

  // Each program must start here: the libraries it names are carried in the archive's lib/
  // or are the system's; a missing one is named with the package that brings it.
  const std::vector<fs::path> library_folders =
      options.library_folders.empty() ? system_library_folders() : options.library_folders;
  // The carried libraries need theirs too.
  std::vector<std::pair<std::string, fs::path>> binaries;
  for (const Program& p : checked->programs) binaries.emplace_back(p.name, *temporary / p.folder / p.exec);
  for (const FileEntry& f : checked->files)
    if (f.path.starts_with("lib/")) binaries.emplace_back("Tarvolo", *temporary / f.path);
  for (const auto& [name, binary] : binaries) {
    auto needed = needed_libraries(binary);
    if (!needed) return tl::unexpected(needed.error());
    if (auto missing = missing_library(*needed, *temporary / "lib", library_folders)) {
      const std::string package = debian_package(*missing);
      return fail(ErrorKind::NotFound,
                  name + " needs " + *missing + ", which this computer lacks. Please install the Debian package " +
                      package + " and run the installer again.",
                  "{} needs {}, which this computer lacks. Please install the Debian package {} and run the installer again.",
                  {name, *missing, package});
    }
  }

  // The version's own folder; a second install of one version gets a name of its own.
  std::string folder = checked->version;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(layout.target / folder, ec)); ++n)
    folder = checked->version + "~" + std::to_string(n);
  if (auto placed = place(*temporary, layout.target / folder); !placed) return tl::unexpected(placed.error());
  cleanup.path.clear();  // the next install sweeps it when the switch does not happen
  step("placed");

  // Recorded before they are written, so that no file of ours is ever unrecorded.
  record.folder = folder;
  if (old) record.files = old->files;
  for (const Outside& o : outside) add_unique(record.files, {o.to.string()});
  if (auto w = write_record(layout.target, record); !w) return tl::unexpected(w.error());
  step("recorded");

  if (auto switched = switch_current(layout.target, folder); !switched) return tl::unexpected(switched.error());
  step("switched");

  for (const Outside& o : outside)
    if (auto put = put_outside(o, layout.target / folder); !put) return tl::unexpected(put.error());
  step("desktop");

  // What the older version had and this one has not goes.
  std::vector<std::string> now;
  for (const Outside& o : outside) now.push_back(o.to.string());
  for (const std::string& f : record.files)
    if (std::find(now.begin(), now.end(), f) == now.end()) fs::remove(f, ec);
  record.files = now;
  if (auto w = write_record(layout.target, record); !w) return tl::unexpected(w.error());
  remove_stale(layout.target);
  for (const fs::path& stale : legacy) fs::remove_all(stale, ec);
  if (!legacy.empty()) fs::remove(layout.target.parent_path() / LOCK, ec);
  step("cleaned");

  if (options.register_desktop) register_desktop(layout);
  step("done");
  return checked;
}

plattform::Result<void> remove_suite(const Layout& layout, const InstallOptions& options) {
  const std::optional<Record> record = read_record(layout.target);
  if (!record)
    return fail(ErrorKind::NotFound, "Tarvolo is not installed in " + shown_name(layout.target.string()) + ".",
                "Tarvolo is not installed in {}.", {shown_name(layout.target.string())});
  if (const auto folder = current_folder(layout.target)) {
    Manifest programs;
    for (const KnownProgram& k : KNOWN_PROGRAMS)
      programs.programs.push_back({std::string(k.name), std::string(k.id), std::string(k.folder), "bin/" + std::string(k.folder), {}});
    if (auto open = running_programs(programs, layout.target); !open.empty()) return still_open(open);
  }
  Lock lock;
  if (auto locked = take_lock(layout.target, lock); !locked) return tl::unexpected(locked.error());
  std::error_code ec;
  for (const std::string& f : record->files) {
    const auto st = fs::symlink_status(f, ec);
    if (fs::is_regular_file(st) || fs::is_symlink(st)) fs::remove(f, ec);
  }
  fs::remove(layout.target / CURRENT, ec);
  remove_stale(layout.target);
  fs::remove(layout.target / RECORD_NAME, ec);
  fs::remove(layout.target / LOCK, ec);

  // The caches made for our files: gone with the folder they stand in when an install made
  // it and nothing else is left there, made afresh otherwise.
  auto made = [&](const fs::path& p) {
    return std::find(record->folders.begin(), record->folders.end(), p.string()) != record->folders.end();
  };
  auto only = [&](const fs::path& folder, const std::set<std::string>& names) {
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (!names.contains(it->path().filename().string())) return false;
    return true;
  };
  const fs::path apps = layout.data_home / "applications", mime = layout.data_home / "mime",
                 icons = layout.data_home / "icons/hicolor";
  if (made(apps) && only(apps, {"mimeinfo.cache"})) fs::remove(apps / "mimeinfo.cache", ec);
  if (made(mime) && fs::is_empty(mime / "packages", ec) && !ec) fs::remove_all(mime, ec);
  if (made(icons)) fs::remove(icons / "icon-theme.cache", ec);
  std::vector<std::string> folders = record->folders;
  std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& f : folders) rmdir(f.c_str());  // only when empty
  if (options.register_desktop) register_desktop(layout);
  return {};
}

}  // namespace installer
