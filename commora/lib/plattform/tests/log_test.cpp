#include "plattform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plattform;

namespace {
std::vector<std::string> got;
void collect(std::string_view t, log::Level, std::string_view m) {
  got.push_back(std::string(t) + ":" + std::string(m));
}
}  // namespace

TEST(Log, FilterPerTargetWithDefault) {
  log::set_sink(collect);
  log::set_filter("warn,kern=debug,kern.numfmt=off");
  got.clear();
  log::info("cellaro", "hidden {}", 1);
  log::warn("cellaro", "shown {}", 2);
  log::debug("kern", "shown {}", 3);
  log::debug("kern.model", "shown {}", 4);
  log::error("kern.numfmt", "hidden {}", 5);
  log::debug("kernel", "hidden {}", 6);
  EXPECT_EQ(got, (std::vector<std::string>{"cellaro:shown 2", "kern:shown 3", "kern.model:shown 4"}));
  log::set_sink(nullptr);
  log::set_filter("warn");
}
