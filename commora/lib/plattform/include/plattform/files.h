// Reading files with a size cap and writing them atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "plattform/result.h"

namespace plattform {

// The name a copy of a document is stored under when the original must stay as it is (a
// refused save, a file the program can't keep whole): the stem, " (", the program's word for
// a copy, ")" and the program's extension ("Bericht (Kopie).docx").
std::string copy_name(std::string_view stem, std::string_view word, std::string_view ext);

// Names made from outside text (an attachment's name, a document's title, a cloud file's
// name) stay at most this long: file systems hold 255 bytes in a name, whatever its script.
inline constexpr std::size_t NAME_CHARS = 120;
inline constexpr std::size_t NAME_BYTES = 240;

// The name with the characters file systems refuse (controls, path separators, : * ? " < > |)
// and bytes that are no UTF-8 as "_"; nothing trimmed or cut.
std::string name_chars(std::string_view name);
// The length in bytes of the longest start of `s` with at most `chars` whole characters and
// at most `bytes` bytes: a cut never splits a character.
std::size_t name_cut(std::string_view s, std::size_t chars, std::size_t bytes);
// The characters of `s`, a byte that is no UTF-8 counted as one.
std::size_t name_length(std::string_view s);
// A file name from outside text: its characters as `name_chars` leaves them, white space
// trimmed at both ends and then dots (so never hidden, never ".."), at most NAME_CHARS
// characters and NAME_BYTES bytes; `fallback` (the program's word) when nothing is left.
std::string file_name(std::string_view name, std::string_view fallback);

// Reads a whole regular file; larger than max_size is a TooLarge error.
Result<std::string> read_file(const std::filesystem::path& path,
                              std::uint64_t max_size = 1ull << 30);

// A regular file open for reading at any offset, for readers that take a large file a piece at
// a time instead of whole. Moves; closes the file when it goes.
class FileReader {
 public:
  // The errors of read_file for a file that is missing, unreadable or not a regular file (a
  // FIFO is not waited on).
  static Result<FileReader> open(const std::filesystem::path& path);

  FileReader(FileReader&& o) noexcept;
  FileReader& operator=(FileReader&& o) noexcept;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader();

  // The size when it was opened.
  std::uint64_t size() const noexcept { return size_; }
  // Up to into.size() bytes from `at` on: how many came, fewer only where the file ends (it may
  // have shrunk since it was opened). A read the system refuses: an Io error. Safe from several
  // threads at once.
  Result<std::size_t> read_at(std::uint64_t at, std::span<char> into) const;

 private:
  FileReader() = default;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::string path_;  // for the words of a failure
};

// Maps a whole regular file read-only, for bytes read often or kept long (fonts): larger than
// max_size is a TooLarge error, an empty file Invalid. The mapping stays until the caller
// unmaps it (munmap of data() and size()).
Result<std::span<const std::uint8_t>> map_file(const std::filesystem::path& path, std::uint64_t max_size);

// Replaces `target` with `bytes` so that a reader sees the old or the new file, never a
// mix: a fresh temporary file beside the target (O_EXCL|O_NOFOLLOW, mode 0600, then the
// target's mode), write, fsync, rename, fsync of the folder. On failure the target is
// untouched and the temporary file is gone. New files get mode 0644 less the umask.
// A write-protected target (see write_protected) is refused with a Permission error: the
// folder's permission to rename over it is no permission to change the file.
// `mode`, when given, is the file's mode whatever it had (0600 for a file of secrets).
Result<void> atomic_write(const std::filesystem::path& target, std::string_view bytes,
                          std::optional<std::uint32_t> mode = std::nullopt);
// As atomic_write, through the temporary file `temporary` beside the target (made with O_EXCL,
// so never one that is there), and without sweeping other files: for a writer whose folder
// holds files of the user's that may look like temporary ones, and which names and sweeps its
// own temporaries itself.
Result<void> atomic_write_via(const std::filesystem::path& target, std::string_view bytes,
                              const std::filesystem::path& temporary, std::optional<std::uint32_t> mode = std::nullopt);

// Takes the bytes of a file piece by piece; false: the piece was not written, stop.
using Sink = std::function<bool(std::string_view)>;

// atomic_write of bytes that `produce` hands to its sink piece by piece, for output too
// large to hold whole (a long document's PDF). A failure of `produce`, or a piece the sink
// refused, leaves the target as it was; the first such failure is the result.
Result<void> atomic_write_with(const std::filesystem::path& target,
                               const std::function<Result<void>(const Sink&)>& produce,
                               std::optional<std::uint32_t> mode = std::nullopt);

// Replaces `target` with what `change` makes of the bytes it holds now (empty when it is
// missing), holding a lock on the target's folder from the read to the replacement, so that
// two processes or windows changing the file at once both keep their change. `change`
// returns none when the file needs no change. The folder is made when missing. A lock
// another holder keeps for longer than a few seconds is a Timeout error; a file larger than
// `max_size` is TooLarge and stays as it is.
Result<void> atomic_update(const std::filesystem::path& target,
                           const std::function<std::optional<std::string>(std::string_view now)>& change,
                           std::uint64_t max_size = 1ull << 30, std::optional<std::uint32_t> mode = std::nullopt);

// Whether the existing file at `path` (links followed) must not be changed: this process may
// not write it, or nobody may (no write bit at all, which holds for root too). A missing
// file is not protected.
bool write_protected(const std::filesystem::path& path);

// What keeps a save from replacing `path` where it is: nothing, the file's own protection,
// or a folder that takes no new file (a save by replacement writes a new file beside it).
enum class SaveBlock : std::uint8_t { Clear, ReadOnlyFile, ReadOnlyFolder };
SaveBlock save_block(const std::filesystem::path& path);

// What a file looked like when a document last read or wrote it: another program (or a
// second window of another process) that saved it since changes one of these (a save by
// replacement also gives a new file number, which a coarse clock cannot hide).
struct DiskStamp {
  std::int64_t mtime_ns = 0;
  std::uint64_t size = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const DiskStamp&, const DiskStamp&) = default;
};
// The stamp of the file at `path` (links followed); none when it cannot be read.
std::optional<DiskStamp> disk_stamp(const std::filesystem::path& path);
// Whether the file at `path` is no longer the one `seen` describes. Without a stamp, and for
// a file that is gone (it holds nobody's edits: saving recreates it), nothing changed.
bool changed_on_disk(const std::filesystem::path& path, const std::optional<DiskStamp>& seen);

// The file that saving over `path` replaces: `path` itself, or where its symbolic links lead.
// A link is followed only where the kernel's protected-links rule would follow it: the link
// belongs to this user or to its folder's owner, or its folder is not both sticky and
// world-writable. Otherwise, and for a link that leads nowhere, the result is an error, so that
// a link planted in a shared folder cannot redirect a save onto another user's file.
Result<std::filesystem::path> write_target(const std::filesystem::path& path);

// Moves a file that could not be read out of the way, to the first free name beside it
// ("ui.json.broken", "ui.json.broken-2", ...), so that it is kept for the user and the next
// start begins afresh. A name that exists is never overwritten, even when another process
// takes it between the attempts. The new path, or the failure of the move.
Result<std::filesystem::path> set_aside(const std::filesystem::path& path);

namespace test_hooks {
// Lets tests inject a failure into the write step of atomic_write (a full disk, say):
// the hook is called before each write with the bytes left and returns an errno to fail
// with, or 0. Pass nullptr to remove it. Not for production use.
void set_write_fault(std::function<int(std::size_t left)> hook);
// Replaces the random part of temporary names (attempt 0, 1, ...); nullptr restores it.
void set_temp_name(std::function<std::string(int attempt)> hook);
}  // namespace test_hooks

}  // namespace plattform
