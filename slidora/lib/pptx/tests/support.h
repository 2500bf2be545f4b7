// What the package tests share: an archive built in memory from (name, bytes) entries.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "plattform/zip/archive.h"

namespace slidora::pptx::testing {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline std::string zip_of(const Entries& entries) {
  auto w = plattform::zip::Writer::create();
  EXPECT_TRUE(w);
  for (const auto& [name, data] : entries) EXPECT_TRUE(w->add(name, data));
  auto bytes = w->finish();
  EXPECT_TRUE(bytes);
  return bytes ? *bytes : std::string();
}

}  // namespace slidora::pptx::testing
