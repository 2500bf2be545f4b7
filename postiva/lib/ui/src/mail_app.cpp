// The mail window's state: creation, the jobs it hands the worker and the per-frame logic
// that applies their answers and the backend's news.
#include "postiva/ui/mail_app.h"

#include <algorithm>
#include <utility>

#include "app/overload.h"
#include "mail_app_internal.h"
#include "plattform/format.h"
#include "plattform/gui/glyphs.h"
#include "plattform/lang.h"
#include "plattform/log.h"
#include "plattform/utf8.h"
#include "postiva/ui/calendar/attendees.h"  // calendar
#include "postiva/ui/calendar/calendar.h"  // calendar
#include "postiva/ui/text.h"

namespace postiva::ui {

using app::Overload;

namespace {

constexpr double error_seconds = 8.0;
constexpr double undo_seconds = 7.0;
constexpr double plain_seconds = 3.5;
constexpr double countdown_step = 0.25;

// The last part of a written path, when it is a plain name in valid UTF-8.
std::string shown_name(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string name = p.filename().string();
  if (name.empty() || name == "." || name == ".." || !plattform::valid_utf8(name)) return {};
  return name;
}

}  // namespace

std::optional<std::string> account_key(const Account& account) {
  if (const auto* in = std::get_if<account::SignedIn>(&account)) return in->email;
  return std::nullopt;
}

std::vector<std::string> key_threads(bool single, const std::set<std::string>& selected,
                                     const std::optional<std::string>& open_thread) {
  if (single) return open_thread ? std::vector<std::string>{*open_thread} : std::vector<std::string>{};
  return {selected.begin(), selected.end()};
}

std::unique_ptr<MailApp> MailApp::make(std::unique_ptr<backend::Backend> backend, Services services, Prefs prefs,
                                       worker::Waker wake, std::int64_t wall_ms, worker::Options options) {
  auto app = std::make_unique<MailApp>();
  app->prefs = std::move(prefs);
  app->services = std::move(services);
  if (!options.news_held) app->news_stream_ = NewsStream::Open;
  // A job that threw still answers, as a failed change: the window reloads and says so.
  app->worker = worker::Worker<Answer>::start(
      std::move(backend), std::move(wake),
      [](std::string what) {
        // What the job threw is for the log; the window says that the change did not work.
        plattform::log::warn("postiva", "a job failed: {}", what);
        return Answer{answer::Done{
            backend::fail(backend::failed("Das hat gerade nicht geklappt. Bitte versuchen Sie es später erneut.")), {}, {}, {}, {}}};
      },
      std::move(options));
  app->now = wall_ms;
  app->calendar = calendar::State::fresh(app->prefs.calendar_view, app->now);  // calendar
  if (app->services.account_host) {
    auto key = account_key(app->services.account_host->status());
    if (!key) return app;
    app->account = *key;
  }
  app->starting = true;
  app->signed_in = true;
  app->load_start();
  return app;
}

bool MailApp::host_signed_in() {
  return !services.account_host || account_key(services.account_host->status()).has_value();
}

// [SECTION] Jobs

void MailApp::run(std::function<backend::Result<void>(backend::Backend&)> op, std::optional<std::string> text,
                  Refresh refresh) {
  worker.run([op = std::move(op), text = std::move(text), refresh, key = account](backend::Backend& b) {
    return Answer{answer::Done{op(b), std::nullopt, text, refresh, key}};
  });
}

// A mail on its way is on the machine with its send identifier until the service took it: a
// process that ends meanwhile finds it at the next start, and sending it again names it alike.
void MailApp::keep_sending(const model::Draft& draft, const std::string& client_id) {
  if (!services.keep_drafts || !signed_in) return;
  model::Draft on_machine = draft;
  on_machine.client_id = client_id;
  keep(account, on_machine);
}

void MailApp::send(model::Draft draft, std::string client_id) {
  // A second press of Send for one editor sends nothing more while the first is on its way.
  if (!client_id.empty() && !sending_.insert(client_id).second) return;
  keep_sending(draft, client_id);
  worker.run([d = std::move(draft), id = std::move(client_id), key = account](backend::Backend& b) {
    auto sent = b.send(d, id);
    return Answer{answer::Sent{std::move(sent), id, key, d}};
  });
}

void MailApp::hold_back(model::Draft draft, std::string client_id, double seconds) {
  if (draft.send_at || prefs.undo_send == 0) {
    send(std::move(draft), std::move(client_id));
    return;
  }
  const bool held = std::any_of(outgoing.begin(), outgoing.end(),
                                [&client_id](const Outgoing& o) { return o.client_id == client_id; });
  if (held || sending_.count(client_id) != 0) return;
  keep_sending(draft, client_id);
  outgoing.push_back(Outgoing{std::move(draft), std::move(client_id), seconds});
}

namespace {
void store_job(worker::Worker<Answer>& worker, model::Draft draft, std::string key, Refresh refresh) {
  worker.run([d = std::move(draft), key = std::move(key), refresh](backend::Backend& b) {
    auto stored = b.save_draft(d);
    return Answer{answer::Stored{std::move(stored), key, d, refresh}};
  });
}
}  // namespace

void MailApp::take_back(std::size_t index) {
  if (index >= outgoing.size()) return;
  Outgoing o = std::move(outgoing[index]);
  outgoing.erase(outgoing.begin() + static_cast<std::ptrdiff_t>(index));
  editors_for.push_back(EditorFor{++editor_serial, std::move(o.draft), std::move(o.client_id), std::nullopt, false, true});
}

void MailApp::take_back_scheduled(const std::string& mb, const std::string& message) {
  worker.run([mb, message, key = account](backend::Backend& b) {
    return Answer{answer::TakenBack{b.cancel_send(mb, message), key}};
  });
}

void MailApp::edit_fetched(backend::Result<model::Draft> fetched) {
  if (!fetched) {
    alert(std::move(fetched.error()));
    return;
  }
  editors_for.push_back(EditorFor{++editor_serial, std::move(*fetched), std::nullopt, std::nullopt, false, true});
  load_start();
  load_list(false);
}

// [SECTION] Kept drafts

plattform::Result<void> MailApp::keep(const std::string& for_account, const model::Draft& draft) {
  auto same = [&draft](const model::Draft& d) { return d.id == draft.id; };
  auto written = [this](const std::string& who, const std::vector<model::Draft>& list) -> plattform::Result<void> {
    if (!services.keep_drafts) return {};
    return services.keep_drafts(who, list);
  };
  if (signed_in && for_account == account) {
    read_kept_file();  // the file's drafts first: writing the list must not drop them unread
    std::vector<model::Draft> before = kept;
    std::erase_if(kept, same);
    kept.push_back(draft);
    auto done = written(account, kept);
    // The list mirrors the file: a write that failed leaves both as they were.
    if (!done) kept = std::move(before);
    return done;
  }
  if (!services.kept_drafts || !services.keep_drafts)
    return tl::unexpected(text::failure(plattform::ErrorKind::Unavailable, prefs.lang,
                                        "Auf diesem Gerät werden keine Entwürfe behalten.",
                                        "No drafts are kept on this computer."));
  std::vector<model::Draft> theirs = services.kept_drafts(for_account).drafts;
  std::erase_if(theirs, same);
  theirs.push_back(draft);
  return written(for_account, theirs);
}

void MailApp::unkeep(const std::string& id) {
  const auto removed = std::erase_if(kept, [&id](const model::Draft& d) { return d.id == id; });
  if (removed > 0 && services.keep_drafts) services.keep_drafts(account, kept);
}

void MailApp::upload_kept() {
  read_kept_file();
  for (const model::Draft& d : std::vector<model::Draft>(kept)) store_job(worker, d, account, Refresh{true});
}

void MailApp::read_kept_file() {
  if (kept_read_ || !signed_in) return;
  kept_read_ = true;
  if (services.kept_drafts) {
    KeptDrafts read = services.kept_drafts(account);
    // What was read is all the file holds now: the damaged one is set aside.
    if (read.damaged && !read.drafts.empty() && services.keep_drafts) services.keep_drafts(account, read.drafts);
    const std::size_t read_whole = read.drafts.size();
    std::size_t rescued = 0;
    for (model::Draft& d : read.drafts) {
      const bool there = std::any_of(kept.begin(), kept.end(), [&d](const model::Draft& k) { return k.id == d.id; });
      if (there) continue;
      // A mail that was on its way when the program ended goes back into an editor, with the
      // identifier it was sent under. Whether the service took it before the end is not known
      // here, so the editor says that it may not have gone out.
      if (!d.client_id.empty()) {
        model::Draft shown = d;
        std::string id = std::exchange(shown.client_id, {});
        editors_for.push_back(EditorFor{++editor_serial, std::move(shown), std::move(id),
                                        text::failure(backend::ErrorKind::Failed, prefs.lang,
                                                      "Postiva wurde beendet, während die E-Mail gesendet wurde.",
                                                      "Postiva ended while the mail was being sent."),
                                        false, false, true});
      } else {
        ++rescued;
      }
      kept.push_back(std::move(d));
    }
    if (read.damaged) {
      const std::string where = read.where.string();
      alert(read.unreadable > 0
                ? plattform::fill(text::t(prefs.lang, "Entwürfe gerettet: {}. Nicht lesbar: {}. Die Datei liegt unter {}",
                                          "Drafts rescued: {}. Could not be read: {}. The file is at {}"),
                                  {std::to_string(read_whole), std::to_string(read.unreadable), where})
                : plattform::fill(text::t(prefs.lang,
                                          "Die auf diesem Gerät behaltenen Entwürfe konnten nicht gelesen werden. "
                                          "Die Datei liegt unter {}",
                                          "The drafts kept on this computer could not be read. The file is at {}"),
                                  {where}));
    } else if (rescued == 1) {
      toast(std::string(text::t(prefs.lang, "Ein Entwurf wurde auf diesem Gerät gerettet und wird unter „Entwürfe“ gespeichert.",
                                "A draft was rescued on this computer and is being saved to Drafts.")));
    } else if (rescued > 1) {
      toast(plattform::fill(text::t(prefs.lang, "{} Entwürfe wurden auf diesem Gerät gerettet und werden unter „Entwürfe“ gespeichert.",
                                    "{} drafts were rescued on this computer and are being saved to Drafts."),
                            {std::to_string(rescued)}));
    }
  }
}

void MailApp::flush() {
  // On the machine first: a send that does not answer within the wait is not lost.
  std::vector<Outgoing> leaving = std::exchange(outgoing, {});
  for (const Outgoing& o : leaving) keep(account, o.draft);
  for (Outgoing& o : leaving) send(std::move(o.draft), std::move(o.client_id));
  for (EditorFor& e : std::exchange(editors_for, {})) {
    keep(account, e.draft);
    store_job(worker, std::move(e.draft), account, Refresh{});
  }
  compose::flush(*this);  // compose: waiting editors and unsaved changes are stored
  settings::flush(*this);  // settings: what the window and its queue still hold goes out in order
  for (Answer& a : worker.settle()) {
    std::visit(Overload{[this](answer::Sent& s) {
                          if (s.result) {
                            if (s.account == account) unkeep(s.draft.id);
                          } else {
                            // Not sent: back in an editor at the next start, under its identifier.
                            model::Draft on_machine = s.draft;
                            on_machine.client_id = s.client_id;
                            keep(s.account, on_machine);
                          }
                        },
                        [this](answer::Stored& s) {
                          if (s.result) {
                            if (s.account == account) unkeep(s.draft.id);
                          } else {
                            keep(s.account, s.draft);
                          }
                        },
                        [](auto&) {}},
               a);
  }
}

// [SECTION] Per-frame logic

// The held-back mail belongs to the account that goes: it is kept on the machine for it.
void MailApp::signed_out() {
  const std::string old = account;
  for (const Outgoing& o : std::exchange(outgoing, {})) keep(old, o.draft);
  for (const EditorFor& e : std::exchange(editors_for, {})) keep(old, e.draft);
  compose::signed_out(*this, old);  // compose: the editors' drafts are kept for the old account
}

void MailApp::reset() {
  signed_out();
  signed_in = false;
  news_due_ = NewsDue{};
  kept.clear();
  kept_read_ = false;
  account.clear();
  start.reset();
  start_error.reset();
  mailbox.clear();
  folder = std::string(inbox);
  forget_list();
  ++list_generation;
  list_loading = false;
  ++search_generation;
  searching = false;
  toasts.clear();
  waiting_.clear();
  acting_.clear();
  reminders.clear();  // calendar
  reminded.clear();  // calendar
  calendar::forget(*this);  // calendar
  // dialogs and settings: nothing asked for the old account stays pending, and its data are not
  // shown to the next one
  dialog.reset();
  settings.reset();
  discard_confirmed.reset();
}

void MailApp::forget_list() {
  query = backend::ListQuery{};
  threads.clear();
  ++threads_changed;  // list
  next_before.reset();
  list_error.reset();
  selected.clear();
  focus.reset();
  opened.reset();
  early.reset();
  search.clear();
  hits.reset();
}

void MailApp::take_launched() {
  std::erase_if(launching, [this](const std::shared_ptr<work::Job<bool>>& job) {
    if (!job->ended()) return false;
    if (job->take() != std::optional<bool>(true))
      alert(std::string(text::t(prefs.lang, "Kein Programm auf diesem Rechner öffnet diese Datei.",
                                "No program on this computer opens this file.")));
    return true;
  });
}

Asked MailApp::logic(const Frame& frame) {
  now = frame.wall_ms;
  if (news_stream_ == NewsStream::Due) {
    worker.open_news();
    news_stream_ = NewsStream::Open;
    if (std::exchange(calendars_after_page_, false)) load_calendars();
  }
  // A search belongs to the page it was made on: going to another page ends it.
  if (prefs.page != page_seen_ && (hits || searching || !search.empty())) end_search();
  page_seen_ = prefs.page;

  std::optional<std::string> key = std::string();
  if (services.account_host) key = account_key(services.account_host->status());
  if (signed_in && (!key || *key != account)) reset();
  if (key && !signed_in) {
    account = *key;
    signed_in = true;
    load_start();
  }

  std::optional<std::string> conversation;  // reading: whose pictures the cache holds
  if (opened) conversation = opened->mailbox + '/' + opened->thread;
  pictures::step(pictures, signed_in ? std::optional<std::string>(account) : std::nullopt, conversation);
  // News first: a load that an answer asks for goes out after it, so it needs no second load
  // for that news (the first list after the news stream's connection).
  for (const model::Push& p : worker.pushes()) push(p);
  for (Answer& a : worker.answers()) take(std::move(a));
  take_launched();
  act_on_news(frame.seconds);
  compose::take_editors(*this);  // compose
  settings::tick(*this);  // settings: the next save goes out once the one before answered

  const double period = static_cast<double>(prefs.undo_send);
  for (std::size_t i = 0; i < outgoing.size();) {
    if (frame.seconds - outgoing[i].queued >= period) {
      Outgoing o = std::move(outgoing[i]);
      outgoing.erase(outgoing.begin() + static_cast<std::ptrdiff_t>(i));
      send(std::move(o.draft), std::move(o.client_id));
    } else {
      ++i;
    }
  }

  for (Toast& t : toasts)
    if (t.until < 0) t.until = frame.seconds + (t.alert ? error_seconds : t.undo ? undo_seconds : plain_seconds);
  std::erase_if(toasts, [&frame](const Toast& t) { return frame.seconds >= t.until; });

  const std::optional<double> typing = compose::autosave(*this, frame.seconds);  // compose

  Asked asked;
  if (!toasts.empty() || !outgoing.empty()) asked.repaint_after = countdown_step;
  if (auto later = calendar::tick(*this); later && (!asked.repaint_after || *later < *asked.repaint_after))  // calendar
    asked.repaint_after = later;
  if (typing) asked.repaint_after = std::min(asked.repaint_after.value_or(*typing), *typing);  // compose
  if (!launching.empty()) asked.repaint_after = std::min(asked.repaint_after.value_or(launch_step), launch_step);
  // The frame that opens the news stream follows at once.
  if (news_stream_ == NewsStream::Due) asked.repaint_after = 0.0;
  if (news_due_.any() && news_acted_) {
    const double left = std::max(0.0, *news_acted_ + news_interval - frame.seconds);
    asked.repaint_after = std::min(asked.repaint_after.value_or(left), left);
  }
  return asked;
}

void MailApp::push(const model::Push& news) {
  // News the list was asked for after: the list shown answers it already.
  const bool in_list = ++news_taken_ <= news_in_list_;
  std::visit(Overload{[this, in_list](const model::push::Changed& c) {
                        news_due_.start = true;
                        if (c.mailbox_id.empty() || c.mailbox_id == mailbox) {
                          news_due_.thread = true;
                          if (!in_list) news_due_.list = true;
                        }
                      },
                      [this, in_list](const model::push::New& n) {
                        news_due_.note = n;
                        if (n.mailbox_id == mailbox && !in_list) news_due_.list = true;
                      },
                      [this](const model::push::Calendar&) { news_due_.calendar = true; },
                      [this, in_list](const model::push::Sync&) {
                        if (services.account_host && !host_signed_in()) return;
                        news_due_.start = news_due_.thread = news_due_.calendar = true;
                        if (!in_list) news_due_.list = true;
                      }},
             news);
}

void MailApp::act_on_news(double seconds) {
  if (!news_due_.any()) return;
  if (news_acted_ && seconds < *news_acted_ + news_interval && seconds >= *news_acted_) return;
  NewsDue due = std::exchange(news_due_, NewsDue{});
  news_acted_ = seconds;
  if (due.note && prefs.notify && services.notify) {
    const std::string title =
        due.note->from.empty() ? std::string(text::t(prefs.lang, "Neue E-Mail", "New mail")) : due.note->from;
    services.notify(title, due.note->subject);
  }
  if (due.start) load_start();
  if (due.list) load_list(false);
  if (due.thread) load_thread();
  // The shown span again, in the view that is open: an event moved on the service moves here.
  if (due.calendar) calendar::reload(*this);  // calendar
}

void MailApp::after(const Refresh& refresh) {
  if (refresh.start) load_start();
  if (refresh.list) load_list(false);
  if (refresh.thread) load_thread();
  if (refresh.calendar) calendar::reload(*this);  // calendar
}

namespace {

// The texts of a list or a thread drawn with the interface fonts: their characters are baked
// before the next frame, CJK ones through the kit's fallback face.
void note_glyphs(const model::Person& p) {
  plattform::gui::want_glyphs(p.name);
  plattform::gui::want_glyphs(p.address);
}

void note_glyphs(const model::Thread& t) {
  plattform::gui::want_glyphs(t.subject);
  plattform::gui::want_glyphs(t.preview);
  for (const model::Person& p : t.participants) note_glyphs(p);
  if (t.from) note_glyphs(*t.from);
}

void note_glyphs(const model::Message& m) {
  plattform::gui::want_glyphs(m.subject);
  if (m.from) note_glyphs(*m.from);
  for (const auto* group : {&m.to, &m.cc, &m.bcc})
    for (const model::Person& p : *group) note_glyphs(p);
  for (const model::Attachment& a : m.attachments) plattform::gui::want_glyphs(a.name);
}

}  // namespace

void MailApp::take(Answer answer) {
  if (const auto* l = std::get_if<answer::List>(&answer); l && l->result)
    for (const model::Thread& t : l->result->threads) note_glyphs(t);
  if (const auto* t = std::get_if<answer::Thread>(&answer); t && t->result)
    for (const model::Message& m : *t->result) note_glyphs(m);
  std::visit(
      Overload{
          [this](answer::Start& s) {
            if (news_stream_ == NewsStream::Held) news_stream_ = NewsStream::Due;
            // Answers of two reloads may cross: one older than the last taken is dropped.
            if (s.generation < start_taken) return;
            start_taken = s.generation;
            if (s.generation == start_generation) starting = false;
            if (s.account != account || !signed_in || !host_signed_in()) return;
            if (!s.result) {
              if (!start) start_error = std::move(s.result.error());
              return;
            }
            start_error.reset();
            ListPlace place = place_after_start(s.result->mailboxes, mailbox, folder);
            mailbox = std::move(place.mailbox);
            folder = std::move(place.folder);
            const bool first = !start;
            start = std::move(*s.result);
            calendar.calendars = start->calendars;  // calendar
            if (first && s.calendars_due) {
              // The span follows its calendars: nothing asks for it before them.
              calendar.loading = true;
              // Behind a held news stream they follow the first page on screen with it, unless
              // the calendar is the page shown.
              if (news_stream_ == NewsStream::Due && prefs.page != Page::Calendar) calendars_after_page_ = true;
              else load_calendars();
            } else if (first) {
              calendar::reload(*this);  // calendar
            }
            if (first) {
              // The page the start's job asked for, if it is still the list to show.
              if (s.list && s.list->mailbox == mailbox && s.list->folder == folder && s.list->query == query) {
                // News taken so far that came before the page was asked for is in it; news that
                // came after may not be, and loads the list again. News up to the page's that is
                // taken later is answered by it.
                if (news_taken_ <= s.list->news) news_due_.list = false;
                news_in_list_ = std::max(news_in_list_, s.list->news);
                ++list_generation;
                list_loading = true;
                take(Answer{answer::List{std::move(s.list->page), list_generation, false}});
              } else {
                load_list(false);
              }
              upload_kept();
            }
          },
          [this](answer::List& l) {
            if (l.generation != list_generation) return;
            list_loading = false;
            if (!l.result) {
              list_error = std::move(l.result.error());
              return;
            }
            list_error.reset();
            next_before = l.result->next;
            ++threads_changed;  // list
            if (l.result->cut)
              alert(std::string(text::t(prefs.lang, "Die Liste ist zu groß. Es werden nur die Unterhaltungen gezeigt, die hineinpassen.",
                                        "The list is too large. Only the conversations that fit are shown.")));
            if (!l.more) {
              threads = std::move(l.result->threads);
              std::erase_if(selected, [this](const std::string& id) {
                return std::none_of(threads.begin(), threads.end(), [&id](const model::Thread& t) { return t.id == id; });
              });
              return;
            }
            for (model::Thread& t : l.result->threads) {
              const bool there =
                  std::any_of(threads.begin(), threads.end(), [&t](const model::Thread& o) { return o.id == t.id; });
              if (!there) threads.push_back(std::move(t));
            }
          },
          [this](answer::Thread& t) {
            if (t.early) {
              // Kept for the click still to come, or taken by the open that came before it.
              if (!early || early->account != t.account || early->mailbox != t.mailbox || early->thread != t.thread ||
                  early->got)
                return;
              if (!early->adopted) {
                early->got = std::move(t);
                return;
              }
              early.reset();
            }
            if (t.account != account || !opened || opened->thread != t.thread || opened->mailbox != t.mailbox) return;
            // Read before a change made here since: the read asked after the change answers.
            if (t.generation != thread_generation_) return;
            if (thread_reads_ > 0) --thread_reads_;
            opened->loading = false;
            if (!t.result) {
              if (t.result.error().kind == backend::ErrorKind::NotFound) {
                opened.reset();
                return;
              }
              opened->error = std::move(t.result.error());
              return;
            }
            thread_arrived(std::move(*t.result), std::move(t.first));
          },
          [this](answer::Body& b) {
            if (b.account != account || !opened) return;
            for (Shown& e : opened->shown) {
              if (e.message.id != b.message) continue;
              e.body_loading = false;
              if (b.result) {
                e.body = std::move(*b.result);
              } else {
                e.body_error = std::move(b.result.error());
              }
              return;
            }
          },
          [this](answer::Picture& p) {  // reading
            // A conversation closed meanwhile took its pictures with it.
            if (signed_in && p.account == account && (!p.conversation || p.conversation == pictures.conversation))
              pictures::store(pictures, p.key, std::move(p.image));
          },
          [this](answer::Draft& d) {
            if (d.account != account) return;
            edit_fetched(std::move(d.result));
          },
          [this](answer::TakenBack& d) {
            if (d.account != account) return;
            edit_fetched(std::move(d.result));
          },
          [this](answer::Uploaded& u) { compose::uploaded(*this, u.editor, u.name, std::move(u.result)); },  // compose
          [this](answer::Contacts& c) {
            // The two editors number their requests apart: what the mail editor does not take is
            // the event editor's.
            if (!compose::contacts(*this, c.contacts, c.request))  // compose
              calendar::contacts_arrived(*this, std::move(c.contacts), c.request);  // calendar
          },
          [this](answer::Hits& h) {
            if (h.generation != search_generation) return;
            searching = false;
            if (!h.result) {
              alert(std::move(h.result.error()));
              return;
            }
            hits = std::move(*h.result);
          },
          [this](answer::Calendars& c) {  // calendar
            if (c.account != account || !start) return;
            // A start taken since carries calendars of its own, as new as these or newer.
            if (c.generation == start_taken && c.result) {
              start->calendars = std::move(*c.result);
              calendar.calendars = start->calendars;
            }
            // The span's events once the calendars they belong to are known.
            calendar::reload(*this);
          },
          [this](answer::Events& e) {  // calendar
            if (e.account == account) calendar::loaded(*this, e.generation, std::move(e.result), e.cut);
          },
          [this](answer::EventSaved& e) {  // calendar
            if (e.account == account) calendar::saved(*this, std::move(e.result));
          },
          [this](answer::Busy& b) { calendar::busy_arrived(*this, std::move(b.busy), b.request); },  // calendar
          [this](answer::Detection& d) { settings::detected(*this, d.address, d.result); },  // settings
          [this](answer::Done& d) {
            // A change asked for by an account that has gone says nothing to the next one. A job
            // that threw is answered by the worker without a key: it is said and reloaded, never
            // dropped as if it had worked.
            if (!d.account.empty() && d.account != account) return;
            release(d.held);
            if (d.result) {
              if (d.text) toasts.push_back(Toast{std::move(d.undo), *d.text, -1.0, false});
              after(d.refresh);
              return;
            }
            alert(std::move(d.result.error()));
            load_start();
            load_list(false);
            load_thread();
            if (d.refresh.calendar) calendar::reload(*this);  // calendar: a refused change is not left shown
          },
          [this](answer::Sent& s) {
            sending_.erase(s.client_id);
            const bool ours = signed_in && s.account == account;
            if (s.result) {
              if (!ours) return;
              unkeep(s.draft.id);
              toast(std::string(s.draft.send_at ? text::t(prefs.lang, "E-Mail geplant", "Mail scheduled")
                                                : text::t(prefs.lang, "E-Mail gesendet", "Mail sent")));
              load_start();
              load_list(false);
              load_thread();
              return;
            }
            // A refused mail waits on the machine until a store or a send of it succeeds; while
            // its account is still here it also goes back into an editor with the reason.
            model::Draft on_machine = s.draft;
            on_machine.client_id = s.client_id;
            keep(s.account, on_machine);
            if (!ours || !host_signed_in()) return;
            backend::Error why = s.result.error();
            alert(why);
            editors_for.push_back(EditorFor{++editor_serial, std::move(s.draft), std::move(s.client_id), std::move(why),
                                            true, false});
          },
          [this](answer::Stored& s) {
            const bool ours = signed_in && s.account == account;
            // Kept first, so that the editor says where the draft is only when it is there.
            plattform::Result<void> kept_here{};
            if (!s.result) {
              // The newest text goes to the machine, never an older copy over it. A failed
              // rewrite leaves the file as it was: a copy it already held is still there.
              const model::Draft newest = ours ? compose::newest(*this, s.draft) : s.draft;  // compose
              const bool held = ours && std::find(kept.begin(), kept.end(), newest) != kept.end();
              kept_here = keep(s.account, newest);
              if (!kept_here && held) kept_here = {};
            }
            compose::stored(*this, s, kept_here.has_value());  // compose: the next save of the same draft goes out
            if (s.result) {
              if (!ours) return;
              // The copy on the machine stays while an editor holds a text the service lacks.
              if (!compose::newer_than(*this, s.draft)) unkeep(s.draft.id);  // compose
              after(s.refresh);
              return;
            }
            if (ours) alert(s.result.error());
            if (kept_here || !ours) return;
            alert(kept_here.error(), plattform::fill(text::t(prefs.lang, "Der Entwurf konnte auf diesem Gerät nicht behalten werden: {}",
                                                             "The draft could not be kept on this computer: {}"),
                                                     {""}));
            // Neither at the service nor on the machine: the draft stays in an editor.
            const bool open = (compose && compose->draft.id == s.draft.id) ||
                              std::any_of(reopen.begin(), reopen.end(),
                                          [&s](const compose::Compose& c) { return c.draft.id == s.draft.id; });
            if (!open) editors_for.push_back(EditorFor{++editor_serial, s.draft, std::nullopt, std::nullopt, false, false});
          },
          [this](answer::File& f) {
            if (f.failed) {
              if (f.error)
                alert(std::move(*f.error));
              else
                alert(f.text);
              return;
            }
            if (f.open) {
              if (!services.open_file) return;
              // The desktop's program may take its time to start: the window draws on meanwhile.
              launching.push_back(std::make_shared<work::Job<bool>>(
                  [open = services.open_file, path = std::filesystem::path(f.text)](const std::atomic<bool>&) {
                    return open(path);
                  }));
              launching.back()->wait(work::WAIT);
              take_launched();
              return;
            }
            toast(std::string(text::t(prefs.lang, "Gespeichert:", "Saved:")) + " " + shown_name(f.text));
          },
          [this](answer::Connected& c) {
            if (c.account != account) return;
            settings::connected(*this, c.result);  // settings: the card closes or shows the error
            if (!c.result) return;  // the settings window that shows it is not open
            toast(std::string(text::t(prefs.lang, "Postfach verbunden. Die E-Mails werden jetzt geholt.",
                                      "Mailbox connected. Its mail is being fetched now.")));
            load_start();
          },
      },
      answer);
}

}  // namespace postiva::ui
