// The file side of a window's document: the native file dialogs, reading a file into a deck,
// the bytes of a save or an export, and printing. Failures come back as the kit's Error whose
// key is a catalogue key and whose one argument fills its "{}"; the caller translates the key
// before it fills it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "slidora/fonts/fonts.h"
#include "slidora/model/deck.h"
#include "plattform/files.h"
#include "plattform/gui/services.h"
#include "plattform/result.h"
#include "slidora/pptx/reader.h"
#include "print/print.h"

namespace io {

// What fills the "{}" of a failure's text; empty when it has none.
inline std::string detail_of(const plattform::Error& e) { return e.args.empty() ? std::string() : e.args.front(); }

// [SECTION] Dialogs; none when the user cancelled (or the dialog could not open).
std::optional<std::filesystem::path> open_dialog(plattform::gui::Dialogs& d);
// Offers `name` with the document's format first.
std::optional<std::filesystem::path> save_dialog(plattform::gui::Dialogs& d, std::string_view name,
                                                 std::optional<std::filesystem::path> folder, bool as_pptx);
std::optional<std::filesystem::path> folder_dialog(plattform::gui::Dialogs& d, std::string_view title);
std::optional<std::filesystem::path> export_dialog(plattform::gui::Dialogs& d, std::string_view name,
                                                   std::string_view ext);

// [SECTION] Reading
struct Read {
  slidora::model::Deck deck;
  std::vector<std::string> lost;  // "{label} ({count})" per content kind the import passed over
  bool pptx = false;
  // The metafile pictures the import had no time to convert: their file and media names.
  std::vector<std::string> undrawn;
  std::vector<std::string> undrawn_media;
};
// The band's line for pictures not drawn in time, a few of their names each cut short.
std::string undrawn_line(const std::vector<std::string>& names);
// A PowerPoint package's deck and what it could not keep; a package over the read budget is the
// budget's TooLarge line.
plattform::Result<Read> import_pptx(std::string_view bytes, const slidora::pptx::read::ReadOptions& options = {});
// The warning over a document whose import lost content, in the interface language; empty
// when nothing was lost.
std::string loss_warning(const std::vector<std::string>& lost);
// A file's bytes by the reader its extension names (the content does not choose).
plattform::Result<Read> read_document(const std::filesystem::path& path, std::string_view bytes);

// A larger file is no presentation this program wrote; refused before it is read.
inline constexpr std::uint64_t MAX_FILE = 1ull << 30;
// A file read from disk and then by its reader; `unread` when its bytes could not be read.
// Any thread: a window runs it on its own (app/files.cpp). Memory that runs out in the reader
// is the reader's TooLarge failure, never the process's end.
struct Opened {
  plattform::Result<Read> read;
  bool unread = false;
  std::optional<plattform::DiskStamp> stamp{};  // the file before it was read
};
Opened open_document(const std::filesystem::path& path);
// Why the bytes of the file at `path` could not be read (`e`, as reading failed): a failure
// under a key of the catalogue with the file's name, worded when it is shown.
plattform::Error unread(const std::filesystem::path& path, const plattform::Error& e);

// [SECTION] Writing
// Replaces the file at `path`, or the one its links lead to, atomically: the link stays a link.
plattform::Result<void> write_file(const std::filesystem::path& path, std::string_view bytes);
// The native file, or the PowerPoint package.
plattform::Result<std::string> document_bytes(const slidora::model::Deck& deck, bool as_pptx);
// The deck as PDF with the fonts, hidden slides too when asked; no fonts: they are still loading.
plattform::Result<std::string> export_pdf(const slidora::model::Deck& deck, const slidora::fonts::Fonts* fonts, bool notes,
                                          bool hidden = false);

// Which slides become pictures, in which format, and the number the first one gets.
struct Pictures {
  std::optional<std::size_t> only{};  // one slide's index; none: every slide
  bool jpeg = false;
  std::size_t first_number = 1;
};
// "{name} Folie {n}.png" in the interface language, as one file name: whatever in the
// document's name would lead into another folder or break the name becomes "_".
std::string picture_name(std::string_view name, std::size_t number, bool jpeg);
// A PNG as a baseline JPEG of quality 75 without its alpha; none when it cannot be read.
std::optional<std::string> jpeg_of_png(std::string_view png);
// Every shown slide (hidden ones left out) as a picture 1920 pixels wide in `folder`, numbered
// on in order also past a picture that could not be written. The number written.
std::size_t export_pictures(const slidora::model::Deck& deck, const slidora::fonts::Fonts& fonts, const std::filesystem::path& folder,
                            std::string_view name, const Pictures& which = {});

// [SECTION] Printing: a PDF handed to the printing service; tests put their own service in.
using PrintService = std::function<plattform::Result<void>(std::string_view pdf, const std::string& title)>;
// Prints on the printer `pick` names (none: no printer, nothing printed).
PrintService printing_to(std::function<std::optional<print::Printer>()> pick);
// The local print server's default queue, else its first.
std::optional<print::Printer> default_printer();

}  // namespace io
