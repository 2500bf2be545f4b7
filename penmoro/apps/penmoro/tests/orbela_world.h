// The file-store tests: the local fake of the service, an account folder of the test's own
// with an in-memory token store, and a signed-in account handle for the window.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "konto/http.h"
#include "konto/konto.h"
#include "konto/store.h"
#include "orbela_fake/fake.h"
#include "testsupport/files.h"

namespace penmoro_test {

using namespace std::chrono_literals;

class MemorySecrets final : public konto::store::Secrets {
 public:
  plattform::Result<std::optional<konto::store::Saved>> load(const std::string& server) override {
    std::lock_guard l(m_);
    auto it = kept_.find(server);
    if (it == kept_.end()) return std::optional<konto::store::Saved>{};
    return std::optional<konto::store::Saved>{it->second};
  }
  tl::expected<void, std::string> save(const std::string& server, const konto::store::Saved& saved) override {
    std::lock_guard l(m_);
    kept_[server] = saved;
    return {};
  }
  plattform::Result<void> remove(const std::string& server) override {
    std::lock_guard l(m_);
    kept_.erase(server);
    return {};
  }

 private:
  std::mutex m_;
  std::map<std::string, konto::store::Saved> kept_;
};

inline bool eventually(const std::function<bool()>& f, std::chrono::milliseconds timeout = 20s) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (f()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return f();
}

// Standard Base64 with padding, as the fake keeps file contents.
inline std::string base64(std::string_view bytes) {
  static constexpr char ALPHA[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16 | std::uint32_t(std::uint8_t(bytes[i + 1])) << 8 |
                      std::uint8_t(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += ALPHA[(v >> s) & 63];
  }
  if (i < bytes.size()) {
    std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) v |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
    out += ALPHA[(v >> 18) & 63];
    out += ALPHA[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? ALPHA[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

struct OrbelaWorld {
  orbela_fake::Fake fake;
  testsupport::TempDir dir{"penmoro-orbela"};
  std::shared_ptr<MemorySecrets> secrets = std::make_shared<MemorySecrets>();

  OrbelaWorld() { konto::http::test_hooks::set_ca_file(orbela_fake::tls().ca); }
  ~OrbelaWorld() { konto::http::test_hooks::set_ca_file({}); }

  konto::Konto handle() const {
    konto::Options o;
    o.server = fake.base();
    o.prefer_app = false;
    o.tick = 50ms;
    o.lookup = fake.base() + "/api/app/firma-suchen";
    o.opener = [](const std::string&) { return true; };  // no browser in tests
    return konto::Konto::in_dir({"penmoro", "Penmoro", "1.0.0"}, dir.path, secrets, o);
  }

  // A session the fake knows, kept as a signed-in program keeps it.
  void seed(const std::string& access = "acc-seed", const std::string& refresh = "ref-seed") {
    fake.set_state({{"access", {{access, "u-1"}}}, {"refresh", {{refresh, "u-1"}}}});
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    konto::store::Saved s{"u-1", "ada@example.org", "Ada Lovelace", access, refresh, now.count() + 3600};
    (void)secrets->save(fake.base(), s);
    (void)konto::store::write_note(dir.path, fake.base(), konto::store::Note{s.user_id, s.email, s.name});
  }

  konto::Konto signed_in() {
    seed();
    konto::Konto k = handle();
    eventually([&] { return k.status().signed_in(); }, 10s);
    return k;
  }

  nlohmann::json files() const { return fake.state()["dateien"]; }
  void put_files(const nlohmann::json& files) { fake.set_state({{"dateien", files}}); }
};

}  // namespace penmoro_test
