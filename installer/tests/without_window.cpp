// The installer's --install and --remove without the window toolkit linked, for the tests that
// start them hundreds of times; the program itself runs the same function.
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "installer/command_line.h"
#include "plattform/lang.h"

int main(int argc, char** argv) {
  const plattform::Lang lang = plattform::chosen_lang();
  plattform::set_interface_lang(lang);
  std::error_code ec;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const std::optional<int> done = installer::run_without_window(args, std::filesystem::read_symlink("/proc/self/exe", ec), lang);
  return done ? *done : 2;
}
