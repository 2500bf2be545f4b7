// The desktop entries the suite archive carries, one per program: what it is called, how it
// starts, and the document types it opens from the desktop.
#pragma once

#include <string>
#include <string_view>

namespace installer {

struct EntryText {
  std::string_view name;        // "Cellaro"
  std::string_view id;          // "de.zelmar.Cellaro"
  std::string_view exec;        // "cellaro"
  std::string_view generic;     // "Spreadsheet"
  std::string_view generic_de;  // "Tabellenkalkulation"
  std::string_view categories;  // blank-separated: "Office Spreadsheet"
};

// The MIME types a program opens, ';'-terminated, or empty for one that takes no files on its
// command line (Postiva).
std::string_view mime_types(std::string_view exec) noexcept;

// The entry's text: Exec with the file field (%f for Cellaro, %F for the others) and MimeType= for a
// program that opens files, neither otherwise.
std::string desktop_entry(const EntryText& e);

}  // namespace installer
