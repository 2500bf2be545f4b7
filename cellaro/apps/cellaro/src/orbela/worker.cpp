// The cloud worker: one thread per window that runs the window's file-store jobs one after
// the other and hands the answers back; and the sharing panels' requests through the account.
#include <pthread.h>

#include <exception>
#include <thread>
#include <utility>

#include "i18n/i18n.h"
#include "orbela/orbela.h"
#include "orbela/protocol.h"
#include "plattform/gui/context.h"

namespace orbela {

void Waker::wake() {
  std::lock_guard lock(mutex_);
  if (ctx_ != nullptr) ctx_->request_repaint(id_);
}

void Waker::aim(plattform::gui::ViewportId id) {
  std::lock_guard lock(mutex_);
  id_ = id;
}

plattform::gui::ViewportId Waker::viewport() {
  std::lock_guard lock(mutex_);
  return id_;
}

void Waker::forget() {
  std::lock_guard lock(mutex_);
  ctx_ = nullptr;
}

Orbela::~Orbela() {
  // The worker may outlive the window by the job in hand; it must not wake a window that is gone.
  if (waker) waker->forget();
}

bool Orbela::send(Job job) const { return jobs.send(std::move(job)); }

Orbela Orbela::with(konto::Konto konto, plattform::gui::Context* ctx) {
  Orbela o;
  konto.set_lang(plattform::interface_lang());
  o.waker = std::make_shared<Waker>(ctx);
  konto.on_change([w = o.waker] { w->wake(); });
  auto [job_tx, job_rx] = plattform::channel<Job>();
  auto [done_tx, done_rx] = plattform::channel<Done>();
  try {
    std::thread([rx = std::move(job_rx), tx = std::move(done_tx), k = konto, w = o.waker]() mutable {
      ::pthread_setname_np(::pthread_self(), "orbela");
      for (;;) {
        auto next = rx.recv();
        if (!next) return;  // the window is gone
        std::optional<Done> answer;
        try {
          answer = work(k, std::move(*next.value));
        } catch (const std::exception& e) {
          answer = done::Failed{e.what()};
        } catch (...) {
          answer = done::Failed{std::string(i18n::t("Orbela couldn't do that right now."))};
        }
        if (!answer) continue;
        (void)tx.send(std::move(*answer));
        w->wake();
      }
    }).detach();
  } catch (const std::exception&) {
    // No worker: the job channel has no receiver, so every send fails and drops its job.
  }
  o.jobs = std::move(job_tx);
  o.answers = std::move(done_rx);
  o.konto = std::move(konto);
  return o;
}

}  // namespace orbela
