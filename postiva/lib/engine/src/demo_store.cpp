// The demonstration store: ids, folder counts, thread rows, delivery between the user's own
// mailboxes with the rules of the receiving one, and the small text and date helpers.
#include <algorithm>
#include <array>
#include <chrono>

#include "demo_internal.h"
#include "postiva/engine/demo.h"
#include "postiva/engine/recur.h"
#include "plattform/chars.h"
#include "plattform/utf8.h"

namespace postiva::demo {

namespace {

bool is_own(const std::vector<std::string>& own, const std::string& address) {
  return std::find(own.begin(), own.end(), address) != own.end();
}

}  // namespace

bool has_real_attachment(const model::Message& m) {
  return std::any_of(m.attachments.begin(), m.attachments.end(), [](const auto& a) { return !a.inline_; });
}

std::string display(const model::Person& person) {
  return plattform::trim(person.name).empty() ? person.address : person.name;
}

// [SECTION] State

std::string State::id(std::string_view prefix) {
  ++counter;
  return std::string(prefix) + std::to_string(counter);
}

model::Mailbox* State::mailbox(std::string_view mailbox_id) {
  for (auto& m : mailboxes) {
    if (m.id == mailbox_id) return &m;
  }
  return nullptr;
}

std::vector<std::string> State::own_addresses(std::string_view mailbox_id) const {
  std::vector<std::string> out;
  for (const auto& m : mailboxes) {
    if (m.id != mailbox_id) continue;
    for (const auto& p : m.senders) out.push_back(p.address);
    break;
  }
  return out;
}

void State::recount() {
  const model::Time now = clock();
  for (auto& box : mailboxes) {
    for (auto& folder : box.folders) {
      if (folder.role == model::Role::Drafts) {
        folder.total = static_cast<model::Count>(
            std::count_if(drafts.begin(), drafts.end(), [&](const auto& d) { return d.mailbox_id == box.id; }));
        folder.unread = 0;
        continue;
      }
      model::Count total = 0;
      model::Count unread = 0;
      for (const auto& s : messages) {
        const auto& m = s.message;
        if (m.mailbox_id != box.id) continue;
        if (s.snoozed_until && *s.snoozed_until > now) continue;
        const bool in = folder.role == model::Role::Flagged ? m.flagged && !is_trash_or_junk(m.folder)
                                                            : m.folder == folder.key;
        if (!in) continue;
        ++total;
        if (!m.read && !m.own) ++unread;
      }
      const bool never_unread = folder.role == model::Role::Sent || folder.role == model::Role::Trash ||
                                folder.role == model::Role::Flagged;
      folder.total = total;
      folder.unread = never_unread ? 0 : unread;
    }
  }
}

model::Thread State::thread_row(std::string_view thread_id, const std::vector<const Stored*>& messages,
                                const std::vector<std::string>& own) {
  model::Thread row;
  row.id = std::string(thread_id);
  row.count = 0;
  if (messages.empty()) return row;

  const Stored* latest = messages.front();
  const Stored* earliest = messages.front();
  for (const Stored* s : messages) {
    if (s->message.date >= latest->message.date) latest = s;
    if (s->message.date < earliest->message.date) earliest = s;
  }

  std::vector<const Stored*> newest_first = messages;
  std::stable_sort(newest_first.begin(), newest_first.end(),
                   [](const Stored* a, const Stored* b) { return a->message.date > b->message.date; });
  auto take = [&](const model::Person& p) {
    if (row.participants.size() >= 8 || is_own(own, p.address)) return;
    for (const auto& q : row.participants) {
      if (q.address == p.address) return;
    }
    row.participants.push_back(p);
  };
  for (const Stored* s : newest_first) {
    if (s->message.from) take(*s->message.from);
    for (const auto& p : s->message.to) take(p);
    for (const auto& p : s->message.cc) take(p);
  }

  for (const Stored* s : messages) {
    for (const auto& c : s->message.categories) {
      if (std::find(row.categories.begin(), row.categories.end(), c) == row.categories.end()) {
        row.categories.push_back(c);
      }
    }
  }

  row.subject = earliest->message.subject;
  row.preview = latest->message.preview;
  row.date = latest->message.date;
  row.from = latest->message.from;
  row.own = latest->message.own;
  row.count = static_cast<model::Count>(messages.size());
  for (const Stored* s : messages) {
    const auto& m = s->message;
    if (!m.read && !m.own) ++row.unread;
    row.attachment = row.attachment || has_real_attachment(m);
    row.flagged = row.flagged || m.flagged;
    row.pinned = row.pinned || m.pinned;
    row.error = row.error || (m.delivery && (m.delivery->status == model::DeliveryStatus::Partial ||
                                              m.delivery->status == model::DeliveryStatus::Failed));
    row.invite = row.invite || m.invite.has_value();
    if (m.importance == model::Importance::High) row.importance = model::Importance::High;
    if (s->snoozed_until && (!row.snoozed_until || *s->snoozed_until > *row.snoozed_until)) {
      row.snoozed_until = s->snoozed_until;
    }
  }
  return row;
}

void State::route(const Stored& sent) {
  std::vector<std::string> targets;
  auto aim = [&](const model::Person& p) {
    for (const auto& box : mailboxes) {
      const bool here = std::any_of(box.senders.begin(), box.senders.end(),
                                    [&](const auto& s) { return s.address == p.address; });
      if (!here) continue;
      if (std::find(targets.begin(), targets.end(), box.id) == targets.end()) targets.push_back(box.id);
      return;
    }
  };
  for (const auto& p : sent.message.to) aim(p);
  for (const auto& p : sent.message.cc) aim(p);
  for (const auto& p : sent.message.bcc) aim(p);

  for (const auto& target : targets) {
    Stored copy = sent;
    auto& m = copy.message;
    m.bcc.clear();
    copy.send_at.reset();
    copy.draft.reset();
    m.id = id("m");
    m.mailbox_id = target;
    m.folder = std::string(inbox);
    m.read = m.flagged = m.pinned = m.own = false;
    m.delivery.reset();
    m.categories.clear();
    const std::string normal = normal_subject(m.subject);
    for (const auto& s : messages) {
      if (s.message.mailbox_id == target && normal_subject(s.message.subject) == normal) {
        m.thread_id = s.message.thread_id;
        break;
      }
    }
    messages.push_back(std::move(copy));
    const std::size_t position = messages.size() - 1;
    apply_rules(position);
    const auto& arrived = messages[position].message;
    if (arrived.folder == inbox) {
      news.push_back(model::push::New{target, arrived.from ? display(*arrived.from) : std::string(),
                                      arrived.subject, arrived.thread_id});
    }
    news.push_back(model::push::Changed{target});
  }
}

bool State::matches(const model::Condition& condition, const Stored& stored, const std::vector<std::string>& own) {
  const auto& m = stored.message;
  auto in_person = [](const model::Person& p, const std::string& text) {
    return contains(p.address, text) || contains(p.name, text);
  };
  return std::visit(
      [&](const auto& c) -> bool {
        using C = std::decay_t<decltype(c)>;
        namespace cond = model::condition;
        if constexpr (std::is_same_v<C, cond::From>) {
          return m.from && in_person(*m.from, c.text);
        } else if constexpr (std::is_same_v<C, cond::To>) {
          return std::any_of(m.to.begin(), m.to.end(), [&](const auto& p) { return in_person(p, c.text); }) ||
                 std::any_of(m.cc.begin(), m.cc.end(), [&](const auto& p) { return in_person(p, c.text); });
        } else if constexpr (std::is_same_v<C, cond::Subject>) {
          return contains(m.subject, c.text);
        } else if constexpr (std::is_same_v<C, cond::Text>) {
          return contains(m.text, c.text);
        } else if constexpr (std::is_same_v<C, cond::HasAttachment>) {
          return has_real_attachment(m);
        } else if constexpr (std::is_same_v<C, cond::Important>) {
          return m.importance == model::Importance::High;
        } else if constexpr (std::is_same_v<C, cond::OnlyToMe>) {
          return m.cc.empty() && m.to.size() == 1 && is_own(own, m.to.front().address);
        } else {
          return std::any_of(m.cc.begin(), m.cc.end(), [&](const auto& p) { return is_own(own, p.address); });
        }
      },
      condition);
}

bool State::apply_rules(std::size_t position, bool run_now) {
  const model::Mailbox* box = mailbox(messages[position].message.mailbox_id);
  if (box == nullptr) return false;
  const std::vector<model::Rule> rules = box->rules;
  const std::vector<std::string> own = own_addresses(box->id);
  const model::Message& at = messages[position].message;
  const bool answered = run_now && std::any_of(messages.begin(), messages.end(), [&](const Stored& s) {
    return s.message.own && s.message.mailbox_id == at.mailbox_id && s.message.thread_id == at.thread_id;
  });
  bool matched = false;
  std::vector<std::string> forwards;
  for (const auto& rule : rules) {
    if (!rule.enabled || rule.conditions.empty()) continue;
    const bool all = std::all_of(rule.conditions.begin(), rule.conditions.end(),
                                 [&](const auto& c) { return matches(c, messages[position], own); });
    if (!all) continue;
    matched = true;
    auto& m = messages[position].message;
    for (const auto& action : rule.actions) {
      std::visit(
          [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            namespace act = model::rule_action;
            if constexpr (std::is_same_v<A, act::Move>) {
              if (!answered) m.folder = a.folder;
            } else if constexpr (std::is_same_v<A, act::MarkRead>) {
              m.read = true;
            } else if constexpr (std::is_same_v<A, act::Flag>) {
              m.flagged = true;
            } else if constexpr (std::is_same_v<A, act::Pin>) {
              m.pinned = true;
            } else if constexpr (std::is_same_v<A, act::Category>) {
              if (std::find(m.categories.begin(), m.categories.end(), a.name) == m.categories.end()) {
                m.categories.push_back(a.name);
              }
            } else if constexpr (std::is_same_v<A, act::Delete>) {
              if (!answered) m.folder = std::string(trash);
            } else {
              forwards.push_back(a.address);
            }
          },
          action);
    }
    if (rule.stop) break;
  }
  for (const auto& address : forwards) {
    Stored copy = messages[position];
    auto& m = copy.message;
    m.id = id("m");
    m.thread_id = id("t");
    m.folder = std::string(sent_folder);
    m.subject = "WG: " + m.subject;
    m.to = {model::Person{"", address}};
    m.cc.clear();
    m.own = m.read = true;
    m.date = clock();
    messages.push_back(std::move(copy));
  }
  return matched;
}

// [SECTION] Helpers

std::string normal_subject(std::string_view subject) {
  static constexpr std::array<std::string_view, 6> prefixes{"re:", "aw:", "wg:", "fwd:", "fw:", "antwort:"};
  std::string rest(plattform::trim(subject));
  for (;;) {
    rest = plattform::to_lower(rest);
    if (rest.size() < 3) break;
    const auto hit = std::find_if(prefixes.begin(), prefixes.end(), [&](auto p) { return rest.starts_with(p); });
    if (hit == prefixes.end()) break;
    rest = std::string(plattform::trim_start(std::string_view(rest).substr(hit->size())));
  }
  return plattform::to_lower(rest);
}

bool contains(std::string_view text, std::string_view part) {
  return plattform::to_lower(text).find(plattform::to_lower(part)) != std::string::npos;
}

model::Time day_at(date::year_month_day date, std::int64_t days, std::int64_t minutes) {
  const recur::LocalTime local{date::local_days{date} + date::days{days} + std::chrono::minutes{minutes}};
  return recur::from_local(local);
}

date::year_month_day local_date(model::Time time) {
  const model::Time midnight = recur::day_start(time);
  const auto utc_day = date::floor<date::days>(date::sys_time<std::chrono::milliseconds>{std::chrono::milliseconds{time}});
  // The local date is within a day of the UTC one; it is the one whose midnight began this day.
  for (int k : {0, -1, 1}) {
    const date::year_month_day d{utc_day + date::days{k}};
    if (day_at(d, 0, 0) == midnight) return d;
  }
  return date::year_month_day{utc_day};
}

model::Mailbox mailbox(std::string id, std::string address, std::string name, bool shared) {
  model::Mailbox box;
  box.id = std::move(id);
  box.senders = {model::Person{name, address}};
  box.address = std::move(address);
  box.name = std::move(name);
  box.shared = shared;
  box.quota_mb = 5120;
  for (std::string_view key : {inbox, flagged_view, drafts_folder, sent_folder, archive_folder, junk, trash}) {
    model::Folder f;
    f.key = std::string(key);
    f.role = model::role_from_key(key);
    box.folders.push_back(std::move(f));
  }
  return box;
}

std::string preview(std::string_view text, std::size_t chars) {
  std::u32string out;
  bool gap = false;
  for (char32_t c : plattform::decode_utf8(text)) {
    if (plattform::unicode_space(c)) {
      gap = true;
      continue;
    }
    if (gap && !out.empty()) out += U' ';
    gap = false;
    out += c;
  }
  if (out.size() > chars) out.resize(chars);
  return plattform::encode_utf8(out);
}

// [SECTION] Handles

std::unique_ptr<Demo> Demo::empty(std::function<model::Time()> clock) {
  auto store = std::make_shared<Store>();
  State& s = store->state;
  s.clock = std::move(clock);
  s.me = model::Me{"u1", std::string(owner_name), std::string(owner_address), true};
  s.mailboxes.push_back(mailbox("p1", std::string(owner_address), std::string(owner_name), false));
  std::uint8_t colour = 0;
  for (const char* name : {"Kunde", "Angebot", "Rechnung", "Baustelle", "Privat", "Dringend"}) {
    s.categories.push_back(model::Category{name, colour++});
  }
  model::Calendar main;
  main.id = "k1";
  main.name = "Kalender";
  main.own = main.writable = main.main = true;
  s.calendars.push_back(std::move(main));
  return std::make_unique<Demo>(std::move(store));
}

std::unique_ptr<Demo> Demo::sample(std::function<model::Time()> clock) {
  auto demo = empty(std::move(clock));
  sample::fill(*demo->store_);
  demo->open()->recount();
  return demo;
}

Demo::Open Demo::open() { return Open{std::unique_lock(store_->lock), store_->state}; }

std::unique_ptr<backend::Backend> Demo::fork() { return std::make_unique<Demo>(store_); }

}  // namespace postiva::demo
