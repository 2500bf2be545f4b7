// The installer's runs without a window, shared by the program and the tests that stop it.
#include "installer/command_line.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "installer/admin.h"
#include "installer/install.h"
#include "installer/phrases.h"

namespace installer {

namespace {

std::vector<std::string> names(const installer::Manifest& m) {
  std::vector<std::string> out;
  for (const auto& p : m.programs) out.push_back(p.name);
  return out;
}

int install_without_window(const std::filesystem::path& archive, bool allow_downgrade, const std::filesystem::path& helper,
                           plattform::Lang lang) {
  auto layout = installer::layout_from_env();
  installer::InstallOptions options;
  options.allow_downgrade = allow_downgrade;
  plattform::Result<installer::Manifest> done =
      layout ? installer::install_or_ask(archive, *layout, helper, lang, options)
             : plattform::Result<installer::Manifest>(tl::unexpected(layout.error()));
  if (!done) {
    std::cerr << installer::text("The installation didn't work: ", lang) << installer::words(done.error(), lang);
    if (done.error().key == "Version {} is installed, which is newer than {}.")
      std::cerr << " " << installer::text("Add --allow-downgrade to install the older version anyway.", lang);
    std::cerr << "\n";
    return 1;
  }
  const std::string list = installer::name_list(names(*done), lang);
  std::vector<std::string> args{done->version, list};
  std::cerr << installer::catalogue().filled("Tarvolo {} is installed. You'll find {} in the application menu.", args,
                                             installer::two_forms(lang))
            << "\n";
  return 0;
}

int remove_without_window(const std::filesystem::path& helper, plattform::Lang lang) {
  auto layout = installer::layout_from_env();
  // Without a target of the user's choice: where the suite is, for this user or for everyone.
  if (layout && !std::getenv("TARVOLO_ZIEL") && !installer::read_record(layout->target) &&
      installer::read_record(installer::system_layout().target))
    layout = installer::system_layout();
  auto done = layout ? installer::remove_or_ask(*layout, helper, lang)
                     : plattform::Result<std::vector<std::string>>(tl::unexpected(layout.error()));
  if (!done) {
    std::cerr << installer::text("Tarvolo could not be removed: ", lang) << installer::words(done.error(), lang) << "\n";
    return 1;
  }
  std::cerr << installer::text("Tarvolo is removed. Your documents and settings stay as they are.", lang) << "\n";
  for (const std::string& kept : *done)
    std::cerr << installer::catalogue().filled("{} was changed after the install and stays as it is.",
                                               std::vector<std::string>{installer::shown_name(kept)}, installer::two_forms(lang))
              << "\n";
  return 0;
}

}  // namespace

std::optional<int> run_without_window(const std::vector<std::string_view>& args, const std::filesystem::path& self,
                                      plattform::Lang lang) {
  const std::filesystem::path helper = self.parent_path() / HELPER_NAME;
  if ((args.size() == 2 || args.size() == 3) && args[0] == "--install" &&
      (args.size() == 2 || args[2] == "--allow-downgrade"))
    return install_without_window(std::string(args[1]), args.size() == 3, helper, lang);
  if (args.size() == 1 && args[0] == "--remove") return remove_without_window(helper, lang);
  return std::nullopt;
}

}  // namespace installer
