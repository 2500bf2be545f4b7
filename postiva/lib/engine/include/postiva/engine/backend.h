// The one interface through which Postiva reaches a mailbox and a calendar: 38 blocking
// operations, each called on a worker thread with exclusive use of its object.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "postiva/engine/model.h"
#include "plattform/catalogue.h"
#include "plattform/result.h"

namespace postiva::backend {

// The failure of every operation is the kit's, of five kinds: SignedOut (the sign-in has
// ended), Unavailable and Failed with a complete sentence, NotFound and NoMailbox without one.
// The backends speak German; a sentence of theirs from the fixed set below carries its row's
// key, so that a window words it in its language, and any other (the service's own, the HTTP
// client's) is the message as it came.
using Error = plattform::Error;
using ErrorKind = plattform::ErrorKind;

Error expired();
// A failure with a sentence whose "{}" the arguments fill in order.
Error said(ErrorKind kind, std::string sentence, std::vector<std::string> args);
Error unavailable(std::string sentence);
Error failed(std::string sentence);
Error not_found();
Error no_mailbox();

// The fixed sentences: English keys, the German sentence the backends say, and its words in
// the other languages.
std::span<const plattform::TextRow> sentence_rows() noexcept;

template <class T>
using Result = plattform::Result<T>;

// The most events one load of a span gives: far more than a view can show, few enough that
// reading them stays within the program's memory whatever the service sends.
inline constexpr std::size_t MAX_EVENTS = 50'000;

inline tl::unexpected<Error> fail(Error error) { return tl::unexpected<Error>(std::move(error)); }

enum class Sort { Newest, Oldest, Sender, Subject };

// The argument of `threads`.
struct ListQuery {
  model::Filter filter = model::Filter::All;
  Sort sort = Sort::Newest;
  std::optional<std::string> category;  // only threads carrying this category name
  std::optional<model::Time> before;    // only threads older than this; none for a fresh list
  bool operator==(const ListQuery&) const = default;
};

// One page of a folder's conversation list.
struct Page {
  std::vector<model::Thread> threads;
  std::optional<model::Time> next;  // pass as `before` to load the next page
  bool cut = false;  // the service's answer was too large: only the threads that fitted
  bool operator==(const Page&) const = default;
};

using Bytes = std::vector<std::uint8_t>;

// Implementations: the Orbela service client and the in-memory demonstration backend.
// An object is used by one thread at a time; each thread gets its own through `fork`.
class Backend {
 public:
  virtual ~Backend() = default;

  // 1: an independent handle on the same account or demonstration data; never fails.
  virtual std::unique_ptr<Backend> fork() = 0;
  // 2: user, mailboxes with folders, categories, limits and calendars.
  virtual Result<model::Start> start() = 0;
  // Whether the calendars of the start data cost a round trip of their own: then
  // `start_without_calendars` answers the rest at once, and `calendars` them.
  virtual bool calendars_apart() const { return false; }
  // The start data, its calendars left out where `calendars_apart` says so.
  virtual Result<model::Start> start_without_calendars() { return start(); }
  // 3: one page of the conversation list of a folder.
  virtual Result<Page> threads(std::string_view mailbox_id, std::string_view folder,
                               const ListQuery& query) = 0;
  // 4: the messages of one conversation as seen from the given folder.
  virtual Result<std::vector<model::Message>> thread(std::string_view mailbox_id,
                                                     std::string_view thread_id,
                                                     std::string_view folder) = 0;
  // 5
  virtual Result<model::Body> body(std::string_view message_id) = 0;
  // 6: also an inline picture.
  virtual Result<Bytes> attachment(std::string_view message_id, std::string_view attachment_id) = 0;
  // 7: a picture the message refers to by an outside address.
  virtual Result<Bytes> remote_image(std::string_view message_id, std::string_view address) = 0;
  // 8: the message source as received.
  virtual Result<Bytes> original(std::string_view message_id) = 0;
  // 9: the count of affected messages (0 when unknown).
  virtual Result<model::Count> act(const model::Action& action) = 0;
  // 10
  virtual Result<model::Upload> upload(std::string_view file_name, std::span<const std::uint8_t> bytes) = 0;
  // 11
  virtual Result<model::Draft> draft(std::string_view draft_id) = 0;
  // 12: creates or replaces the draft under its id.
  virtual Result<void> save_draft(const model::Draft& draft) = 0;
  // 13
  virtual Result<void> delete_draft(std::string_view draft_id) = 0;
  // 14: `client_id` names the sending mail editor.
  virtual Result<void> send(const model::Draft& draft, std::string_view client_id) = 0;
  // 15: takes back a mail whose sending is still pending.
  virtual Result<model::Draft> cancel_send(std::string_view mailbox_id, std::string_view message_id) = 0;
  // 16
  virtual Result<model::Detected> detect(std::string_view address) = 0;
  // 17: without a password, as a Microsoft mailbox.
  virtual Result<void> connect(std::string_view address, const std::optional<std::string>& password) = 0;
  // 18
  virtual Result<void> disconnect(std::string_view mailbox_id) = 0;
  // 19: every mailbox when `mailbox_id` is none.
  virtual Result<std::vector<model::Hit>> search(std::string_view text,
                                                 const std::optional<std::string>& mailbox_id) = 0;
  // 20: address completion for what the user typed.
  virtual Result<std::vector<model::Contact>> contacts(std::string_view typed) = 0;
  // 21
  virtual Result<model::Folder> create_folder(std::string_view mailbox_id, std::string_view name) = 0;
  // 22
  virtual Result<void> rename_folder(std::string_view mailbox_id, std::string_view folder,
                                     std::string_view name) = 0;
  // 23
  virtual Result<void> delete_folder(std::string_view mailbox_id, std::string_view folder) = 0;
  // 24: the count of deleted messages (0 when unknown).
  virtual Result<model::Count> empty_folder(std::string_view mailbox_id, std::string_view folder) = 0;
  // 25
  virtual Result<void> save_signature(std::string_view mailbox_id, std::string_view signature) = 0;
  // 26: the user's whole category list.
  virtual Result<void> save_categories(const std::vector<model::Category>& categories) = 0;
  // 27
  virtual Result<void> save_absence(std::string_view mailbox_id, const model::Absence& absence) = 0;
  // 28: the whole rule list of a mailbox.
  virtual Result<void> save_rules(std::string_view mailbox_id, const std::vector<model::Rule>& rules) = 0;
  // 29: the count of affected messages (0 when unknown).
  virtual Result<model::Count> run_rules(std::string_view mailbox_id) = 0;
  // 30
  virtual Result<std::vector<model::Calendar>> calendars() = 0;
  // 31: returns the calendar as stored.
  virtual Result<model::Calendar> save_calendar(const model::Calendar& calendar) = 0;
  // 32
  virtual Result<void> delete_calendar(std::string_view calendar_id) = 0;
  // 33: repetitions expanded, every event that meets the span; of a span holding more than
  // MAX_EVENTS, the MAX_EVENTS nearest its middle.
  virtual Result<std::vector<model::Event>> events(model::Time from, model::Time to) = 0;
  // 34: returns the event as stored.
  virtual Result<model::Event> save_event(const model::Event& event, model::Scope scope) = 0;
  // 35
  virtual Result<void> delete_event(const model::Event& event, model::Scope scope) = 0;
  // 36: the user's answer to an invitation.
  virtual Result<void> answer(std::string_view event_id, model::Response response) = 0;
  // 37
  virtual Result<std::vector<model::Busy>> busy(const std::vector<std::string>& addresses,
                                                model::Time from, model::Time to) = 0;
  // 38: the next news item; none after about `seconds` without news or when the source ended.
  virtual Result<std::optional<model::Push>> wait(std::uint32_t seconds) = 0;
  // From another thread, once nobody takes news any more: the `wait` under way ends soon, without
  // news, and so does every later one. A backend whose waits cannot be cut short keeps this.
  virtual void stop_waiting() noexcept {}
};

}  // namespace postiva::backend
