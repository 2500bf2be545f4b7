// Writing the suite archive and unpacking it checked: only folders and regular files named in
// the manifest, each with its size and digest, are written, and only below a fresh folder.
#pragma once

#include <cstdint>
#include <filesystem>

#include "installer/manifest.h"
#include "installer/signature.h"
#include "plattform/result.h"

namespace installer {

struct Limits {
  std::uint64_t manifest_bytes = 1u << 20;
  std::uint64_t total_bytes = 4ull << 30;  // all files together
  std::uint64_t entries = 100'000;
  std::string key = std::string(trusted_key());  // the public key the manifest must be signed with
};

// A manifest of every regular file below `root` (sizes, digests, execute bits), with the
// given programs and version. Links and other special files below root are refused.
plattform::Result<Manifest> scan_tree(const std::filesystem::path& root, std::string version,
                                      std::vector<Program> programs);

// Writes `root`'s files as a zstd-compressed tar (".tar.zst") or a zip (".zip", by the name's
// ending), the manifest first and its signature with the private key at `key_file` second.
plattform::Result<void> write_archive(const std::filesystem::path& archive, const std::filesystem::path& root,
                                      const Manifest& manifest, const std::filesystem::path& key_file);

// The manifest alone, read from the archive's first entry, its signature from the second,
// checked against the limits' key, and its files against the set the installer knows.
plattform::Result<Manifest> read_manifest(const std::filesystem::path& archive, const Limits& limits = {});

// The bytes of one regular file of the archive (an icon for the window), at most max_bytes,
// when `manifest` (read from the archive, so signed) names it and they have its size and digest.
plattform::Result<std::string> read_entry(const std::filesystem::path& archive, const Manifest& manifest,
                                          std::string_view name, std::uint64_t max_bytes);

// Unpacks `archive` into the empty folder `into` and checks it against its manifest. Absolute
// names, ".." and empty components, links of any kind, device files, entries the manifest does
// not list, sizes beyond the manifest's or the limits, and a digest that differs are refused,
// each naming the entry; so is a manifest file missing from the archive. On failure `into`
// may hold a part of the files; the caller removes it.
plattform::Result<Manifest> unpack_checked(const std::filesystem::path& archive, const std::filesystem::path& into,
                                           const Limits& limits = {});

}  // namespace installer
