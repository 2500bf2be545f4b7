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

}  // namespace plattform
