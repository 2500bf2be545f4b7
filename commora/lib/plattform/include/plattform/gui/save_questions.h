// The questions every program asks before a save would lose someone's work: a file saved by
// someone else since it was read, a write-protected file, a folder that takes no new file, a
// format that cannot hold all of the document.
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

// The answer before a save into a format that holds less than the document: save in the
// full format instead, save anyway, or stop.
enum class Lossy : std::uint8_t { KeepAll, SaveAnyway, Cancel };
// `file` is the file's name, `left_out` what the format leaves out (already in the interface
// language), `full` the format that keeps it all (".docx"). A dismissed alert is Cancel.
Lossy ask_lossy_save(Dialogs& d, std::string_view file, std::string_view left_out, std::string_view full);

// The notice a window shows when it opens a write-protected file, in the interface language.
std::string read_only_notice(std::string_view name);


}  // namespace plattform::gui
