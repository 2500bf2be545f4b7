// What a job of the mail window answers, and the loads a change asks for afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/backend.h"
#include "engine/model.h"

namespace postiva::ui {

// The loads to start after a change.
struct Refresh {
  bool start = false;
  bool list = false;
  bool thread = false;
  bool calendar = false;
  bool operator==(const Refresh&) const = default;
};

namespace answer {

// Every answer that belongs to an account carries the key it was asked for, so that an
// answer that arrives after a sign-out or a switch never touches the next account's state.
struct Start {
  std::string account;
  backend::Result<model::Start> result;
};
struct List {
  backend::Result<backend::Page> result;
  std::uint64_t generation = 0;
  bool more = false;
};
struct Thread {
  backend::Result<std::vector<model::Message>> result;
  std::string mailbox;
  std::string thread;
};
struct Done {
  backend::Result<void> result;
  std::optional<model::Action> undo;
  std::optional<std::string> text;
  Refresh refresh;
  std::string account;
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
// A message or attachment written to disk: the path, or the failure's sentence.
struct File {
  bool failed = false;
  std::string text;
  bool open = false;
};
struct Connected {
  backend::Result<void> result;
  std::string account;
};

}  // namespace answer

using Answer = std::variant<answer::Start, answer::List, answer::Thread, answer::Done, answer::Sent,
                            answer::Stored, answer::File, answer::Connected>;

}  // namespace postiva::ui
