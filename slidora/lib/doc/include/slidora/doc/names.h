// What a document's file names and targets follow: the name proposed for a save, the store
// name in a chosen format, which reader a file goes to, whether the source file must stay
// untouched, and whether two paths name the same file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "slidora/doc/doc.h"

namespace slidora::doc {

// The extension of the last component, after its last "." (none for ".hidden"), lower-cased.
std::string extension_lower(const std::filesystem::path& path);

// A PowerPoint package by its extension (.pptx, .potx, .ppsx, .pptm, any case); the content
// is not looked at. A macro deck's macros are never run.
bool is_pptx_name(const std::filesystem::path& path);

// The path an opened file keeps: none for a template, a show or a macro deck, whose first save
// asks for a name (and writes a .pptx).
std::optional<std::filesystem::path> kept_path(const std::filesystem::path& path);

// The source file must stay as it is: the import lost content, or it is another user's share
// this user may not edit.
bool keeps_source(const Doc& d);

// The file name, without extension, proposed for a save under a new name or an export: the
// display name, or `copy_pattern` ("{} (Kopie)", translated) filled with it when the source
// must stay.
std::string save_stem(const Doc& d, std::string_view untitled, std::string_view copy_pattern);

// The store name of `name` in the chosen format: Bericht.pptx becomes Bericht.slidora for the
// native format, Bericht.slidora becomes Bericht.pptx for PowerPoint; other names keep theirs.
std::string orbela_name(std::string_view name, bool as_pptx);

// Both paths reach the same file: the same device and inode once links are followed. A path
// that does not exist compares by its absolute, normalised form.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// A save to `chosen` would write another, existing file: the template's or show's .pptx form
// of the name is already taken.
bool pptx_form_taken(const std::filesystem::path& chosen);

}  // namespace slidora::doc
