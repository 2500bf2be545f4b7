// SHA-256 on OpenSSL's digests: of a text at once, or of a stream of pieces (a file while it
// is read or written), and its lower-case hex form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace plattform {

using Sha256Digest = std::array<std::uint8_t, 32>;

// Hashes the pieces handed to `add`, in order; `finish` gives the digest of all of them
// and starts afresh.
class Sha256 {
 public:
  Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  ~Sha256();

  void add(std::string_view bytes);
  void add(const void* data, std::size_t size);
  Sha256Digest finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

Sha256Digest sha256(std::string_view bytes);

// "ba7816bf…": two lower-case hex digits per byte.
std::string hex(const Sha256Digest& digest);

inline std::string sha256_hex(std::string_view bytes) { return hex(sha256(bytes)); }

}  // namespace plattform
