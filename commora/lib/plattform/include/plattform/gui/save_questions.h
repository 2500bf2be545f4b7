// The questions every program asks before a save would lose someone's work: a file saved by
// someone else since it was read, a write-protected file, a folder that takes no new file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "plattform/catalogue.h"
#include "plattform/files.h"
#include "plattform/gui/services.h"

namespace plattform::gui {

// The answer to "changed on disk": save a copy under a new name, replace the file, or stop.
enum class OnDisk : std::uint8_t { Copy, Replace, Cancel };
// `name` is the document's name, `program` the program's own ("Cellaro"). A dismissed alert,
// or one that cannot be shown, is Cancel.
OnDisk ask_changed_on_disk(Dialogs& d, std::string_view name, std::string_view program);

// Whether a save the block keeps from its file goes on under another name: true for
// "Save As…", false for Cancel (or no answer). `block` is not Clear.
bool ask_save_elsewhere(Dialogs& d, std::string_view name, SaveBlock block);

// The notice a window shows when it opens a write-protected file, in the interface language.
std::string read_only_notice(std::string_view name);


}  // namespace plattform::gui
