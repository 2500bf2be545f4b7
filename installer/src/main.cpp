// tarvolo-installer: the window, or with --install ARCHIVE the same steps without one, or
// with --remove the suite taken away again.
#include <unistd.h>

#include <string_view>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "installer/admin.h"
#include "installer/install.h"
#include "installer/phrases.h"
#include "plattform/lang.h"
#include "window/window.h"

namespace {

std::filesystem::path self() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec);
}

std::vector<std::string> names(const installer::Manifest& m) {
  std::vector<std::string> out;
  for (const auto& p : m.programs) out.push_back(p.name);
  return out;
}

int install_without_window(const std::filesystem::path& archive, bool allow_downgrade, plattform::Lang lang) {
  auto layout = installer::layout_from_env();
  installer::InstallOptions options;
  options.allow_downgrade = allow_downgrade;
  plattform::Result<installer::Manifest> done =
      layout ? installer::install_or_ask(archive, *layout, self().parent_path() / installer::HELPER_NAME, lang, options)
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

int remove_without_window(plattform::Lang lang) {
  auto layout = installer::layout_from_env();
  // Without a target of the user's choice: where the suite is, for this user or for everyone.
  if (layout && !std::getenv("TARVOLO_ZIEL") && !installer::read_record(layout->target) &&
      installer::read_record(installer::system_layout().target))
    layout = installer::system_layout();
  auto done = layout ? installer::remove_or_ask(*layout, self().parent_path() / installer::HELPER_NAME, lang)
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

int main(int argc, char** argv) {
  const plattform::Lang lang = plattform::chosen_lang();
  plattform::set_interface_lang(lang);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if ((args.size() == 2 || args.size() == 3) && args[0] == "--install" &&
      (args.size() == 2 || args[2] == "--allow-downgrade"))
    return install_without_window(std::string(args[1]), args.size() == 3, lang);
  if (args.size() == 1 && args[0] == "--remove") return remove_without_window(lang);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "Tarvolo Installer " << TARVOLO_VERSION << "\n";
    return 0;
  }
  if (!args.empty()) {
    std::cerr << installer::text("Usage: tarvolo-installer [--install ARCHIVE [--allow-downgrade]], tarvolo-installer --remove or tarvolo-installer --version", lang) << "\n";
    return 2;
  }
  return installer::window::run(self(), lang);
}
