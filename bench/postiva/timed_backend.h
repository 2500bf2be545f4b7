// A backend that hands every call to another and adds the wall time of the calls that a list or
// a conversation waits on (the start data, list pages, a thread's messages, bodies) to shared
// counters: the service's part of what the window benchmark measures, round trips included.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>

#include "postiva/engine/backend.h"

namespace bench_postiva {

struct ServiceTime {
  std::atomic<std::int64_t> list_ns{0};  // start data and list pages
  std::atomic<std::int64_t> open_ns{0};  // thread messages and bodies
};

// What `call` gives, its wall time added to `into`.
template <class F>
auto timed(std::atomic<std::int64_t>& into, F call) {
  const auto from = std::chrono::steady_clock::now();
  auto got = call();
  into.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - from).count());
  return got;
}

class TimedBackend final : public postiva::backend::Backend {
 public:
  TimedBackend(std::unique_ptr<Backend> inner, std::shared_ptr<ServiceTime> time)
      : inner_(std::move(inner)), time_(std::move(time)) {}

  std::unique_ptr<Backend> fork() override { return std::make_unique<TimedBackend>(inner_->fork(), time_); }
  postiva::backend::Result<postiva::model::Start> start() override {
    return timed(time_->list_ns, [&] { return inner_->start(); });
  }
  bool calendars_apart() const override { return inner_->calendars_apart(); }
  postiva::backend::Result<postiva::model::Start> start_without_calendars() override {
    return timed(time_->list_ns, [&] { return inner_->start_without_calendars(); });
  }
  postiva::backend::Result<postiva::backend::Page> threads(std::string_view m, std::string_view f,
                                                           const postiva::backend::ListQuery& q) override {
    return timed(time_->list_ns, [&] { return inner_->threads(m, f, q); });
  }
  postiva::backend::Result<std::vector<postiva::model::Message>> thread(std::string_view m, std::string_view t,
                                                                        std::string_view f) override {
    return timed(time_->open_ns, [&] { return inner_->thread(m, t, f); });
  }
  postiva::backend::Result<postiva::model::Body> body(std::string_view id) override {
    return timed(time_->open_ns, [&] { return inner_->body(id); });
  }
  postiva::backend::Result<postiva::backend::Bytes> attachment(std::string_view m, std::string_view a) override {
    return inner_->attachment(m, a);
  }
  postiva::backend::Result<postiva::backend::Bytes> remote_image(std::string_view m, std::string_view a) override {
    return inner_->remote_image(m, a);
  }
  postiva::backend::Result<postiva::backend::Bytes> original(std::string_view m) override { return inner_->original(m); }
  postiva::backend::Result<postiva::model::Count> act(const postiva::model::Action& a) override { return inner_->act(a); }
  postiva::backend::Result<postiva::model::Upload> upload(std::string_view n, std::span<const std::uint8_t> b) override {
    return inner_->upload(n, b);
  }
  postiva::backend::Result<postiva::model::Draft> draft(std::string_view id) override { return inner_->draft(id); }
  postiva::backend::Result<void> save_draft(const postiva::model::Draft& d) override { return inner_->save_draft(d); }
  postiva::backend::Result<void> delete_draft(std::string_view id) override { return inner_->delete_draft(id); }
  postiva::backend::Result<void> send(const postiva::model::Draft& d, std::string_view c) override {
    return inner_->send(d, c);
  }
  postiva::backend::Result<postiva::model::Draft> cancel_send(std::string_view m, std::string_view id) override {
    return inner_->cancel_send(m, id);
  }
  postiva::backend::Result<postiva::model::Detected> detect(std::string_view a) override { return inner_->detect(a); }
  postiva::backend::Result<void> connect(std::string_view a, const std::optional<std::string>& p) override {
    return inner_->connect(a, p);
  }
  postiva::backend::Result<void> disconnect(std::string_view m) override { return inner_->disconnect(m); }
  postiva::backend::Result<std::vector<postiva::model::Hit>> search(std::string_view t,
                                                                    const std::optional<std::string>& m) override {
    return inner_->search(t, m);
  }
  postiva::backend::Result<std::vector<postiva::model::Contact>> contacts(std::string_view t) override {
    return inner_->contacts(t);
  }
  postiva::backend::Result<postiva::model::Folder> create_folder(std::string_view m, std::string_view n) override {
    return inner_->create_folder(m, n);
  }
  postiva::backend::Result<void> rename_folder(std::string_view m, std::string_view f, std::string_view n) override {
    return inner_->rename_folder(m, f, n);
  }
  postiva::backend::Result<void> delete_folder(std::string_view m, std::string_view f) override {
    return inner_->delete_folder(m, f);
  }
  postiva::backend::Result<postiva::model::Count> empty_folder(std::string_view m, std::string_view f) override {
    return inner_->empty_folder(m, f);
  }
  postiva::backend::Result<void> save_signature(std::string_view m, std::string_view s) override {
    return inner_->save_signature(m, s);
  }
  postiva::backend::Result<void> save_categories(const std::vector<postiva::model::Category>& c) override {
    return inner_->save_categories(c);
  }
  postiva::backend::Result<void> save_absence(std::string_view m, const postiva::model::Absence& a) override {
    return inner_->save_absence(m, a);
  }
  postiva::backend::Result<void> save_rules(std::string_view m, const std::vector<postiva::model::Rule>& r) override {
    return inner_->save_rules(m, r);
  }
  postiva::backend::Result<postiva::model::Count> run_rules(std::string_view m) override { return inner_->run_rules(m); }
  postiva::backend::Result<std::vector<postiva::model::Calendar>> calendars() override { return inner_->calendars(); }
  postiva::backend::Result<postiva::model::Calendar> save_calendar(const postiva::model::Calendar& c) override {
    return inner_->save_calendar(c);
  }
  postiva::backend::Result<void> delete_calendar(std::string_view id) override { return inner_->delete_calendar(id); }
  postiva::backend::Result<std::vector<postiva::model::Event>> events(postiva::model::Time f, postiva::model::Time t) override {
    return inner_->events(f, t);
  }
  postiva::backend::Result<postiva::model::Event> save_event(const postiva::model::Event& e, postiva::model::Scope s) override {
    return inner_->save_event(e, s);
  }
  postiva::backend::Result<void> delete_event(const postiva::model::Event& e, postiva::model::Scope s) override {
    return inner_->delete_event(e, s);
  }
  postiva::backend::Result<void> answer(std::string_view id, postiva::model::Response r) override {
    return inner_->answer(id, r);
  }
  postiva::backend::Result<std::vector<postiva::model::Busy>> busy(const std::vector<std::string>& a, postiva::model::Time f,
                                                                   postiva::model::Time t) override {
    return inner_->busy(a, f, t);
  }
  postiva::backend::Result<std::optional<postiva::model::Push>> wait(std::uint32_t seconds) override {
    return inner_->wait(seconds);
  }
  void stop_waiting() noexcept override { inner_->stop_waiting(); }

 private:
  std::unique_ptr<Backend> inner_;
  std::shared_ptr<ServiceTime> time_;
};

}  // namespace bench_postiva
