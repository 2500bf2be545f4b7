// tarvolo-installer: the window, or with --install ARCHIVE the same steps without one.
#include <unistd.h>

#include <cstring>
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

int install_without_window(const std::filesystem::path& archive, plattform::Lang lang) {
  auto layout = installer::layout_from_env();
  plattform::Result<installer::Manifest> done = layout ? installer::install_or_ask(archive, *layout, self().parent_path() / installer::HELPER_NAME, lang)
                                                       : plattform::Result<installer::Manifest>(tl::unexpected(layout.error()));
  if (!done) {
    std::cerr << installer::text("The installation didn't work: ", lang) << installer::words(done.error(), lang) << "\n";
    return 1;
  }
  const std::string list = installer::name_list(names(*done), lang);
  std::vector<std::string> args{list};
  std::cerr << installer::catalogue().filled("Tarvolo is installed. You'll find {} in Applications and in Launchpad.", args,
                                             installer::two_forms(lang))
            << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const plattform::Lang lang = plattform::chosen_lang();
  plattform::set_interface_lang(lang);
  if (argc == 3 && std::strcmp(argv[1], "--install") == 0) return install_without_window(argv[2], lang);
  if (argc != 1) {
    std::cerr << installer::text("Usage: tarvolo-installer [--install ARCHIVE]", lang) << "\n";
    return 2;
  }
  return installer::window::run(self(), lang);
}
