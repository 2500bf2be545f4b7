// The account folder shared by every window and program, its files, the sign-in lock, and
// the keyring entry that holds a sign-in's tokens.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "plattform/result.h"

namespace konto::store {

// One signed-in account as every process may see it ("anmeldung.json").
struct Note {
  std::string user_id;
  std::string email;
  std::string name;
  bool operator==(const Note&) const = default;
};

// ORBELA_KONTO_DIR when set and not empty, else config_dir("Orbela").
std::filesystem::path shared_dir();

// Raw bytes of "anmeldung.json"; empty when unreadable.
std::string note_bytes(const std::filesystem::path& dir);
// Service address -> note; a damaged file or entry reads as nothing.
std::map<std::string, Note> read_notes(const std::filesystem::path& dir);
// Sets (with a note) or removes this service's entry and rewrites the whole file.
plattform::Result<void> write_note(const std::filesystem::path& dir, std::string_view server,
                                   const std::optional<Note>& note);

// Services at which the user signed out ("automatik.json").
std::map<std::string, bool> read_signed_out(const std::filesystem::path& dir);
// true adds the service; false removes it, writing nothing when it was not listed.
plattform::Result<void> write_signed_out(const std::filesystem::path& dir, std::string_view server,
                                         bool flag);

// Writes a file readable by the user only (0600) through the kit's atomic writer; the parent
// folders are created.
plattform::Result<void> write_private(const std::filesystem::path& path, std::string_view bytes);

// The sign-in lock "anmeldung.lock": an exclusive flock, held until the object goes.
class Lock {
 public:
  Lock() = default;
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  Lock(Lock&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  Lock& operator=(Lock&& o) noexcept;
  ~Lock() { release(); }

  // Waits as long as another process or handle holds it; none (logged) when it cannot.
  static Lock take(const std::filesystem::path& dir);
  bool held() const { return fd_ >= 0; }
  void release();

 private:
  int fd_ = -1;
};

// A sign-in as kept in the keyring.
struct Saved {
  std::string user_id;
  std::string email;
  std::string name;
  std::string access;
  std::string refresh;
  std::int64_t expires_at = 0;  // Unix seconds

  // Compact JSON with sorted keys and "v": 1, then standard Base64 with padding.
  std::string encode() const;
  static std::optional<Saved> decode(std::string_view text);
  bool operator==(const Saved&) const = default;
};

// Where sign-ins are kept. `load` tells "nothing saved" (an empty optional) apart from a
// keyring that cannot be used (an Unavailable error): the latter must never sign anyone
// out or count as no sign-in.
class Secrets {
 public:
  virtual ~Secrets() = default;
  virtual plattform::Result<std::optional<Saved>> load(const std::string& server) = 0;
  // Nothing, or an error whose message is for the user.
  virtual plattform::Result<void> save(const std::string& server, const Saved& saved) = 0;
  // Failures are the caller's to ignore.
  virtual plattform::Result<void> remove(const std::string& server) = 0;
};

// The user's keyring through the Secret Service: service "Orbela", account the server.
class Keychain final : public Secrets {
 public:
  explicit Keychain(std::chrono::milliseconds timeout = std::chrono::seconds(10)) : timeout_(timeout) {}
  plattform::Result<std::optional<Saved>> load(const std::string& server) override;
  plattform::Result<void> save(const std::string& server, const Saved& saved) override;
  plattform::Result<void> remove(const std::string& server) override;

 private:
  std::chrono::milliseconds timeout_;
};

}  // namespace konto::store
