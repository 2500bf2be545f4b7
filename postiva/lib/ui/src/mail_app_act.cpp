// Thread actions: what the user sees changes at once, then the service is asked; a success
// reports itself with an undo where it can be reversed, a refusal reloads everything.
#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui {

namespace {

template <class V>
bool is(const model::Verb& verb) {
  return std::holds_alternative<V>(verb);
}

struct Said {
  std::optional<std::string> text;
  std::optional<model::Action> undo;
};

// The toast text and the undo of an action on `n` threads that were in `from`.
Said said(Lang lang, const model::Action& action, std::size_t n) {
  const std::string& from = action.folder;
  auto one_or_many = [&](std::string_view de1, std::string_view en1, std::string_view den, std::string_view enn) {
    return n == 1 ? std::string(text::t(lang, de1, en1)) : text::count(lang, n, den, enn);
  };
  auto back_from = [&](std::string to) -> std::optional<model::Action> {
    if (from == flagged_folder) return std::nullopt;
    return model::Action{action.mailbox_id, std::move(to), action.threads, {}, model::verb::Move{from}};
  };
  const model::Verb& v = action.verb;
  if (is<model::verb::Archive>(v))
    return {one_or_many("Unterhaltung archiviert", "Conversation archived", "Unterhaltungen archiviert",
                        "conversations archived"),
            back_from(std::string(archive_folder))};
  if ((is<model::verb::Delete>(v) && from == trash_folder) || is<model::verb::DeleteForever>(v))
    return {one_or_many("Unterhaltung endgültig gelöscht", "Conversation deleted for good",
                        "Unterhaltungen endgültig gelöscht", "conversations deleted for good"),
            std::nullopt};
  if (is<model::verb::Delete>(v))
    return {one_or_many("Unterhaltung gelöscht", "Conversation deleted", "Unterhaltungen gelöscht",
                        "conversations deleted"),
            back_from(std::string(trash_folder))};
  if (is<model::verb::Spam>(v))
    return {one_or_many("Als Spam markiert", "Marked as junk", "Unterhaltungen als Spam markiert",
                        "conversations marked as junk"),
            back_from(std::string(junk_folder))};
  if (is<model::verb::NotSpam>(v))
    return {std::string(text::t(lang, "In den Posteingang verschoben", "Moved to the inbox")), std::nullopt};
  if (const auto* m = std::get_if<model::verb::Move>(&v))
    return {one_or_many("Unterhaltung verschoben", "Conversation moved", "Unterhaltungen verschoben",
                        "conversations moved"),
            back_from(m->folder)};
  if (const auto* s = std::get_if<model::verb::Snooze>(&v); s && s->until)
    return {std::string(text::t(lang, "Zurückgestellt", "Snoozed")),
            model::Action{action.mailbox_id, {}, action.threads, {}, model::verb::Snooze{}}};
  return {};
}

bool leaves(const model::Verb& v, const std::string& folder) {
  if (is<model::verb::Archive>(v) || is<model::verb::Delete>(v) || is<model::verb::DeleteForever>(v) ||
      is<model::verb::Spam>(v) || is<model::verb::NotSpam>(v) || is<model::verb::Move>(v))
    return true;
  if (const auto* s = std::get_if<model::verb::Snooze>(&v)) return s->until.has_value();
  return is<model::verb::Unflag>(v) && folder == flagged_folder;
}

void change_row(model::Thread& t, const model::Verb& v) {
  if (is<model::verb::MarkRead>(v)) t.unread = 0;
  if (is<model::verb::MarkUnread>(v) && t.unread == 0) t.unread = 1;
  if (is<model::verb::Flag>(v)) t.flagged = true;
  if (is<model::verb::Unflag>(v)) t.flagged = false;
  if (is<model::verb::Pin>(v)) t.pinned = true;
  if (is<model::verb::Unpin>(v)) t.pinned = false;
  if (const auto* c = std::get_if<model::verb::Categories>(&v)) t.categories = c->names;
  if (const auto* f = std::get_if<model::verb::FollowUp>(&v)) t.flagged = f->mark && !f->mark->done;
}

void change_message(model::Message& m, const model::Verb& v) {
  if (is<model::verb::MarkRead>(v)) m.read = true;
  if (is<model::verb::Flag>(v)) m.flagged = true;
  if (is<model::verb::Unflag>(v)) m.flagged = false;
  if (is<model::verb::Pin>(v)) m.pinned = true;
  if (is<model::verb::Unpin>(v)) m.pinned = false;
  if (const auto* c = std::get_if<model::verb::Categories>(&v)) m.categories = c->names;
}

}  // namespace

void MailApp::act(std::vector<std::string> ids, model::Verb verb) {
  const bool only_open = ids.size() == 1 && opened && opened->thread == ids.front();
  const std::string mb = only_open ? opened->mailbox : mailbox;
  const std::string from = only_open ? opened->folder : folder;
  if (mb.empty() || ids.empty()) return;
  const bool in_view = mb == mailbox && from == folder;
  auto given = [&ids](const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };

  model::Action action{mb, from, ids, {}, verb};
  const bool leaving = leaves(verb, from);
  Said s = said(prefs.lang, action, ids.size());

  for (model::Thread& t : threads)
    if (given(t.id)) change_row(t, verb);
  ++threads_changed;  // list
  if (opened && given(opened->thread)) {
    if (is<model::verb::MarkUnread>(verb)) opened->kept_unread = true;
    for (Shown& e : opened->shown) change_message(e.message, verb);
  }

  if (leaving) {
    std::optional<std::string> next;
    if (!hits && in_view) {
      const auto first = std::find_if(threads.begin(), threads.end(), [&](const model::Thread& t) { return given(t.id); });
      if (first != threads.end()) {
        const auto after =
            std::find_if(first, threads.end(), [&](const model::Thread& t) { return !given(t.id); });
        if (after != threads.end()) {
          next = after->id;
        } else {
          for (auto it = first; it != threads.begin();) {
            --it;
            if (!given(it->id)) {
              next = it->id;
              break;
            }
          }
        }
      }
    }
    if (in_view) std::erase_if(threads, [&](const model::Thread& t) { return given(t.id); });
    if (hits)
      std::erase_if(*hits, [&](const model::Hit& h) {
        return h.mailbox_id == mb && h.folder == from && given(h.thread_id);
      });
    selected.clear();
    if (opened && given(opened->thread)) {
      opened.reset();
      if (next && prefs.reading_pane != ReadingPane::Off) {
        selected = {*next};
        focus = *next;
        open_thread(mb, *next, from);
      }
    }
  }

  const bool reload_rows = !is<model::verb::MarkRead>(verb) && !leaving;
  // A first page asked for before this change would show the rows as they were: it is dropped,
  // and the rows are asked for again once the service has the change.
  const bool stale_list = list_loading && whole_list_asked_;
  if (stale_list) ++list_generation;
  // The same for the open thread's messages, shown changed above.
  const bool stale_thread = opened && given(opened->thread) && thread_reads_ > 0;
  if (stale_thread) {
    ++thread_generation_;
    thread_reads_ = 0;
  }
  queue_act(std::move(action), std::move(s.undo), std::move(s.text),
            Refresh{true, reload_rows || stale_list, reload_rows || stale_thread, false}, std::move(ids));
}

void MailApp::queue_act(model::Action action, std::optional<model::Action> undo, std::optional<std::string> text,
                        Refresh refresh, std::vector<std::string> held) {
  enqueue(Waiting{std::move(action), std::move(undo), std::move(text), refresh, std::move(held)});
}

void MailApp::enqueue(Waiting w) {
  const bool busy = std::any_of(w.held.begin(), w.held.end(), [this](const std::string& id) {
    return acting_.count(id) != 0 || std::any_of(waiting_.begin(), waiting_.end(), [&id](const Waiting& o) {
             return std::find(o.held.begin(), o.held.end(), id) != o.held.end();
           });
  });
  if (busy) {
    waiting_.push_back(std::move(w));
    return;
  }
  launch(std::move(w));
}

void MailApp::launch(Waiting w) {
  acting_.insert(w.held.begin(), w.held.end());
  worker.run([w = std::move(w), key = account](backend::Backend& b) {
    backend::Result<void> result;
    // The answer must come whatever happens, or the threads it holds would wait for good.
    try {
      if (auto done = b.act(w.action); !done) result = backend::fail(std::move(done.error()));
    } catch (const std::exception& e) {
      result = backend::fail(backend::failed(e.what()));
    }
    return Answer{answer::Done{std::move(result), w.undo, w.text, w.refresh, key, w.held}};
  });
}

// The threads of an answered action are free: the waiting actions go on in their order, each
// once none of its threads is held by an earlier one.
void MailApp::release(const std::vector<std::string>& held) {
  if (held.empty()) return;
  for (const std::string& id : held) acting_.erase(id);
  std::set<std::string> blocked;
  std::vector<Waiting> still;
  for (Waiting& w : std::exchange(waiting_, {})) {
    const bool free = std::none_of(w.held.begin(), w.held.end(), [&](const std::string& id) {
      return acting_.count(id) != 0 || blocked.count(id) != 0;
    });
    if (free) {
      launch(std::move(w));
    } else {
      blocked.insert(w.held.begin(), w.held.end());
      still.push_back(std::move(w));
    }
  }
  waiting_ = std::move(still);
}

void MailApp::act_on_messages(std::vector<std::string> messages, model::Verb verb) {
  if (!opened) return;
  if (is<model::verb::MarkUnread>(verb)) opened->kept_unread = true;
  std::vector<std::string> held{opened->thread};
  queue_act(model::Action{opened->mailbox, opened->folder, {}, std::move(messages), std::move(verb)}, std::nullopt,
            std::nullopt, Refresh{true, true, true, false}, std::move(held));
}

void MailApp::undo(std::size_t index) {
  if (index >= toasts.size()) return;
  Toast t = std::move(toasts[index]);
  toasts.erase(toasts.begin() + static_cast<std::ptrdiff_t>(index));
  if (!t.undo) return;
  std::vector<std::string> held = t.undo->threads;
  queue_act(std::move(*t.undo), std::nullopt, std::nullopt, Refresh{true, true, true, false}, std::move(held));
}

void MailApp::dismiss(std::size_t index) {
  if (index < toasts.size()) toasts.erase(toasts.begin() + static_cast<std::ptrdiff_t>(index));
}

void MailApp::toast(std::string text) { toasts.push_back(Toast{{}, std::move(text), -1.0, false}); }

void MailApp::alert(std::string text) { toasts.push_back(Toast{{}, std::move(text), -1.0, true}); }

void MailApp::alert(backend::Error error, std::string lead, std::string tail) {
  std::string words = lead + error_text(error) + tail;
  toasts.push_back(Toast{{}, std::move(words), -1.0, true, std::move(error), std::move(lead), std::move(tail)});
}

std::string MailApp::toast_words(const Toast& t) const {
  return t.error ? t.lead + error_text(*t.error) + t.tail : t.text;
}

}  // namespace postiva::ui
