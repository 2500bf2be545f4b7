// The headless harness of the mail window's state: a fake account host, the machine's kept
// drafts and notifications, and the services that reach them.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "postiva/engine/recur.h"
#include "testsupport/eventually.h"
#include "postiva/ui/mail_app.h"

namespace postiva::ui::harness {

inline constexpr std::int64_t epoch = 1'767'000'000'000;

// The wall clock of the tests, which the demonstration office, the frames of a window test and
// the calendar's "today" read instead of the system's: 08:00 local on one fixed Wednesday, so a
// test sees the same days whatever the real date, until a test moves it.
inline constexpr std::int64_t fixed_day = 1'781'092'800'000;  // 2026-06-10, noon UTC
inline std::atomic<std::int64_t>& wall() {
  static std::atomic<std::int64_t> at{recur::day_start(fixed_day) + 8 * 3'600'000};
  return at;
}
inline model::Time now() { return wall().load(); }

inline Frame at(double seconds) { return Frame{epoch + static_cast<std::int64_t>(seconds * 1000), seconds}; }

// One logic step at `frame` with nothing left to answer: the worker was idle before the step,
// so every answer had been sent and the step took it, and the step started no new job. Checking
// only after the step could miss an answer sent (and counted off) just after the step drained.
inline bool quiet_step(MailApp& app, const Frame& frame) {
  const bool idle = app.worker.busy() == 0;
  app.logic(frame);
  return idle && app.worker.busy() == 0;
}

// Logic steps at `frame` until `done` holds; false when it never does.
inline bool steps_until(MailApp& app, const std::function<bool()>& done, const Frame& frame) {
  return testsupport::eventually([&] {
    app.logic(frame);
    return done();
  });
}

// Logic steps at `frame` until one of them has nothing left to answer.
inline bool settles(MailApp& app, const Frame& frame) {
  return testsupport::eventually([&] { return quiet_step(app, frame); });
}

// The news wait of the demonstration office ends within a second, so that a test ends soon.
inline worker::Options quick() {
  worker::Options o;
  o.wait_seconds = 1;
  return o;
}

class FakeHost final : public AccountHost {
 public:
  Account state = account::SignedOut{};
  std::vector<AccountCommand> sent;
  Account status() override { return state; }
  std::optional<plattform::Error> problem() override { return std::nullopt; }
  void send(AccountCommand c) override { sent.push_back(std::move(c)); }
  void sign_in(std::string email) { state = account::SignedIn{"Anna", std::move(email), ""}; }
};

// The drafts the host keeps on the machine, by account, and the notifications it showed.
struct Machine {
  std::map<std::string, std::vector<model::Draft>> drafts;
  std::vector<std::pair<std::string, std::string>> notes;
  int writes = 0;
  bool full = false;       // every write fails as on a full disk
  KeptDrafts damaged{};    // what reading says beside the drafts (a damaged file set aside)
};

inline Services services(const std::shared_ptr<Machine>& machine, std::shared_ptr<AccountHost> host) {
  Services s;
  s.notify = [machine](const std::string& title, const std::string& text) { machine->notes.emplace_back(title, text); };
  s.account_host = std::move(host);
  s.keep_drafts = [machine](const std::string& account, const std::vector<model::Draft>& d) -> plattform::Result<void> {
    ++machine->writes;
    if (machine->full) return plattform::fail(plattform::ErrorKind::Io, "No space left on device");
    if (d.empty()) machine->drafts.erase(account);
    else machine->drafts[account] = d;
    return {};
  };
  s.kept_drafts = [machine](const std::string& account) {
    KeptDrafts k = machine->damaged;
    auto it = machine->drafts.find(account);
    if (it != machine->drafts.end()) k.drafts = it->second;
    return k;
  };
  return s;
}

inline model::Draft mail(std::string id) {
  model::Draft d;
  d.id = std::move(id);
  d.mailbox_id = "p1";
  d.to = {model::Person{"", "info@brandt-bau.example"}};
  d.subject = "Angebot";
  return d;
}

inline std::vector<std::string> kept_ids(const std::vector<model::Draft>& drafts) {
  std::vector<std::string> ids;
  for (const auto& d : drafts) ids.push_back(d.id);
  return ids;
}

}  // namespace postiva::ui::harness
