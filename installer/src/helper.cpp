// tarvolo-install-helper: started as root through pkexec, installs the suite archive into the
// system layout with the same checked steps, or removes it from there. It takes no target and
// runs nothing else.
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "installer/admin.h"
#include "installer/install.h"
#include "installer/phrases.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = installer::parse_helper_args(args);
  if (!parsed) {
    std::cerr << parsed.error().message << "\n";
    return 2;
  }
  plattform::set_interface_lang(parsed->lang);
  if (geteuid() != 0) {
    std::cerr << installer::words(plattform::Error(plattform::ErrorKind::Permission, "This helper runs only through pkexec.",
                                                    "This helper runs only through pkexec."),
                                  parsed->lang)
              << "\n";
    return 1;
  }
  umask(022);
  if (parsed->archive.empty()) {
    auto removed = installer::remove_suite(installer::system_layout());
    if (!removed) {
      std::cerr << installer::words(removed.error(), parsed->lang) << "\n";
      return 1;
    }
    for (const std::string& kept : *removed)
      std::cerr << installer::catalogue().filled("{} was changed after the install and stays as it is.",
                                                 std::vector<std::string>{installer::shown_name(kept)},
                                                 installer::two_forms(parsed->lang))
                << "\n";
    return 0;
  }
  installer::InstallOptions options;
  options.allow_downgrade = parsed->allow_downgrade;
  auto done = installer::install(parsed->archive, installer::system_layout(), options);
  if (!done) {
    std::cerr << installer::words(done.error(), parsed->lang) << "\n";
    return 1;
  }
  return 0;
}
