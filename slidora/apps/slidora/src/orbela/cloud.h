// The window's cloud record and the decisions of saving into the file store, without a window:
// which name and which file a save goes to, what each answer of the file worker does to the
// record and the document, the back-off after failed saves, and when the automatic save is due.
// The window carries out what these return (app/commands/cloud.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "slidora/doc/doc.h"
#include "konto_ui/geteilt.h"
#include "orbela/orbela.h"
#include "plattform/result.h"

namespace orbela {

// No refusal: the store takes saves of the file in place.
inline constexpr std::uint8_t NO_REFUSAL = 255;
// The automatic save waits this long after the last change.
inline constexpr double AUTOSAVE_DELAY = 3.0;
// The longest wait after failed saves.
inline constexpr double MAX_BACKOFF = 300.0;

// The cloud identity (id, name, version), the owner and the edit right live in the document
// (`slidora::doc::Doc::cloud`, `slidora::doc::Doc::shared`); the rest of the record lives here.
struct Cloud {
  std::optional<std::uint64_t> saving;  // the change counter when the save with the worker was sent
  std::uint8_t refusal_kind = NO_REFUSAL;
  std::optional<std::string> save_error;
  std::uint32_t failures = 0;  // failed saves in a row
  double retry_after = 0;      // seconds on the monotonic clock since the program's start
  bool save_again = false;
  bool cloud_saved = false;
  double last_cloud_save = 0;  // the toolkit's input time
  std::optional<plattform::Result<std::vector<konto_ui::teilen::Geteilt>>> shared_list;
  std::optional<std::string> after_save;  // a command to run once the save under way succeeded
  bool copy_only = false;                 // the document may only be stored as a new file

  // Another document took the window's place: what is under way or remembered for the old
  // one no longer applies (its save finishes, its answer is dropped); the shared list stays.
  void document_replaced();
};

// The seconds the automatic save waits after the n-th failure in a row: 5, 10, 20 … 300.
double backoff(std::uint32_t failures);

// Whether a save may overwrite the document's file in place.
bool may_overwrite(const Cloud& c, const slidora::doc::Doc& d);
// The next save without its bytes: under which name, into which file, with which version.
// `untitled` names a document that has no name yet, `copy_pattern` ("{} (Kopie)") a copy of a
// source that must stay.
job::Save plan_save(const Cloud& c, const slidora::doc::Doc& d, std::string_view untitled, std::string_view copy_pattern,
                    bool force);

// Books a failed save at `now`; true when the text is to be shown (only the first in a row).
bool save_failed(Cloud& c, std::string text, double now);

// When the automatic save is due (monotonic seconds), or none when it is not to run at all.
struct AutosaveFacts {
  bool autosave = false;   // the preference
  bool connected = false;  // the window has its connection
  bool signed_in = false;
};
std::optional<double> autosave_due(const Cloud& c, const slidora::doc::Doc& d, const AutosaveFacts& f);

// What the window does after an answer of a save.
struct After {
  enum class Next : std::uint8_t { Nothing, Upload, RunCommand, AskConflict };
  Next next = Next::Nothing;
  std::optional<std::string> command;  // RunCommand: the command to queue
  std::uint64_t version = 0;           // AskConflict: what the store holds
  // A notice "In Orbela als „{}“ gesichert …" with this name.
  std::optional<std::string> saved_as;
  // The notice dialog: an English text of the shared panels and the new file's name.
  std::optional<std::string> refusal_text;
  std::string name;
};

// The answers of a save; each is ignored (Next::Nothing, nothing changed) unless a save is
// under way.
After on_saved(Cloud& c, slidora::doc::Doc& d, const OrbelaFile& entry, double input_time);
After on_conflict(Cloud& c, std::uint64_t version);
After on_refused(Cloud& c, slidora::doc::Doc& d, std::uint8_t kind);
// A file about to open with its owner and right from the shared list when it is there.
slidora::doc::CloudFile with_share(const Cloud& c, slidora::doc::CloudFile file);

}  // namespace orbela
