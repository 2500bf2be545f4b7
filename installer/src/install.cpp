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
#include "plattform/sha256.h"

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
      return fail(ErrorKind::Invalid, "TARVOLO_ZIEL must name a folder by its full path: " + shown_name(ziel),
                  "TARVOLO_ZIEL must name a folder by its full path: {}", {shown_name(ziel)});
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
constexpr const char* LOCK = ".tarvolo-lock";
constexpr const char* GONE = ".tarvolo-gone-";
// Each run's temporary files end in ".tarvolo-<token>". The token stands in the lock file from
// before the first of them is made until the run ends, so a sweep takes only the temporaries
// of this run or of a killed earlier one, never a file of the user's that looks alike.
constexpr std::string_view TEMPORARY = ".tarvolo-";

bool made_by_us(const fs::path& folder) {
  struct stat st {};
  return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && lstat((folder / MARK).c_str(), &st) == 0 &&
         S_ISREG(st.st_mode);
}

// The version folder `current` names, when it is a link to a folder of ours.
std::optional<std::string> current_folder(const fs::path& target) {
  std::error_code ec;
  const fs::path link = fs::read_symlink(target / CURRENT, ec);
  if (ec || link.has_parent_path() || link.empty()) return std::nullopt;
  // The earlier layout, programs straight in the target, named while an install replaces it.
  if (link == ".") {
    const auto record = read_record(target);
    if (record && !record->legacy.empty()) return link.string();
    return std::nullopt;
  }
  if (!made_by_us(target / link)) return std::nullopt;
  return link.string();
}

bool is_token(std::string_view s) {
  return s.size() == 16 && std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string new_token() {
  unsigned char bytes[8] = {};
  if (const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC); fd >= 0) {
    (void)!read(fd, bytes, sizeof bytes);
    close(fd);
  }
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) out += {DIGITS[b >> 4], DIGITS[b & 15]};
  return out;
}

fs::path temporary_for(const fs::path& file, const std::string& token) {
  return file.parent_path() / ("." + file.filename().string() + std::string(TEMPORARY) + token);
}

// A marked folder goes with its mark last, under a name of this run first, so that a kill on
// the way leaves it marked, or at most an empty folder of that name, which the next sweep takes.
void remove_ours(const fs::path& folder, const std::string& token) {
  std::error_code ec;
  fs::path at = folder;
  if (!folder.filename().string().starts_with(GONE)) {
    at = folder.parent_path() / (GONE + token + "-" + folder.filename().string());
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

// One install or removal at a time in one target; the lock goes with the process, killed or
// not. The lock file holds the tokens of the runs that may have left temporaries.
struct Lock {
  int fd = -1;
  bool made = false;  // the file did not exist before this run
  std::string token;
  std::vector<std::string> earlier;
  Lock() = default;
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  ~Lock() {
    if (fd >= 0) close(fd);
  }
  std::vector<std::string> tokens() const {
    std::vector<std::string> all = earlier;
    all.push_back(token);
    return all;
  }
  void write(const std::string& text) const {
    if (fd < 0) return;
    (void)!ftruncate(fd, 0);
    (void)!pwrite(fd, text.data(), text.size(), 0);
    fsync(fd);
  }
  // The run is over: no temporary of any run is left.
  void finished() const { write(""); }
};

// The lock file's tokens, or nothing when the file is no lock of ours.
std::optional<std::vector<std::string>> lock_tokens(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) return std::nullopt;
    const std::string line = text.substr(start, end - start);
    if (!is_token(line)) return std::nullopt;
    out.push_back(line);
    start = end + 1;
  }
  return out;
}

bool lock_is_ours(const fs::path& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return true;  // none there
  if (!S_ISREG(st.st_mode) || st.st_size > 4096) return false;
  auto text = plattform::read_file(path, 4096);
  return text && lock_tokens(*text);
}

plattform::Result<void> take_lock(const fs::path& target, Lock& lock) {
  const fs::path path = target / LOCK;
  struct stat st {};
  lock.made = lstat(path.c_str(), &st) != 0;
  lock.fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (lock.fd < 0) return write_failed(path, errno);
  if (flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
    close(lock.fd);
    lock.fd = -1;
    lock.made = false;
    return fail(ErrorKind::Unavailable, "Another installation of Tarvolo is running.",
                "Another installation of Tarvolo is running.");
  }
  std::string text(4096, '\0');
  const ssize_t n = pread(lock.fd, text.data(), text.size(), 0);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  lock.earlier = lock_tokens(text).value_or(std::vector<std::string>{});
  lock.token = new_token();
  std::string all;
  for (const std::string& t : lock.tokens()) all += t + "\n";
  lock.write(all);
  return {};
}

// Takes the temporaries of the runs `tokens` names from `folders`: their files and links, and
// the folders of theirs on the way out.
void sweep(const std::vector<fs::path>& folders, const std::vector<std::string>& tokens) {
  for (const fs::path& folder : folders) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      for (const std::string& token : tokens) {
        std::error_code sec;
        const auto st = fs::symlink_status(it->path(), sec);
        if (name.starts_with(".") && name.ends_with(std::string(TEMPORARY) + token) && !fs::is_directory(st)) {
          fs::remove(it->path(), sec);
        } else if (name.starts_with(GONE + token + "-") && fs::is_directory(st)) {
          if (made_by_us(it->path())) remove_ours(it->path(), token);
          else rmdir(it->path().c_str());  // only when empty
        }
      }
    }
  }
}

// Everything a killed or finished install left in the target: marked folders but the current one.
void remove_stale(const fs::path& target, const Lock& lock) {
  const auto keep = current_folder(target);
  sweep({target}, lock.tokens());
  std::error_code ec;
  for (fs::directory_iterator it(target, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name != CURRENT && (!keep || name != *keep) && made_by_us(it->path())) remove_ours(it->path(), lock.token);
  }
}

// A fresh temporary folder inside the target, so on the target's own file system, marked at
// once; readable by everyone, as the folder it becomes must be for an install for everyone.
plattform::Result<fs::path> make_temporary(const fs::path& target) {
  std::string pattern = (target / ".tarvolo-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return write_failed(target / "x", errno);
  const fs::path made = pattern;
  const int fd = open((made / MARK).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 || chmod(made.c_str(), 0755) != 0) {
    const int err = errno;
    if (fd >= 0) close(fd);
    unlink((made / MARK).c_str());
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
plattform::Result<void> switch_current(const fs::path& target, const std::string& folder, const std::string& token) {
  const fs::path fresh = temporary_for(target / CURRENT, token);
  std::error_code ec;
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

bool listed(const std::vector<std::string>& in, const std::string& item) {
  return std::find(in.begin(), in.end(), item) != in.end();
}

// Whether the file at `path` is still one this installer wrote: a launcher linking into the
// target, or a file whose content has a digest the record holds for it. An earlier record
// without digests vouches for its icons and MIME description; its desktop entries must start
// a program of the target.
bool still_ours(const fs::path& path, const std::optional<Record>& record, const fs::path& target, bool launcher) {
  std::error_code ec;
  const auto st = fs::symlink_status(path, ec);
  if (launcher || fs::is_symlink(st))
    return fs::is_symlink(st) && fs::read_symlink(path, ec).string().starts_with(target.string() + "/");
  if (!fs::is_regular_file(st)) return false;
  const bool recorded = record && listed(record->files, path.string());
  if (recorded && record->digests.contains(path.string())) {
    auto bytes = plattform::read_file(path, 64u << 20);
    return bytes && listed(record->digests.at(path.string()), plattform::sha256_hex(*bytes));
  }
  if (path.extension() == ".desktop") {
    auto bytes = plattform::read_file(path, 1u << 16);
    return bytes && bytes->find("\nExec=" + target.string() + "/") != std::string::npos;
  }
  return recorded;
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
    if (!listed(to, i)) to.push_back(i);
}

plattform::Result<void> write_record(const fs::path& target, const Record& r, const std::string& token) {
  nlohmann::json digests = nlohmann::json::object();
  for (const auto& [path, sums] : r.digests) digests[path] = sums;
  nlohmann::json j{{"format", 1},         {"version", r.version}, {"folder", r.folder}, {"files", r.files},
                   {"folders", r.folders}, {"digests", digests},   {"legacy", r.legacy}, {"caches", r.caches}};
  return plattform::atomic_write_via(target / RECORD_NAME, j.dump(1) + "\n", temporary_for(target / RECORD_NAME, token));
}

// What goes into one file outside the target: the link or the bytes.
plattform::Result<std::string> outside_content(const Outside& o, const fs::path& version_folder) {
  if (!o.link.empty()) return o.link.string();
  auto bytes = plattform::read_file(version_folder / o.from, 64u << 20);
  if (!bytes) return tl::unexpected(bytes.error());
  if (o.desktop) return rewrite_desktop_entry(*bytes, o.exec);
  return std::move(*bytes);
}

// Writes one file outside the target in one step, through a temporary of this run.
plattform::Result<void> put_outside(const Outside& o, const std::string& content, const std::string& token) {
  if (auto made = make_folders(o.to.parent_path()); !made) return made;
  const fs::path fresh = temporary_for(o.to, token);
  if (!o.link.empty()) {
    std::error_code ec;
    if (symlink(content.c_str(), fresh.c_str()) != 0) return write_failed(o.to, errno);
    if (rename(fresh.c_str(), o.to.c_str()) != 0) {
      const int err = errno;
      fs::remove(fresh, ec);
      return write_failed(o.to, err);
    }
    return {};
  }
  if (auto w = plattform::atomic_write_via(o.to, content, fresh, 0644); !w) {
    const ErrorKind kind = w.error().kind;
    return write_failed(o.to, kind == ErrorKind::TooLarge ? ENOSPC : kind == ErrorKind::Permission ? EACCES : EIO);
  }
  return {};
}

// The desktop's caches for the user's folders, where the tools are installed.
// The desktop's caches for the user's folders, each named by the file its tool writes.
struct Caches {
  fs::path apps, mime, icons;
};
Caches caches_of(const Layout& layout) {
  return {layout.data_home / "applications/mimeinfo.cache", layout.data_home / "mime/mime.cache",
          layout.data_home / "icons/hicolor/icon-theme.cache"};
}

void register_desktop(const Layout& layout, bool apps = true, bool mime = true, bool icons = true) {
  std::error_code ec;
  if (apps && fs::exists(layout.data_home / "applications", ec))
    (void)plattform::run_process({"update-desktop-database", "-q", (layout.data_home / "applications").string()});
  if (mime && fs::exists(layout.data_home / "mime/packages", ec))
    (void)plattform::run_process({"update-mime-database", (layout.data_home / "mime").string()});
  if (icons && fs::exists(layout.data_home / "icons/hicolor", ec))
    (void)plattform::run_process({"gtk-update-icon-cache", "-q", "-f", "-t", (layout.data_home / "icons/hicolor").string()});
}

// Whether `folder` holds, at any depth, a file other than `but` whose name ends in `ending`
// (empty: any file).
bool holds_other(const fs::path& folder, const fs::path& but, std::string_view ending) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec) || it->path() == but) continue;
    if (it->path().filename().string().ends_with(ending)) return true;
  }
  return false;
}

tl::unexpected<plattform::Error> still_open(const std::vector<std::string>& open) {
  const std::string names = name_list(open, plattform::interface_lang());
  if (open.size() == 1)
    return fail(ErrorKind::Unavailable, names + " is still open. Please quit " + names + ", then run it again.",
                "{} is still open. Please quit {}, then run it again.", {names, names});
  return fail(ErrorKind::Unavailable, names + " are still open. Please quit them, then run it again.",
              "{} are still open. Please quit them, then run it again.", {names});
}

// The names the installer keeps in its target are its own or free: `current` a link to a
// version folder of its own, the record one it wrote, the lock its lock. A target of the user's
// choice that holds files of these names is refused before anything is written.
plattform::Result<void> own_names_free(const fs::path& target) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(target / CURRENT, ec)) && !current_folder(target)) return in_the_way(target / CURRENT);
  if (fs::exists(fs::symlink_status(target / RECORD_NAME, ec)) && !read_record(target)) return in_the_way(target / RECORD_NAME);
  if (!lock_is_ours(target / LOCK)) return in_the_way(target / LOCK);
  return {};
}

// The first line a program wrote, for a message.
std::string first_line(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// Each program of the version folder starts once, with the suite's library path, before the
// suite is switched to it: a library that does not load keeps the old suite in use.
plattform::Result<void> programs_start(const std::vector<Program>& programs, const fs::path& folder) {
  for (const Program& p : programs) {
    plattform::ProcessOptions o;
    o.env_set = {"LD_LIBRARY_PATH=" + (folder / "lib").string()};
    o.timeout = std::chrono::seconds(60);
    o.max_output = 1u << 20;
    auto ran = plattform::run_process({(folder / p.folder / p.exec).string(), "--version"}, o);
    if (ran && ran->exit_code == 0) continue;
    std::string why = ran ? first_line(ran->err) : ran.error().message;
    if (why.empty() && ran)
      why = ran->signal ? "signal " + std::to_string(ran->signal) : "exit status " + std::to_string(ran->exit_code);
    why = shown_name(why);
    return fail(ErrorKind::Damaged, p.name + " does not start: " + why, "{} does not start: {}", {p.name, why});
  }
  return {};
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
  if (!json || !json->is_object() || json->value("format", 0) != 1) return std::nullopt;
  Record r;
  try {
    r.version = json->value("version", "");
    r.folder = json->value("folder", "");
    r.files = json->value("files", std::vector<std::string>{});
    r.folders = json->value("folders", std::vector<std::string>{});
    r.legacy = json->value("legacy", std::vector<std::string>{});
    r.caches = json->value("caches", std::vector<std::string>{});
    if (json->contains("digests"))
      r.digests = (*json)["digests"].get<std::map<std::string, std::vector<std::string>>>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  if (r.version.empty()) return std::nullopt;
  // Only absolute paths count; the record is ours, but a damaged one must not steer a removal.
  auto absolute = [](const std::string& p) { return !p.empty() && p.front() == '/' && p.find("/../") == std::string::npos; };
  std::erase_if(r.files, [&](const std::string& p) { return !absolute(p); });
  std::erase_if(r.folders, [&](const std::string& p) { return !absolute(p); });
  std::erase_if(r.legacy, [&](const std::string& p) { return !absolute(p); });
  std::erase_if(r.caches, [&](const std::string& p) { return !absolute(p); });
  return r;
}

plattform::Result<Manifest> install(const fs::path& archive, const Layout& layout, const InstallOptions& options) {
  auto step = [&](std::string_view name) {
    if (options.on_step) options.on_step(name);
  };
  if (!layout.target.is_absolute())
    return fail(ErrorKind::Invalid, "TARVOLO_ZIEL must name a folder by its full path: " + shown_name(layout.target.string()),
                "TARVOLO_ZIEL must name a folder by its full path: {}", {shown_name(layout.target.string())});
  auto manifest = read_manifest(archive, options.limits);
  if (!manifest) return manifest;
  if (manifest->programs.empty())
    return fail(ErrorKind::Damaged, "This installer is missing its apps. Please download Tarvolo again.",
                "This installer is missing its apps. Please download Tarvolo again.");
  if (auto open = running_programs(*manifest, layout.target); !open.empty()) return still_open(open);
  // Every place the install writes, and every name it takes, is checked before the first is touched.
  if (auto ok = check_places(layout); !ok) return tl::unexpected(ok.error());
  if (auto ok = own_names_free(layout.target); !ok) return tl::unexpected(ok.error());
  std::optional<Record> old = read_record(layout.target);
  auto too_old = [&]() -> std::optional<tl::unexpected<plattform::Error>> {
    if (!old || options.allow_downgrade || compare_versions(manifest->version, old->version) >= 0) return std::nullopt;
    return fail(ErrorKind::Exists, "Version " + old->version + " is installed, which is newer than " + manifest->version + ".",
                "Version {} is installed, which is newer than {}.", {old->version, manifest->version});
  };
  if (auto refused = too_old()) return *refused;
  // Outside the target only the files known by name, and none that is not ours or was changed since.
  const std::vector<Outside> outside = plan_outside(*manifest, layout);
  for (const Outside& o : outside) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(o.to, ec)) && !still_ours(o.to, old, layout.target, !o.link.empty()))
      return in_the_way(o.to);
  }

  // From here on the disk changes. Until the switch, a failure takes back what this run made.
  Record record;
  record.version = manifest->version;
  if (old) record.folders = old->folders;
  // The desktop's caches that are not there yet are the installs' own: a removal takes them
  // with the last file they list.
  if (old) record.caches = old->caches;
  {
    const Caches c = caches_of(layout);
    std::error_code cec;
    for (const fs::path& cache : {c.apps, c.mime, c.icons})
      if (!fs::exists(fs::symlink_status(cache, cec))) add_unique(record.caches, {cache.string()});
  }
  const std::vector<std::string> made_here = missing_folders(layout.target);
  add_unique(record.folders, made_here);
  for (const Outside& o : outside) add_unique(record.folders, missing_folders(o.to.parent_path()));
  Lock lock;
  std::vector<fs::path> created;  // files outside that this run made where there was none
  std::optional<fs::path> placed;
  bool switched = false;
  bool recorded = false;
  std::vector<std::string> made_outside;
  for (const Outside& o : outside) add_unique(made_outside, missing_folders(o.to.parent_path()));
  struct Undo {
    std::function<void()> run;
    ~Undo() { run(); }
  } undo{[&] {
    if (switched) return;
    std::error_code ec;
    for (const fs::path& f : created) fs::remove(f, ec);
    if (placed) remove_ours(*placed, lock.token);
    if (lock.fd >= 0) {
      std::vector<fs::path> folders{layout.target};
      for (const Outside& o : outside) folders.push_back(o.to.parent_path());
      sweep(folders, {lock.token});
      // A first install leaves no record; an upgrade's names the files of both versions,
      // which ever of them is there now.
      if (recorded && !old) fs::remove(layout.target / RECORD_NAME, ec);
      if (lock.made) unlink((layout.target / LOCK).c_str());
      else lock.finished();
    }
    // The folders this run made, when nothing is left in them.
    std::vector<std::string> ours = made_here;
    add_unique(ours, made_outside);
    std::sort(ours.begin(), ours.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& f : ours) rmdir(f.c_str());
  }};
  if (auto made = make_folders(layout.target); !made) return tl::unexpected(made.error());
  if (auto locked = take_lock(layout.target, lock); !locked) return tl::unexpected(locked.error());
  old = read_record(layout.target);
  if (auto refused = too_old()) return *refused;
  // Left by an install that was stopped half-way; the suite `current` names is whole.
  {
    std::vector<fs::path> folders;
    for (const Outside& o : outside) folders.push_back(o.to.parent_path());
    sweep(folders, lock.earlier);
  }
  remove_stale(layout.target, lock);
  // Program folders an earlier installer put straight into the target, known by the launcher
  // that links into them (or by the record of an install that was stopped while replacing
  // them); they go once the new suite is in place.
  std::vector<fs::path> legacy;
  if (old)
    for (const std::string& f : old->legacy) legacy.emplace_back(f);
  for (const Program& p : manifest->programs) {
    const fs::path folder = layout.target / p.folder;
    std::error_code lec;
    if (fs::read_symlink(layout.bin / p.folder, lec) == folder / p.exec && fs::is_directory(fs::symlink_status(folder, lec)) &&
        !made_by_us(folder) && std::find(legacy.begin(), legacy.end(), folder) == legacy.end())
      legacy.push_back(folder);
  }

  // The earlier layout's target becomes this installer's: it goes when empty after a removal.
  if (!legacy.empty()) add_unique(record.folders, {layout.target.string()});

  auto temporary = make_temporary(layout.target);
  if (!temporary) return tl::unexpected(temporary.error());
  placed = *temporary;
  auto checked = unpack_checked(archive, *temporary, options.limits);
  if (!checked) return checked;
  step("unpacked");

  // Each program must start here: the libraries it names are carried in the archive's lib/
  // or are the system's; a missing one is named with the package that brings it.
  const std::vector<fs::path> library_folders =
      options.library_folders.empty() ? system_library_folders() : options.library_folders;
  // The carried libraries need theirs too, and must be libraries.
  std::vector<std::pair<std::string, fs::path>> binaries;
  for (const Program& p : checked->programs) binaries.emplace_back(p.name, *temporary / p.folder / p.exec);
  for (const FileEntry& f : checked->files)
    if (f.path.starts_with("lib/")) {
      if (auto ok = check_shared_library(*temporary / f.path); !ok) return tl::unexpected(ok.error());
      binaries.emplace_back("Tarvolo", *temporary / f.path);
    }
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
  if (auto put = place(*temporary, layout.target / folder); !put) return tl::unexpected(put.error());
  placed = layout.target / folder;
  step("placed");
  if (auto starts = programs_start(checked->programs, layout.target / folder); !starts) return tl::unexpected(starts.error());

  // What goes outside, and the record of it written before any of it, so that no file of
  // ours is ever unrecorded and a file a kill left half-way is still known as ours.
  std::vector<std::string> contents;
  for (const Outside& o : outside) {
    auto content = outside_content(o, layout.target / folder);
    if (!content) return tl::unexpected(content.error());
    contents.push_back(std::move(*content));
  }
  record.folder = old ? old->folder : folder;
  record.legacy.clear();
  for (const fs::path& l : legacy) record.legacy.push_back(l.string());
  if (old) {
    record.files = old->files;
    record.digests = old->digests;
  }
  for (std::size_t i = 0; i < outside.size(); ++i) {
    add_unique(record.files, {outside[i].to.string()});
    if (outside[i].link.empty()) add_unique(record.digests[outside[i].to.string()], {plattform::sha256_hex(contents[i])});
  }
  recorded = true;
  if (auto w = write_record(layout.target, record, lock.token); !w) return tl::unexpected(w.error());
  step("recorded");

  // Every file outside first, the switch last: launchers and entries reach the programs
  // through `current`, the old suite until the switch and the new one from then on. The
  // earlier layout's programs, straight in the target, are reached through `current` as "."
  // meanwhile.
  if (!legacy.empty() && !fs::exists(fs::symlink_status(layout.target / CURRENT, ec)))
    if (auto sw = switch_current(layout.target, ".", lock.token); !sw) return tl::unexpected(sw.error());
  for (std::size_t i = 0; i < outside.size(); ++i) {
    const bool was = fs::exists(fs::symlink_status(outside[i].to, ec));
    if (auto put = put_outside(outside[i], contents[i], lock.token); !put) return tl::unexpected(put.error());
    if (!was) created.push_back(outside[i].to);
  }
  step("desktop");

  if (auto sw = switch_current(layout.target, folder, lock.token); !sw) return tl::unexpected(sw.error());
  switched = true;
  step("switched");

  // What the older version had and this one has not goes, where it is still ours.
  std::vector<std::string> now;
  std::map<std::string, std::vector<std::string>> digests;
  for (std::size_t i = 0; i < outside.size(); ++i) {
    now.push_back(outside[i].to.string());
    if (outside[i].link.empty()) digests[outside[i].to.string()] = {plattform::sha256_hex(contents[i])};
  }
  for (const std::string& f : record.files)
    if (!listed(now, f) && still_ours(f, record, layout.target, fs::path(f).parent_path() == layout.bin)) fs::remove(f, ec);
  record.files = now;
  record.digests = digests;
  record.folder = folder;
  if (auto w = write_record(layout.target, record, lock.token); !w) return tl::unexpected(w.error());
  remove_stale(layout.target, lock);
  for (const fs::path& stale : legacy) fs::remove_all(stale, ec);
  if (!legacy.empty()) {
    record.legacy.clear();
    if (auto w = write_record(layout.target, record, lock.token); !w) return tl::unexpected(w.error());
    // The earlier installer's lock beside the target, when it is an empty file.
    struct stat st {};
    const fs::path old_lock = layout.target.parent_path() / LOCK;
    if (lstat(old_lock.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) unlink(old_lock.c_str());
  }
  step("cleaned");

  if (options.register_desktop) register_desktop(layout);
  lock.finished();
  step("done");
  return checked;
}

plattform::Result<std::vector<std::string>> remove_suite(const Layout& layout, const InstallOptions& options) {
  std::optional<Record> record = read_record(layout.target);
  if (!record)
    return fail(ErrorKind::NotFound, "Tarvolo is not installed in " + shown_name(layout.target.string()) + ".",
                "Tarvolo is not installed in {}.", {shown_name(layout.target.string())});
  {
    Manifest programs;
    for (const KnownProgram& k : KNOWN_PROGRAMS)
      programs.programs.push_back({std::string(k.name), std::string(k.id), std::string(k.folder), "bin/" + std::string(k.folder), {}});
    if (auto open = running_programs(programs, layout.target); !open.empty()) return still_open(open);
  }
  if (!lock_is_ours(layout.target / LOCK)) return in_the_way(layout.target / LOCK);
  Lock lock;
  if (auto locked = take_lock(layout.target, lock); !locked) return tl::unexpected(locked.error());
  record = read_record(layout.target);
  if (!record) return fail(ErrorKind::NotFound, "Tarvolo is not installed in " + shown_name(layout.target.string()) + ".",
                           "Tarvolo is not installed in {}.", {shown_name(layout.target.string())});
  std::vector<fs::path> outside_folders;
  for (const std::string& f : record->files) outside_folders.push_back(fs::path(f).parent_path());
  sweep(outside_folders, lock.earlier);
  sweep({layout.target}, lock.earlier);

  // The files outside first: what cannot be removed keeps the suite and its record, so that
  // nothing is left pointing at nothing and a second removal finishes the work.
  std::error_code ec;
  std::vector<std::string> kept, left;
  for (const std::string& f : record->files) {
    const auto st = fs::symlink_status(f, ec);
    if (!fs::exists(st)) continue;
    if (!still_ours(f, record, layout.target, fs::path(f).parent_path() == layout.bin)) {
      kept.push_back(f);  // changed since the install: the user's now
      continue;
    }
    if (!fs::remove(f, ec) || ec) left.push_back(f);
  }
  if (!left.empty()) {
    Record rest = *record;
    rest.files = left;
    (void)write_record(layout.target, rest, lock.token);
    lock.finished();
    const std::string name = shown_name(left.front());
    return fail(ErrorKind::Permission, "Could not remove " + name + ". Tarvolo stays installed.",
                "Could not remove {}. Tarvolo stays installed.", {name});
  }
  if (!kept.empty()) {
    record->files.clear();
    (void)write_record(layout.target, *record, lock.token);
  }

  // The caches made for our files: gone with the folder they stand in when an install made
  // it and nothing else is left there, made afresh otherwise.
  // A cache an install made goes when nothing of its kind is left for it to list; the
  // others are made afresh.
  auto made = [&](const fs::path& p) { return listed(record->folders, p.string()) || listed(record->caches, p.string()); };
  const fs::path apps = layout.data_home / "applications", mime = layout.data_home / "mime",
                 icons = layout.data_home / "icons/hicolor";
  const Caches caches = caches_of(layout);
  bool refresh_apps = true, refresh_mime = true, refresh_icons = true;
  if ((made(apps) || made(caches.apps)) && !holds_other(apps, caches.apps, ".desktop")) {
    fs::remove(caches.apps, ec);
    refresh_apps = false;
  }
  if ((made(mime) || made(caches.mime)) && !holds_other(mime / "packages", {}, ".xml")) {
    // Everything beside packages/ is the database update-mime-database wrote.
    for (fs::directory_iterator it(mime, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().filename() != "packages") {
        std::error_code rec;
        fs::remove_all(it->path(), rec);
      }
    refresh_mime = false;
  }
  if ((made(icons) || made(caches.icons)) && !holds_other(icons, caches.icons, "")) {
    fs::remove(caches.icons, ec);
    refresh_icons = false;
  }
  // Folders outside the target that the installs made, when empty, while the record still
  // names them: a kill from here on leaves the record, and a second removal finishes.
  std::vector<std::string> folders = record->folders;
  std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  const std::string inside = layout.target.string() + "/";
  auto outside_target = [&](const std::string& f) {
    return f != layout.target.string() && !f.starts_with(inside) && !(inside.starts_with(f + "/"));
  };
  for (const std::string& f : folders)
    if (outside_target(f)) rmdir(f.c_str());  // only when empty

  // Then the programs: `current`, the version folders, the earlier layout's folders.
  if (current_folder(layout.target)) fs::remove(layout.target / CURRENT, ec);
  for (const std::string& l : record->legacy) fs::remove_all(l, ec);
  remove_stale(layout.target, lock);
  // The lock and the record last, then the target and the folders above it that an install made.
  fs::remove(layout.target / LOCK, ec);
  fs::remove(layout.target / RECORD_NAME, ec);
  for (const std::string& f : folders)
    if (!outside_target(f)) rmdir(f.c_str());
  if (options.register_desktop) register_desktop(layout, refresh_apps, refresh_mime, refresh_icons);
  return kept;
}

}  // namespace installer
