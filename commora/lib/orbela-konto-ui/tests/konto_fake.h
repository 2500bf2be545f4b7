// An account client over a folder of its own, talking to the local fake of the service with
// an in-memory token store; the browser is a function the test steps through by hand.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "konto/http.h"
#include "konto/konto.h"
#include "orbela_fake/fake.h"
#include "orbela_fake/konto_world.h"
#include "plattform/process.h"
#include "testsupport/files.h"

namespace konto_ui::testing {

using namespace std::chrono_literals;

using orbela_fake::MemorySecrets;

// The account pages' tests give up waiting sooner than the programs'.
inline bool eventually(const std::function<bool()>& f, std::chrono::milliseconds timeout = 10s) {
  return orbela_fake::eventually(f, timeout);
}

// The fake, a fresh account folder and a handle whose sign-in pages are kept, not opened.
struct FakeKonto {
  orbela_fake::Fake fake;
  testsupport::TempDir tmp{"konto-ui"};
  std::filesystem::path dir = tmp.path;
  std::shared_ptr<MemorySecrets> secrets = std::make_shared<MemorySecrets>();
  std::shared_ptr<std::mutex> m = std::make_shared<std::mutex>();
  std::shared_ptr<std::vector<std::string>> pages = std::make_shared<std::vector<std::string>>();
  std::optional<konto::Konto> konto;

  explicit FakeKonto(bool fixed_server = false) {
    konto::http::test_hooks::set_ca_file(orbela_fake::tls().ca);
    konto::Options o;
    if (fixed_server) o.server = fake.base();
    o.lookup = fake.base() + "/api/app/firma-suchen";
    o.prefer_app = false;
    o.tick = 50ms;
    auto mm = m;
    auto pp = pages;
    o.opener = [mm, pp](const std::string& url) {
      std::lock_guard l(*mm);
      pp->push_back(url);
      return true;
    };
    konto = konto::Konto::in_dir({"slidora", "Slidora", "1.0.0"}, dir, secrets, o);
  }
  ~FakeKonto() {
    konto->cancel_sign_in();
    konto.reset();
    konto::http::test_hooks::set_ca_file({});
  }
  konto::Konto& k() { return *konto; }

  // The lookup answers with these companies (after `delay` seconds).
  void companies(const nlohmann::json& list, double delay = 0) {
    fake.script({{"method", "POST"}, {"path", "/api/app/firma-suchen"}, {"delay", delay}, {"json", {{"firmen", list}}}});
  }
  void lookup_fails(int status) {
    fake.script({{"method", "POST"}, {"path", "/api/app/firma-suchen"}, {"status", status}, {"json", nullptr}});
  }
  std::size_t pages_opened() {
    std::lock_guard l(*m);
    return pages->size();
  }
  // Does what the browser does with the latest sign-in page: follows it to the callback.
  bool browser_follows() {
    std::string page;
    {
      std::lock_guard l(*m);
      if (pages->empty()) return false;
      page = pages->back();
    }
    auto r = plattform::run_process({"curl", "-s", "-o", "/dev/null", "-L", "--max-time", "10", "--cacert",
                                     orbela_fake::tls().ca.string(), page});
    return r && r->ok();
  }
};

}  // namespace konto_ui::testing
