// The settings tests' backend: the demonstration office underneath, with every settings write
// recorded in the order it reached the service, writes that are refused on request, and a gate
// that holds them until the test opens it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "postiva/engine/backend.h"
#include "postiva/engine/demo.h"
#include "testsupport/eventually.h"
#include "postiva/ui/mail_app.h"

namespace postiva::ui::settings_fixture {

using backend::Bytes;
using backend::ListQuery;
using backend::Page;
using backend::Result;

// One write as the service saw it.
struct Call {
  std::string op;  // "signature", "rules", "run", "categories", "absence", "detect", "connect"
  std::string mailbox{};
  std::string signature{};
  std::vector<model::Rule> rules{};
  std::vector<model::Category> categories{};
  model::Absence absence{};
  std::optional<std::string> password{};
};

struct Log {
  std::mutex m;
  std::condition_variable cv;
  std::vector<Call> calls;
  std::set<std::string> refuse;  // ops that fail
  bool held = false;             // writes wait until `open`
  int waiting = 0;
  int inside = 0, most_inside = 0;  // writes at the service at once

  void hold() {
    std::lock_guard g(m);
    held = true;
  }
  void open() {
    {
      std::lock_guard g(m);
      held = false;
    }
    cv.notify_all();
  }
  std::vector<Call> seen() {
    std::lock_guard g(m);
    return calls;
  }
  std::vector<std::string> ops() {
    std::vector<std::string> out;
    for (const Call& c : seen()) out.push_back(c.op);
    return out;
  }
  // Records the call and answers its success; a held write waits here first.
  bool enter(Call call) {
    std::unique_lock g(m);
    ++inside;
    most_inside = std::max(most_inside, inside);
    ++waiting;
    cv.notify_all();
    cv.wait_for(g, std::chrono::seconds(20), [this] { return !held; });
    --waiting;
    calls.push_back(call);
    --inside;
    return refuse.count(call.op) == 0;
  }
};

inline backend::Error refused() { return backend::failed("Der Dienst lehnt ab."); }

class Recorder final : public backend::Backend {
 public:
  Recorder(std::shared_ptr<Log> log, std::unique_ptr<backend::Backend> inner) : log_(std::move(log)), inner_(std::move(inner)) {}
  std::unique_ptr<backend::Backend> fork() override { return std::make_unique<Recorder>(log_, inner_->fork()); }
  Result<model::Start> start() override { return inner_->start(); }
  Result<void> save_signature(std::string_view mailbox, std::string_view signature) override {
    if (!log_->enter({.op = "signature", .mailbox = std::string(mailbox), .signature = std::string(signature)}))
      return backend::fail(refused());
    return inner_->save_signature(mailbox, signature);
  }
  Result<void> save_rules(std::string_view mailbox, const std::vector<model::Rule>& rules) override {
    if (!log_->enter({.op = "rules", .mailbox = std::string(mailbox), .rules = rules})) return backend::fail(refused());
    return inner_->save_rules(mailbox, rules);
  }
  Result<model::Count> run_rules(std::string_view mailbox) override {
    if (!log_->enter({.op = "run", .mailbox = std::string(mailbox)})) return backend::fail(refused());
    return inner_->run_rules(mailbox);
  }
  Result<void> save_categories(const std::vector<model::Category>& categories) override {
    if (!log_->enter({.op = "categories", .categories = categories})) return backend::fail(refused());
    return inner_->save_categories(categories);
  }
  Result<void> save_absence(std::string_view mailbox, const model::Absence& absence) override {
    if (!log_->enter({.op = "absence", .mailbox = std::string(mailbox), .absence = absence})) return backend::fail(refused());
    return inner_->save_absence(mailbox, absence);
  }
  Result<model::Detected> detect(std::string_view address) override {
    if (!log_->enter({.op = "detect", .mailbox = std::string(address)})) return backend::fail(refused());
    return inner_->detect(address);
  }
  Result<void> connect(std::string_view address, const std::optional<std::string>& password) override {
    if (!log_->enter({.op = "connect", .mailbox = std::string(address), .password = password})) return backend::fail(refused());
    return inner_->connect(address, password);
  }
  Result<Page> threads(std::string_view mailbox_id, std::string_view folder, const ListQuery& query) override { return inner_->threads(mailbox_id, folder, query); }
  Result<std::vector<model::Message>> thread(std::string_view mailbox_id, std::string_view thread_id, std::string_view folder) override { return inner_->thread(mailbox_id, thread_id, folder); }
  Result<model::Body> body(std::string_view message_id) override { return inner_->body(message_id); }
  Result<Bytes> attachment(std::string_view message_id, std::string_view attachment_id) override { return inner_->attachment(message_id, attachment_id); }
  Result<Bytes> remote_image(std::string_view message_id, std::string_view address) override { return inner_->remote_image(message_id, address); }
  Result<Bytes> original(std::string_view message_id) override { return inner_->original(message_id); }
  Result<model::Count> act(const model::Action& action) override { return inner_->act(action); }
  Result<model::Upload> upload(std::string_view file_name, std::span<const std::uint8_t> bytes) override { return inner_->upload(file_name, bytes); }
  Result<model::Draft> draft(std::string_view draft_id) override { return inner_->draft(draft_id); }
  Result<void> save_draft(const model::Draft& draft) override { return inner_->save_draft(draft); }
  Result<void> delete_draft(std::string_view draft_id) override { return inner_->delete_draft(draft_id); }
  Result<void> send(const model::Draft& draft, std::string_view client_id) override { return inner_->send(draft, client_id); }
  Result<model::Draft> cancel_send(std::string_view mailbox_id, std::string_view message_id) override { return inner_->cancel_send(mailbox_id, message_id); }
  Result<void> disconnect(std::string_view mailbox_id) override { return inner_->disconnect(mailbox_id); }
  Result<std::vector<model::Hit>> search(std::string_view text, const std::optional<std::string>& mailbox_id) override { return inner_->search(text, mailbox_id); }
  Result<std::vector<model::Contact>> contacts(std::string_view typed) override { return inner_->contacts(typed); }
  Result<model::Folder> create_folder(std::string_view mailbox_id, std::string_view name) override { return inner_->create_folder(mailbox_id, name); }
  Result<void> rename_folder(std::string_view mailbox_id, std::string_view folder, std::string_view name) override { return inner_->rename_folder(mailbox_id, folder, name); }
  Result<void> delete_folder(std::string_view mailbox_id, std::string_view folder) override { return inner_->delete_folder(mailbox_id, folder); }
  Result<model::Count> empty_folder(std::string_view mailbox_id, std::string_view folder) override { return inner_->empty_folder(mailbox_id, folder); }
  Result<std::vector<model::Calendar>> calendars() override { return inner_->calendars(); }
  Result<model::Calendar> save_calendar(const model::Calendar& calendar) override { return inner_->save_calendar(calendar); }
  Result<void> delete_calendar(std::string_view calendar_id) override { return inner_->delete_calendar(calendar_id); }
  Result<std::vector<model::Event>> events(model::Time from, model::Time to) override { return inner_->events(from, to); }
  Result<model::Event> save_event(const model::Event& event, model::Scope scope) override { return inner_->save_event(event, scope); }
  Result<void> delete_event(const model::Event& event, model::Scope scope) override { return inner_->delete_event(event, scope); }
  Result<void> answer(std::string_view event_id, model::Response response) override { return inner_->answer(event_id, response); }
  Result<std::vector<model::Busy>> busy(const std::vector<std::string>& addresses, model::Time from, model::Time to) override { return inner_->busy(addresses, from, to); }
  Result<std::optional<model::Push>> wait(std::uint32_t seconds) override { return inner_->wait(seconds); }
  void stop_waiting() noexcept override { inner_->stop_waiting(); }
 private:
  std::shared_ptr<Log> log_;
  std::unique_ptr<backend::Backend> inner_;
};

inline constexpr std::int64_t epoch = 1'767'000'000'000;

// A mail window on the recorded demonstration office, its start data loaded.
struct World {
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::unique_ptr<MailApp> app;
  double clock = 0;

  explicit World(Prefs prefs = {}) {
    worker::Options o;
    o.wait_seconds = 1;
    app = MailApp::make(std::make_unique<Recorder>(log, demo::Demo::sample()), Services{}, prefs, [] {}, epoch, o);
    settle();
  }
  ~World() { log->open(); }
  void frame() {
    clock += 1.0 / 60;
    app->logic(Frame{epoch + static_cast<std::int64_t>(clock * 1000), clock});
  }
  // Frames until the worker has nothing left and the start data is there, then one more start
  // load on its own: reloads asked for by several saves may answer out of order.
  bool settle() {
    const auto idle = [&] {
      return testsupport::eventually([&] {
        // Idle before the frame: every answer had been sent, and the frame took it.
        const bool was_idle = app->worker.busy() == 0;
        frame();
        return was_idle && app->start.has_value() && app->worker.busy() == 0 && !app->settings_saving.sending &&
               app->settings_saving.queue.empty();
      });
    };
    if (!idle()) return false;
    app->load_start();
    return idle();
  }
  const model::Mailbox& mailbox(std::size_t i) const { return app->start->mailboxes.at(i); }
};

}  // namespace postiva::ui::settings_fixture
