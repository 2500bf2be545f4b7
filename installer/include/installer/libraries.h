// Whether a program of the archive can start on this computer: every library it names resolves
// in the archive's own lib/ or among the system's libraries.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "plattform/result.h"

namespace installer {

// The libraries an ELF executable names (its DT_NEEDED entries), in order; empty for a file that
// is no 64-bit little-endian ELF (a script). A damaged ELF is Damaged.
plattform::Result<std::vector<std::string>> needed_libraries(const std::filesystem::path& executable);

// Whether the file is what a carried library must be: a 64-bit little-endian x86-64 ELF shared
// object whose own name (DT_SONAME) is the file's name. Anything else is Damaged, naming the file.
plattform::Result<void> check_shared_library(const std::filesystem::path& file);

// The folders the system's dynamic loader looks in: the standard ones and those of
// /etc/ld.so.conf.d.
std::vector<std::filesystem::path> system_library_folders();

// The Debian package that carries `soname`: the package naming rule (libfoo.so.1 is libfoo1,
// libfoo-2.so.0 is libfoo-2-0) with the exceptions of the libraries the suite uses.
std::string debian_package(const std::string& soname);

// The first library of `executable` found neither in `carried` nor in `folders`.
std::optional<std::string> missing_library(const std::vector<std::string>& needed, const std::filesystem::path& carried,
                                           const std::vector<std::filesystem::path>& folders);

}  // namespace installer
