// The installer's one window.
#pragma once

#include <filesystem>

#include "plattform/lang.h"

namespace installer::window {

// Shows the window until the user quits; in snapshot mode writes its picture and returns.
int run(const std::filesystem::path& self, plattform::Lang lang);

}  // namespace installer::window
