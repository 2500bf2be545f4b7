// Helpers for tests that open real windows (under Xvfb): settle the loop, save screenshots.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "plattform/gui/loop.h"
#include "testsupport/needs.h"

namespace plattform::gui::testing {

// Runs frames until nothing is due any more nor soon (or the limit is reached): an
// animation's next frame waits for the display's next refresh.
inline void settle(Loop& loop, int max_steps = 50) {
  for (int i = 0; i < max_steps && loop.running(); ++i) {
    const std::optional<double> next = loop.next_repaint_in();
    if (loop.idle() && (!next || *next > 0.05)) break;
    loop.step(0.05);
  }
}

inline std::filesystem::path screenshot_dir() {
  auto dir = std::filesystem::current_path() / "gui-screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string save(const Image& img, const std::string& name) {
  auto path = (screenshot_dir() / name).string();
  auto ok = write_png(img, path);
  EXPECT_TRUE(ok.has_value()) << path;
  return path;
}

// Skips a test when no display is available.
#define REQUIRE_DISPLAY()                                         \
  do {                                                            \
    TESTSUPPORT_NEEDS(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) \
        << "needs a display (run under xvfb-run)";                              \
  } while (0)

}  // namespace plattform::gui::testing
