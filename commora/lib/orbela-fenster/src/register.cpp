// The window registry: one record per process, each operation a short critical section.
#include "fenster/register.h"

#include <utility>

#include "menue/leiste.h"

namespace fenster {
namespace detail {

std::mutex& stand_lock() {
  static std::mutex m;
  return m;
}

Stand& stand_record() {
  static Stand s;
  return s;
}

}  // namespace detail

namespace {

// The menu library sits below this one and reaches the registry through these hooks.
const menue::Register REGISTER{
    [] { return laeuft(); },
    [](ViewportId id) { return ist_aktiv(id); },
    [](ViewportId id) { set_aktiv(id); },
    [] { anfragen(Anfrage{Anfrage::Beenden{}}); },
};

}  // namespace

namespace host::detail {
void verbinde_menue() { menue::verbinde(&REGISTER); }
}  // namespace host::detail

void Wecker::wecken() {
  std::lock_guard lock(mutex_);
  if (wecken_) wecken_();
}

void Wecker::trennen() {
  std::lock_guard lock(mutex_);
  wecken_ = nullptr;
}

bool laeuft() {
  return stand([](Stand& s) { return s.active.has_value(); });
}

void anfragen(Anfrage anfrage) {
  std::shared_ptr<Wecker> w = stand([&](Stand& s) {
    s.requests.push_back(std::move(anfrage));
    return s.context;
  });
  if (w) w->wecken();  // never under STAND: the wake-up takes the context's own lock
}

std::vector<Anfrage> nimm_anfragen() {
  return stand([](Stand& s) { return std::exchange(s.requests, {}); });
}

std::optional<ViewportId> aktiv_id() {
  return stand([](Stand& s) { return s.active; });
}

void set_aktiv(ViewportId id) {
  stand([&](Stand& s) { s.active = id; });
}

bool ist_aktiv(ViewportId id) {
  return stand([&](Stand& s) { return !s.active || *s.active == id; });
}

}  // namespace fenster
