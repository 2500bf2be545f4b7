// The demonstration backend: the whole backend interface over one in-memory store shared by
// every fork, filled with a German sample office whose times follow the moment of starting.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <date/date.h>

#include "postiva/engine/backend.h"
#include "postiva/engine/model.h"

namespace postiva::demo {

// One stored message with what only the store knows about it.
struct Stored {
  std::optional<model::Time> snoozed_until;  // hidden from counts and lists until then
  std::optional<model::Time> send_at;        // waiting to go out
  model::Message message;
  std::optional<model::Draft> draft;  // what a waiting message was sent from
  std::vector<backend::Bytes> contents;  // by position of the message's attachments
  std::optional<std::string> html;
};

// Occurrence changes of a series: (series id, planned start) to the changed occurrence, or
// none for a removed one.
using Exceptions = std::map<std::pair<std::string, model::Time>, std::optional<model::Event>>;

struct State {
  model::Me me;
  std::vector<model::Mailbox> mailboxes;
  std::vector<model::Category> categories;
  std::vector<Stored> messages;  // in the order they were added
  std::vector<model::Draft> drafts;
  std::vector<model::Calendar> calendars;
  std::vector<model::Event> events;
  std::deque<model::Push> news;
  std::map<std::string, std::pair<model::Upload, backend::Bytes>> uploads;
  Exceptions exceptions;
  std::set<std::string> sent_keys;
  std::uint64_t counter = 0;
  // The wall clock of the office's times and of mail coming due; set once, before any use.
  std::function<model::Time()> clock = model::now;

  // The prefix followed by the next number of the one counter all prefixes share.
  std::string id(std::string_view prefix);
  // The unread and total counts of every folder of every mailbox.
  void recount();
  // The list row of one conversation from its messages, in the caller's order.
  static model::Thread thread_row(std::string_view thread_id, const std::vector<const Stored*>& messages,
                                  const std::vector<std::string>& own);
  // Delivers a message the user sent to each own mailbox it is addressed to.
  void route(const Stored& sent);
  // Runs the rules of its mailbox on the message at `position`; whether one matched.
  // `run_now`: the user ran the rules on the inbox; a conversation the user has answered stays
  // in it (its messages are marked, never moved or deleted).
  bool apply_rules(std::size_t position, bool run_now = false);
  // The addresses of the mailbox's sender identities; empty for an unknown mailbox.
  std::vector<std::string> own_addresses(std::string_view mailbox_id) const;
  static bool matches(const model::Condition& condition, const Stored& stored,
                      const std::vector<std::string>& own);
  model::Mailbox* mailbox(std::string_view mailbox_id);
};

// The store every handle shares, behind its one lock.
struct Store {
  std::mutex lock;
  State state;
};

class Demo final : public backend::Backend {
 public:
  explicit Demo(std::shared_ptr<Store> store) : store_(std::move(store)) {}

  // The user, one mailbox, the six categories and one calendar; `clock` gives the wall clock.
  static std::unique_ptr<Demo> empty(std::function<model::Time()> clock = model::now);
  // The empty store filled with the sample office, its times around what `clock` says.
  static std::unique_ptr<Demo> sample(std::function<model::Time()> clock = model::now);

  // Exclusive use of the store for one operation.
  struct Open {
    std::unique_lock<std::mutex> hold;
    State& state;
    State* operator->() { return &state; }
  };
  Open open();
  const std::shared_ptr<Store>& store() const { return store_; }

  std::unique_ptr<Backend> fork() override;
  backend::Result<model::Start> start() override;
  backend::Result<backend::Page> threads(std::string_view mailbox_id, std::string_view folder,
                                         const backend::ListQuery& query) override;
  backend::Result<std::vector<model::Message>> thread(std::string_view mailbox_id, std::string_view thread_id,
                                                      std::string_view folder) override;
  backend::Result<model::Body> body(std::string_view message_id) override;
  backend::Result<backend::Bytes> attachment(std::string_view message_id, std::string_view attachment_id) override;
  backend::Result<backend::Bytes> remote_image(std::string_view message_id, std::string_view address) override;
  backend::Result<backend::Bytes> original(std::string_view message_id) override;
  backend::Result<model::Count> act(const model::Action& action) override;
  backend::Result<model::Upload> upload(std::string_view file_name, std::span<const std::uint8_t> bytes) override;
  backend::Result<model::Draft> draft(std::string_view draft_id) override;
  backend::Result<void> save_draft(const model::Draft& draft) override;
  backend::Result<void> delete_draft(std::string_view draft_id) override;
  backend::Result<void> send(const model::Draft& draft, std::string_view client_id) override;
  backend::Result<model::Draft> cancel_send(std::string_view mailbox_id, std::string_view message_id) override;
  backend::Result<model::Detected> detect(std::string_view address) override;
  backend::Result<void> connect(std::string_view address, const std::optional<std::string>& password) override;
  backend::Result<void> disconnect(std::string_view mailbox_id) override;
  backend::Result<std::vector<model::Hit>> search(std::string_view text,
                                                  const std::optional<std::string>& mailbox_id) override;
  backend::Result<std::vector<model::Contact>> contacts(std::string_view typed) override;
  backend::Result<model::Folder> create_folder(std::string_view mailbox_id, std::string_view name) override;
  backend::Result<void> rename_folder(std::string_view mailbox_id, std::string_view folder,
                                      std::string_view name) override;
  backend::Result<void> delete_folder(std::string_view mailbox_id, std::string_view folder) override;
  backend::Result<model::Count> empty_folder(std::string_view mailbox_id, std::string_view folder) override;
  backend::Result<void> save_signature(std::string_view mailbox_id, std::string_view signature) override;
  backend::Result<void> save_categories(const std::vector<model::Category>& categories) override;
  backend::Result<void> save_absence(std::string_view mailbox_id, const model::Absence& absence) override;
  backend::Result<void> save_rules(std::string_view mailbox_id, const std::vector<model::Rule>& rules) override;
  backend::Result<model::Count> run_rules(std::string_view mailbox_id) override;
  backend::Result<std::vector<model::Calendar>> calendars() override;
  backend::Result<model::Calendar> save_calendar(const model::Calendar& calendar) override;
  backend::Result<void> delete_calendar(std::string_view calendar_id) override;
  backend::Result<std::vector<model::Event>> events(model::Time from, model::Time to) override;
  backend::Result<model::Event> save_event(const model::Event& event, model::Scope scope) override;
  backend::Result<void> delete_event(const model::Event& event, model::Scope scope) override;
  backend::Result<void> answer(std::string_view event_id, model::Response response) override;
  backend::Result<std::vector<model::Busy>> busy(const std::vector<std::string>& addresses, model::Time from,
                                                 model::Time to) override;
  backend::Result<std::optional<model::Push>> wait(std::uint32_t seconds) override;
  void stop_waiting() noexcept override;

 private:
  std::shared_ptr<Store> store_;
  // Set by stop_waiting; a wait between two looks at the store sleeps on the condition.
  std::mutex stop_lock_;
  std::condition_variable stop_wake_;
  bool stopped_ = false;
};

// The subject without leading reply and forward prefixes, lower-cased.
std::string normal_subject(std::string_view subject);
// Whether `part` occurs in `text`, ignoring case.
bool contains(std::string_view text, std::string_view part);
// The local wall-clock time `days` after `date` at `minutes` after midnight, as UTC milliseconds.
model::Time day_at(date::year_month_day date, std::int64_t days, std::int64_t minutes);
// The local calendar date of an instant.
date::year_month_day local_date(model::Time time);
// A new hosted mailbox with the seven standard folders and one sender identity.
model::Mailbox mailbox(std::string id, std::string address, std::string name, bool shared);
// Text with every run of white space made one blank, trimmed, cut to `chars` characters.
std::string preview(std::string_view text, std::size_t chars = 140);

}  // namespace postiva::demo

namespace postiva::sample {

// The owner's four colleagues, in a fixed order.
std::vector<model::Person> colleagues();
// A PDF attachment record with the declared size and the same 20 bytes of content.
std::pair<model::Attachment, backend::Bytes> pdf(std::string name, model::Size size);
// Appends the attachments, numbered "a1", "a2", ..., with their contents.
void attach(demo::Stored& stored, std::vector<std::pair<model::Attachment, backend::Bytes>> files);
// Fills an empty store with the sample office; takes the store's lock itself.
void fill(demo::Store& store);

}  // namespace postiva::sample
