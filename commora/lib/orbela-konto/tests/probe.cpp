// A second process for the tests: it works on the same account folder and keyring as the
// test and prints what it saw, one line per answer.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "konto/konto.h"
#include "plattform/signals.h"

namespace {

konto::Konto handle(const char* dir, const char* server, const char* ca) {
  konto::http::test_hooks::set_ca_file(ca);
  konto::Options o;
  o.server = server;
  o.prefer_app = false;
  return konto::Konto::in_dir({"probe", "Probe", "1"}, dir, std::make_shared<konto::store::Keychain>(), o);
}

}  // namespace

int main(int argc, char** argv) {
  plattform::ignore_broken_pipes();
  if (argc < 2) return 2;
  std::string cmd = argv[1];
  int rc = 2;
  if (cmd == "load" && argc == 4) {
    // load SERVER TIMEOUT_MS: what the keyring holds for the server.
    konto::store::Keychain kc(std::chrono::milliseconds(std::atoi(argv[3])));
    auto r = kc.load(argv[2]);
    if (!r) std::printf("unavailable\n");
    else if (!*r) std::printf("none\n");
    else std::printf("saved %s\n", (*r)->user_id.c_str());
    rc = 0;
  } else if (cmd == "token" && argc == 5) {
    // token DIR SERVER CA: one access token as a program asks for it.
    auto k = handle(argv[2], argv[3], argv[4]);
    auto t = k.access_token();
    if (t) std::printf("token %s\n", t->c_str());
    else std::printf("error %s %s\n", std::string(plattform::kind_name(t.error().kind)).c_str(), t.error().message.c_str());
    rc = 0;
  } else if (cmd == "wait" && (argc == 7 || argc == 8)) {
    // wait DIR SERVER CA in|out MS [READY]: how long until the status is signed in (or out);
    // READY is created once the handle is up, for the test to change the files only then.
    auto k = handle(argv[2], argv[3], argv[4]);
    if (argc == 8)
      if (std::FILE* f = std::fopen(argv[7], "w")) std::fclose(f);
    bool want = std::string(argv[5]) == "in";
    auto start = std::chrono::steady_clock::now();
    auto end = start + std::chrono::milliseconds(std::atoi(argv[6]));
    // Woken by the handle's change callback, which runs after the status has changed; the
    // callback keeps what it notifies alive, since the watcher may call it at any time.
    struct Wake {
      std::mutex m;
      std::condition_variable changed;
    };
    auto wake = std::make_shared<Wake>();
    k.on_change([wake] {
      std::lock_guard lock(wake->m);
      wake->changed.notify_all();
    });
    {
      std::unique_lock lock(wake->m);
      wake->changed.wait_until(lock, end, [&] { return k.status().signed_in() == want; });
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (k.status().signed_in() == want) std::printf("%s %lld\n", argv[5], static_cast<long long>(ms));
    else std::printf("timeout\n");
    rc = 0;
  } else if (cmd == "signout" && argc == 5) {
    auto k = handle(argv[2], argv[3], argv[4]);
    k.sign_out();
    std::printf("signed out\n");
    rc = 0;
  }
  std::fflush(stdout);
  // Background threads (a keyring that never answers, the logout) need not be waited for.
  std::_Exit(rc);
}
