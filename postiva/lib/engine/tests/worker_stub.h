// A backend for the worker's tests: every mail operation answers not found; `wait` answers what
// the test scripted, in turn, and blocks when the script is empty until more comes or it closes.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

#include "postiva/engine/backend.h"

namespace postiva::worker_test {

using backend::Result;
using WaitAnswer = Result<std::optional<model::Push>>;

// What the stub and its forks share.
struct Script {
  std::mutex m;
  std::condition_variable more;
  std::deque<WaitAnswer> waits;
  bool closed = false;
  int forks = 0;
  int alive = 0;
  int wait_calls = 0;

  void add(WaitAnswer a) {
    {
      std::lock_guard hold(m);
      waits.push_back(std::move(a));
    }
    more.notify_all();
  }
  void close() {
    {
      std::lock_guard hold(m);
      closed = true;
    }
    more.notify_all();
  }
  template <class F>
  auto read(F f) {
    std::lock_guard hold(m);
    return f(*this);
  }
};

class Stub final : public backend::Backend {
 public:
  explicit Stub(std::shared_ptr<Script> s, bool forked = false) : s_(std::move(s)), forked_(forked) {
    std::lock_guard hold(s_->m);
    ++s_->alive;
  }
  ~Stub() override {
    std::lock_guard hold(s_->m);
    --s_->alive;
  }
  bool forked() const { return forked_; }

  std::unique_ptr<Backend> fork() override {
    {
      std::lock_guard hold(s_->m);
      ++s_->forks;
    }
    return std::make_unique<Stub>(s_, true);
  }
  Result<std::optional<model::Push>> wait(std::uint32_t) override {
    std::unique_lock hold(s_->m);
    ++s_->wait_calls;
    s_->more.wait(hold, [&] { return s_->closed || !s_->waits.empty(); });
    if (s_->waits.empty()) return std::optional<model::Push>{};
    auto a = std::move(s_->waits.front());
    s_->waits.pop_front();
    return a;
  }

  template <class T>
  static Result<T> none() {
    return backend::fail(backend::not_found());
  }
  Result<model::Start> start() override { return none<model::Start>(); }
  Result<backend::Page> threads(std::string_view, std::string_view, const backend::ListQuery&) override {
    return none<backend::Page>();
  }
  Result<std::vector<model::Message>> thread(std::string_view, std::string_view, std::string_view) override {
    return none<std::vector<model::Message>>();
  }
  Result<model::Body> body(std::string_view) override { return none<model::Body>(); }
  Result<backend::Bytes> attachment(std::string_view, std::string_view) override { return none<backend::Bytes>(); }
  Result<backend::Bytes> remote_image(std::string_view, std::string_view) override { return none<backend::Bytes>(); }
  Result<backend::Bytes> original(std::string_view) override { return none<backend::Bytes>(); }
  Result<model::Count> act(const model::Action&) override { return none<model::Count>(); }
  Result<model::Upload> upload(std::string_view, std::span<const std::uint8_t>) override {
    return none<model::Upload>();
  }
  Result<model::Draft> draft(std::string_view) override { return none<model::Draft>(); }
  Result<void> save_draft(const model::Draft&) override { return none<void>(); }
  Result<void> delete_draft(std::string_view) override { return none<void>(); }
  Result<void> send(const model::Draft&, std::string_view) override { return none<void>(); }
  Result<model::Draft> cancel_send(std::string_view, std::string_view) override { return none<model::Draft>(); }
  Result<model::Detected> detect(std::string_view) override { return none<model::Detected>(); }
  Result<void> connect(std::string_view, const std::optional<std::string>&) override { return none<void>(); }
  Result<void> disconnect(std::string_view) override { return none<void>(); }
  Result<std::vector<model::Hit>> search(std::string_view, const std::optional<std::string>&) override {
    return none<std::vector<model::Hit>>();
  }
  Result<std::vector<model::Contact>> contacts(std::string_view) override {
    return none<std::vector<model::Contact>>();
  }
  Result<model::Folder> create_folder(std::string_view, std::string_view) override { return none<model::Folder>(); }
  Result<void> rename_folder(std::string_view, std::string_view, std::string_view) override { return none<void>(); }
  Result<void> delete_folder(std::string_view, std::string_view) override { return none<void>(); }
  Result<model::Count> empty_folder(std::string_view, std::string_view) override { return none<model::Count>(); }
  Result<void> save_signature(std::string_view, std::string_view) override { return none<void>(); }
  Result<void> save_categories(const std::vector<model::Category>&) override { return none<void>(); }
  Result<void> save_absence(std::string_view, const model::Absence&) override { return none<void>(); }
  Result<void> save_rules(std::string_view, const std::vector<model::Rule>&) override { return none<void>(); }
  Result<model::Count> run_rules(std::string_view) override { return none<model::Count>(); }
  Result<std::vector<model::Calendar>> calendars() override { return none<std::vector<model::Calendar>>(); }
  Result<model::Calendar> save_calendar(const model::Calendar&) override { return none<model::Calendar>(); }
  Result<void> delete_calendar(std::string_view) override { return none<void>(); }
  Result<std::vector<model::Event>> events(model::Time, model::Time) override {
    return none<std::vector<model::Event>>();
  }
  Result<model::Event> save_event(const model::Event&, model::Scope) override { return none<model::Event>(); }
  Result<void> delete_event(const model::Event&, model::Scope) override { return none<void>(); }
  Result<void> answer(std::string_view, model::Response) override { return none<void>(); }
  Result<std::vector<model::Busy>> busy(const std::vector<std::string>&, model::Time, model::Time) override {
    return none<std::vector<model::Busy>>();
  }

 private:
  std::shared_ptr<Script> s_;
  bool forked_ = false;
};

}  // namespace postiva::worker_test
