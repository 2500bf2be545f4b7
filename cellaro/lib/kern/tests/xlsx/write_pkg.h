// What the writer tests share: writing a test book and taking the package apart again.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../sheet_helper.h"
#include "cellaro/kern/xlsx/write.h"
#include "plattform/zip/archive.h"

namespace cellaro::kern::xlsx::testing {

// The entries of a package in archive order with their data.
struct Unzipped {
  std::vector<std::string> names;
  std::map<std::string, std::string> parts;
  const std::string& operator[](const std::string& name) const {
    static const std::string none;
    auto it = parts.find(name);
    return it == parts.end() ? none : it->second;
  }
  bool has(const std::string& name) const { return parts.count(name) > 0; }
};

inline Unzipped unzip(const std::string& bytes) {
  Unzipped u;
  auto r = plattform::zip::Reader::open(bytes);
  EXPECT_TRUE(r.has_value());
  if (!r) return u;
  for (std::size_t i = 0; i < r->names().size(); ++i) {
    u.names.push_back(r->names()[i]);
    auto d = r->read(i, 1u << 30);
    EXPECT_TRUE(d.has_value());
    u.parts[r->names()[i]] = d ? *d : std::string();
  }
  return u;
}

inline std::string bytes_of(const cellaro::kern::testing::Book& b) {
  auto r = xlsx::write(b.wb, b.calc);
  EXPECT_TRUE(r.has_value()) << (r ? "" : r.error().message);
  return r ? *r : std::string();
}

inline Unzipped written(cellaro::kern::testing::Book& b) {
  b.recalc();
  return unzip(bytes_of(b));
}

inline bool contains(const std::string& hay, const std::string& needle) {
  return hay.find(needle) != std::string::npos;
}

}  // namespace cellaro::kern::xlsx::testing
