// The service client's tests: the local fake of the service, a signed-in account handle on it,
// and every agent trusting the fake's throw-away authority.
#pragma once

#include <string>

#include "postiva/engine/orbela/client.h"
#include "orbela_fake/konto_world.h"

namespace postiva_test {

using namespace std::chrono_literals;

struct OrbelaWorld : orbela_fake::KontoWorld {
  OrbelaWorld() : KontoWorld({"postiva", "Postiva", "0.1.0"}) {
    postiva::orbela::test_hooks::set_ca_file(orbela_fake::tls().ca);
  }
  ~OrbelaWorld() {
    postiva::orbela::test_hooks::set_ca_file({});
    postiva::orbela::test_hooks::set_limits(0ms, 0ms);
  }

  // A client on a signed-in account.
  postiva::orbela::OrbelaBackend client() { return postiva::orbela::OrbelaBackend(signed_in()); }

  // The requests to `path` (without query) so far.
  nlohmann::json to(const std::string& path) const { return fake.requests_to(path); }
};

}  // namespace postiva_test
