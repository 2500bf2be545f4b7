// A private configuration folder for tests that read and write the preference file: set as
// XDG_CONFIG_HOME with writing switched on, and removed again with the old value restored.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "settings/settings.h"
#include "testsupport/env.h"
#include "testsupport/files.h"

namespace cellaro_test {

class SettingsHome : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.empty());
    env_.emplace().set("XDG_CONFIG_HOME", dir_.c_str());
    settings::LIVE = true;
  }
  void TearDown() override {
    settings::LIVE = false;
    env_.reset();
  }

  std::filesystem::path path() const { return dir_ / "Cellaro" / "darstellung.json"; }
  void put(const std::string& bytes) {
    std::filesystem::create_directories(path().parent_path());
    std::ofstream(path(), std::ios::binary) << bytes;
  }
  std::string content() const {
    std::ifstream in(path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  testsupport::TempDir home_{"cellaro-settings"};
  std::filesystem::path dir_ = home_.path;
  std::optional<testsupport::EnvGuard> env_;
};

}  // namespace cellaro_test
