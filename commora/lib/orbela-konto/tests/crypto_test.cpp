// Random values for the sign-in.
#include "konto/crypto.h"

#include <gtest/gtest.h>

#include <set>

namespace konto::crypto {
namespace {

TEST(Random, LengthAlphabetAndFreshness) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    auto r = random(32);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), 43u);
    EXPECT_EQ(r->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
    seen.insert(*r);
  }
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(random(16)->size(), 22u);
  EXPECT_EQ(random(600)->size(), 800u);  // more than one piece of 256 bytes
}

}  // namespace
}  // namespace konto::crypto
