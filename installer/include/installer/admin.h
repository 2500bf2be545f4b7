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

// What pkexec is started with: pkexec, the helper, "--lang", the language's code, the archive
// (and "--allow-downgrade" when allowed), or "--remove" in place of the archive when it is empty.
std::vector<std::string> admin_argv(const std::filesystem::path& helper, plattform::Lang lang,
                                    const std::filesystem::path& archive, bool allow_downgrade = false);

// The helper's own arguments checked: exactly "--lang" with "de" or "en", then one absolute
// archive path, optionally followed by "--allow-downgrade", or "--remove". The helper takes no
// target: it works on the system layout only.
struct HelperArgs {
  plattform::Lang lang = plattform::Lang::En;
  std::filesystem::path archive;  // empty for --remove
  bool allow_downgrade = false;
};
plattform::Result<HelperArgs> parse_helper_args(const std::vector<std::string>& args);

// Runs the helper through pkexec and waits. The helper's one line on failure becomes the
// error; a dismissed password dialog is Cancelled.
plattform::Result<void> install_as_administrator(const std::filesystem::path& helper, plattform::Lang lang,
                                                 const std::filesystem::path& archive, bool allow_downgrade = false);

// The install into `layout`; when the per-user or the system target cannot be written, the
// same install for everyone through the helper beside the installer (`helper`).
plattform::Result<Manifest> install_or_ask(const std::filesystem::path& archive, const Layout& layout,
                                           const std::filesystem::path& helper, plattform::Lang lang,
                                           const InstallOptions& options = {});

// Removes the suite from `layout`; the suite installed for everyone through the helper. The
// answer lists the files left because they were changed since the install.
plattform::Result<std::vector<std::string>> remove_or_ask(const Layout& layout, const std::filesystem::path& helper,
                                                          plattform::Lang lang);

}  // namespace installer
