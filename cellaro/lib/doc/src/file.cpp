// Opening and saving a document by the file's extension, and the safe replacement of a
// file's content.
#include <sys/stat.h>

#include <system_error>

#include "cellaro/doc/doc.h"
#include "cellaro/doc/phrases.h"
#include "cellaro/doc/xlsx_seam.h"
#include "cellaro/kern/csv.h"
#include "plattform/read_budget.h"
#include "plattform/files.h"
#include "plattform/utf8.h"

namespace cellaro::doc {

namespace fs = std::filesystem;

std::string extension(const fs::path& path) {
  std::string name = path.filename().string();
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};  // ".csv" is a name, not an extension
  std::string ext = name.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

namespace {

// The last component without its extension.
std::string stem(const fs::path& path) {
  std::string name = path.filename().string();
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name;
  return name.substr(0, dot);
}

}  // namespace

bool Doc::changed_on_disk() const {
  return path && plattform::changed_on_disk(*path, on_disk);
}

plattform::Result<Doc> Doc::open(const fs::path& path, bool recalc_now) {
  // Taken before reading, so that a save by someone else during the read counts as a change.
  std::optional<DiskStamp> stamp = disk_stamp(path);
  std::string ext = extension(path);
  const bool text = ext == "csv" || ext == "tsv" || ext == "txt";
  // A text file over the cap is refused from its size, before a byte of it is held.
  auto bytes = text ? plattform::read_file(path, cellaro::kern::csv::MAX_READ) : plattform::read_file(path);
  if (!bytes && text && bytes.error().kind == plattform::ErrorKind::TooLarge)
    return tl::unexpected(plattform::too_large_to_open_bytes(cellaro::kern::csv::MAX_READ));
  if (!bytes) return tl::unexpected(plattform::unreadable(path, bytes.error()));
  if (text) {
    std::string name = stem(path);
    if (name.empty() || name == "." || name == ".." || !plattform::valid_utf8(name)) name = "Blatt 1";
    std::string notice;
    auto book = cellaro::kern::csv::load(*bytes, name, this_year(), &notice);
    if (!book) return tl::unexpected(std::move(book.error()));
    Doc d = Doc::new_(std::move(*book), path, recalc_now);
    d.on_disk = stamp;
    if (!notice.empty()) {
      // Saving back over this file would lose what did not fit: only a copy may be saved.
      d.keep_copy = true;
      d.notice = std::move(notice);
    }
    return d;
  }
  auto book = read_xlsx(*bytes);
  if (!book) return tl::unexpected(std::move(book.error()));
  Doc d = Doc::new_(std::move(*book), path, recalc_now);
  d.on_disk = stamp;
  return d;
}

plattform::Result<void> Doc::save(const fs::path& to) {
  finish_recalc();  // the file gets the current values
  bool csv = extension(to) == "csv";
  std::string bytes;
  if (csv) {
    auto text = cellaro::kern::csv::write(book, calc, sheet, cellaro::kern::csv::MAX_WRITE);
    if (!text)
      return tl::unexpected(failure(text.error().kind, "The file cannot be saved: {}", {text.error().message}));
    bytes = std::move(*text);
  } else {
    auto made = write_xlsx(book, calc);
    if (!made) return tl::unexpected(std::move(made.error()));
    bytes = std::move(*made);
  }
  if (auto w = write_file(to, bytes); !w)
    return tl::unexpected(failure(w.error().kind, "The file cannot be saved: {}", {w.error().message}));
  if (!csv) {
    path = to;
    on_disk = disk_stamp(to);
    keep_copy = false;
    view_only = false;
    dirty = false;
  }
  return {};
}

plattform::Result<void> write_file(const fs::path& path, std::string_view bytes) {
  // A link stays a link: the file it leads to receives the content, unless the link is one
  // another user may have planted in a shared folder.
  auto target = plattform::write_target(path);
  if (!target) return tl::unexpected(std::move(target.error()));
  // A fresh temporary file beside the target, renamed over it once it is on the disk.
  // There is deliberately no fallback that overwrites the target in place when the folder
  // refuses new files: an overwrite that fails part-way destroys the user's file.
  auto r = plattform::atomic_write(*target, bytes);
  if (!r) return tl::unexpected(std::move(r.error()));
  return {};
}

}  // namespace cellaro::doc
