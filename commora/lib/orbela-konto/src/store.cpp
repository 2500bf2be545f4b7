// The account folder's files: notes, the signed-out list, private atomic writes and the
// cross-process sign-in lock.
#include "konto/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "plattform/base64.h"
#include "plattform/dirs.h"
#include "plattform/files.h"
#include "text.h"

namespace konto::store {

namespace {

constexpr std::string_view LOG = "orbela_konto::store";
using json = nlohmann::json;

std::string dump(const json& j, int indent) {
  return j.dump(indent, ' ', false, json::error_handler_t::replace);
}

json read_json(const std::filesystem::path& p) {
  auto bytes = plattform::read_file(p, 16 << 20);
  if (!bytes) return json();
  auto j = json::parse(*bytes, nullptr, false);
  return j.is_discarded() ? json() : j;
}

}  // namespace

std::filesystem::path shared_dir() {
  if (const char* d = std::getenv("ORBELA_KONTO_DIR"); d && *d) return d;
  return plattform::config_dir("Orbela");
}

std::string note_bytes(const std::filesystem::path& dir) {
  auto b = plattform::read_file(dir / "anmeldung.json", 16 << 20);
  return b ? *b : std::string();
}

std::map<std::string, Note> read_notes(const std::filesystem::path& dir) {
  std::map<std::string, Note> out;
  json j = read_json(dir / "anmeldung.json");
  if (!j.is_object()) return out;
  auto all = j.find("anmeldungen");
  if (all == j.end() || !all->is_object()) return out;
  for (const auto& item : all->items()) {
    const std::string& server = item.key();
    const json& v = item.value();
    if (!v.is_object()) continue;
    auto uid = v.find("user_id");
    if (uid == v.end() || !uid->is_string()) continue;
    auto text = [&](const char* key) {
      auto it = v.find(key);
      return it != v.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    out[server] = Note{uid->get<std::string>(), text("email"), text("name")};
  }
  return out;
}

plattform::Result<void> write_note(const std::filesystem::path& dir, std::string_view server,
                                   const std::optional<Note>& note) {
  auto notes = read_notes(dir);
  if (note) notes[std::string(server)] = *note;
  else notes.erase(std::string(server));
  json all = json::object();
  for (const auto& [s, n] : notes) all[s] = {{"email", n.email}, {"name", n.name}, {"user_id", n.user_id}};
  return write_private(dir / "anmeldung.json", dump(json{{"anmeldungen", all}}, 2));
}

std::map<std::string, bool> read_signed_out(const std::filesystem::path& dir) {
  std::map<std::string, bool> out;
  json j = read_json(dir / "automatik.json");
  if (!j.is_object()) return out;
  for (const auto& [server, v] : j.items()) {
    if (!v.is_boolean()) return {};
    out[server] = v.get<bool>();
  }
  return out;
}

plattform::Result<void> write_signed_out(const std::filesystem::path& dir, std::string_view server,
                                         bool flag) {
  auto list = read_signed_out(dir);
  if (flag) {
    list[std::string(server)] = true;
  } else if (list.erase(std::string(server)) == 0) {
    return {};
  }
  json j = json::object();
  for (const auto& [s, v] : list) j[s] = v;
  return write_private(dir / "automatik.json", dump(j, -1));
}

plattform::Result<void> write_private(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return plattform::fail_outside(plattform::kind_of_errno(ec.value()), path.parent_path().string() + ": " + ec.message());
  return plattform::atomic_write(path, bytes, 0600);
}

Lock& Lock::operator=(Lock&& o) noexcept {
  if (this != &o) {
    release();
    fd_ = o.fd_;
    o.fd_ = -1;
  }
  return *this;
}

void Lock::release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

Lock Lock::take(const std::filesystem::path& dir) {
  Lock lock;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    log::warn(LOG, "orbela: couldn't open the sign-in lock: {}", ec.message());
    return lock;
  }
  std::filesystem::path p = dir / "anmeldung.lock";
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    log::warn(LOG, "orbela: couldn't open the sign-in lock: {}", std::strerror(errno));
    return lock;
  }
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    log::warn(LOG, "orbela: couldn't lock the sign-in: {}", std::strerror(errno));
    ::close(fd);
    return lock;
  }
  lock.fd_ = fd;
  return lock;
}

std::string Saved::encode() const {
  json j = {{"access", access}, {"email", email},     {"expires_at", expires_at}, {"name", name},
            {"refresh", refresh}, {"user_id", user_id}, {"v", 1}};
  return plattform::base64::encode(dump(j, -1));
}

std::optional<Saved> Saved::decode(std::string_view text) {
  // Written elsewhere too: either alphabet, padding anywhere, but no blank inside.
  auto bytes = plattform::base64::decode(plattform::trim(text),
                                         {.rule = plattform::base64::Rule::Forgiving, .skip_blanks = false});
  if (!bytes) return std::nullopt;
  auto j = json::parse(*bytes, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto str = [&](const char* key) -> std::optional<std::string> {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  Saved s;
  auto uid = str("user_id");
  auto refresh = str("refresh");
  if (!uid || !refresh || refresh->empty()) return std::nullopt;
  s.user_id = *uid;
  s.refresh = *refresh;
  s.email = str("email").value_or("");
  s.name = str("name").value_or("");
  s.access = str("access").value_or("");
  if (auto it = j.find("expires_at"); it != j.end() && it->is_number_integer()) {
    if (it->is_number_unsigned()) {
      auto u = it->get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(INT64_MAX)) s.expires_at = static_cast<std::int64_t>(u);
    } else {
      s.expires_at = it->get<std::int64_t>();
    }
  }
  return s;
}

}  // namespace konto::store
