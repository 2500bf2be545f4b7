// The one modal dialog a window shows at a time, as a value: which kind is open and what has
// been typed into it so far. Texts are German source texts, translated when drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "orbela/browser.h"

namespace dialogs {

// A report of a failure or a result: a title and a text, each with the value filled into its
// "{}" after translation.
struct Message {
  std::string title;
  std::string text;
  std::string title_value;
  std::string text_value;
};

// Unsaved changes before `then` (a command id) runs.
struct SavePrompt {
  std::string then;
};

// "Was möchten Sie tun?": the typed phrase and the highlighted hit, counted from the top.
struct CommandQuery {
  std::string query;
  std::size_t selected = 0;
};

// The link of the shape `shape` on the current slide, as typed so far.
struct Link {
  std::string address;
  std::uint64_t shape = 0;
};

// A rehearsal's result: seconds per slide id, in the order of the first visit.
struct RehearsalFinished {
  std::vector<std::pair<std::uint64_t, float>> times;
};

// The store holds a newer version of the file than the one this save started from.
struct CloudConflict {
  std::uint64_t version = 0;  // what the store holds now
};

using DialogState = std::variant<Message, SavePrompt, CommandQuery, Link, RehearsalFinished, orbela::Browser, CloudConflict>;

// The highlighted hit after this frame's keys: back to the first when the phrase changed, then
// one down or up, held within the `shown` hits.
void move_selection(CommandQuery& q, bool changed, bool down, bool up, std::size_t shown);

// What the user answered: the confirming button (or Enter), the cancelling one (or Escape,
// or a click beside the dialog), or the extra button on the left ("Nicht sichern").
enum class Choice { confirm, cancel, other };

// The message's title and text in the interface language, values filled in.
std::string message_title(const Message& m);
std::string message_text(const Message& m);

}  // namespace dialogs
