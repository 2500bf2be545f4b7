// The demonstration backend's search over every stored message and the address completion
// from the own mailboxes, the sample colleagues and the people of the stored mail.
#include <algorithm>

#include "demo_internal.h"
#include "postiva/engine/demo.h"
#include "postiva/engine/query.h"
#include "plattform/chars.h"

namespace postiva::demo {

namespace {
constexpr std::size_t max_hits = 60;
constexpr std::size_t max_contacts = 10;
}  // namespace

backend::Result<std::vector<model::Hit>> Demo::search(std::string_view text,
                                                      const std::optional<std::string>& mailbox_id) {
  auto s = open();
  const auto q = query::Query::parse(text);
  std::vector<model::Hit> hits;
  if (q.is_empty()) return hits;
  // Only the newest hits become records: the matches are ranked by date, newest first, the
  // earlier stored first among equal dates.
  std::vector<const Stored*> found;
  query::Query::Folded folded;
  for (const auto& st : s->messages) {
    if (mailbox_id && st.message.mailbox_id != *mailbox_id) continue;
    if (q.matches(st.message, folded)) found.push_back(&st);
  }
  const auto newer = [](const Stored* a, const Stored* b) {
    return a->message.date != b->message.date ? a->message.date > b->message.date : a < b;
  };
  const std::size_t kept = std::min(found.size(), max_hits);
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(), newer);
  found.resize(kept);
  for (const Stored* st : found) {
    const auto& m = st->message;
    model::Hit h;
    h.id = m.id;
    h.mailbox_id = m.mailbox_id;
    h.thread_id = m.thread_id;
    h.folder = m.folder;
    h.subject = m.subject;
    h.to.assign(m.to.begin(), m.to.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, m.to.size())));
    h.preview = m.preview;
    h.from = m.from;
    h.date = m.date;
    h.outgoing = m.own;
    hits.push_back(std::move(h));
  }
  return hits;
}

backend::Result<std::vector<model::Contact>> Demo::contacts(std::string_view typed) {
  auto s = open();
  const std::string q = plattform::to_lower(plattform::trim(typed));
  std::vector<model::Contact> out;
  if (q.empty()) return out;
  auto fits = [&](const model::Person& p) {
    return p.address.find(q) != std::string::npos || plattform::to_lower(p.name).find(q) != std::string::npos;
  };
  auto known = [&](const std::string& address) {
    return std::any_of(out.begin(), out.end(), [&](const auto& c) { return c.person.address == address; });
  };
  for (const auto& box : s->mailboxes) {
    const model::Person p{box.name, box.address};
    if (fits(p)) out.push_back({p, box.shared ? model::ContactKind::Shared : model::ContactKind::Other});
  }
  for (const auto& p : sample::colleagues()) {
    if (fits(p) && !known(p.address)) out.push_back({p, model::ContactKind::Other});
  }
  std::vector<const Stored*> newest;
  for (const auto& st : s->messages) newest.push_back(&st);
  std::stable_sort(newest.begin(), newest.end(),
                   [](const Stored* a, const Stored* b) { return a->message.date > b->message.date; });
  auto offer = [&](const model::Person& p) {
    if (fits(p) && !known(p.address) && !p.address.starts_with("noreply")) {
      out.push_back({p, model::ContactKind::Contact});
    }
  };
  for (const Stored* st : newest) {
    if (st->message.from) offer(*st->message.from);
    for (const auto& p : st->message.to) offer(p);
    for (const auto& p : st->message.cc) offer(p);
  }
  if (out.size() > max_contacts) out.resize(max_contacts);
  return out;
}

}  // namespace postiva::demo
