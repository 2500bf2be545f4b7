// What the window shell draws and calls of the other views: the coordinator hands it these
// once, and the shell calls each at its place in the frame. An absent view draws nothing and
// the commands and menu entries that need it are left out, so nothing offered does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "postiva/engine/model.h"

namespace postiva::ui {
struct MailApp;
}

namespace postiva::ui::shell {

// What a folder menu asks of the dialogs: a name for a new or renamed folder, or the
// confirmation before a folder is emptied or deleted.
struct FolderRequest {
  enum class Kind : std::uint8_t { Create, Rename, Empty, Delete };
  Kind kind = Kind::Create;
  std::string mailbox;
  std::string folder;  // key; empty for a new folder
  std::string name;    // the folder's name for a rename or a deletion
  bool operator==(const FolderRequest&) const = default;
};

struct Views {
  using Draw = std::function<void(MailApp&)>;
  using Open = std::function<bool(const MailApp&)>;

  // Areas of the mail window, drawn into the current region.
  Draw top_bar, list, reading, calendar_page, calendar_column;
  // The floating layers, in this order above the pages.
  Draw settings, event_editor, dialog, reminders;
  // What is open: a dialog, the settings window or the event editor keeps the keys from the
  // mail window; an open mail editor keeps the single keys.
  Open dialog_open, settings_open, event_editor_open, compose_open;

  // Actions of the other views.
  Draw new_mail, new_event, calendar_reload, open_settings;
  // The one confirmation before threads are deleted for good (threads dropped on the trash);
  // it names what goes and deletes only when confirmed.
  std::function<void(MailApp&, std::vector<std::string> threads)> confirm_purge;
  std::function<void(MailApp&, const FolderRequest&)> folder_request;
};

// Whether `open` says so; false when there is none.
inline bool is_open(const Views::Open& open, const MailApp& app) { return open && open(app); }

}  // namespace postiva::ui::shell
