// The open spreadsheet document: the workbook with its last recalculation, its file, its
// undo and redo history, the selection and the current sheet. Main thread only.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/model.h"
#include "plattform/files.h"
#include "konto/datei.h"
#include "plattform/result.h"
#include "cellaro/doc/job.h"

namespace cellaro::doc {

using cellaro::kern::Area;
using cellaro::kern::Calc;
using cellaro::kern::Pos;
using cellaro::kern::Workbook;

// The file-store record of a document: the kit's one record, with the owner and the right of
// a file someone else shares. The cloud-file code owns its meaning; the document only shows
// `name`.
using Remote = konto::dateien::OrbelaFile;

// The selection on the current sheet: where it began and the moving corner.
struct Sel {
  // A rectangle the cursor walks inside (Enter, Tab) while the corners are the ones the walk
  // left: two corners alone cannot keep a rectangle around a cursor in its middle.
  struct Kept {
    Area area{};
    Pos anchor{};
    Pos cursor{};
    friend bool operator==(const Kept&, const Kept&) = default;
  };
  Pos anchor{};
  Pos cursor{};
  std::optional<Kept> kept{};
  friend bool operator==(const Sel&, const Sel&) = default;
  // The rectangle spanned by the two corners, in order, or the one a walk keeps.
  Area area() const noexcept;
  bool single() const noexcept {
    const Area a = area();
    return a.r0 == a.r1 && a.c0 == a.c1;
  }
  // The cell typing goes into: the cursor, except while whole rows, columns or the sheet are
  // selected and no walk has begun, when the moving corner lies at the sheet's far edge and
  // the anchor is the cell in sight.
  Pos active() const noexcept;
};

// What the file looked like when the document last read or wrote it (the kit's stamp).
using DiskStamp = plattform::DiskStamp;
using plattform::disk_stamp;

// The floating object picked on the current sheet.
struct PickChart {
  std::size_t index = 0;
  friend bool operator==(const PickChart&, const PickChart&) = default;
};
struct PickTextBox {
  std::size_t index = 0;
  friend bool operator==(const PickTextBox&, const PickTextBox&) = default;
};
using Picked = std::variant<std::monostate, PickChart, PickTextBox>;

// One step of history: the whole workbook (cheap: its maps are shared), the current sheet
// and the selection, taken at one moment.
struct UndoEntry {
  Workbook book;
  std::size_t sheet = 0;
  Sel sel{};
};

// At most this many undo steps remain after a change.
inline constexpr std::size_t UNDO_LIMIT = 200;

// Numbers of the documents of this process, 1 for the first.
inline std::atomic<std::uint64_t> NEXT_ID{1};

class Doc;
using Action = std::function<void(Doc&)>;

// A recalculation running on its own thread for a document.
using RecalcJob = work::Job<plattform::Result<Calc>>;

class Doc {
 public:
  std::optional<Remote> remote{};
  Workbook book{};
  Calc calc{};
  std::optional<std::filesystem::path> path{};
  std::optional<DiskStamp> on_disk{};  // `path` as last read or written here
  std::deque<UndoEntry> undo{};  // newest last
  std::deque<UndoEntry> redo{};  // most recently undone last
  Picked object{};
  std::uint64_t id = 0;
  std::uint64_t recalcs = 0;
  std::size_t sheet = 0;
  Sel sel{};
  bool edited = false;     // changed since the application last saved it anywhere
  bool keep_copy = false;  // holds content that saving cannot write back: save a copy
  bool dirty = false;      // changes not yet saved to disk
  bool view_only = false;  // a file-store file the user may only view: saving makes a copy
  // Set when opening left part of the file out (a CSV file larger than a sheet), or when a
  // recalculation ran out of steps and left cells unfinished; the application shows it once
  // and clears it.
  std::optional<std::string> notice{};
  // The last recalculation that failed on both threads; `calc` then still holds the previous
  // result. Cleared by the next recalculation that succeeds.
  std::optional<plattform::Error> recalc_error{};

  // Stored filters wait for the results of the recalculation that runs (see new_).
  bool filter_after_recalc = false;

  // A document around a workbook: recalculated, with stored filters applied. With
  // `recalc_now` false nothing is calculated yet: the caller starts recalc(), which the
  // window can cancel, and the stored filters follow once its results are taken.
  static Doc new_(Workbook book, std::optional<std::filesystem::path> path = std::nullopt, bool recalc_now = true);
  // The file read by its extension (csv, tsv, txt: CSV; anything else: XLSX), or the
  // one-line message for the user. `recalc_now` as for new_.
  static plattform::Result<Doc> open(const std::filesystem::path& path, bool recalc_now = true);
  // Writes to `path` by its extension (csv: the current sheet as CSV, an export; anything
  // else: the workbook as XLSX, which then becomes the document's file). The message on
  // failure is for the user; the old file is then untouched.
  plattform::Result<void> save(const std::filesystem::path& to);
  // True when `path` was replaced or changed on the disk since this document read or wrote it.
  bool changed_on_disk() const;

  // The name for the window title: the store's name, the file name, or "Ohne Titel".
  std::string title() const;
  // The file name proposed for a copy: "Budget (Kopie).xlsx".
  std::string copy_name() const;
  // Target of a Ctrl+arrow move with the step (drow, dcol) from (row, col).
  std::pair<std::uint32_t, std::uint32_t> jump(std::uint32_t row, std::uint32_t col,
                                               std::int64_t drow, std::int64_t dcol) const;

  // -- History: every edit goes through change; drags through snapshot and checkpoint --
  // Records an undo step, runs the action, empties redo, marks the document changed,
  // clamps the current sheet and recalculates.
  void change(const Action& action);
  UndoEntry snapshot() const;
  // Records a stored snapshot as one undo step (no limit check) and recalculates.
  void checkpoint(UndoEntry entry);
  void undo_step();  // Doc::undo; named so because `undo` is the list
  void redo_step();
  // Recomputes `calc` from `book` on the large-stack thread, stopping one that still runs.
  // Waits up to work::WAIT; a longer one goes on while the window draws, `calc` keeping
  // the previous results until take_recalc() finds it ended.
  void recalc();
  // Puts the result of an ended recalculation into `calc`; true when one had ended.
  bool take_recalc();
  // Waits for the running recalculation and takes its result: what decides by values
  // (saving, copying, sorting, filtering, removing duplicates) calls it first.
  void finish_recalc();
  // Stops the running recalculation; `calc` keeps the previous results.
  void cancel_recalc();
  // When the running recalculation began; none when none runs.
  std::optional<std::chrono::steady_clock::time_point> recalc_started() const;
  // recalc() on the calling thread, which may stop it through its cellaro::kern::eval::CancelScope.
  void recalc_here();

  // Hides the rows that the sheets' stored filters leave out, by the current values.
  void apply_stored_filters();

  const cellaro::kern::Sheet& current() const { return book.sheets[sheet]; }
  cellaro::kern::Sheet& current() { return book.sheets[sheet]; }

 private:
  void clamp_sheet() noexcept;
  // Undo and redo alike: the newest entry of `from` becomes the document, whose state before
  // goes onto `to`.
  void restore(std::deque<UndoEntry>& from, std::deque<UndoEntry>& to);

  std::shared_ptr<RecalcJob> running_{};
};

// Whether the document is a file of the store that belongs to someone else.
inline bool shared(const Doc& d) { return d.remote && !d.remote->own(); }

// The current local date and time as a serial number of the 1900 date system.
double now();
// The same for a moment given as UTC seconds since 1970 and a local offset in seconds.
double serial_at(std::int64_t utc_seconds, std::int64_t offset_seconds);
// The current local calendar year.
std::int32_t this_year();

// Replaces a file's content atomically; a symbolic link stays and its target receives the
// bytes (not for another user's link in a shared folder, see plattform::write_target). The
// message names the operating system's reason.
plattform::Result<void> write_file(const std::filesystem::path& path,
                                           std::string_view bytes);

// The extension of a path's last component in lower case ("" for none, also for ".csv").
std::string extension(const std::filesystem::path& path);

}  // namespace cellaro::doc
