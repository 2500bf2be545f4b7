// Saving the settings: the checks that keep a faulty copy in the window, the saves queued in
// the order asked, and the one at the service whose end lets the next one go.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "plattform/chars.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/settings/settings.h"
#include "postiva/ui/text.h"

namespace postiva::ui::settings {

// Written by the job's thread once the copy reached the service or was refused.
struct Flight {
  std::mutex m;
  std::condition_variable cv;
  bool finished = false;
  bool saved = false;

  void finish(bool ok) {
    {
      std::lock_guard hold(m);
      if (finished) return;
      finished = true;
      saved = ok;
    }
    cv.notify_all();
  }
  // At exit, on a job thread: the saves after this one wait until it has ended.
  void wait(std::chrono::seconds most) {
    std::unique_lock hold(m);
    cv.wait_for(hold, most, [this] { return finished; });
  }
  std::optional<bool> result() {
    std::lock_guard hold(m);
    return finished ? std::optional<bool>(saved) : std::nullopt;
  }
};

namespace {

bool blank(std::string_view s) { return plattform::trim(s).empty(); }

void rule_problems(const State& s, std::vector<Problem>& out) {
  for (std::size_t i = 0; i < s.rules.size(); ++i) {
    const model::Rule& r = s.rules[i];
    if (r.conditions.empty() || r.actions.empty()) continue;  // never sent
    for (std::size_t j = 0; j < r.conditions.size(); ++j) {
      model::Condition c = r.conditions[j];
      if (const std::string* t = condition_text(c); t && blank(*t))
        out.push_back({Tab::Rules, Problem::Field::ConditionText, i, j});
    }
    for (std::size_t k = 0; k < r.actions.size(); ++k) {
      if (const auto* move = std::get_if<model::rule_action::Move>(&r.actions[k]); move && move->folder.empty())
        out.push_back({Tab::Rules, Problem::Field::MoveTarget, i, k});
      if (const auto* fwd = std::get_if<model::rule_action::Forward>(&r.actions[k]);
          fwd && !model::Person::parse(fwd->address))
        out.push_back({Tab::Rules, Problem::Field::ForwardAddress, i, k});
    }
  }
}

// Shows the first problem: its page, and a faulty rule's editor.
bool refuse(State& s, std::vector<Problem> problems) {
  s.problems = std::move(problems);
  if (s.problems.empty()) return false;
  const Problem& first = s.problems.front();
  s.tab = first.tab;
  if (first.tab == Tab::Rules) s.editing = first.rule;
  return true;
}

Refresh refresh_for(Save::Kind k) {
  if (k == Save::Kind::Categories || k == Save::Kind::RunRules) return Refresh{true, true, true, false};
  return Refresh{true, false, false, false};
}

// Saves of one copy: the rules run-now saves the rules too.
bool same_copy(const Save& a, const Save& b) {
  const auto rules = [](Save::Kind k) { return k == Save::Kind::Rules || k == Save::Kind::RunRules; };
  if (a.kind == Save::Kind::Categories || b.kind == Save::Kind::Categories) return a.kind == b.kind && a.account == b.account;
  return (a.kind == b.kind || (rules(a.kind) && rules(b.kind))) && a.account == b.account && a.mailbox == b.mailbox;
}

// The job: the copy to the service (and the rules run), its success left in `flight`.
backend::Result<void> carry_out(const Save& s, backend::Backend& b, Flight& flight) {
  backend::Result<void> r;
  switch (s.kind) {
    case Save::Kind::Signature: r = b.save_signature(s.mailbox, s.signature); break;
    case Save::Kind::Rules: r = b.save_rules(s.mailbox, s.rules); break;
    case Save::Kind::Categories: r = b.save_categories(s.categories); break;
    case Save::Kind::Absence: r = b.save_absence(s.mailbox, s.absence); break;
    case Save::Kind::RunRules:
      r = b.save_rules(s.mailbox, s.rules);
      flight.finish(r.has_value());
      if (!r) return r;
      if (auto ran = b.run_rules(s.mailbox); !ran) return backend::fail(std::move(ran.error()));
      return {};
  }
  flight.finish(r.has_value());
  return r;
}

void pump(MailApp& app) {
  Saving& s = app.settings_saving;
  if (s.sending || s.queue.empty()) return;
  s.sending = std::move(s.queue.front());
  s.queue.pop_front();
  s.flight = std::make_shared<Flight>();
  const Refresh refresh = refresh_for(s.sending->kind);
  app.run(
      [save = *s.sending, flight = s.flight](backend::Backend& b) {
        // A job that throws still answers as failed; the queue must not wait on it for ever.
        try {
          return carry_out(save, b, *flight);
        } catch (...) {
          flight->finish(false);
          throw;
        }
      },
      s.sending->toast, refresh);
}

// A refused copy stays for the window; with the window open on it, closing tries again.
void refused(MailApp& app, Save save) {
  Saving& s = app.settings_saving;
  const bool newer = std::any_of(s.queue.begin(), s.queue.end(), [&](const Save& q) { return same_copy(q, save); });
  if (newer) return;  // a later save of the same copy is on its way and carries the newer value
  std::erase_if(s.refused, [&](const Save& r) { return same_copy(r, save); });
  if (app.settings) {
    State& st = *app.settings;
    switch (save.kind) {
      case Save::Kind::Categories:
        if (!st.categories_changed) st.categories = save.categories;
        st.categories_changed = true;
        break;
      case Save::Kind::Signature:
        if (st.mailbox != save.mailbox) break;
        if (!st.signature_changed) st.signature = save.signature;
        st.signature_changed = true;
        break;
      case Save::Kind::Rules:
      case Save::Kind::RunRules:
        if (st.mailbox != save.mailbox) break;
        if (!st.rules_changed) {
          st.rules = save.rules;
          st.editing.reset();
        }
        st.rules_changed = true;
        break;
      case Save::Kind::Absence:
        if (st.mailbox != save.mailbox) break;
        if (!st.absence_changed) {
          st.absence = save.absence;
          st.absence_from = save.absence_from;
          st.absence_until = save.absence_until;
        }
        st.absence_changed = true;
        break;
    }
  }
  s.refused.push_back(std::move(save));
}

}  // namespace

std::vector<model::Rule> sendable(const std::vector<model::Rule>& rules) {
  std::vector<model::Rule> out;
  for (const model::Rule& r : rules)
    if (!r.conditions.empty() && !r.actions.empty()) out.push_back(r);
  return out;
}

std::vector<Problem> check(const State& s) {
  std::vector<Problem> out;
  if (s.absence_changed) {
    if (!blank(s.absence_from) && !compose::parse_time(s.absence_from)) out.push_back({Tab::Absence, Problem::Field::AbsenceFrom, 0, 0});
    if (!blank(s.absence_until) && !compose::parse_time(s.absence_until))
      out.push_back({Tab::Absence, Problem::Field::AbsenceUntil, 0, 0});
  }
  if (s.rules_changed) rule_problems(s, out);
  return out;
}

bool save_all(MailApp& app, State& st) {
  if (refuse(st, check(st))) return false;
  const plattform::Lang l = app.prefs.lang;
  Saving& s = app.settings_saving;
  const auto queue = [&](Save save) {
    save.account = app.account;
    save.mailbox = st.mailbox;
    s.queue.push_back(std::move(save));
  };
  if (st.signature_changed) queue(Save{.kind = Save::Kind::Signature, .signature = st.signature});
  if (st.rules_changed)
    queue(Save{.kind = Save::Kind::Rules, .rules = sendable(st.rules),
               .toast = std::string(text::t(l, "Regeln gespeichert", "Rules saved"))});
  if (st.categories_changed) queue(Save{.kind = Save::Kind::Categories, .categories = st.categories});
  if (st.absence_changed) {
    model::Absence a = st.absence;
    a.from = blank(st.absence_from) ? std::nullopt : compose::parse_time(st.absence_from);
    a.until = blank(st.absence_until) ? std::nullopt : compose::parse_time(st.absence_until);
    const std::string_view toast = a.on ? text::t(l, "Abwesenheitsnotiz eingeschaltet", "Out-of-office reply is on")
                                        : text::t(l, "Abwesenheitsnotiz ausgeschaltet", "Out-of-office reply is off");
    queue(Save{.kind = Save::Kind::Absence, .absence = a, .absence_from = st.absence_from,
               .absence_until = st.absence_until, .toast = std::string(toast)});
  }
  st.signature_changed = st.rules_changed = st.categories_changed = st.absence_changed = false;
  pump(app);
  return true;
}

bool run_rules(MailApp& app, State& st) {
  std::vector<Problem> problems;
  rule_problems(st, problems);
  if (refuse(st, std::move(problems))) return false;
  Saving& s = app.settings_saving;
  s.queue.push_back(Save{.kind = Save::Kind::RunRules, .account = app.account, .mailbox = st.mailbox,
                         .rules = sendable(st.rules),
                         .toast = std::string(text::t(app.prefs.lang, "Regeln angewendet", "Rules applied"))});
  st.rules_changed = false;
  pump(app);
  return true;
}

void flush(MailApp& app) {
  if (app.settings) {
    save_all(app, *app.settings);
    wipe(app.settings->connect_password);
  }
  Saving& s = app.settings_saving;
  std::erase_if(s.queue, [&](const Save& q) { return q.account != app.account; });
  if (s.queue.empty()) return;
  // One job carries out the rest in order, after the one at the service now has ended.
  std::vector<Save> rest(std::make_move_iterator(s.queue.begin()), std::make_move_iterator(s.queue.end()));
  s.queue.clear();
  app.worker.run([rest = std::move(rest), before = s.flight, key = app.account](backend::Backend& b) {
    if (before) before->wait(std::chrono::seconds(5));
    backend::Result<void> last;
    for (const Save& save : rest) {
      Flight f;
      if (auto r = carry_out(save, b, f); !r) last = std::move(r);
    }
    return Answer{answer::Done{std::move(last), std::nullopt, std::nullopt, Refresh{}, key}};
  });
}

void tick(MailApp& app) {
  Saving& s = app.settings_saving;
  std::erase_if(s.queue, [&](const Save& q) { return q.account != app.account; });
  std::erase_if(s.refused, [&](const Save& r) { return r.account != app.account; });
  if (s.sending && s.flight) {
    if (const auto saved = s.flight->result()) {
      Save done = std::move(*s.sending);
      s.sending.reset();
      s.flight.reset();
      if (done.account == app.account) {
        if (*saved) {
          std::erase_if(s.refused, [&](const Save& r) { return same_copy(r, done); });
        } else {
          refused(app, std::move(done));
        }
      }
    }
  }
  pump(app);
}

}  // namespace postiva::ui::settings
