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
#include "testsupport/eventually.h"

namespace konto_ui::ki::testing {

class SkriptNetz : public Netz {
 public:
  void antwort(plattform::Result<Json> a) {
    std::lock_guard lock(m_);
    antworten_.push_back(std::move(a));
  }
  void immer(Json a) {
    std::lock_guard lock(m_);
    immer_ = std::move(a);
  }
  void verfuegbar(plattform::Result<bool> a) {
    std::lock_guard lock(m_);
    an_ = std::move(a);
  }
  void werfen() {
    std::lock_guard lock(m_);
    werfen_ = true;
  }
  void sperren() {
    std::lock_guard lock(m_);
    gesperrt_ = true;
  }
  void oeffnen() {
    {
      std::lock_guard lock(m_);
      gesperrt_ = false;
    }
    cv_.notify_all();
  }
  std::vector<Json> anfragen() const {
    std::lock_guard lock(m_);
    return anfragen_;
  }
  int pruefungen() const {
    std::lock_guard lock(m_);
    return pruefungen_;
  }

  plattform::Result<bool> an() override {
    std::lock_guard lock(m_);
    ++pruefungen_;
    return an_;
  }
  plattform::Result<Json> runde(const Json& body) override {
    std::unique_lock lock(m_);
    anfragen_.push_back(body);
    cv_.wait(lock, [&] { return !gesperrt_; });
    if (werfen_) throw std::runtime_error("lost");
    if (!antworten_.empty()) {
      auto a = std::move(antworten_.front());
      antworten_.pop_front();
      return a;
    }
    if (immer_) return *immer_;
    return plattform::fail(plattform::ErrorKind::Failed, "Not scripted");
  }

 private:
  mutable std::mutex m_;
  std::condition_variable cv_;
  std::deque<plattform::Result<Json>> antworten_;
  std::optional<Json> immer_;
  plattform::Result<bool> an_ = true;
  std::vector<Json> anfragen_;
  int pruefungen_ = 0;
  bool werfen_ = false;
  bool gesperrt_ = false;
};

// Frames until neither the exchange nor the check runs (or the time is up).
inline bool warten(Chat& c, bool signed_in = true, double jetzt = 0,
                   std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  return testsupport::eventually([&] {
    c.angemeldet(nullptr, signed_in, jetzt);
    return !c.laufend && !c.pruefung;
  }, limit);
}

// A chat that is signed in with the assistant available, over `netz`.
inline Chat bereit(std::shared_ptr<Netz> netz, Lang lang = Lang::En) {
  Chat c;
  c.netz = std::move(netz);
  c.app = "cellaro";
  c.werkzeuge = {Json{{"name", "set_cell"}}, Json{{"name", "share_file"}}};
  c.war_angemeldet = true;
  c.zustand = Verfuegbarkeit::Ja;
  c.sprache = lang;
  return c;
}

inline Json aufruf(std::string id, std::string name, Json args = Json::object()) {
  return Json{{"id", std::move(id)}, {"name", std::move(name)}, {"args", std::move(args)}};
}

}  // namespace konto_ui::ki::testing
