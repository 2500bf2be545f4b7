// The demonstration backend's browsing and actions: start data, the folder list with its
// filters, orders and pages, conversations, bodies, attachments, the raw form and every verb.
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "demo_internal.h"
#include "postiva/engine/demo.h"
#include "plattform/chars.h"

namespace postiva::demo {

namespace {

constexpr std::size_t page_size = 40;

// In a folder as the list shows it: the flagged view shows flagged mail outside Trash and Junk.
bool listed_in(const model::Message& m, std::string_view folder) {
  if (folder == flagged_view) return m.flagged && !is_trash_or_junk(m.folder);
  return m.folder == folder;
}

// Messages in Trash and Junk are left out unless the user looks from one of them.
bool hides(std::string_view looking_from, const model::Message& m) {
  return !is_trash_or_junk(looking_from) && is_trash_or_junk(m.folder);
}

// What a mention of the user looks like: "@" and the first name, lower-cased.
std::string to_me_name(const State& s) {
  const std::string name = preview(s.me.name);  // its words joined by single blanks
  const std::string first = plattform::to_lower(name.substr(0, name.find(' ')));
  return first.empty() ? std::string() : "@" + first;
}

bool to_me(const std::string& mention, const model::Message& m, const std::vector<std::string>& own) {
  if (!mention.empty() && plattform::to_lower(m.text).find(mention) != std::string::npos) return true;
  return m.to.size() == 1 && m.cc.empty() &&
         std::find(own.begin(), own.end(), m.to.front().address) != own.end();
}

// Unread as the rows count it: the user's own mail never is.
bool counts_unread(const model::Message& m) { return !m.read && !m.own; }

std::string sender_key(const model::Thread& row) {
  if (!row.from) return {};
  return plattform::to_lower(plattform::trim(row.from->name).empty() ? row.from->address : row.from->name);
}

backend::Page drafts_page(const State& s, std::string_view mailbox_id) {
  std::vector<const model::Draft*> mine;
  for (const auto& d : s.drafts) {
    if (d.mailbox_id == mailbox_id) mine.push_back(&d);
  }
  std::stable_sort(mine.begin(), mine.end(), [](auto a, auto b) { return a->changed > b->changed; });
  backend::Page page;
  for (const auto* d : mine) {
    model::Thread row;
    row.id = "entwurf:" + d->id;
    row.subject = d->subject;
    row.preview = preview(d->text);
    row.participants = d->to;
    row.draft_id = d->id;
    row.date = d->changed;
    row.unread = 0;
    row.count = 1;
    row.own = true;
    row.attachment = !d->attachments.empty();
    row.importance = d->importance;
    page.threads.push_back(std::move(row));
  }
  return page;
}

}  // namespace

backend::Result<model::Start> Demo::start() {
  auto s = open();
  s->recount();
  model::Start out;
  out.me = s->me;
  out.mailboxes = s->mailboxes;
  out.categories = s->categories;
  out.calendars = s->calendars;
  out.attachment_limit = size_limit;
  out.upload_limit = size_limit;
  out.recipient_limit = 100;
  out.hosting = true;
  return out;
}

backend::Result<backend::Page> Demo::threads(std::string_view mailbox_id, std::string_view folder,
                                             const backend::ListQuery& query) {
  auto s = open();
  const model::Mailbox* box = s->mailbox(mailbox_id);
  if (box == nullptr) return backend::fail(backend::not_found());
  const auto own = s->own_addresses(mailbox_id);
  const model::Time now = s->clock();
  if (folder == drafts_folder) return drafts_page(s.state, mailbox_id);
  if (box->folder(folder) == nullptr) return backend::fail(backend::failed("Unbekannter Ordner."));

  // One pass links the mailbox's messages into their conversations, in store order; the folder
  // lists those with a message shown in it, in the order the first such was stored.
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  const std::vector<Stored>& all = s->messages;
  std::vector<std::size_t> next(all.size(), none);  // the conversation's next message
  std::vector<std::size_t> first, last;              // by conversation
  std::vector<std::size_t> listed;
  {
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(all.size());
    std::vector<bool> seen;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const auto& m = all[i].message;
      if (m.mailbox_id != mailbox_id) continue;
      const auto [at, fresh] = index.try_emplace(m.thread_id, first.size());
      const std::size_t k = at->second;
      if (fresh) {
        first.push_back(i);
        last.push_back(i);
        seen.push_back(false);
      } else {
        next[last[k]] = i;
        last[k] = i;
      }
      if (seen[k] || !listed_in(m, folder) || (all[i].snoozed_until && *all[i].snoozed_until > now)) continue;
      seen[k] = true;
      listed.push_back(k);
    }
  }
  // The messages of conversation `k` the folder shows.
  const bool hiding = !is_trash_or_junk(folder);
  const auto shown = [&](std::size_t k, auto each) {
    for (std::size_t i = first[k]; i != none; i = next[i])
      if (!hiding || !is_trash_or_junk(all[i].message.folder)) each(all[i]);
  };
  const auto some = [&](std::size_t k, auto test) {
    bool any = false;
    shown(k, [&](const Stored& st) { any = any || test(st.message); });
    return any;
  };

  // What the filters and the order need of a conversation, without building its row.
  struct Candidate {
    std::size_t conversation = 0;
    model::Time date = 0;  // of its newest message in the folder
    bool pinned = false;
  };
  std::vector<Candidate> candidates;
  const std::string me = to_me_name(s.state);
  for (const std::size_t k : listed) {
    if (query.filter == model::Filter::ToMe) {
      // Hidden messages count here too: a mention in the trash still makes it the user's.
      bool mine = false;
      for (std::size_t i = first[k]; i != none && !mine; i = next[i]) mine = to_me(me, all[i].message, own);
      if (!mine) continue;
    }
    Candidate c{k, 0, false};
    bool any = false;
    shown(k, [&](const Stored& st) {
      if (listed_in(st.message, folder) && (!any || st.message.date > c.date)) {
        c.date = st.message.date;
        any = true;
      }
      c.pinned = c.pinned || st.message.pinned;
    });
    if (query.filter == model::Filter::UnreadOnly && !some(k, counts_unread)) continue;
    if (query.filter == model::Filter::FlaggedOnly && !some(k, [](const model::Message& m) { return m.flagged; })) continue;
    if (query.filter == model::Filter::WithAttachment && !some(k, has_real_attachment)) continue;
    if (query.category && !some(k, [&](const model::Message& m) {
          return std::find(m.categories.begin(), m.categories.end(), *query.category) != m.categories.end();
        })) {
      continue;
    }
    if (query.before && !(c.date < *query.before)) continue;
    candidates.push_back(c);
  }

  const auto row_of = [&](const Candidate& c) {
    std::vector<const Stored*> conversation;
    shown(c.conversation, [&](const Stored& st) { conversation.push_back(&st); });
    model::Thread row = State::thread_row(all[first[c.conversation]].message.thread_id, conversation, own);
    row.date = c.date;
    return row;
  };
  backend::Page page;
  if (query.sort == backend::Sort::Newest) {
    // Pinned first, then newest first, then in listing order; only the first page becomes rows.
    std::vector<std::size_t> order(candidates.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto earlier = [&candidates](std::size_t a, std::size_t b) {
      const Candidate& x = candidates[a];
      const Candidate& y = candidates[b];
      if (x.pinned != y.pinned) return x.pinned;
      if (x.date != y.date) return x.date > y.date;
      return a < b;
    };
    const std::size_t kept = std::min(order.size(), page_size);
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept), order.end(), earlier);
    for (std::size_t i = 0; i < kept; ++i) page.threads.push_back(row_of(candidates[order[i]]));
    if (candidates.size() > page_size) page.next = page.threads.back().date;
    return page;
  }

  std::vector<model::Thread> rows;
  rows.reserve(candidates.size());
  for (const Candidate& c : candidates) rows.push_back(row_of(c));
  auto by = [&](auto key) {
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
      const auto ka = key(a);
      const auto kb = key(b);
      if (ka != kb) return ka < kb;
      return a.date > b.date;
    });
  };
  switch (query.sort) {
    case backend::Sort::Newest: break;
    case backend::Sort::Oldest:
      std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.date < b.date; });
      break;
    case backend::Sort::Sender: by(sender_key); break;
    case backend::Sort::Subject: by([](const model::Thread& t) { return normal_subject(t.subject); }); break;
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.pinned && !b.pinned; });
  page.threads = std::move(rows);
  return page;
}

backend::Result<std::vector<model::Message>> Demo::thread(std::string_view mailbox_id, std::string_view thread_id,
                                                          std::string_view folder) {
  auto s = open();
  std::vector<model::Message> out;
  for (const auto& st : s->messages) {
    const auto& m = st.message;
    if (m.mailbox_id == mailbox_id && m.thread_id == thread_id && !hides(folder, m)) out.push_back(m);
  }
  if (out.empty()) return backend::fail(backend::not_found());
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.date < b.date; });
  return out;
}

namespace {
const Stored* find_message(const State& s, std::string_view id) {
  for (const auto& st : s.messages) {
    if (st.message.id == id) return &st;
  }
  return nullptr;
}
}  // namespace

backend::Result<model::Body> Demo::body(std::string_view message_id) {
  auto s = open();
  const Stored* st = find_message(s.state, message_id);
  if (st == nullptr) return backend::fail(backend::not_found());
  return model::Body{st->html, st->message.text, st->message.attachments};
}

backend::Result<backend::Bytes> Demo::attachment(std::string_view message_id, std::string_view attachment_id) {
  auto s = open();
  const Stored* st = find_message(s.state, message_id);
  if (st == nullptr) return backend::fail(backend::not_found());
  const auto& list = st->message.attachments;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].id != attachment_id) continue;
    return i < st->contents.size() ? st->contents[i] : backend::Bytes{};
  }
  return backend::fail(backend::not_found());
}

backend::Result<backend::Bytes> Demo::remote_image(std::string_view, std::string_view) {
  // The demonstration mailbox loads nothing from the network.
  return backend::fail(backend::not_found());
}

backend::Result<backend::Bytes> Demo::original(std::string_view message_id) {
  auto s = open();
  const Stored* st = find_message(s.state, message_id);
  if (st == nullptr) return backend::fail(backend::not_found());
  const auto& m = st->message;
  std::string raw = "From: ";
  if (m.from) raw += plattform::trim(m.from->name).empty() ? m.from->address : m.from->name + " <" + m.from->address + ">";
  raw += "\r\nTo: ";
  for (std::size_t i = 0; i < m.to.size(); ++i) raw += (i ? ", " : "") + m.to[i].full();
  raw += "\r\nSubject: " + m.subject + "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n";
  for (char c : m.text) {
    if (c == '\n') raw += '\r';
    raw += c;
  }
  raw += "\r\n";
  return backend::Bytes(raw.begin(), raw.end());
}

backend::Result<model::Count> Demo::act(const model::Action& action) {
  auto s = open();
  model::Mailbox* box = s->mailbox(action.mailbox_id);
  if (box == nullptr) return backend::fail(backend::not_found());
  const bool moves = std::holds_alternative<model::verb::Archive>(action.verb) ||
                     std::holds_alternative<model::verb::Delete>(action.verb) ||
                     std::holds_alternative<model::verb::DeleteForever>(action.verb) ||
                     std::holds_alternative<model::verb::Spam>(action.verb) ||
                     std::holds_alternative<model::verb::NotSpam>(action.verb) ||
                     std::holds_alternative<model::verb::Move>(action.verb);
  if (const auto* move = std::get_if<model::verb::Move>(&action.verb); move && box->folder(move->folder) == nullptr) {
    return backend::fail(backend::failed("Unbekannter Zielordner."));
  }
  auto listed = [](const std::vector<std::string>& list, const std::string& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
  };
  model::Count count = 0;
  std::vector<bool> removed(s->messages.size(), false);
  for (std::size_t i = 0; i < s->messages.size(); ++i) {
    auto& st = s->messages[i];
    auto& m = st.message;
    if (m.mailbox_id != action.mailbox_id) continue;
    const bool chosen = listed(action.ids, m.id) ||
                        (listed(action.threads, m.thread_id) && !hides(action.folder, m) &&
                         (!moves || action.folder.empty() || listed_in(m, action.folder)));
    if (!chosen) continue;
    bool counted = true;
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          namespace verb = model::verb;
          if constexpr (std::is_same_v<V, verb::MarkRead>) m.read = true;
          else if constexpr (std::is_same_v<V, verb::MarkUnread>) m.read = false;
          else if constexpr (std::is_same_v<V, verb::Flag>) m.flagged = true;
          else if constexpr (std::is_same_v<V, verb::Unflag>) {
            m.flagged = false;
            m.follow_up.reset();
          } else if constexpr (std::is_same_v<V, verb::Pin>) m.pinned = true;
          else if constexpr (std::is_same_v<V, verb::Unpin>) m.pinned = false;
          else if constexpr (std::is_same_v<V, verb::Archive>) m.folder = std::string(archive_folder);
          else if constexpr (std::is_same_v<V, verb::Delete>) {
            if (m.folder == trash) removed[i] = true;
            else m.folder = std::string(trash);
          } else if constexpr (std::is_same_v<V, verb::DeleteForever>) {
            removed[i] = is_trash_or_junk(m.folder);
            counted = removed[i];
          } else if constexpr (std::is_same_v<V, verb::Spam>) {
            m.folder = std::string(junk);
            m.spam = true;
          } else if constexpr (std::is_same_v<V, verb::NotSpam>) {
            m.folder = std::string(inbox);
            m.spam = false;
          } else if constexpr (std::is_same_v<V, verb::Move>) m.folder = v.folder;
          else if constexpr (std::is_same_v<V, verb::Categories>) m.categories = v.names;
          else if constexpr (std::is_same_v<V, verb::Snooze>) st.snoozed_until = v.until;
          else {
            if (v.mark) {
              m.follow_up = v.mark;
              m.flagged = !v.mark->done;
            } else {
              m.follow_up.reset();
            }
          }
        },
        action.verb);
    if (counted) ++count;
  }
  std::vector<Stored> kept;
  kept.reserve(s->messages.size());
  for (std::size_t i = 0; i < s->messages.size(); ++i) {
    if (!removed[i]) kept.push_back(std::move(s->messages[i]));
  }
  s->messages = std::move(kept);
  s->recount();
  s->news.push_back(model::push::Changed{action.mailbox_id});
  return count;
}

}  // namespace postiva::demo
