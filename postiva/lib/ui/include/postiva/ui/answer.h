// What a job of the mail window answers, and the loads a change asks for afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "postiva/engine/backend.h"
#include "postiva/engine/model.h"
#include "postiva/html/document.h"
#include "postiva/html_view/view.h"
#include "plattform/gui/basics.h"

namespace postiva::ui {

// The loads to start after a change.
struct Refresh {
  bool start = false;
  bool list = false;
  bool thread = false;
  bool calendar = false;
  bool operator==(const Refresh&) const = default;
};

// A loaded body together with its display blocks, made on the job thread.
struct ShownBody {
  model::Body body{};
  html::Document document{};
  html_view::Heights heights{};  // of the blocks as last drawn
  // Where the document's quoted history begins, split once per body (a frame asks for it
  // several times); made with the document and replaced only with it.
  mutable std::optional<std::size_t> history_split{};
};

namespace answer {

// Every answer that lands in account-bound state carries the key it was asked for, so that an
// answer that arrives after a sign-out or a switch never touches the next account's state.
// Loads that can be overtaken by a newer one carry its number (list, search, calendar span),
// answers for one editor or one pending request carry that editor's id or the request number.
// The first page of the list a first start leads to, asked for by the start's job right after
// the start data: what it was asked for, and how many news items had come by then.
struct FirstList {
  std::string mailbox;
  std::string folder;
  backend::ListQuery query{};
  std::uint64_t news = 0;
  backend::Result<backend::Page> page;
};
struct Start {
  std::string account;
  backend::Result<model::Start> result;
  std::uint64_t generation = 0;  // the start load it answers: an older one's answer is dropped
  std::optional<FirstList> list{};
  bool calendars_due = false;  // left out, so that the list need not wait: asked for next
};
// The calendars a first start left out, for the start load of that number.
struct Calendars {
  std::string account;
  std::uint64_t generation = 0;
  backend::Result<std::vector<model::Calendar>> result;
};
struct List {
  backend::Result<backend::Page> result;
  std::uint64_t generation = 0;
  bool more = false;
};
struct Body {
  std::string message;
  backend::Result<ShownBody> result;
  std::string account;
};
struct Thread {
  backend::Result<std::vector<model::Message>> result;
  std::string mailbox;
  std::string thread;
  std::string account;
  // A thread just opened: the body the pane shows first, asked in the same job as the messages.
  std::optional<Body> first{};
  // Asked when the row was pressed, before the click that opens it.
  bool early = false;
  std::uint64_t generation = 0;  // of the open thread's reads
};
// A picture of an open body; none on any failure.
struct Picture {
  std::string key;
  std::optional<plattform::gui::Image> image;
  std::string account;
  std::optional<std::string> conversation;  // open when it was asked for
};
struct Done {
  backend::Result<void> result;
  std::optional<model::Action> undo;
  std::optional<std::string> text;
  Refresh refresh;
  std::string account;
  std::vector<std::string> held{};  // threads whose next action waited for this one
};
struct Sent {
  backend::Result<void> result;
  std::string client_id;
  std::string account;
  model::Draft draft;
};
struct Stored {
  backend::Result<void> result;
  std::string account;
  model::Draft draft;
  Refresh refresh;
};
// A stored draft fetched to be opened in an editor.
struct Draft {
  backend::Result<model::Draft> result;
  std::string account;
};
struct Uploaded {
  std::string name;
  backend::Result<model::Upload> result;
  std::uint64_t editor = 0;
};
struct Contacts {
  std::vector<model::Contact> contacts;
  std::uint64_t request = 0;
};
struct Hits {
  backend::Result<std::vector<model::Hit>> result;
  std::uint64_t generation = 0;
};
struct Events {
  backend::Result<std::vector<model::Event>> result;
  std::uint64_t generation = 0;
  std::string account;
  bool cut = false;  // the span held more events than the views show
};
struct EventSaved {
  backend::Result<model::Event> result;
  std::string account;
};
// Free/busy intervals; empty when the operation failed.
struct Busy {
  std::vector<model::Busy> busy;
  std::uint64_t request = 0;
};
// A message or attachment written to disk: the path, or the failure's sentence.
struct File {
  bool failed = false;
  std::string text;  // the file written
  bool open = false;
  std::optional<backend::Error> error{};  // why it failed, worded where it is shown
};
// The draft of a scheduled mail that was taken back before the service sent it.
struct TakenBack {
  backend::Result<model::Draft> result;
  std::string account;
};
struct Detection {
  std::string address;
  backend::Result<model::Detected> result;
};
struct Connected {
  backend::Result<void> result;
  std::string account;
};

}  // namespace answer

using Answer = std::variant<answer::Start, answer::List, answer::Thread, answer::Body, answer::Picture, answer::Done,
                            answer::Sent, answer::Stored, answer::Draft, answer::Uploaded, answer::Contacts,
                            answer::Hits, answer::Events, answer::EventSaved, answer::Busy, answer::File,
                            answer::TakenBack, answer::Detection, answer::Connected, answer::Calendars>;

}  // namespace postiva::ui
