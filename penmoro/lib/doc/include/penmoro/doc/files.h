// Document files: the format by extension, opening any supported file into a Doc with the
// features it loses, the path a save writes, and atomic saving.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "penmoro/doc/model.h"
#include "plattform/result.h"

namespace penmoro::doc {

enum class Format : std::uint8_t { Docx = 0, Text = 1, Markdown = 2, Html = 3 };

// By the last extension, compared case-insensitively in the ASCII range.
std::optional<Format> format_from_path(const std::filesystem::path& path);
// The lower-cased extension of the path's file name; none for ".profile", "README", "..".
std::optional<std::string> extension_of(const std::filesystem::path& path);
// The file name without its last extension, invalid UTF-8 replaced.
std::string file_stem(const std::filesystem::path& path);

// The English text the application shows for a lost feature (translated there), and
// whether a count follows it as " (n)".
std::string_view lost_label(Lost kind) noexcept;
bool lost_counted(Lost kind) noexcept;

// What a file of the format cannot hold of the document, as English catalogue texts (see
// text::markdown_left_out); empty for the formats that keep it all.
std::vector<std::string_view> left_out(const Doc& doc, Format format);

// Errors carry one line for the user: the system's message, or the Word reader's text.
plattform::Result<Doc> open(const std::filesystem::path& path);
// Adds Macros and Template by the extension, once each, and sorts the lost list.
void note_lost_by_name(Doc& doc, const std::filesystem::path& path);
// Macro and template files are never overwritten: "Vorlage.dotx" saves as "Vorlage.docx",
// then "Vorlage (2).docx" and so on; any other path is kept.
std::filesystem::path save_path(const std::filesystem::path& path);
// Writes atomically and answers the path written; a failure leaves the target untouched. A
// symbolic link stays and its file receives the content (see plattform::write_target).
plattform::Result<std::filesystem::path> save(const Doc& doc, const std::filesystem::path& path);

namespace test_hooks {
// Replaces the Word package writer that save uses; nullptr restores it.
void set_docx_writer(std::function<plattform::Result<std::string>(const Doc&)> writer);
}  // namespace test_hooks

}  // namespace penmoro::doc
