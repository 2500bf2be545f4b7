// SHA-256 through OpenSSL's EVP digests, which every program and the installer share.
#include "plattform/sha256.h"

#include <openssl/evp.h>

#include <cstdlib>

namespace plattform {

struct Sha256::State {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() { EVP_MD_CTX_free(ctx); }
};

namespace {
// Without a context or the digest the library itself is broken: no answer would be right.
void check(int ok) {
  if (ok != 1) std::abort();
}
}  // namespace

Sha256::Sha256() : state_(std::make_unique<State>()) {
  check(state_->ctx != nullptr);
  check(EVP_DigestInit_ex(state_->ctx, EVP_sha256(), nullptr));
}

Sha256::~Sha256() = default;

void Sha256::add(const void* data, std::size_t size) {
  if (size) check(EVP_DigestUpdate(state_->ctx, data, size));
}

void Sha256::add(std::string_view bytes) { add(bytes.data(), bytes.size()); }

Sha256Digest Sha256::finish() {
  Sha256Digest out{};
  unsigned int n = 0;
  check(EVP_DigestFinal_ex(state_->ctx, out.data(), &n));
  check(n == out.size());
  check(EVP_DigestInit_ex(state_->ctx, EVP_sha256(), nullptr));
  return out;
}

Sha256Digest sha256(std::string_view bytes) {
  Sha256 h;
  h.add(bytes);
  return h.finish();
}

std::string hex(const Sha256Digest& digest) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(digest.size() * 2);
  for (std::uint8_t b : digest) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

}  // namespace plattform
