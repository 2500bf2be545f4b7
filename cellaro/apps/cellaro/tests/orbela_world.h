// The cloud files' tests: the local fake of the service, an account folder of the test's own
// with an in-memory token store, and a signed-in account handle for the window.
#pragma once

#include <filesystem>
#include <memory>

#include "konto/konto.h"
#include "orbela_fake/konto_world.h"

namespace cellaro_test {

using namespace std::chrono_literals;
using orbela_fake::base64;
using orbela_fake::eventually;
using orbela_fake::MemorySecrets;

// A signed-out account of a folder of its own that reaches no service: for windows in tests
// that do not talk to the store.
inline konto::Konto offline_konto(const std::filesystem::path& dir) {
  konto::Options o;
  o.server = "https://127.0.0.1:9";
  o.prefer_app = false;
  o.lookup = "https://127.0.0.1:9/api/app/firma-suchen";
  o.opener = [](const std::string&) { return true; };
  return konto::Konto::in_dir({"cellaro", "Cellaro", "1.0.0"}, dir, std::make_shared<MemorySecrets>(), o);
}

struct OrbelaWorld : orbela_fake::KontoWorld {
  OrbelaWorld() : KontoWorld({"cellaro", "Cellaro", "1.0.0"}) {}
};

}  // namespace cellaro_test
