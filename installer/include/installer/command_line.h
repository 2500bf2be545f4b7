// The installer's runs without a window: --install ARCHIVE [--allow-downgrade] and --remove,
// each reporting on standard error in the interface language.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "plattform/lang.h"

namespace installer {

// The exit code of the run the arguments ask for, or nothing when they ask for none of these
// (the window, --version, or a usage error). `self` is the running program: the helper for an
// install for everyone lies beside it.
std::optional<int> run_without_window(const std::vector<std::string_view>& args, const std::filesystem::path& self,
                                      plattform::Lang lang);

}  // namespace installer
