// The reads of the mail window: mailbox and folder, the list page by page, the open thread
// with its bodies, and the search; each queues one job whose answer `take` applies.
#include <algorithm>
#include <map>
#include <utility>

#include "postiva/html/dom.h"
#include "postiva/html/plain.h"
#include "postiva/html/quote.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"
#include "mail_app_internal.h"

namespace postiva::ui {

namespace {

bool blank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; });
}

std::string_view trimmed(std::string_view s) {
  constexpr std::string_view space = " \t\n\r\f\v";
  const auto from = s.find_first_not_of(space);
  if (from == std::string_view::npos) return {};
  return s.substr(from, s.find_last_not_of(space) - from + 1);
}

// A message's body with its display blocks, made on the job thread.
answer::Body shown_body(backend::Backend& b, const std::string& id, const std::string& key) {
  backend::Result<model::Body> got = b.body(id);
  if (!got) return answer::Body{id, backend::fail(std::move(got.error())), key};
  html::Document doc = got->html && !blank(*got->html) ? html::dom::parse_html(*got->html) : html::plain::from_plain(got->text);
  ShownBody shown{std::move(*got), std::move(doc)};
  shown.history_split = html::quote::quote_split(shown.document);  // here, not in a frame
  return answer::Body{id, std::move(shown), key};
}

// The messages of a thread with the newest one's body: the newest message is unfolded on
// opening, so its body comes with the messages, without a second trip through the window.
auto thread_job(std::string mb, std::string t, std::string f, std::string key, bool early, std::uint64_t generation) {
  return [mb = std::move(mb), t = std::move(t), f = std::move(f), key = std::move(key), early,
          generation](backend::Backend& b) {
    answer::Thread got{b.thread(mb, t, f), mb, t, key};
    if (got.result && !got.result->empty()) got.first = shown_body(b, got.result->back().id, key);
    got.early = early;
    got.generation = generation;
    return Answer{std::move(got)};
  };
}

}  // namespace

std::string MailApp::error_text(const backend::Error& error) const { return text::error_text(prefs.lang, error); }

void MailApp::load_start() {
  starting = true;
  // Asked after the news came, it answers what the news said.
  news_due_.start = false;
  // Saves in quick succession each ask for the start data again; their answers may come in any
  // order, and only the newest may stand.
  // The first start also asks for the first page of the list it leads to, at once: the window
  // would ask for it only when it takes the start data, a round trip later.
  const bool first = !start;
  // A first start leaves out the calendars where they cost a round trip of their own: they are
  // asked for once the list's page has come.
  worker.run([key = account, generation = ++start_generation, first, mb = mailbox, f = folder, q = query,
              news = worker.news_count()](backend::Backend& b) {
    const bool apart = first && b.calendars_apart();
    answer::Start got{key, apart ? b.start_without_calendars() : b.start(), generation};
    got.calendars_due = apart && got.result.has_value();
    if (first && got.result) {
      ListPlace place = place_after_start(got.result->mailboxes, mb, f);
      if (!place.mailbox.empty()) {
        const std::uint64_t seen = news();
        backend::Result<backend::Page> page = b.threads(place.mailbox, place.folder, q);
        got.list = answer::FirstList{std::move(place.mailbox), std::move(place.folder), q, seen, std::move(page)};
      }
    }
    return Answer{std::move(got)};
  });
}

void MailApp::load_calendars() {
  worker.run([key = account, generation = start_taken](backend::Backend& b) {
    return Answer{answer::Calendars{key, generation, b.calendars()}};
  });
}

void MailApp::select_folder(std::string mb, std::string f) {
  mailbox = std::move(mb);
  folder = std::move(f);
  forget_list();
  prefs.page = Page::Mail;
  load_list(false);
}

void MailApp::load_list(bool more) {
  if (mailbox.empty()) return;
  if (!more) news_due_.list = false;
  ++list_generation;
  list_loading = true;
  whole_list_asked_ = !more;
  backend::ListQuery q = query;
  q.before = more ? next_before : std::nullopt;
  worker.run([mb = mailbox, f = folder, q, g = list_generation, more](backend::Backend& b) {
    return Answer{answer::List{b.threads(mb, f, q), g, more}};
  });
}

void MailApp::open_thread(std::string mb, std::string thread, std::string f) {
  const auto row = std::find_if(threads.begin(), threads.end(), [&thread](const model::Thread& t) { return t.id == thread; });
  if (row != threads.end() && row->draft_id) {
    early.reset();
    worker.run([id = *row->draft_id, key = account](backend::Backend& b) {
      return Answer{answer::Draft{b.draft(id), key}};
    });
    return;
  }
  std::string subject = row != threads.end() ? row->subject : std::string();
  opened = OpenThread{std::move(mb), std::move(thread), std::move(f), std::move(subject)};
  thread_reads_ = 1;
  // The press of this click already asked: its answer is taken here or when it comes, unless a
  // change was made here after it was read.
  if (early && early->account == account && early->mailbox == opened->mailbox && early->thread == opened->thread &&
      early->folder == opened->folder && early->generation == thread_generation_) {
    opened->asked_at = early->pressed_at;
    if (!early->got) {
      early->adopted = true;
      return;
    }
    answer::Thread got = std::move(*early->got);
    early.reset();
    got.early = false;
    take(Answer{std::move(got)});
    return;
  }
  early.reset();
  worker.run_now(thread_job(opened->mailbox, opened->thread, opened->folder, account, false, thread_generation_));
}

void MailApp::ask_early(std::string mb, std::string thread, std::string f, double at) {
  if (early && early->account == account && early->mailbox == mb && early->thread == thread && early->folder == f) return;
  const auto row = std::find_if(threads.begin(), threads.end(), [&thread](const model::Thread& t) { return t.id == thread; });
  if (row != threads.end() && row->draft_id) return;
  // Already open: the click leaves it as it is.
  if (opened && opened->mailbox == mb && opened->thread == thread && opened->folder == f) return;
  early = EarlyThread{std::move(mb), std::move(thread), std::move(f), account};
  early->pressed_at = at;
  early->generation = thread_generation_;
  worker.run_now(thread_job(early->mailbox, early->thread, early->folder, account, true, thread_generation_));
}

void MailApp::drop_early() {
  if (early && !early->adopted) early.reset();
}

void MailApp::load_thread(bool now) {
  if (!opened) return;
  news_due_.thread = false;
  ++thread_reads_;
  auto job = [mb = opened->mailbox, t = opened->thread, f = opened->folder, key = account,
              g = thread_generation_](backend::Backend& b) {
    answer::Thread got{b.thread(mb, t, f), mb, t, key};
    got.generation = g;
    return Answer{std::move(got)};
  };
  if (now) worker.run_now(std::move(job));
  else worker.run(std::move(job));
}

void MailApp::load_body(const std::string& message, bool now) {
  if (!opened) return;
  auto it = std::find_if(opened->shown.begin(), opened->shown.end(),
                         [&message](const Shown& s) { return s.message.id == message; });
  if (it == opened->shown.end() || it->body || it->body_loading) return;
  it->body_loading = true;
  it->body_error.reset();
  auto job = [id = message, key = account](backend::Backend& b) { return Answer{shown_body(b, id, key)}; };
  if (now) worker.run_now(std::move(job));
  else worker.run(std::move(job));
}

// The thread's messages arrived: entries already shown keep their body and folding, new ones
// unfold when they are the newest, arrived while the thread was open, or are unread from others.
void MailApp::thread_arrived(std::vector<model::Message> messages, std::optional<answer::Body> first) {
  opened->error.reset();
  if (!messages.empty()) opened->subject = messages.front().subject;
  std::map<std::string, Shown> old;
  const bool was_open = !opened->shown.empty();
  for (Shown& e : opened->shown) {
    std::string id = e.message.id;
    old.emplace(std::move(id), std::move(e));
  }
  opened->shown.clear();
  for (std::size_t i = 0; i < messages.size(); ++i) {
    model::Message& m = messages[i];
    if (auto it = old.find(m.id); it != old.end()) {
      Shown e = std::move(it->second);
      old.erase(it);
      e.message = std::move(m);
      opened->shown.push_back(std::move(e));
      continue;
    }
    Shown e;
    e.expanded = i + 1 == messages.size() || was_open || (!m.read && !m.own);
    e.message = std::move(m);
    opened->shown.push_back(std::move(e));
  }
  if (first) {
    for (Shown& e : opened->shown) {
      if (e.message.id != first->message || e.body || e.body_loading) continue;
      if (first->result) e.body = std::move(*first->result);
      else e.body_error = first->result.error();
      break;
    }
  }
  std::vector<std::string> unfolded;
  for (const Shown& e : opened->shown)
    // A body that failed keeps its notice until the user asks to load it again.
    if (e.expanded && !e.body && !e.body_error) unfolded.push_back(e.message.id);
  // The newest unfolded message is the one the user reads first; the others may wait.
  for (std::size_t i = 0; i < unfolded.size(); ++i) load_body(unfolded[i], i + 1 == unfolded.size());
  const bool unread = std::any_of(opened->shown.begin(), opened->shown.end(),
                                  [](const Shown& e) { return !e.message.read && !e.message.own; });
  if (prefs.mark_read && !opened->kept_unread && unread) act({opened->thread}, model::verb::MarkRead{});
}

void MailApp::run_search() {
  const std::string text(trimmed(search));
  if (text.empty()) {
    hits.reset();
    searching = false;
    return;
  }
  ++search_generation;
  searching = true;
  worker.run([text, g = search_generation](backend::Backend& b) {
    return Answer{answer::Hits{b.search(text, std::nullopt), g}};
  });
}

void MailApp::end_search() {
  search.clear();
  hits.reset();
  searching = false;
  ++search_generation;
}

}  // namespace postiva::ui
