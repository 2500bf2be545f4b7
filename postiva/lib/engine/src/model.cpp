// Folder lookup, folder roles, the clock and new identifiers.
#include "postiva/engine/model.h"
#include "model_internal.h"

#include <sys/random.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace postiva::model {

namespace {

constexpr std::string_view id_alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t id_length = 22;

struct RoleKey {
  std::string_view key;
  Role role;
};

constexpr std::array<RoleKey, 7> role_keys{{
    {"eingang", Role::Inbox},
    {"entwuerfe", Role::Drafts},
    {"gesendet", Role::Sent},
    {"archiv", Role::Archive},
    {"spam", Role::Junk},
    {"papierkorb", Role::Trash},
    {"markiert", Role::Flagged},
}};

std::string id_text(const std::array<std::uint8_t, id_length>& bytes) {
  std::string id;
  id.reserve(id_length);
  for (std::uint8_t b : bytes) id.push_back(id_alphabet[b % 64]);
  return id;
}

}  // namespace

// Without entropy the ids must still differ from call to call; they are predictable then.
std::string fallback_id(std::uint64_t nanos, std::uint64_t counter) {
  const std::uint64_t x = nanos ^ (counter * 0x9E3779B97F4A7C15ULL);
  std::array<std::uint8_t, id_length> bytes{};
  for (std::size_t i = 0; i < id_length; ++i) {
    const auto b = static_cast<std::uint8_t>(x >> (8 * (i % 8)));
    bytes[i] = static_cast<std::uint8_t>(b ^ ((31 * i) % 256));
  }
  return id_text(bytes);
}

const Folder* Mailbox::folder(std::string_view key) const {
  for (const Folder& f : folders) {
    if (f.key == key) return &f;
  }
  return nullptr;
}

Folder* Mailbox::folder(std::string_view key) {
  return const_cast<Folder*>(std::as_const(*this).folder(key));
}

Role role_from_key(std::string_view key) {
  for (const RoleKey& r : role_keys) {
    if (r.key == key) return r.role;
  }
  return Role::Custom;
}

Time now() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

std::string new_id() {
  std::array<std::uint8_t, id_length> bytes{};
  // One request; 22 bytes never block or come back short once the pool is ready.
  const ssize_t got = getrandom(bytes.data(), bytes.size(), 0);
  if (got == static_cast<ssize_t>(bytes.size())) return id_text(bytes);
  static std::atomic<std::uint64_t> counter{0};
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
  return fallback_id(nanos < 0 ? 0 : static_cast<std::uint64_t>(nanos), counter.fetch_add(1));
}

}  // namespace postiva::model
