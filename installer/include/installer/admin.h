// The install for everyone: one fixed helper program, started through pkexec with an argument
// vector, that runs the same checked steps into the system layout.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "installer/install.h"
#include "plattform/lang.h"
#include "plattform/result.h"

namespace installer {

inline constexpr const char* HELPER_NAME = "tarvolo-install-helper";

// What pkexec is started with: pkexec, the helper, "--lang", the language's code, the archive.
std::vector<std::string> admin_argv(const std::filesystem::path& helper, plattform::Lang lang,
                                    const std::filesystem::path& archive);

// The helper's own arguments checked: exactly "--lang" with "de" or "en", and one absolute
// archive path. The helper takes no target: it installs into the system layout only.
struct HelperArgs {
  plattform::Lang lang = plattform::Lang::En;
  std::filesystem::path archive;
};
plattform::Result<HelperArgs> parse_helper_args(const std::vector<std::string>& args);

// Runs the helper through pkexec and waits. The helper's one line on failure becomes the
// error; a dismissed password dialog is Cancelled.
plattform::Result<void> install_as_administrator(const std::filesystem::path& helper, plattform::Lang lang,
                                                 const std::filesystem::path& archive);

// The install into `layout`; when the per-user or the system target cannot be written, the
// same install for everyone through the helper beside the installer (`helper`).
plattform::Result<Manifest> install_or_ask(const std::filesystem::path& archive, const Layout& layout,
                                           const std::filesystem::path& helper, plattform::Lang lang,
                                           const InstallOptions& options = {});

}  // namespace installer
