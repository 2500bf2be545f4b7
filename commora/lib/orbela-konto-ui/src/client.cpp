// The window's worker thread, the assistant's requests and the look at the update feed.
#include "konto_ui/client.h"

#include <pthread.h>

#include <system_error>
#include <thread>

#include "konto/dateien.h"
#include "konto/update.h"
#include "plattform/gui/context.h"

namespace konto_ui::client {

void Waker::wake() {
  std::lock_guard lock(mutex_);
  if (ctx_ != nullptr) ctx_->request_repaint(id_);
}

void Waker::forget() {
  std::lock_guard lock(mutex_);
  ctx_ = nullptr;
}

void Waker::aim(plattform::gui::ViewportId id) {
  std::lock_guard lock(mutex_);
  id_ = id;
}

plattform::gui::ViewportId Waker::viewport() {
  std::lock_guard lock(mutex_);
  return id_;
}

namespace detail {

Runner runner_of(const plattform::Sender<Task>& tasks) {
  return [tasks](konto_ui::Task task) {
    return tasks.send([task = std::move(task)](konto::Konto&) {
      try {
        task();
      } catch (...) {
        // The panel reads the closed answer channel as no answer.
      }
    });
  };
}

std::optional<std::jthread> run_tasks(konto::Konto konto, plattform::Receiver<Task> tasks, std::string_view name) {
  try {
    return std::jthread([k = std::move(konto), rx = std::move(tasks), n = std::string(name.substr(0, 15))]() mutable {
      ::pthread_setname_np(::pthread_self(), n.c_str());
      for (;;) {
        auto next = rx.recv();
        // An empty task is the worker's own end; the queue closes when every sender is gone.
        if (!next || !*next.value) return;
        (*next.value)(k);
      }
    });
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

}  // namespace detail

plattform::Error thrown(std::string_view what) {
  if (what.empty()) {
    const std::string key(konto::dateien::TRY_LATER);
    return {plattform::ErrorKind::Failed, key, key};
  }
  return {plattform::ErrorKind::Failed, std::string(what)};
}

plattform::Result<Listed> list(konto::Konto& konto, const konto::dateien::Store& store) {
  auto own = store.list(konto);
  if (!own) return tl::unexpected(std::move(own.error()));
  TeilenNetz netz(konto);
  return Listed{std::move(*own), teilen::geteilt_laden(netz, store.app)};
}

plattform::Result<Opened> open(konto::Konto& konto, const konto::dateien::Store& store, konto::dateien::OrbelaFile file) {
  auto bytes = store.open(konto, file.id);
  if (!bytes) return tl::unexpected(std::move(bytes.error()));
  return Opened{std::move(file), std::move(*bytes)};
}

plattform::Result<bool> KiNetz::an() {
  auto on = konto_.ki_an();
  if (!on) return tl::unexpected(say_ ? say_(on.error()) : on.error());
  return *on;
}

plattform::Result<nlohmann::json> KiNetz::runde(const nlohmann::json& body) {
  auto answer = konto_.ki_runde(body);
  if (!answer) return tl::unexpected(say_ ? say_(answer.error()) : answer.error());
  return std::move(*answer);
}

std::optional<std::string> newer_release(std::string_view own, const std::string& feed, const std::string& label) {
  if (!konto::update::parts(own)) return std::nullopt;
  auto offered = konto::update::look(feed, label);
  if (!offered || !konto::update::newer(own, *offered)) return std::nullopt;
  return offered;
}

}  // namespace konto_ui::client

namespace konto_ui {

bool run_task(const Runner& runner, Task task, std::string& fehler) {
  // Requests run only on a worker that a window owns and ends: never on a thread nobody joins.
  if (runner && runner(std::move(task))) return true;
  fehler = "no worker";
  return false;
}

}  // namespace konto_ui
