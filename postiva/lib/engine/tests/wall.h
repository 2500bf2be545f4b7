// The office's wall clock in tests: a fixed instant (Monday 2 March 2026, 08:00 UTC) that
// only the test moves, so that nothing a test checks depends on the time of day it runs.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "postiva/engine/model.h"

namespace postiva {

struct Wall {
  std::shared_ptr<std::atomic<model::Time>> at = std::make_shared<std::atomic<model::Time>>(1'772'438'400'000);
  std::function<model::Time()> clock() const {
    return [at = at] { return at->load(); };
  }
  model::Time now() const { return at->load(); }
};

}  // namespace postiva
