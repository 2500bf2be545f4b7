// A scripted sharing service for the tests: answers by method and path, a record of every
// call, and an optional gate that holds the calls until the test opens it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "konto_ui/teilen.h"
#include "own_threads.h"
#include "testsupport/eventually.h"

namespace konto_ui::teilen::testing {

struct Aufruf {
  std::string method, path;
  std::optional<Json> body;
};

class FakeNetz : public Netz {
 public:
  using Ergebnis = tl::expected<Json, plattform::Error>;

  void answer(std::string method, std::string path, Ergebnis e) {
    std::lock_guard lock(m_);
    script_[{std::move(method), std::move(path)}].push_back(std::move(e));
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
  std::vector<Aufruf> aufrufe() const {
    std::lock_guard lock(m_);
    return calls_;
  }
  // Calls that reached the service (the gate holds them after they are recorded).
  std::size_t count() const { return aufrufe().size(); }

  tl::expected<Json, plattform::Error> json(std::string_view method, std::string_view path, const std::optional<Json>& body) override {
    std::unique_lock lock(m_);
    calls_.push_back({std::string(method), std::string(path), body});
    cv_.wait(lock, [&] { return !held_; });
    auto it = script_.find({std::string(method), std::string(path)});
    if (it == script_.end() || it->second.empty()) return plattform::fail(plattform::ErrorKind::Refused, "Not scripted");
    Ergebnis e = it->second.front();
    if (it->second.size() > 1) it->second.pop_front();
    return e;
  }

 private:
  mutable std::mutex m_;
  std::condition_variable cv_;
  bool held_ = false;
  std::map<std::pair<std::string, std::string>, std::deque<Ergebnis>> script_;
  std::vector<Aufruf> calls_;
};

// Frames until the dialog took its answer (or the time is up).
inline bool wait_idle(Dialog& d, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  return testsupport::eventually([&] {
    d.take_answer();
    return !d.busy();
  }, limit);
}

inline Json shares_answer() {
  return Json::parse(R"({"datei": {"name": "Plan 2027.xlsx"},
    "freigaben": [
      {"id": "p-2", "name": "Grace Hopper", "email": "grace@example.org", "recht": "bearbeiten"},
      {"id": "r-1", "name": "Team Nord", "art": "raum", "raum_art": "gruppe", "anzahl": 6, "recht": "ansehen"},
      {"id": "p-9", "name": "Old Account", "weg": true}
    ]})");
}

inline Json recipients_answer() {
  return Json::parse(R"({
    "raeume": [
      {"id": "r-1", "titel": "Team Nord", "art": "gruppe", "anzahl": 6, "andere": 5},
      {"id": "r-2", "titel": "Vertrieb", "art": "kanal", "anzahl": 12, "andere": 11},
      {"id": "r-3", "titel": "Ada Lovelace", "art": "direkt", "anzahl": 2, "andere": 1}
    ],
    "personen": [
      {"id": "p-2", "name": "Grace Hopper", "email": "grace@example.org"},
      {"id": "p-3", "name": "Alan Turing", "email": "alan@example.org"},
      {"id": "r-1", "name": "Rita Eins"}
    ]})");
}

}  // namespace konto_ui::teilen::testing
