// What tests that sign in against the local fake share: an in-memory token store, waiting for
// a condition, the Base64 the fake keeps file contents in, and a world of the fake with an
// account folder of the test's own and a signed-in handle for a program.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "konto/http.h"
#include "konto/konto.h"
#include "konto/store.h"
#include "plattform/base64.h"
#include "testsupport/eventually.h"
#include "orbela_fake/fake.h"
#include "testsupport/files.h"

namespace orbela_fake {

using namespace std::chrono_literals;

class MemorySecrets final : public konto::store::Secrets {
 public:
  plattform::Result<std::optional<konto::store::Saved>> load(const std::string& server) override {
    std::lock_guard l(m_);
    auto it = kept_.find(server);
    if (it == kept_.end()) return std::optional<konto::store::Saved>{};
    return std::optional<konto::store::Saved>{it->second};
  }
  plattform::Result<void> save(const std::string& server, const konto::store::Saved& saved) override {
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
  return testsupport::eventually(f, timeout);
}

// Standard Base64 with padding, as the fake keeps file contents.
inline std::string base64(std::string_view bytes) { return plattform::base64::encode(bytes); }

// The fake, an account folder of the test's own and handles for the program `app`.
struct KontoWorld {
  konto::AppInfo app;
  orbela_fake::Fake fake;
  testsupport::TempDir dir;
  std::shared_ptr<MemorySecrets> secrets = std::make_shared<MemorySecrets>();

  explicit KontoWorld(konto::AppInfo program) : app(std::move(program)), dir(app.id + "-orbela") {
    konto::http::test_hooks::set_ca_file(orbela_fake::tls().ca);
  }
  ~KontoWorld() { konto::http::test_hooks::set_ca_file({}); }
  KontoWorld(const KontoWorld&) = delete;
  KontoWorld& operator=(const KontoWorld&) = delete;

  konto::Konto handle() const {
    konto::Options o;
    o.server = fake.base();
    o.prefer_app = false;
    o.tick = 50ms;
    o.lookup = fake.base() + "/api/app/firma-suchen";
    o.opener = [](const std::string&) { return true; };  // no browser in tests
    return konto::Konto::in_dir(app, dir.path, secrets, o);
  }

  // A session the fake knows, kept as a signed-in program keeps it.
  void seed(const std::string& access = "acc-seed", const std::string& refresh = "ref-seed") {
    fake.set_state({{"access", {{access, "u-1"}}}, {"refresh", {{refresh, "u-1"}}}});
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    konto::store::Saved s{"u-1", "ada@example.org", "Ada Lovelace", access, refresh, now.count() + 3600};
    (void)secrets->save(fake.base(), s);
    (void)konto::store::write_note(dir.path, fake.base(), konto::store::Note{s.user_id, s.email, s.name});
  }

  // A handle that is signed in (the test's own checks fail when it does not get there).
  konto::Konto signed_in() {
    seed();
    konto::Konto k = handle();
    eventually([&] { return k.status().signed_in(); }, 10s);
    return k;
  }

  // A signed-in handle for a service that cannot be reached: nothing listens on its port.
  std::optional<konto::Konto> signed_in_unreachable() {
    if (!refusing_) refusing_ = std::make_unique<RefusingPort>();
    const std::string& server = refusing_->base();
    const std::filesystem::path folder = dir.path / "unreachable";
    konto::store::Saved s{"u-1", "ada@example.org", "Ada Lovelace", "acc", "ref",
                          std::numeric_limits<std::int64_t>::max() / 2};
    (void)secrets->save(server, s);
    (void)konto::store::write_note(folder, server, konto::store::Note{s.user_id, s.email, s.name});
    konto::Options o;
    o.server = server;
    o.prefer_app = false;
    o.tick = 50ms;
    o.lookup = server + "/api/app/firma-suchen";
    o.opener = [](const std::string&) { return true; };
    konto::Konto k = konto::Konto::in_dir(app, folder, secrets, o);
    if (!eventually([&] { return k.status().signed_in(); }, 10s)) return std::nullopt;
    return k;
  }

  // The files of the store as the fake keeps them.
  nlohmann::json files() const { return fake.state()["dateien"]; }
  void put_files(const nlohmann::json& files) { fake.set_state({{"dateien", files}}); }

 private:
  std::unique_ptr<RefusingPort> refusing_;
};

}  // namespace orbela_fake
