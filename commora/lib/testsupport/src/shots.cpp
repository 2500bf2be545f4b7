#include "testsupport/shots.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "plattform/gui/loop.h"

namespace testsupport {

std::filesystem::path shot_dir(const char* env_variable, const char* fallback) {
  const char* d = std::getenv(env_variable);
  std::filesystem::path p = d != nullptr ? std::filesystem::path(d)
                                         : std::filesystem::path(testing::TempDir()) / fallback;
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  return p;
}

void save_shot(const plattform::gui::Image& image, const std::filesystem::path& dir, const std::string& name) {
  std::filesystem::path png = dir / (name + ".png");
  if (!plattform::gui::write_png(image, png.string())) {
    ADD_FAILURE() << "cannot write " << png;
    return;
  }
  std::printf("screenshot: %s\n", png.c_str());
}

}  // namespace testsupport
