// The file-store tests: the local fake of the service, an account folder of the test's own
// with an in-memory token store, and a signed-in account handle for the window.
#pragma once

#include "orbela_fake/konto_world.h"

namespace penmoro_test {

using namespace std::chrono_literals;
using orbela_fake::base64;
using orbela_fake::eventually;
using orbela_fake::MemorySecrets;

struct OrbelaWorld : orbela_fake::KontoWorld {
  OrbelaWorld() : KontoWorld({"penmoro", "Penmoro", "1.0.0"}) {}
};

}  // namespace penmoro_test
