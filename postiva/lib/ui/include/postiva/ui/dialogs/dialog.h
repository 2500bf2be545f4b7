// The one pending dialog of the mail views and what a confirmation carries out. Any view puts
// one up by assigning it to `MailApp::dialog`; a new one replaces a pending one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "postiva/engine/model.h"

namespace postiva::ui::dialogs {

// What a confirmation does once the user confirms it.
namespace then {
struct EmptyFolder {
  std::string mailbox;
  std::string folder;
  bool operator==(const EmptyFolder&) const = default;
};
struct DeleteFolder {
  std::string mailbox;
  std::string folder;
  bool operator==(const DeleteFolder&) const = default;
};
struct Purge {
  std::vector<std::string> threads;
  bool operator==(const Purge&) const = default;
};
struct DeleteCalendar {
  std::string calendar;
  bool operator==(const DeleteCalendar&) const = default;
};
// The draft and the editor that asked: a confirmation that comes after the editor moved on to
// another draft must not discard that one.
struct DiscardDraft {
  std::string draft;
  std::uint64_t editor = 0;
  bool operator==(const DiscardDraft&) const = default;
};
struct Disconnect {
  std::string mailbox;
  bool operator==(const Disconnect&) const = default;
};
struct OpenLink {
  std::string url;
  bool operator==(const OpenLink&) const = default;
};
}  // namespace then

using Then = std::variant<then::EmptyFolder, then::DeleteFolder, then::Purge, then::DeleteCalendar,
                          then::DiscardDraft, then::Disconnect, then::OpenLink>;

// A question with a red confirm button; the texts come translated.
struct Confirm {
  Then then;
  std::string title;
  std::string text;
  std::string button;
  bool operator==(const Confirm&) const = default;
};

// The name of a new folder (no `folder`) or of a folder to rename.
struct FolderName {
  std::string mailbox;
  std::string name{};
  std::optional<std::string> folder{};
  bool operator==(const FolderName&) const = default;
};

// Which events of a repeating one a change or deletion is for.
struct Series {
  std::shared_ptr<const model::Event> event;
  bool remove = false;
  bool operator==(const Series&) const = default;
};

using Dialog = std::variant<Confirm, FolderName, Series>;

// The names the focus and the test registry know the dialog windows by.
const char* modal_id(const Dialog& dialog);

}  // namespace postiva::ui::dialogs
