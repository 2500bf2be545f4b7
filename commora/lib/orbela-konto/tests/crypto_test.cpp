// SHA-256 against the published vectors, and random values.
#include "konto/crypto.h"

#include <gtest/gtest.h>

#include <set>

namespace konto::crypto {
namespace {

std::string hex(const std::array<std::uint8_t, 32>& d) {
  static const char* H = "0123456789abcdef";
  std::string s;
  for (auto b : d) {
    s += H[b >> 4];
    s += H[b & 15];
  }
  return s;
}

TEST(Sha256, NistVectors) {
  EXPECT_EQ(hex(sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(hex(sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(hex(sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(hex(sha256("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopq"
                       "klmnopqrlmnopqrsmnopqrstnopqrstu")),
            "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1");
  EXPECT_EQ(hex(sha256(std::string(1000000, 'a'))),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  // Lengths around the padding boundary of one block.
  EXPECT_EQ(hex(sha256(std::string(55, 'a'))), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
  EXPECT_EQ(hex(sha256(std::string(56, 'a'))), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
  EXPECT_EQ(hex(sha256(std::string(64, 'a'))), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
}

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
