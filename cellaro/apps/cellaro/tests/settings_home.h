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

namespace cellaro_test {

class SettingsHome : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("cellaro-settings-" + std::to_string(::getpid()) + "-" + t->test_suite_name() + "-" + t->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    settings::LIVE = true;
  }
  void TearDown() override {
    settings::LIVE = false;
    if (saved_)
      ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(dir_);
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

  std::filesystem::path dir_;
  std::optional<std::string> saved_;
};

}  // namespace cellaro_test
