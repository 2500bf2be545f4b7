#include "plattform/job.h"

#include <memory>
#include <vector>

namespace work::detail {

namespace {

struct Buried {
  std::vector<std::pair<std::function<bool()>, std::thread>> threads;
  ~Buried() {
    for (auto& t : threads) t.second.join();
  }
};

Buried& buried() {
  static Buried b;
  return b;
}

}  // namespace

void bury(std::function<bool()> ended, std::thread thread) {
  buried().threads.emplace_back(std::move(ended), std::move(thread));
}

void prune() {
  std::erase_if(buried().threads, [](auto& t) {
    if (!t.first()) return false;
    t.second.join();
    return true;
  });
}

void wake() {
  if (void (*w)() = WAKE.load()) w();
}

}  // namespace work::detail
