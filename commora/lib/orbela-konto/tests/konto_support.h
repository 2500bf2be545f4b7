// A handle on a folder of its own, talking to the local fake with the test keyring.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "../src/inner.h"
#include "konto/konto.h"
#include "orbela_fake/fake.h"
#include "support.h"
#include "testsupport/eventually.h"

namespace konto::testing {

using namespace std::chrono_literals;
using plattform::Error;
using plattform::ErrorKind;

inline bool eventually(const std::function<bool()>& f, std::chrono::milliseconds timeout = 5s) {
  return testsupport::eventually(f, timeout);
}

// Waits until the handle's watcher has looked at the files twice more: the second look began
// after this call, so it has seen whatever was written before.
inline bool watched(const Konto& k) {
  const auto& inner = k.inner();
  const auto from = inner->watched.load();
  return eventually([&] { return inner->watched.load() >= from + 2; });
}

inline std::int64_t now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

struct World {
  orbela_fake::Fake fake;
  TempDir dir;
  std::shared_ptr<store::Keychain> keychain = std::make_shared<store::Keychain>();
  AppInfo app{"cellaro", "Cellaro", "1.0.0"};

  Options options() const {
    Options o;
    o.server = fake.base();
    o.prefer_app = false;
    o.tick = 50ms;
    return o;
  }
  Konto handle(Options o) const { return Konto::in_dir(app, dir.path, keychain, std::move(o)); }
  Konto handle() const { return handle(options()); }

  // A session the fake knows, kept as another program would have kept it.
  store::Saved seed(std::int64_t expires_in, const std::string& access = "acc-seed",
                    const std::string& refresh = "ref-seed") {
    fake.set_state({{"access", {{access, "u-1"}}}, {"refresh", {{refresh, "u-1"}}}});
    store::Saved s{"u-1", "ada@example.org", "Ada Lovelace", access, refresh, now() + expires_in};
    (void)keychain->save(fake.base(), s);
    (void)store::write_note(dir.path, fake.base(), store::Note{s.user_id, s.email, s.name});
    return s;
  }
};

// A signed-in handle on a fresh world, with scripted answers of the fake by method and path.
struct SignedIn : ::testing::Test {
  World w;
  Konto k = [this] {
    w.seed(3600);
    return w.handle();
  }();
  void script(const std::string& method, const std::string& path, nlohmann::json s) {
    s["method"] = method;
    s["path"] = path;
    w.fake.script(s);
  }
};

}  // namespace konto::testing
