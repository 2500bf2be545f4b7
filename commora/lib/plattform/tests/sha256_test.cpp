// SHA-256 against the published vectors, at once and in pieces.
#include "plattform/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace plattform {
namespace {

struct Vector {
  std::string input;
  std::string_view digest;
};

const std::vector<Vector>& vectors() {
  static const std::vector<Vector> all = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopq"
       "klmnopqrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      // Lengths around the padding boundary of one block.
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
  };
  return all;
}

TEST(Sha256, PublishedVectors) {
  for (const Vector& v : vectors()) {
    SCOPED_TRACE(v.input.substr(0, 20));
    EXPECT_EQ(hex(sha256(v.input)), v.digest);
    EXPECT_EQ(sha256_hex(v.input), v.digest);
  }
}

// Pieces of uneven sizes give the digest of the whole, and a finished stream starts afresh.
TEST(Sha256, StreamedInPiecesIsTheSame) {
  Sha256 h;
  for (const Vector& v : vectors()) {
    SCOPED_TRACE(v.input.substr(0, 20));
    std::size_t at = 0;
    for (std::size_t piece = 1; at < v.input.size(); piece = piece * 3 + 1) {
      const std::size_t n = std::min(piece, v.input.size() - at);
      h.add(v.input.data() + at, n);
      at += n;
    }
    EXPECT_EQ(hex(h.finish()), v.digest);
  }
}

}  // namespace
}  // namespace plattform
