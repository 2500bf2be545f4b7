// The suite archive's table of contents: the programs it carries and, for every file, its
// size and SHA-256, so that the installer can check each byte before anything is moved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/result.h"

namespace installer {

// One program of the suite. Everything of it lives below `folder` in the archive and in the
// target: the executable `exec`, and a `share/` tree (desktop entry, hicolor icons) that is
// laid out as below $XDG_DATA_HOME.
struct Program {
  std::string name;    // display name, "Cellaro"
  std::string id;      // desktop entry and window system id, "de.zelmar.Cellaro"
  std::string folder;  // "cellaro"
  std::string exec;    // below folder: "bin/cellaro"
  std::string icon;    // below folder, may be empty: "share/icons/hicolor/512x512/apps/….png"
  bool operator==(const Program&) const = default;
};

struct FileEntry {
  std::string path;    // relative, '/'-separated
  std::uint64_t size = 0;
  std::string sha256;  // 64 lower-case hex digits
  bool executable = false;
  bool operator==(const FileEntry&) const = default;
};

struct Manifest {
  std::string version;
  std::vector<Program> programs;
  std::vector<FileEntry> files;
  bool operator==(const Manifest&) const = default;
};

// The manifest's own name in the archive; it is the archive's first entry.
inline constexpr std::string_view MANIFEST_NAME = "manifest.json";

// A relative path that stays inside its folder: not empty, no leading '/', no "", "." or ".."
// component, no NUL or backslash, at most 4096 bytes.
bool safe_relative_path(std::string_view path) noexcept;

std::string render_manifest(const Manifest& manifest);

// All or nothing: a manifest with an unsafe path, a file listed twice, a bad digest, or a
// program whose folder or executable is unsafe is Damaged.
plattform::Result<Manifest> parse_manifest(std::string_view text);

}  // namespace installer
