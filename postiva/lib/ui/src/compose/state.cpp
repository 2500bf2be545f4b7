// Opening, saving and closing mail editors. Saves of one draft go out one at a time: a change
// made while a save is on its way waits as the newest copy and goes out when that save has
// answered, so that an older copy answered late never overwrites a newer one at the service.
#include <algorithm>
#include <utility>

#include "internal.h"
#include "plattform/chars.h"
#include "plattform/format.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::compose {

namespace {

constexpr double pause_seconds = 1.5;
constexpr double recheck_seconds = 0.4;
// Typing without a pause is saved all the same, and is on the machine meanwhile.
constexpr double longest_wait_seconds = 10;
// The copy on the machine is at most this far behind the screen; writes are coalesced to it.
constexpr double keep_every_seconds = 1;
constexpr std::string_view drafts_folder = "entwuerfe";

void queue_save(MailApp& app, const model::Draft& draft, Refresh refresh) {
  app.worker.run([d = draft, key = app.account, refresh](backend::Backend& b) {
    auto saved = b.save_draft(d);
    return Answer{answer::Stored{std::move(saved), key, d, refresh}};
  });
}

Refresh merged(Refresh a, const Refresh& b) {
  a.start = a.start || b.start;
  a.list = a.list || b.list;
  a.thread = a.thread || b.thread;
  a.calendar = a.calendar || b.calendar;
  return a;
}

// A change stamped since the keeping last looked: the text on screen is neither on the machine
// nor confirmed by the service.
void note_changes(Compose& c) {
  if (c.changed_at && c.changed_at != c.seen_change) {
    c.unkept = true;
    c.confirmed = false;
  }
  c.seen_change = c.changed_at;
}

bool can_keep(const MailApp& app) { return app.signed_in && static_cast<bool>(app.services.keep_drafts); }

// Puts the editor's text on the machine; a failure is remembered (and said once) so that the
// editor shows it and the next frames try again.
void keep_text(MailApp& app, Compose& c, double now) {
  if (!can_keep(app)) return;
  c.kept_at = now;
  auto written = app.keep(app.account, clean(c.draft));
  if (written) {
    c.unkept = false;
    c.keep_error.reset();
    return;
  }
  if (!c.keep_error)
    app.alert(written.error(), plattform::fill(text::t(app.prefs.lang, "Der Entwurf konnte auf diesem Gerät nicht behalten werden: {}",
                                                       "The draft could not be kept on this computer: {}"),
                                               {""}));
  c.keep_error = std::move(written.error());
}

// Saves the open editor's unsaved changes before another takes its place.
void save_changes(MailApp& app) {
  if (!app.compose || !app.compose->changed_at) return;
  note_changes(*app.compose);
  if (app.compose->unkept) keep_text(app, *app.compose, app.compose->kept_at.value_or(0));
  app.compose->changed_at.reset();
  app.compose->seen_change.reset();
  app.compose->stored = true;
  store(app, app.compose->draft, Refresh{true});
}

}  // namespace

// An editor leaves the screen: uploads still on their way stay with its draft when that draft
// lives on (stored), and are dropped with it otherwise.
void retire(MailApp& app, Compose&& c) {
  if (!c.stored) return;
  for (const Pending& p : c.uploading) app.desk.orphans.push_back(Orphan{p.token, c.draft});
}

void replace_open(MailApp& app, Compose c) {
  if (app.compose) retire(app, std::move(*app.compose));
  app.compose = std::move(c);
}

Compose Compose::from_draft(model::Draft draft, std::uint64_t serial) {
  Compose c;
  c.show_cc = !draft.cc.empty() || !draft.bcc.empty();
  c.draft = std::move(draft);
  c.draft.client_id.clear();  // the editor holds it (the caller hands on a kept one)
  c.client_id = model::new_id();
  c.serial = serial;
  c.stored = true;
  return c;
}

bool Compose::commit_row(int r) {
  if (r < 0 || r > 2) return true;
  std::vector<model::Person>& list = r == 0 ? draft.to : r == 1 ? draft.cc : draft.bcc;
  const std::string text = std::exchange(typing[r], {});
  bool all = true;
  for (const std::string_view entry : split_recipients(text)) {
    const std::string piece(plattform::trim(entry));
    if (piece.empty()) continue;
    // What is no address stays as a marked recipient, so that nothing typed is dropped; the
    // send check refuses it.
    model::Person p = model::Person::parse(piece).value_or(model::Person{"", piece});
    if (!sendable(p.address)) all = false;
    p.name = one_line(p.name);
    p.address = one_line(p.address);
    const bool there = std::any_of(list.begin(), list.end(), [&p](const model::Person& o) { return o.address == p.address; });
    if (!there) list.push_back(std::move(p));
  }
  return all;
}

bool Compose::commit_typing() {
  bool all = true;
  for (int r = 0; r < 3; ++r) all = commit_row(r) && all;
  return all;
}

model::Draft draft_in(const model::Mailbox& box) {
  model::Draft d;
  d.id = model::new_id();
  d.mailbox_id = box.id;
  d.from = box.senders.empty() ? std::string() : box.senders.front().address;
  d.keep_attachments = true;
  return d;
}

std::optional<model::Draft> fresh_draft(const MailApp& app) {
  if (!app.start || app.start->mailboxes.empty()) return std::nullopt;
  const auto& boxes = app.start->mailboxes;
  auto box = std::find_if(boxes.begin(), boxes.end(), [&app](const model::Mailbox& m) { return m.id == app.mailbox; });
  if (box == boxes.end()) box = boxes.begin();
  return draft_in(*box);
}

void new_mail(MailApp& app) {
  std::optional<model::Draft> d = fresh_draft(app);
  if (!d) return;
  save_changes(app);
  ++app.editor_serial;
  Compose c = Compose::from_draft(std::move(*d), app.editor_serial);
  c.stored = false;
  replace_open(app, std::move(c));
  app.prefs.page = Page::Mail;
}

void mail_to(MailApp& app, std::vector<model::Person> persons, const std::string& subject) {
  new_mail(app);
  if (!app.compose) return;
  for (model::Person& p : persons) p.name = one_line(p.name);
  app.compose->draft.to = std::move(persons);
  app.compose->draft.subject = one_line(subject);
}

void store(MailApp& app, model::Draft draft, Refresh refresh) {
  draft = clean(std::move(draft));
  auto it = app.desk.saving.find(draft.id);
  if (it != app.desk.saving.end()) {
    Refresh r = it->second.next ? merged(it->second.next->second, refresh) : refresh;
    it->second.next = std::make_pair(std::move(draft), r);
    return;
  }
  app.desk.saving[draft.id] = Save{};
  queue_save(app, draft, refresh);
}

std::optional<double> autosave(MailApp& app, double now) {
  if (!app.compose) return std::nullopt;
  Compose& c = *app.compose;
  note_changes(c);
  std::optional<double> again;
  const auto sooner = [&again](double seconds) { again = std::min(again.value_or(seconds), std::max(seconds, 0.0)); };
  if (c.unkept && can_keep(app)) {
    const bool due = std::exchange(c.keep_now, false) || !c.kept_at || now - *c.kept_at >= keep_every_seconds ||
                     now < *c.kept_at;
    if (due) keep_text(app, c, now);
    if (c.unkept) sooner(*c.kept_at + keep_every_seconds - now);
  }
  c.keep_now = false;
  // A close that waited for a copy goes ahead once the machine took the text.
  if (c.close_pending && !c.unkept && !c.keep_error) {
    close(app);
    return again;
  }
  if (!c.changed_at) {
    c.unsaved_since.reset();
    return again;
  }
  if (!c.unsaved_since) c.unsaved_since = *c.changed_at;
  if (now - *c.changed_at > pause_seconds || now - *c.unsaved_since >= longest_wait_seconds) {
    c.changed_at.reset();
    c.seen_change.reset();
    c.unsaved_since.reset();
    c.stored = true;
    store(app, c.draft, Refresh{true, app.folder == drafts_folder});
    return again;
  }
  sooner(recheck_seconds);
  return again;
}

bool newer_than(const MailApp& app, const model::Draft& answered) {
  if (app.desk.saving.contains(answered.id)) return true;
  const auto differs = [&answered](const Compose& c) { return c.draft.id == answered.id && clean(c.draft) != answered; };
  if (app.compose && differs(*app.compose)) return true;
  return std::any_of(app.reopen.begin(), app.reopen.end(), differs);
}

model::Draft newest(const MailApp& app, const model::Draft& draft) {
  if (app.compose && app.compose->draft.id == draft.id) return clean(app.compose->draft);
  for (const Compose& c : app.reopen)
    if (c.draft.id == draft.id) return clean(c.draft);
  return draft;
}

void save_now(MailApp& app) { save_changes(app); }

void discard(MailApp& app) {
  if (!app.compose) return;
  Compose c = std::move(*app.compose);
  app.compose.reset();
  app.unkeep(c.draft.id);
  std::erase_if(app.desk.orphans, [&c](const Orphan& o) { return o.draft.id == c.draft.id; });
  if (!c.stored) return;
  auto it = app.desk.saving.find(c.draft.id);
  if (it != app.desk.saving.end()) {
    // The save on its way would bring the draft back after the deletion: delete after it.
    it->second.next.reset();
    it->second.say_saved = false;
    it->second.delete_after = true;
    return;
  }
  const std::string id = c.draft.id;
  app.run([id](backend::Backend& b) { return b.delete_draft(id); }, std::nullopt,
          Refresh{true, app.folder == drafts_folder});
}

void drop_untouched(MailApp& app) {
  if (app.compose && !app.compose->edited && !app.compose->stored) app.compose.reset();
}

void close(MailApp& app) {
  if (!app.compose) return;
  Compose& open = *app.compose;
  if (!open.edited && !open.stored) {
    app.compose.reset();
    return;
  }
  note_changes(open);
  if (open.unkept || open.keep_error) keep_text(app, open, open.kept_at.value_or(0));
  // No copy of the text anywhere yet: the editor stays with it until the machine or the
  // service has one.
  const bool copy = open.confirmed || (can_keep(app) && !open.unkept && !open.keep_error);
  if (!copy) {
    open.close_pending = true;
    if (open.changed_at || !app.desk.saving.contains(open.draft.id)) {
      open.changed_at.reset();
      open.seen_change.reset();
      open.stored = true;
      store(app, open.draft, Refresh{true});
    }
    app.desk.saving[open.draft.id].say_saved = true;
    return;
  }
  Compose c = std::move(open);
  app.compose.reset();
  c.changed_at.reset();
  c.stored = true;
  store(app, c.draft, Refresh{true});
  app.desk.saving[c.draft.id].say_saved = true;
  retire(app, std::move(c));
}

void take_editors(MailApp& app) {
  // A confirmed discard counts only while the editor that asked still shows that draft.
  if (app.discard_confirmed) {
    const dialogs::then::DiscardDraft asked = *std::exchange(app.discard_confirmed, std::nullopt);
    if (app.compose && app.compose->draft.id == asked.draft && app.compose->serial == asked.editor) discard(app);
  }
  for (EditorFor& e : std::exchange(app.editors_for, {})) {
    Compose c = Compose::from_draft(std::move(e.draft), e.id);
    if (e.client_id) c.client_id = std::move(*e.client_id);
    c.send_error = std::move(e.error);
    c.send_unknown = e.unknown;
    if (e.edited) {
      c.edited = true;
      c.changed_at = 0.0;
    }
    if (e.show) {
      save_changes(app);
      replace_open(app, std::move(c));
    } else {
      app.reopen.push_back(std::move(c));
    }
  }
  if (!app.compose && !app.reopen.empty()) {
    app.compose = std::move(app.reopen.front());
    app.reopen.erase(app.reopen.begin());
  }
}

void stored(MailApp& app, const answer::Stored& a, bool kept) {
  auto it = app.desk.saving.find(a.draft.id);
  if (it == app.desk.saving.end() || a.account != app.account) return;
  const bool ok = a.result.has_value();
  app.desk.last_saved[a.draft.id] = Outcome{ok, ok || kept};
  Save& s = it->second;
  const bool pending_close = app.compose && app.compose->draft.id == a.draft.id && app.compose->close_pending;
  if (ok && !s.next && app.compose && app.compose->draft.id == a.draft.id) {
    Compose& c = *app.compose;
    note_changes(c);
    if (!c.changed_at && clean(c.draft) == a.draft) {
      c.confirmed = true;
      c.unkept = false;
      c.keep_error.reset();
    }
  }
  if (s.next) {
    auto [draft, refresh] = std::move(*s.next);
    s.next.reset();
    queue_save(app, draft, refresh);
    return;
  }
  if (s.say_saved) {
    if (ok) app.toast(std::string(text::t(app.prefs.lang, "Entwurf gespeichert", "Draft saved")));
    else if (kept) app.toast(std::string(text::t(app.prefs.lang, "Der Entwurf bleibt auf diesem Gerät, bis er gespeichert werden kann.",
                                       "The draft stays on this computer until it can be saved.")));
  }
  const bool delete_after = s.delete_after;
  app.desk.saving.erase(it);
  // The editor that waited for a copy closes now that the service has its text.
  if (pending_close && app.compose->confirmed) {
    Compose c = std::move(*app.compose);
    app.compose.reset();
    retire(app, std::move(c));
  }
  if (delete_after) {
    const std::string id = a.draft.id;
    app.unkeep(id);
    app.run([id](backend::Backend& b) { return b.delete_draft(id); }, std::nullopt,
            Refresh{true, app.folder == drafts_folder});
  }
}

bool contacts(MailApp& app, std::vector<model::Contact> list, std::uint64_t request) {
  if (!app.compose || app.compose->asked != request) return false;
  app.compose->suggestions = std::move(list);
  return true;
}

void signed_out(MailApp& app, const std::string& old_account) {
  if (app.compose && app.compose->changed_at) app.keep(old_account, clean(app.compose->draft));
  for (const Compose& c : app.reopen) app.keep(old_account, clean(c.draft));
  for (auto& [id, s] : app.desk.saving)
    if (s.next) app.keep(old_account, s.next->first);
  for (const Orphan& o : app.desk.orphans) app.keep(old_account, clean(o.draft));
  app.compose.reset();
  app.reopen.clear();
  app.desk = Desk{};
}

void flush(MailApp& app) {
  // Nothing answers in turn any more: what waits goes out now, and is on the machine first.
  auto direct = [&app](const model::Draft& d, Refresh r) {
    app.keep(app.account, d);
    queue_save(app, d, r);
  };
  for (const Compose& c : std::exchange(app.reopen, {})) direct(clean(c.draft), Refresh{});
  for (auto& [id, s] : app.desk.saving)
    if (s.next) direct(s.next->first, Refresh{});
  if (app.compose && app.compose->changed_at) {
    app.compose->changed_at.reset();
    app.compose->stored = true;
    direct(clean(app.compose->draft), Refresh{true});
  }
}

}  // namespace postiva::ui::compose
