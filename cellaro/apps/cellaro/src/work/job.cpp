#include "work/job.h"

#include <memory>
#include <vector>

#include "fenster/register.h"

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
  // The host's wake-up stays safe to call after the host is gone; the host's frame asks
  // every window for one.
  if (std::shared_ptr<fenster::Wecker> w = fenster::stand([](fenster::Stand& st) { return st.context; })) w->wecken();
}

}  // namespace work::detail
