// Attachments and original messages on the user's disk: the names files get, the types that
// are never opened directly, and the private folder opened attachments are written to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "plattform/result.h"

namespace postiva::ui::files {

// The name without control characters, path separators or the other characters file systems
// refuse, without blanks or dots at either end (so never hidden, never "..") and at most 120
// characters and 240 bytes, cut between characters; "Datei" when nothing is left.
std::string safe_name(std::string_view name);

// The name an attachment is opened under, or none unless the extension of the whole name is
// one of the documents, pictures, text or PDF types the desktop may open; a long name loses
// letters before its extension.
std::optional<std::string> open_name(std::string_view name);

// Whether the bytes start like a program, a script, a launcher or markup a browser runs,
// whatever the name says.
bool runs_as_program(std::span<const std::uint8_t> bytes);

// The private folder for opened attachments, below the user's runtime folder.
std::filesystem::path opened_folder();

// Writes the bytes as `name` into a fresh sub-folder (0700) of `folder` (made 0700, refused
// when it is a symbolic link or not a folder); the file is new (0600). Its path.
plattform::Result<std::filesystem::path> write_private(const std::filesystem::path& folder, std::string_view name,
                                                       std::span<const std::uint8_t> bytes);

// Removes `folder` with everything in it; errors are ignored.
void clear_opened(const std::filesystem::path& folder);

}  // namespace postiva::ui::files
