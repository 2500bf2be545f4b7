// The open presentation of one window: the deck, its whole-deck undo history, whether and when
// it changed, and where it is stored. No window, toolkit or catalogue: texts the user sees
// (the untitled name) are handed in by the program.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "konto/datei.h"
#include "slidora/model/deck.h"
#include "plattform/files.h"

namespace slidora::doc {

using Instant = std::chrono::steady_clock::time_point;
// The monotonic clock the history reads; tests put a clock of their own in.
using Clock = std::function<Instant()>;

// Undo steps kept; the oldest goes first.
inline constexpr std::size_t MAX_UNDO = 200;
// Keyed edits closer together than this share one undo step.
inline constexpr std::chrono::nanoseconds MERGE_WINDOW = std::chrono::milliseconds(1500);

// The document's identity in the Orbela file store: the kit's one record (its name with the
// extension, and for a file another user shares with this one its owner and right).
using CloudFile = konto::dateien::OrbelaFile;

struct Doc {
  slidora::model::Deck deck;
  std::vector<std::string> lost;  // content kinds an import could not keep
  // The metafile pictures not drawn in the deck's time, by the names the band gives them, and
  // by their media names.
  std::vector<std::string> undrawn;
  std::vector<std::string> undrawn_media;
  std::vector<slidora::model::Deck> undo;  // oldest first
  std::vector<slidora::model::Deck> redo;  // the next one to redo last
  std::optional<CloudFile> cloud;
  std::optional<std::filesystem::path> path;
  std::optional<plattform::DiskStamp> on_disk;  // `path` as last read or written here
  bool pptx = false;
  bool dirty = false;
  std::uint64_t changes = 0;
  double changed_at = 0;  // seconds since the process's clock base
  std::optional<std::pair<std::uint64_t, Instant>> typing;  // the open run of keyed edits
  Clock clock = [] { return std::chrono::steady_clock::now(); };

  Doc() = default;
  explicit Doc(slidora::model::Deck d) : deck(std::move(d)) {}

  // One undo step of the whole deck before a change; the redo list goes.
  void snapshot();
  // The same, except that edits with the same key each within MERGE_WINDOW of the last share
  // the step the first of them took.
  void snapshot_typing(std::uint64_t key);
  // False when there is nothing to undo (or redo); either closes the run of keyed edits.
  bool undo_step();
  bool redo_step();
  // Changed, without an undo step: the rest of a gesture whose step was taken.
  void touch();

  // The name the window shows: the stem of the store name or the file, else `untitled`.
  std::string name(std::string_view untitled) const;

 private:
  void mark_changed();
};

// Whether the document is a file of the store that another user shares with this one.
inline bool shared(const Doc& d) { return d.cloud && !d.cloud->own(); }
// The document's store file becomes the user's own (a copy of a shared file).
inline void make_own(Doc& d) {
  if (!d.cloud) return;
  d.cloud->owner.clear();
  d.cloud->right = konto::dateien::Right::Own;
}

// The last component's stem: before the last ".", unless that "." comes first (".hidden").
std::string file_stem(const std::filesystem::path& path);

// Seconds since the process first asked; never negative.
double seconds_since_start(Instant now);

// The file a save to `path` writes and whether it is a PowerPoint package: a template or a
// show is saved as a presentation beside it.
std::pair<std::filesystem::path, bool> local_target(const std::filesystem::path& path);

}  // namespace slidora::doc
