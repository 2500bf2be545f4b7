// The window's cloud worker: the window's file-store jobs and the sharing panels' requests
// through the account, on the worker of the account panels' library.
#include <cstdlib>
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

Orbela Orbela::with(konto::Konto konto, plattform::gui::Context* ctx) {
  Orbela o;
  konto.set_lang(plattform::interface_lang());
  o.waker = std::make_shared<Waker>(ctx);
  konto.on_change([w = o.waker] { w->wake(); });
  o.worker = konto_ui::client::Worker<Done>::start(konto, o.waker, [](std::string what) -> Done {
    if (what.empty()) what = std::string(i18n::t("Orbela couldn't do that right now."));
    return done::Failed{std::move(what)};
  });
  o.konto = std::move(konto);
  return o;
}

}  // namespace orbela
