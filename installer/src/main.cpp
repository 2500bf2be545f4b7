// tarvolo-installer: the window, or with --install ARCHIVE the same steps without one, or
// with --remove the suite taken away again (installer/command_line.h).
#include <unistd.h>

#include <string_view>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "installer/command_line.h"
#include "installer/phrases.h"
#include "plattform/lang.h"
#include "window/window.h"

namespace {

std::filesystem::path self() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec);
}

}  // namespace

int main(int argc, char** argv) {
  const plattform::Lang lang = plattform::chosen_lang();
  plattform::set_interface_lang(lang);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (const std::optional<int> done = installer::run_without_window(args, self(), lang)) return *done;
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
