// Where a program keeps its settings and private files, and which languages the user prefers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plattform {

// The user's home: $HOME, else the password database's entry for this uid.
std::filesystem::path home_dir();

// ${XDG_CONFIG_HOME:-~/.config}/<program>; not created.
std::filesystem::path config_dir(std::string_view program);

// ${XDG_CACHE_HOME:-~/.cache}/<program>; not created.
std::filesystem::path cache_dir(std::string_view program);

// ${XDG_DATA_HOME:-~/.local/share}/<program>, for what the user keeps (learned words); not
// created. None without a home folder: the data must not land in a folder others share.
std::optional<std::filesystem::path> data_dir(std::string_view program);

// A private folder (0700) for temporary files: $XDG_RUNTIME_DIR when it is set, owned by us
// and not writable by others; else a folder created for this user under the system's
// temporary folder with mode 0700 and checked to be ours. Created when missing.
std::filesystem::path runtime_dir();

// The display this process's windows go to, as a key that is safe in a file name: "x0" for
// DISPLAY ":0" or ":0.0", "xhost_10" for "host:10", "w-wayland-0" without DISPLAY, "none"
// without either. Windows of one program on two displays belong to two instances.
std::string display_key();
std::string display_key(std::string_view x11_display, std::string_view wayland_display);

}  // namespace plattform
