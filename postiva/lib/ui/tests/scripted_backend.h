// A backend for the window's tests: the demonstration office underneath, with the start load,
// the list, sending and storing scripted to pass, fail, expire or stall until released, and
// news handed in by the test.
#pragma once

#include <condition_variable>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "postiva/engine/backend.h"
#include "postiva/engine/demo.h"

namespace postiva::ui::scripted {

// Late: the call is made at once and its answer held until released, as a slow link does.
enum class Kind { Pass, Fail, Expire, Stall, Late };

// One scripted call: what it does, and for a start load other data than the office's.
struct Step {
  Kind kind = Kind::Pass;
  std::optional<model::Start> start{};
};

struct Script {
  std::mutex m;
  std::condition_variable cv;
  std::deque<Step> starts, lists, sends, stores, acts, thread_reads, calendar_lists;
  // The calendars cost a round trip of their own, as at the service: the start data asks for
  // them last, and they may be left out.
  bool calendars_apart = false;
  std::vector<model::Action> acted;  // in the order they reached the backend
  std::deque<model::Push> news;
  std::vector<std::string> client_ids;  // of every send, in order
  std::vector<model::Draft> sent;       // the drafts of every send, in order
  std::set<std::string> refused_drafts;  // stores and sends of these draft ids fail, whatever the order
  std::set<std::string> stalled_drafts;  // sends of these draft ids stall until released
  // Marks the hits of a search as the service does (snippets with marked words); none leaves them.
  std::function<void(std::vector<model::Hit>&)> mark_hits;
  bool open = false;    // stalled calls go on
  bool closed = false;  // the news source has ended
  int stalled = 0;      // calls waiting now
  int start_calls = 0;
  int calendar_calls = 0;
  int send_calls = 0;
  int list_calls = 0;
  int thread_calls = 0;
  int body_calls = 0;
  int wait_calls = 0;  // news waits begun: one more than the news handed over before it

  void count(int& calls) {
    std::lock_guard hold(m);
    ++calls;
  }

  void add_news(model::Push p) {
    {
      std::lock_guard hold(m);
      news.push_back(std::move(p));
    }
    cv.notify_all();
  }
  void release() {
    {
      std::lock_guard hold(m);
      open = true;
    }
    cv.notify_all();
  }
  void close() {
    {
      std::lock_guard hold(m);
      closed = true;
      open = true;
    }
    cv.notify_all();
  }
  int waiting() {
    std::lock_guard hold(m);
    return stalled;
  }
  // The next step of a queue (Pass when it is empty); a stall waits here until released.
  Step next(std::deque<Step>& queue) {
    std::unique_lock hold(m);
    Step s;
    if (!queue.empty()) {
      s = std::move(queue.front());
      queue.pop_front();
    }
    if (s.kind == Kind::Stall) wait_open(hold);
    return s;
  }
  void hold_back() {
    std::unique_lock hold(m);
    wait_open(hold);
  }

 private:
  void wait_open(std::unique_lock<std::mutex>& hold) {
    ++stalled;
    cv.notify_all();
    cv.wait(hold, [this] { return open; });
    --stalled;
  }
};

inline backend::Error refused() { return backend::failed("Der Dienst lehnt ab."); }

class Backend final : public backend::Backend {
 public:
  Backend(std::shared_ptr<Script> script, std::unique_ptr<backend::Backend> inner)
      : script_(std::move(script)), inner_(std::move(inner)) {}
  static std::unique_ptr<Backend> over_sample(std::shared_ptr<Script> script) {
    return std::make_unique<Backend>(std::move(script), demo::Demo::sample());
  }

  std::unique_ptr<backend::Backend> fork() override { return std::make_unique<Backend>(script_, inner_->fork()); }

  backend::Result<model::Start> start() override {
    backend::Result<model::Start> got = start_data();
    if (got && script_->calendars_apart)
      if (auto cals = calendars()) got->calendars = std::move(*cals);
    return got;
  }
  bool calendars_apart() const override { return script_->calendars_apart; }
  backend::Result<model::Start> start_without_calendars() override {
    if (!script_->calendars_apart) return start();
    return start_data();
  }
  backend::Result<backend::Page> threads(std::string_view mailbox_id, std::string_view folder,
                                         const backend::ListQuery& query) override {
    script_->count(script_->list_calls);
    Step s = script_->next(script_->lists);
    if (s.kind == Kind::Fail) return backend::fail(refused());
    if (s.kind == Kind::Expire) return backend::fail(backend::expired());
    backend::Result<backend::Page> page = inner_->threads(mailbox_id, folder, query);
    if (s.kind == Kind::Late) script_->hold_back();
    return page;
  }
  backend::Result<void> send(const model::Draft& draft, std::string_view client_id) override {
    {
      std::lock_guard hold(script_->m);
      ++script_->send_calls;
      script_->client_ids.emplace_back(client_id);
      script_->sent.push_back(draft);
    }
    Step s = script_->next(script_->sends);
    {
      std::unique_lock hold(script_->m);
      if (script_->refused_drafts.count(draft.id) != 0) s.kind = Kind::Fail;
      if (script_->stalled_drafts.count(draft.id) != 0) {
        ++script_->stalled;
        script_->cv.notify_all();
        script_->cv.wait(hold, [this] { return script_->open; });
        --script_->stalled;
      }
    }
    if (s.kind == Kind::Fail) return backend::fail(refused());
    if (s.kind == Kind::Expire) return backend::fail(backend::expired());
    return inner_->send(draft, client_id);
  }
  backend::Result<void> save_draft(const model::Draft& draft) override {
    Step s = script_->next(script_->stores);
    {
      std::lock_guard hold(script_->m);
      if (script_->refused_drafts.count(draft.id) != 0) s.kind = Kind::Fail;
    }
    if (s.kind == Kind::Fail) return backend::fail(refused());
    if (s.kind == Kind::Expire) return backend::fail(backend::expired());
    return inner_->save_draft(draft);
  }
  backend::Result<std::optional<model::Push>> wait(std::uint32_t seconds) override {
    std::unique_lock hold(script_->m);
    ++script_->wait_calls;
    script_->cv.wait_for(hold, std::chrono::seconds(seconds),
                         [this] { return script_->closed || stopped_ || !script_->news.empty(); });
    if (script_->news.empty()) return std::optional<model::Push>{};
    model::Push p = std::move(script_->news.front());
    script_->news.pop_front();
    return std::optional<model::Push>(std::move(p));
  }
  void stop_waiting() noexcept override {
    {
      std::lock_guard hold(script_->m);
      stopped_ = true;
    }
    script_->cv.notify_all();
    inner_->stop_waiting();
  }

  backend::Result<std::vector<model::Message>> thread(std::string_view mailbox_id, std::string_view thread_id, std::string_view folder) override {
    script_->count(script_->thread_calls);
    Step s = script_->next(script_->thread_reads);
    if (s.kind == Kind::Fail) return backend::fail(refused());
    if (s.kind == Kind::Expire) return backend::fail(backend::expired());
    backend::Result<std::vector<model::Message>> messages = inner_->thread(mailbox_id, thread_id, folder);
    if (s.kind == Kind::Late) script_->hold_back();
    return messages;
  }
  backend::Result<model::Body> body(std::string_view message_id) override {
    script_->count(script_->body_calls);
    return inner_->body(message_id);
  }
  backend::Result<backend::Bytes> attachment(std::string_view message_id, std::string_view attachment_id) override { return inner_->attachment(message_id, attachment_id); }
  backend::Result<backend::Bytes> remote_image(std::string_view message_id, std::string_view address) override { return inner_->remote_image(message_id, address); }
  backend::Result<backend::Bytes> original(std::string_view message_id) override { return inner_->original(message_id); }
  backend::Result<model::Count> act(const model::Action& action) override {
    Step s = script_->next(script_->acts);
    {
      std::lock_guard hold(script_->m);
      script_->acted.push_back(action);
    }
    if (s.kind == Kind::Fail) return backend::fail(refused());
    if (s.kind == Kind::Expire) return backend::fail(backend::expired());
    return inner_->act(action);
  }
  backend::Result<model::Upload> upload(std::string_view file_name, std::span<const std::uint8_t> bytes) override { return inner_->upload(file_name, bytes); }
  backend::Result<model::Draft> draft(std::string_view draft_id) override { return inner_->draft(draft_id); }
  backend::Result<void> delete_draft(std::string_view draft_id) override { return inner_->delete_draft(draft_id); }
  backend::Result<model::Draft> cancel_send(std::string_view mailbox_id, std::string_view message_id) override { return inner_->cancel_send(mailbox_id, message_id); }
  backend::Result<model::Detected> detect(std::string_view address) override { return inner_->detect(address); }
  backend::Result<void> connect(std::string_view address, const std::optional<std::string>& password) override { return inner_->connect(address, password); }
  backend::Result<void> disconnect(std::string_view mailbox_id) override { return inner_->disconnect(mailbox_id); }
  backend::Result<std::vector<model::Hit>> search(std::string_view text, const std::optional<std::string>& mailbox_id) override {
    auto hits = inner_->search(text, mailbox_id);
    if (hits && script_->mark_hits) script_->mark_hits(*hits);
    return hits;
  }
  backend::Result<std::vector<model::Contact>> contacts(std::string_view typed) override { return inner_->contacts(typed); }
  backend::Result<model::Folder> create_folder(std::string_view mailbox_id, std::string_view name) override { return inner_->create_folder(mailbox_id, name); }
  backend::Result<void> rename_folder(std::string_view mailbox_id, std::string_view folder, std::string_view name) override { return inner_->rename_folder(mailbox_id, folder, name); }
  backend::Result<void> delete_folder(std::string_view mailbox_id, std::string_view folder) override { return inner_->delete_folder(mailbox_id, folder); }
  backend::Result<model::Count> empty_folder(std::string_view mailbox_id, std::string_view folder) override { return inner_->empty_folder(mailbox_id, folder); }
  backend::Result<void> save_signature(std::string_view mailbox_id, std::string_view signature) override { return inner_->save_signature(mailbox_id, signature); }
  backend::Result<void> save_categories(const std::vector<model::Category>& categories) override { return inner_->save_categories(categories); }
  backend::Result<void> save_absence(std::string_view mailbox_id, const model::Absence& absence) override { return inner_->save_absence(mailbox_id, absence); }
  backend::Result<void> save_rules(std::string_view mailbox_id, const std::vector<model::Rule>& rules) override { return inner_->save_rules(mailbox_id, rules); }
  backend::Result<model::Count> run_rules(std::string_view mailbox_id) override { return inner_->run_rules(mailbox_id); }
  backend::Result<std::vector<model::Calendar>> calendars() override {
    script_->count(script_->calendar_calls);
    Step s = script_->next(script_->calendar_lists);
    if (s.kind == Kind::Fail) return backend::fail(refused());
    return inner_->calendars();
  }
  backend::Result<model::Calendar> save_calendar(const model::Calendar& calendar) override { return inner_->save_calendar(calendar); }
  backend::Result<void> delete_calendar(std::string_view calendar_id) override { return inner_->delete_calendar(calendar_id); }
  backend::Result<std::vector<model::Event>> events(model::Time from, model::Time to) override { return inner_->events(from, to); }
  backend::Result<model::Event> save_event(const model::Event& event, model::Scope scope) override { return inner_->save_event(event, scope); }
  backend::Result<void> delete_event(const model::Event& event, model::Scope scope) override { return inner_->delete_event(event, scope); }
  backend::Result<void> answer(std::string_view event_id, model::Response response) override { return inner_->answer(event_id, response); }
  backend::Result<std::vector<model::Busy>> busy(const std::vector<std::string>& addresses, model::Time from, model::Time to) override { return inner_->busy(addresses, from, to); }
 private:
  // The start data; apart from the calendars, without them.
  backend::Result<model::Start> start_data() {
    {
      std::lock_guard hold(script_->m);
      ++script_->start_calls;
    }
    Step s = script_->next(script_->starts);
    if (s.kind == Kind::Fail) return backend::fail(refused());
    if (s.kind == Kind::Expire) return backend::fail(backend::expired());
    backend::Result<model::Start> got = s.start ? backend::Result<model::Start>(*s.start) : inner_->start();
    if (got && script_->calendars_apart) got->calendars.clear();
    return got;
  }
  std::shared_ptr<Script> script_;
  bool stopped_ = false;  // under script_->m
  std::unique_ptr<backend::Backend> inner_;
};

}  // namespace postiva::ui::scripted
