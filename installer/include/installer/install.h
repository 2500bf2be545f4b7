// The install steps: the checked unpack into a version folder inside the target, the suite
// switched as one by renaming the `current` link, then the launchers, desktop entries, icons
// and MIME description the installer knows by name, recorded so that removing takes exactly
// those away.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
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
  std::filesystem::path target;     // version folders, the `current` link and the record
  std::filesystem::path bin;        // launchers
  std::filesystem::path data_home;  // applications/ and icons/hicolor/
};

Layout user_layout();
Layout system_layout();

// The per-user layout, with TARVOLO_ZIEL as its target when set: one absolute path that is
// not a file (an Invalid error otherwise).
plattform::Result<Layout> layout_from_env();

// The suite archive beside the installer `self`, or in the folder above it: the highest by
// version of "tarvolo-<version>-linux-x86_64.tar.zst" or ".zip".
std::optional<std::filesystem::path> find_archive(const std::filesystem::path& self);

// Names of the manifest's programs whose executables (in any version folder of the target) run
// now, found through /proc by device and inode or by resolved path, in manifest order.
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
  // Called after each step with its name (STEPS); tests stop the process there.
  std::function<void(std::string_view step)> on_step;
  bool register_desktop = true;  // run update-desktop-database, update-mime-database, gtk-update-icon-cache
  bool allow_downgrade = false;  // replace a newer installed version with an older one
  // Where the system's libraries are looked for; empty: the dynamic loader's own folders.
  std::vector<std::filesystem::path> library_folders;
};

inline constexpr std::string_view STEPS[] = {"unpacked", "placed", "recorded", "desktop", "switched", "cleaned", "done"};

// What an install left in its target: the version, its folder, and every file and folder it
// made outside the version folders.
struct Record {
  std::string version;
  std::string folder;
  std::vector<std::string> files;
  std::vector<std::string> folders;
  // SHA-256 of each file's content as the installer wrote it (two while an upgrade writes).
  std::map<std::string, std::vector<std::string>> digests;
  // Program folders of the earlier layout, straight in the target, still to be taken away.
  std::vector<std::string> legacy;
  // The desktop's caches (mimeinfo.cache, the MIME database, icon-theme.cache) the installs made.
  std::vector<std::string> caches;
};
inline constexpr std::string_view RECORD_NAME = "installed.json";
std::optional<Record> read_record(const std::filesystem::path& target);

// The whole install. Refuses while one of the programs runs (naming them) and a downgrade
// unless allowed; on every failure or kill before the switch the old suite stays whole, after
// it the new one is.
plattform::Result<Manifest> install(const std::filesystem::path& archive, const Layout& layout,
                                    const InstallOptions& options = {});

// Takes away exactly what the record names: the version folders, the `current` link, the
// launchers, desktop entries, icons, MIME description and the caches made for them, and the
// folders the installs made that are empty then. A recorded file changed since it was written
// is the user's and stays: the answer lists those. A file that cannot be removed keeps the
// suite installed and recorded, and is named in the error.
plattform::Result<std::vector<std::string>> remove_suite(const Layout& layout, const InstallOptions& options = {});

// The Exec line of a desktop entry pointing at `program`, its arguments kept: "Exec=cellaro %F"
// becomes "Exec=/home/u/.local/opt/tarvolo/current/cellaro/bin/cellaro %F" (quoted where needed).
std::string rewrite_desktop_entry(std::string_view entry, const std::filesystem::path& program);

}  // namespace installer
