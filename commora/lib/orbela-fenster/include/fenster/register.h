// The process-wide window registry: requests for new windows and for quitting, the way to
// wake the running host, and which window counts as active. Any thread may queue requests.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "plattform/gui/context.h"

namespace fenster {

using plattform::gui::ViewportId;

// A window request, taken by the host in its next logic step.
struct Anfrage {
  struct Oeffnen {
    std::vector<std::string> argumente;  // empty: a blank window
    bool operator==(const Oeffnen&) const = default;
  };
  struct Beenden {
    bool operator==(const Beenden&) const = default;
  };
  std::variant<Oeffnen, Beenden> was;
  bool operator==(const Anfrage&) const = default;
};

// Wakes the running host's loop from any thread; stays safe after the host is gone.
class Wecker {
 public:
  explicit Wecker(std::function<void()> wecken) : wecken_(std::move(wecken)) {}
  void wecken();
  void trennen();  // the host ends: later wake-ups do nothing

 private:
  std::mutex mutex_;
  std::function<void()> wecken_;
};

// One record per process behind the lock STAND.
struct Stand {
  std::vector<Anfrage> requests;         // arrival order
  std::shared_ptr<Wecker> context;       // the running host's wake-up
  std::optional<ViewportId> active;
};

namespace detail {
std::mutex& stand_lock();
Stand& stand_record();
}  // namespace detail

// Runs op on the record under the lock and returns its result.
template <class Op>
auto stand(Op&& op) -> decltype(op(std::declval<Stand&>())) {
  std::lock_guard lock(detail::stand_lock());
  return op(detail::stand_record());
}

bool laeuft();                         // a host has started in this process
void anfragen(Anfrage anfrage);        // queue, then wake the host
std::vector<Anfrage> nimm_anfragen();  // all queued, in arrival order
std::optional<ViewportId> aktiv_id();
void set_aktiv(ViewportId id);
bool ist_aktiv(ViewportId id);         // also true while no window is recorded as active

// Queues a request for a new window with these arguments.
template <class... Args>
void neu(Args&&... args) {
  anfragen(Anfrage{Anfrage::Oeffnen{{std::string(std::forward<Args>(args))...}}});
}
inline void neu(std::vector<std::string> argumente) {
  anfragen(Anfrage{Anfrage::Oeffnen{std::move(argumente)}});
}

// The same test for the viewport the context is drawing now.
template <class Ctx>
bool aktiv(const Ctx& ctx) {
  return ist_aktiv(ctx.current_viewport());
}

namespace host {

// Makes id the active window when the context's current viewport has keyboard focus.
template <class Ctx>
void note_focus(const Ctx& ctx, ViewportId id) {
  const auto& focused = ctx.info().focused;
  if (!focused.value_or(false)) return;
  if (aktiv_id() != id) set_aktiv(id);
}

}  // namespace host
}  // namespace fenster
