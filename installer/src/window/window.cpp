#include "window/window.h"

#include <iostream>

#include "installer/install.h"
#include "installer/phrases.h"

namespace installer::window {

int run(const std::filesystem::path& self, plattform::Lang lang) {
  (void)self;
  std::cerr << text("Usage: tarvolo-installer [--install ARCHIVE]", lang) << "\n";
  return 2;
}

}  // namespace installer::window
