#include "installer/archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>

#include "installer/phrases.h"
#include "plattform/files.h"
#include "plattform/sha256.h"

namespace installer {

namespace fs = std::filesystem;
using plattform::ErrorKind;
using plattform::fail;

namespace {

struct ReadCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteCloser {
  void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryFree {
  void operator()(archive_entry* e) const { archive_entry_free(e); }
};
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

tl::unexpected<plattform::Error> refused(std::string raw) {
  const std::string name = shown_name(raw);
  return fail(ErrorKind::Damaged, "The installer holds a file that is not allowed: " + name,
              "The installer holds a file that is not allowed: {}", {name});
}
tl::unexpected<plattform::Error> mismatch(std::string raw) {
  const std::string name = shown_name(raw);
  return fail(ErrorKind::Damaged, name + " is damaged in the installer. Please download Tarvolo again.",
              "{} is damaged in the installer. Please download Tarvolo again.", {name});
}
// `where` names the folder a full disk is reported for.
tl::unexpected<plattform::Error> io_error(std::string raw, int err, const fs::path& where_to = {}) {
  if (err == ENOSPC || err == EDQUOT) {
    const std::string where = shown_name((where_to.empty() ? fs::path(raw).parent_path() : where_to).string());
    return fail(ErrorKind::TooLarge, "There is not enough free space in " + where + ".",
                "There is not enough free space in {}.", {where});
  }
  const std::string name = shown_name(raw);
  return fail(plattform::kind_of_errno(err), "Could not write " + name + ".", "Could not write {}.", {name});
}

bool is_zip(const fs::path& p) { return p.extension() == ".zip"; }

// The entry's name as written in the archive, with a leading "./" dropped.
std::string entry_name(archive_entry* e) {
  const char* raw = archive_entry_pathname(e);
  std::string name = raw ? raw : "";
  while (name.starts_with("./")) name.erase(0, 2);
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  return name;
}

// Makes every folder of `rel` below `root` (a folder descriptor), never following a link.
plattform::Result<int> open_parent(int root, const std::string& rel, std::string& leaf, const fs::path& where) {
  int dir = dup(root);
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = rel.find('/', start);
    if (slash == std::string::npos) {
      leaf = rel.substr(start);
      return dir;
    }
    const std::string part = rel.substr(start, slash - start);
    if (mkdirat(dir, part.c_str(), 0755) == 0) {
      // Readable by everyone whatever the umask: an install for everyone serves every user.
      (void)fchmodat(dir, part.c_str(), 0755, 0);
    } else if (errno != EEXIST) {
      const int err = errno;
      close(dir);
      return io_error(rel, err, where);
    }
    const int next = openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int err = errno;
    close(dir);
    if (next < 0) return io_error(rel, err, where);
    dir = next;
    start = slash + 1;
  }
}

}  // namespace

plattform::Result<Manifest> scan_tree(const fs::path& root, std::string version, std::vector<Program> programs) {
  Manifest m;
  m.version = std::move(version);
  m.programs = std::move(programs);
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status st = it->symlink_status();
    const std::string rel = it->path().lexically_relative(root).generic_string();
    if (fs::is_directory(st)) continue;
    if (!fs::is_regular_file(st) || !safe_relative_path(rel) || rel == MANIFEST_NAME) return refused(rel);
    auto bytes = plattform::read_file(it->path(), 4ull << 30);
    if (!bytes) return tl::unexpected(bytes.error());
    const bool exec = (st.permissions() & fs::perms::owner_exec) != fs::perms::none;
    m.files.push_back({rel, bytes->size(), plattform::sha256_hex(*bytes), exec});
  }
  if (ec) return plattform::fail_keyed(plattform::kind_of_errno(ec.value()), "Could not read {}.", {root.string()});
  std::sort(m.files.begin(), m.files.end(), [](const FileEntry& a, const FileEntry& b) { return a.path < b.path; });
  // The result must read back as it is: a program naming a file that is not there fails here.
  auto back = parse_manifest(render_manifest(m));
  if (!back) return tl::unexpected(back.error());
  return m;
}

plattform::Result<void> write_archive(const fs::path& path, const fs::path& root, const Manifest& manifest,
                                      const fs::path& key_file) {
  const std::string text = render_manifest(manifest);
  auto signature = sign_manifest(text, key_file);
  if (!signature) return tl::unexpected(signature.error());
  std::unique_ptr<archive, WriteCloser> a(archive_write_new());
  if (is_zip(path)) {
    archive_write_set_format_zip(a.get());
  } else {
    archive_write_set_format_pax_restricted(a.get());
    archive_write_add_filter_zstd(a.get());
  }
  if (archive_write_open_filename(a.get(), path.c_str()) != ARCHIVE_OK)
    return plattform::fail_keyed(ErrorKind::Io, "Could not write the archive: {}", {archive_error_string(a.get())});
  auto put = [&](const std::string& name, std::string_view bytes, bool exec) -> plattform::Result<void> {
    std::unique_ptr<archive_entry, EntryFree> e(archive_entry_new());
    archive_entry_set_pathname(e.get(), name.c_str());
    archive_entry_set_filetype(e.get(), AE_IFREG);
    archive_entry_set_perm(e.get(), exec ? 0755 : 0644);
    archive_entry_set_size(e.get(), static_cast<la_int64_t>(bytes.size()));
    if (archive_write_header(a.get(), e.get()) != ARCHIVE_OK ||
        archive_write_data(a.get(), bytes.data(), bytes.size()) != static_cast<la_ssize_t>(bytes.size()))
      return plattform::fail_keyed(ErrorKind::Io, "Could not write the archive: {}", {archive_error_string(a.get())});
    return {};
  };
  if (auto r = put(std::string(MANIFEST_NAME), text, false); !r) return r;
  if (auto r = put(std::string(SIGNATURE_NAME), *signature, false); !r) return r;
  for (const FileEntry& f : manifest.files) {
    auto bytes = plattform::read_file(root / f.path, 4ull << 30);
    if (!bytes) return tl::unexpected(bytes.error());
    if (auto r = put(f.path, *bytes, f.executable); !r) return r;
  }
  if (archive_write_close(a.get()) != ARCHIVE_OK)
    return plattform::fail_keyed(ErrorKind::Io, "Could not write the archive: {}", {archive_error_string(a.get())});
  return {};
}

namespace {

plattform::Result<std::unique_ptr<archive, ReadCloser>> open_read(const fs::path& path) {
  std::unique_ptr<archive, ReadCloser> a(archive_read_new());
  archive_read_support_filter_zstd(a.get());
  archive_read_support_filter_none(a.get());
  archive_read_support_format_tar(a.get());
  archive_read_support_format_zip(a.get());
  if (archive_read_open_filename(a.get(), path.c_str(), 1 << 16) != ARCHIVE_OK)
    return fail(ErrorKind::NotFound, "The installer's archive cannot be read: " + shown_name(path.string()),
                "The installer's archive cannot be read: {}", {shown_name(path.string())});
  return a;
}

// The first entry, which must be the manifest, read within its limit.
plattform::Result<Manifest> read_first(archive* a, const Limits& limits) {
  archive_entry* e = nullptr;
  const int r = archive_read_next_header(a, &e);
  if (r != ARCHIVE_OK || entry_name(e) != MANIFEST_NAME || archive_entry_filetype(e) != AE_IFREG)
    return fail(ErrorKind::Damaged, "The installer's table of contents is missing.",
                "The installer's table of contents is missing.");
  if (archive_entry_size(e) < 0) return refused(std::string(MANIFEST_NAME));
  if (static_cast<std::uint64_t>(archive_entry_size(e)) > limits.manifest_bytes) {
    const std::string most = std::to_string(limits.manifest_bytes);
    return fail(ErrorKind::TooLarge, "The installer's table of contents is larger than its limit of " + most + " bytes.",
                "The installer's table of contents is larger than its limit of {} bytes.", {most});
  }
  std::string text(static_cast<std::size_t>(archive_entry_size(e)), '\0');
  if (archive_read_data(a, text.data(), text.size()) != static_cast<la_ssize_t>(text.size()))
    return refused(std::string(MANIFEST_NAME));
  // The signature, second, before the manifest is believed in any way.
  std::string signature;
  if (archive_read_next_header(a, &e) == ARCHIVE_OK && entry_name(e) == SIGNATURE_NAME &&
      archive_entry_filetype(e) == AE_IFREG && archive_entry_size(e) >= 0 && archive_entry_size(e) <= 4096) {
    signature.resize(static_cast<std::size_t>(archive_entry_size(e)));
    if (archive_read_data(a, signature.data(), signature.size()) != static_cast<la_ssize_t>(signature.size()))
      signature.clear();
  }
  if (auto ok = verify_manifest(text, signature, limits.key); !ok) return tl::unexpected(ok.error());
  auto manifest = parse_manifest(text);
  if (!manifest) return manifest;
  if (auto known = check_known(*manifest); !known) return tl::unexpected(known.error());
  return manifest;
}

}  // namespace

plattform::Result<Manifest> read_manifest(const fs::path& path, const Limits& limits) {
  auto a = open_read(path);
  if (!a) return tl::unexpected(a.error());
  return read_first(a->get(), limits);
}

plattform::Result<std::string> read_entry(const fs::path& path, const Manifest& manifest, std::string_view name,
                                          std::uint64_t max_bytes) {
  // Only a file the signed manifest names, and only with its bytes: nothing unchecked is decoded.
  const auto listed = std::find_if(manifest.files.begin(), manifest.files.end(),
                                   [&](const FileEntry& f) { return f.path == name; });
  if (listed == manifest.files.end()) return refused(std::string(name));
  auto opened = open_read(path);
  if (!opened) return tl::unexpected(opened.error());
  archive* a = opened->get();
  archive_entry* e = nullptr;
  while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
    if (entry_name(e) != name) continue;
    if (archive_entry_filetype(e) != AE_IFREG || archive_entry_size(e) < 0) return refused(std::string(name));
    if (static_cast<std::uint64_t>(archive_entry_size(e)) > max_bytes) {
      const std::string shown = shown_name(name), most = std::to_string(max_bytes);
      return fail(ErrorKind::TooLarge, shown + " is larger than its limit of " + most + " bytes.",
                  "{} is larger than its limit of {} bytes.", {shown, most});
    }
    std::string bytes(static_cast<std::size_t>(archive_entry_size(e)), '\0');
    if (archive_read_data(a, bytes.data(), bytes.size()) != static_cast<la_ssize_t>(bytes.size()))
      return refused(std::string(name));
    if (bytes.size() != listed->size || plattform::sha256_hex(bytes) != listed->sha256) return mismatch(std::string(name));
    return bytes;
  }
  return fail(ErrorKind::NotFound, std::string(name) + " is missing from the installer.",
              "{} is missing from the installer.", {std::string(name)});
}

plattform::Result<Manifest> unpack_checked(const fs::path& path, const fs::path& into, const Limits& limits) {
  auto opened = open_read(path);
  if (!opened) return tl::unexpected(opened.error());
  archive* a = opened->get();
  auto manifest = read_first(a, limits);
  if (!manifest) return manifest;

  std::map<std::string, const FileEntry*> wanted;
  std::uint64_t total = 0;
  for (const FileEntry& f : manifest->files) {
    wanted[f.path] = &f;
    total += f.size;
    if (total > limits.total_bytes) {
      const std::string most = std::to_string(limits.total_bytes);
      return fail(ErrorKind::TooLarge, "The installer's files are larger together than its limit of " + most + " bytes.",
                  "The installer's files are larger together than its limit of {} bytes.", {most});
    }
  }
  const Fd root(open(into.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (root.fd < 0) return io_error(into.string(), errno);
  // A full disk is the target's, the folder the user chose, not the temporary one in it.
  const fs::path target = into.parent_path();

  std::map<std::string, bool> seen;
  std::uint64_t entries = 2;
  std::vector<char> buffer(1 << 16);
  while (true) {
    archive_entry* e = nullptr;
    const int r = archive_read_next_header(a, &e);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN)
      return fail(ErrorKind::Damaged, std::string("The installer's archive is damaged: ") + archive_error_string(a),
                  "The installer's archive is damaged: {}", {archive_error_string(a)});
    if (++entries > limits.entries) {
      const std::string most = std::to_string(limits.entries);
      return fail(ErrorKind::TooLarge, "The installer holds more entries than its limit of " + most + ".",
                  "The installer holds more entries than its limit of {}.", {most});
    }
    const std::string name = entry_name(e);
    const char* raw = archive_entry_pathname(e);
    // What a careless unpacker would follow: absolute names, "..", links of either kind.
    if (!raw || raw[0] == '/' || !safe_relative_path(name) || archive_entry_hardlink(e) != nullptr ||
        archive_entry_symlink(e) != nullptr)
      return refused(raw ? raw : "?");
    const auto type = archive_entry_filetype(e);
    if (type == AE_IFDIR) {
      std::string leaf;
      auto parent = open_parent(root.fd, name + "/x", leaf, target);
      if (!parent) return tl::unexpected(parent.error());
      close(*parent);
      continue;
    }
    const auto it = wanted.find(name);
    if (type != AE_IFREG || it == wanted.end() || seen.contains(name)) return refused(name);
    const FileEntry& want = *it->second;
    if (archive_entry_size_is_set(e) && static_cast<std::uint64_t>(archive_entry_size(e)) != want.size)
      return mismatch(name);
    std::string leaf;
    auto parent = open_parent(root.fd, name, leaf, target);
    if (!parent) return tl::unexpected(parent.error());
    const Fd dir(*parent);
    const Fd out(openat(dir.fd, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        want.executable ? 0755 : 0644));
    if (out.fd < 0) return io_error(name, errno, target);
    if (fchmod(out.fd, want.executable ? 0755 : 0644) != 0) return io_error(name, errno, target);
    plattform::Sha256 hash;
    std::uint64_t written = 0;
    while (true) {
      const la_ssize_t n = archive_read_data(a, buffer.data(), buffer.size());
      if (n < 0) return mismatch(name);
      if (n == 0) break;
      written += static_cast<std::uint64_t>(n);
      if (written > want.size) return mismatch(name);
      hash.add(buffer.data(), static_cast<std::size_t>(n));
      for (la_ssize_t done = 0; done < n;) {
        const ssize_t w = write(out.fd, buffer.data() + done, static_cast<std::size_t>(n - done));
        if (w < 0) return io_error(name, errno, target);
        done += w;
      }
    }
    if (written != want.size || plattform::hex(hash.finish()) != want.sha256) return mismatch(name);
    if (fsync(out.fd) != 0) return io_error(name, errno, target);
    seen[name] = true;
  }
  for (const FileEntry& f : manifest->files)
    if (!seen.contains(f.path))
      return fail(ErrorKind::Damaged, shown_name(f.path) + " is missing from the installer.",
                  "{} is missing from the installer.", {shown_name(f.path)});
  return manifest;
}

}  // namespace installer
