// The window's cloud worker: the window's file-store jobs and the sharing panels' requests
// through the account, on the worker of the account panels' library.
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>
#include <utility>

#include "i18n/i18n.h"
#include "orbela/orbela.h"
#include "orbela/protocol.h"

namespace orbela {

bool Orbela::send(Job job) {
  return worker.send([job = std::move(job)](konto::Konto& k) mutable { return work(k, std::move(job)); });
}

bool Orbela::check_update(std::string own, std::string feed) {
  if (std::getenv("TARVOLO_KEINE_UPDATES") != nullptr) return false;
  const std::string label = std::string(APP_NAME) + "/" + std::string(APP_VERSION);
  return worker.send([own = std::move(own), feed = std::move(feed), label](konto::Konto&) -> std::optional<Done> {
    auto offered = konto_ui::client::newer_release(own, feed, label);
    if (!offered) return std::nullopt;
    return done::Update{own, std::move(*offered)};
  });
}

namespace {

// The windows that share one account handle; its one change callback wakes them all.
struct Wakers {
  std::mutex mutex;
  std::vector<std::weak_ptr<Waker>> all;
};

Wakers& wakers() {
  static auto* w = new Wakers();  // the account's watcher may call it until the process ends
  return *w;
}

void wake_all() {
  std::vector<std::shared_ptr<Waker>> live;
  {
    Wakers& w = wakers();
    std::lock_guard lock(w.mutex);
    std::erase_if(w.all, [](const std::weak_ptr<Waker>& x) { return x.expired(); });
    for (const auto& x : w.all)
      if (auto s = x.lock()) live.push_back(std::move(s));
  }
  for (const auto& s : live) s->wake();
}

}  // namespace

Orbela Orbela::with(konto::Konto konto, plattform::gui::Context* ctx) {
  Orbela o;
  konto.set_lang(plattform::interface_lang());
  o.waker = std::make_shared<Waker>(ctx);
  {
    Wakers& w = wakers();
    std::lock_guard lock(w.mutex);
    w.all.push_back(o.waker);
  }
  konto.on_change(wake_all);
  o.worker = konto_ui::client::Worker<Done>::start(konto, o.waker,
                                                   [](plattform::Error e) -> Done { return done::Failed{std::move(e)}; });
  o.konto = std::move(konto);
  return o;
}

}  // namespace orbela
