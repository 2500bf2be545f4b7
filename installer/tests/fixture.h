// A small suite tree and archives built from it, sound or hostile.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "installer/archive.h"
#include "installer/desktop.h"
#include "installer/signature.h"
#include "testsupport/files.h"

namespace fixture {

// Programs whose files carry `version`, so that a test can tell old from new, with the desktop
// entries the archive carries; with the third, the MIME description too.
inline installer::Manifest make_tree(const std::filesystem::path& root, const std::string& version,
                                     const std::vector<std::string>& folders = {"cellaro", "penmoro"}) {
  std::vector<installer::Program> programs;
  for (const std::string& p : folders) {
    const std::string name = std::string(1, static_cast<char>(p[0] - 'a' + 'A')) + p.substr(1);
    const std::string id = "de.zelmar." + name;
    std::filesystem::create_directories(root / p / "bin");
    std::filesystem::create_directories(root / p / "share/applications");
    std::filesystem::create_directories(root / p / "share/icons/hicolor/16x16/apps");
    testsupport::spit(root / p / "bin" / p, "#!/bin/sh\necho " + p + " " + version + "\n");
    std::filesystem::permissions(root / p / "bin" / p, std::filesystem::perms::owner_all |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::group_exec);
    testsupport::spit(root / p / "lib.dat", p + " data " + version);
    testsupport::spit(root / p / ("share/applications/" + id + ".desktop"),
                      installer::desktop_entry({name, id, p, "Program", "Programm", "Office"}));
    testsupport::spit(root / p / "bin" / (p + "-" + version + ".dat"), "only in " + version);
    testsupport::spit(root / p / ("share/icons/hicolor/16x16/apps/" + id + ".png"), "png " + p);
    programs.push_back({name, id, p, "bin/" + p, p == "penmoro" ? "" : "share/icons/hicolor/16x16/apps/" + id + ".png"});
  }
  if (folders.size() > 2) {
    std::filesystem::create_directories(root / "share/mime/packages");
    std::filesystem::copy_file(TARVOLO_MIME_DESCRIPTION, root / installer::MIME_DESCRIPTION,
                               std::filesystem::copy_options::overwrite_existing);
  }
  auto m = installer::scan_tree(root, version, programs);
  return *m;
}

// The key the installer under test trusts, and the signature entry it makes.
inline std::filesystem::path signing_key() { return TARVOLO_TEST_SIGNING_KEY; }
inline std::string signature_of(const installer::Manifest& m, const std::filesystem::path& key = signing_key()) {
  return *installer::sign_manifest(installer::render_manifest(m), key);
}
inline bool write_signed(const std::filesystem::path& archive, const std::filesystem::path& root,
                         const installer::Manifest& m) {
  return installer::write_archive(archive, root, m, signing_key()).has_value();
}

// One entry of a hand-made archive.
struct Entry {
  Entry(std::string n, std::string b, unsigned t = AE_IFREG, std::string l = {}, bool h = false)
      : name(std::move(n)), bytes(std::move(b)), type(t), link(std::move(l)), hard(h) {}
  std::string name;
  std::string bytes;
  unsigned type = AE_IFREG;
  std::string link;  // symlink target or hard link source
  bool hard = false;
};

// A tar.zst written entry by entry, whatever the entries say.
inline void write_raw(const std::filesystem::path& path, const std::vector<Entry>& entries) {
  archive* a = archive_write_new();
  archive_write_set_format_pax_restricted(a);
  archive_write_add_filter_zstd(a);
  archive_write_open_filename(a, path.c_str());
  for (const Entry& e : entries) {
    archive_entry* h = archive_entry_new();
    archive_entry_set_pathname(h, e.name.c_str());
    archive_entry_set_filetype(h, e.type);
    archive_entry_set_perm(h, 0644);
    if (!e.link.empty()) {
      if (e.hard) archive_entry_set_hardlink(h, e.link.c_str());
      else archive_entry_set_symlink(h, e.link.c_str());
    }
    const long long size = e.type == AE_IFREG && e.link.empty() ? static_cast<long long>(e.bytes.size()) : 0;
    archive_entry_set_size(h, size);
    archive_write_header(a, h);
    if (size > 0) archive_write_data(a, e.bytes.data(), e.bytes.size());
    archive_entry_free(h);
  }
  archive_write_close(a);
  archive_write_free(a);
}

// The sound archive's entries, the manifest first, for tests that change one of them.
inline std::vector<Entry> entries_of(const std::filesystem::path& root, const installer::Manifest& m,
                                     const std::filesystem::path& key = signing_key()) {
  std::vector<Entry> out{{std::string(installer::MANIFEST_NAME), installer::render_manifest(m)},
                         {std::string(installer::SIGNATURE_NAME), signature_of(m, key)}};
  for (const auto& f : m.files) out.push_back({f.path, testsupport::slurp(root / f.path)});
  return out;
}

// Every path below `root`, relative, folders ending in '/', links in '@' and their target.
inline std::vector<std::string> listing(const std::filesystem::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::string rel = it->path().lexically_relative(root).string();
    if (it->is_symlink(ec)) rel += "@" + std::filesystem::read_symlink(it->path(), ec).string();
    else if (it->is_directory(ec)) rel += "/";
    out.push_back(rel);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Every path below `root` with what it holds: a file's bytes, a link's target, a folder's mode,
// for comparing a home byte for byte.
inline std::vector<std::string> contents(const std::filesystem::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::string rel = it->path().lexically_relative(root).string();
    if (it->is_symlink(ec)) rel += " -> " + std::filesystem::read_symlink(it->path(), ec).string();
    else if (it->is_directory(ec)) rel += "/";
    else rel += " = " + testsupport::slurp(it->path());
    out.push_back(rel);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace fixture
