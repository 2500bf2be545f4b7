// A scripted assistant service for the tests: answers in order (or one answer for ever), a
// record of every request body, and an optional gate that holds exchanges until opened.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "konto_ui/ki.h"
#include "own_threads.h"
#include "testsupport/eventually.h"

namespace konto_ui::ki::testing {

class ScriptedNetz : public Netz {
 public:
  void answer(plattform::Result<Json> a) {
    std::lock_guard lock(m_);
    answers_.push_back(std::move(a));
  }
  void always(Json a) {
    std::lock_guard lock(m_);
    always_ = std::move(a);
  }
  void available(plattform::Result<bool> a) {
    std::lock_guard lock(m_);
    an_ = std::move(a);
  }
  void throw_next() {
    std::lock_guard lock(m_);
    throw_ = true;
  }
  void hold() {
    std::lock_guard lock(m_);
    held_ = true;
  }
  void release() {
    {
      std::lock_guard lock(m_);
      held_ = false;
    }
    cv_.notify_all();
  }
  std::vector<Json> requests() const {
    std::lock_guard lock(m_);
    return requests_;
  }
  int checks() const {
    std::lock_guard lock(m_);
    return checks_;
  }

  plattform::Result<bool> an() override {
    std::lock_guard lock(m_);
    ++checks_;
    return an_;
  }
  plattform::Result<Json> runde(const Json& body) override {
    std::unique_lock lock(m_);
    requests_.push_back(body);
    cv_.wait(lock, [&] { return !held_; });
    if (throw_) throw std::runtime_error("lost");
    if (!answers_.empty()) {
      auto a = std::move(answers_.front());
      answers_.pop_front();
      return a;
    }
    if (always_) return *always_;
    return plattform::fail(plattform::ErrorKind::Failed, "Not scripted");
  }

 private:
  mutable std::mutex m_;
  std::condition_variable cv_;
  std::deque<plattform::Result<Json>> answers_;
  std::optional<Json> always_;
  plattform::Result<bool> an_ = true;
  std::vector<Json> requests_;
  int checks_ = 0;
  bool throw_ = false;
  bool held_ = false;
};

// Frames until neither the exchange nor the check runs (or the time is up).
inline bool wait_idle(Chat& c, bool signed_in = true, double now = 0,
                   std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  return testsupport::eventually([&] {
    c.angemeldet(nullptr, signed_in, now);
    return !c.laufend && !c.pruefung;
  }, limit);
}

// A chat that is signed in with the assistant available, over `netz`.
inline Chat ready(std::shared_ptr<Netz> netz, Lang lang = Lang::En) {
  Chat c;
  c.runner = testing_threads::own_threads();
  c.netz = std::move(netz);
  c.app = "cellaro";
  c.werkzeuge = {Json{{"name", "set_cell"}}, Json{{"name", "share_file"}}};
  c.war_angemeldet = true;
  c.zustand = Verfuegbarkeit::Ja;
  c.sprache = lang;
  return c;
}

inline Json call_json(std::string id, std::string name, Json args = Json::object()) {
  return Json{{"id", std::move(id)}, {"name", std::move(name)}, {"args", std::move(args)}};
}

}  // namespace konto_ui::ki::testing
