// The install steps: the checked unpack beside the target, each program swapped in whole,
// then launchers, desktop entries and icons for the user's desktop.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "installer/archive.h"
#include "installer/manifest.h"
#include "plattform/result.h"

namespace installer {

// Where an install goes. Per user: ~/.local/opt/tarvolo, ~/.local/bin, $XDG_DATA_HOME; for
// everyone: /opt/tarvolo, /usr/local/bin, /usr/local/share.
struct Layout {
  std::filesystem::path target;     // the programs' folders
  std::filesystem::path bin;        // launchers
  std::filesystem::path data_home;  // applications/ and icons/hicolor/
};

Layout user_layout();
Layout system_layout();

// The per-user layout, with TARVOLO_ZIEL as its target when set: one absolute path that is
// not a file (an Invalid error otherwise).
plattform::Result<Layout> layout_from_env();

// The suite archive beside the installer `self`, or in the folder above it: the last by name
// of "tarvolo-*-linux-x86_64.tar.zst" or ".zip".
std::optional<std::filesystem::path> find_archive(const std::filesystem::path& self);

// Names of the manifest's programs whose executables (below the target) run now, found
// through /proc, in manifest order.
std::vector<std::string> running_programs(const Manifest& manifest, const std::filesystem::path& target,
                                          const std::filesystem::path& proc = "/proc");

// Whether `place` (a folder, made when missing) can be written by this user: the nearest
// folder that exists must be a writable folder. A Permission error names `place`.
plattform::Result<void> can_write(const std::filesystem::path& place);
// Every place an install into `layout` writes: the target, the launchers' folder and the
// desktop's folders below the data home.
plattform::Result<void> check_places(const Layout& layout);

struct InstallOptions {
  Limits limits;
  // Called after each step with its name ("unpacked", "swapped cellaro", "launchers", ...);
  // tests stop the process there.
  std::function<void(std::string_view step)> on_step;
  bool register_desktop = true;  // run update-desktop-database and gtk-update-icon-cache
};

// The whole install. Refuses while one of the programs runs (Busy, naming them), leaves the
// old programs in place on every failure before the swap, and each program either old or new
// whole after it.
plattform::Result<Manifest> install(const std::filesystem::path& archive, const Layout& layout,
                                    const InstallOptions& options = {});

// The Exec line of a desktop entry pointing at `program`, its arguments kept: "Exec=cellaro %F"
// becomes "Exec=/home/u/.local/opt/tarvolo/cellaro/bin/cellaro %F" (quoted where needed).
std::string rewrite_desktop_entry(std::string_view entry, const std::filesystem::path& program);

}  // namespace installer
