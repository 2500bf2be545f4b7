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

// The programs the installer knows: only these are installed, and outside its target it writes
// only the files named after them.
struct KnownProgram {
  std::string_view folder, id, name;
};
inline constexpr KnownProgram KNOWN_PROGRAMS[] = {{"cellaro", "de.zelmar.Cellaro", "Cellaro"},
                                                  {"penmoro", "de.zelmar.Penmoro", "Penmoro"},
                                                  {"slidora", "de.zelmar.Slidora", "Slidora"},
                                                  {"postiva", "de.zelmar.Postiva", "Postiva"}};
// Icon sizes the desktop's hicolor theme takes from a program's share/icons/hicolor.
inline constexpr int ICON_SIDES[] = {16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 192, 256, 512};
// The description of the suite's own document types, for shared-mime-info.
inline constexpr std::string_view MIME_DESCRIPTION = "share/mime/packages/de.zelmar.Tarvolo.xml";
// The installer's own programs, which the archive carries beside the suite.
inline constexpr std::string_view INSTALLER_FILES[] = {"tarvolo-installer", "tarvolo-install-helper"};

// A relative path that stays inside its folder: not empty, no leading '/', no "", "." or ".."
// component, no NUL or backslash, at most 4096 bytes.
bool safe_relative_path(std::string_view path) noexcept;

std::string render_manifest(const Manifest& manifest);

// All or nothing: a manifest with an unsafe path, a file listed twice, a bad digest, or a
// program whose folder or executable is unsafe is Damaged.
plattform::Result<Manifest> parse_manifest(std::string_view text);

// Every program one the installer knows, under its own folder, id and name, with its executable
// at bin/<folder>; every file inside a program's folder (below its share/ only its desktop
// entry and icons), a library in lib/, the MIME description or one of the installer's own
// programs. Anything else is refused, naming it.
plattform::Result<void> check_known(const Manifest& manifest);

// The version texts compared part by part, numbers as numbers: 1.0.9 comes before 1.0.10.
int compare_versions(std::string_view a, std::string_view b) noexcept;

}  // namespace installer
