// Screenshots for a person to look at: PNG files in the folder the environment variable
// names (e.g. CELLARO_SHOT_DIR), else in the test's temporary folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "plattform/gui/basics.h"

namespace testsupport {

// The folder for screenshots: the variable's value, else `fallback` in the test's temporary
// folder; created when missing.
std::filesystem::path shot_dir(const char* env_variable, const char* fallback);

// The image as a PNG file's bytes; nothing for an empty or inconsistent image.
std::optional<std::string> encode_shot(const plattform::gui::Image& image);

// Writes `<name>.png` into the folder, fails the test when it cannot, and names the file in
// the test output.
void save_shot(const plattform::gui::Image& image, const std::filesystem::path& dir, const std::string& name);

}  // namespace testsupport
