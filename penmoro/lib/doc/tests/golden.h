// Golden files under tests/data: compared byte for byte; TARVOLO_UPDATE_GOLDEN=1 rewrites
// them (look at the diff before committing).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace penmoro::doc::testing {

inline std::filesystem::path data_dir() { return std::filesystem::path(TARVOLO_TEST_DIR) / "tests" / "data"; }

inline std::string read_data(const std::string& name) {
  std::ifstream f(data_dir() / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

inline void expect_golden(const std::string& name, const std::string& actual) {
  const auto path = data_dir() / name;
  if (const char* u = std::getenv("TARVOLO_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << "missing golden file " << path;
  EXPECT_EQ(actual, read_data(name)) << "golden file " << name;
}

}  // namespace penmoro::doc::testing
