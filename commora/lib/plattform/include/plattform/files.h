// Reading files with a size cap and writing them atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "plattform/result.h"

namespace plattform {

// The name a copy of a document is stored under when the original must stay as it is (a
// refused save, a file the program can't keep whole): the stem, " (", the program's word for
// a copy, ")" and the program's extension ("Bericht (Kopie).docx").
std::string copy_name(std::string_view stem, std::string_view word, std::string_view ext);

// Reads a whole regular file; larger than max_size is a TooLarge error.
Result<std::string> read_file(const std::filesystem::path& path,
                              std::uint64_t max_size = 1ull << 30);

// Maps a whole regular file read-only, for bytes read often or kept long (fonts): larger than
// max_size is a TooLarge error, an empty file Invalid. The mapping stays until the caller
// unmaps it (munmap of data() and size()).
Result<std::span<const std::uint8_t>> map_file(const std::filesystem::path& path, std::uint64_t max_size);

// Replaces `target` with `bytes` so that a reader sees the old or the new file, never a
// mix: a fresh temporary file beside the target (O_EXCL|O_NOFOLLOW, mode 0600, then the
// target's mode), write, fsync, rename, fsync of the folder. On failure the target is
// untouched and the temporary file is gone. New files get mode 0644 less the umask.
Result<void> atomic_write(const std::filesystem::path& target, std::string_view bytes);

// The file that saving over `path` replaces: `path` itself, or where its symbolic links lead.
// A link is followed only where the kernel's protected-links rule would follow it: the link
// belongs to this user or to its folder's owner, or its folder is not both sticky and
// world-writable. Otherwise, and for a link that leads nowhere, the result is an error, so that
// a link planted in a shared folder cannot redirect a save onto another user's file.
Result<std::filesystem::path> write_target(const std::filesystem::path& path);

namespace test_hooks {
// Lets tests inject a failure into the write step of atomic_write (a full disk, say):
// the hook is called before each write with the bytes left and returns an errno to fail
// with, or 0. Pass nullptr to remove it. Not for production use.
void set_write_fault(std::function<int(std::size_t left)> hook);
// Replaces the random part of temporary names (attempt 0, 1, ...); nullptr restores it.
void set_temp_name(std::function<std::string(int attempt)> hook);
}  // namespace test_hooks

}  // namespace plattform
