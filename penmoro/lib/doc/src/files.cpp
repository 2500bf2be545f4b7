// Opening and saving by format: Word packages through the docx codec, Markdown, HTML and
// plain text through the text module; saving replaces the target atomically.
#include "penmoro/doc/files.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "chars.h"
#include "penmoro/doc/docx.h"
#include "penmoro/doc/docx_read.h"
#include "penmoro/doc/text.h"
#include "plattform/files.h"
#include "plattform/read_budget.h"
#include "plattform/utf8.h"

namespace penmoro::doc {

namespace fs = std::filesystem;

namespace {

std::function<plattform::Result<std::string>(const Doc&)> docx_writer_hook;

plattform::Result<std::string> write_docx(const Doc& doc) {
  if (docx_writer_hook) return docx_writer_hook(doc);
  return docx::write(doc);
}

// The last component as a plain file name, or none.
std::optional<std::string> file_name(const fs::path& path) {
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return name;
}

}  // namespace

namespace test_hooks {
void set_docx_writer(std::function<plattform::Result<std::string>(const Doc&)> writer) {
  docx_writer_hook = std::move(writer);
}
}  // namespace test_hooks

std::optional<std::string> extension_of(const fs::path& path) {
  auto name = file_name(path);
  if (!name) return std::nullopt;
  const std::size_t dot = name->rfind('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  std::string ext = name->substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return ext;
}

std::string file_stem(const fs::path& path) {
  auto name = file_name(path);
  if (!name) return {};
  const std::size_t dot = name->rfind('.');
  if (dot == std::string::npos || dot == 0) return plattform::repair_utf8(*name);
  return plattform::repair_utf8(name->substr(0, dot));
}

std::optional<Format> format_from_path(const fs::path& path) {
  auto ext = extension_of(path);
  if (!ext || !plattform::valid_utf8(*ext)) return std::nullopt;
  if (*ext == "docx" || *ext == "docm" || *ext == "dotx" || *ext == "dotm") return Format::Docx;
  if (*ext == "txt" || *ext == "text") return Format::Text;
  if (*ext == "md" || *ext == "markdown") return Format::Markdown;
  if (*ext == "htm" || *ext == "html") return Format::Html;
  return std::nullopt;
}

std::vector<std::string_view> left_out(const Doc& doc, Format format) {
  switch (format) {
    case Format::Markdown: return text::markdown_left_out(doc);
    case Format::Text: return text::plain_text_left_out(doc);
    case Format::Html:
    case Format::Docx: break;
  }
  return {};
}

std::string_view lost_label(Lost kind) noexcept {
  switch (kind) {
    case Lost::Footnotes: return "footnotes and endnotes";
    case Lost::Comments: return "comments";
    case Lost::TrackedChanges: return "tracked changes";
    case Lost::Shapes: return "text boxes, shapes and lines";
    case Lost::Objects: return "charts, SmartArt and embedded objects";
    case Lost::Equations: return "equations";
    case Lost::NestedTables: return "tables inside tables";
    case Lost::MergedCells: return "merged cells";
    case Lost::Sections: return "sections, columns or a different first page";
    case Lost::Fields: return "fields such as dates and cross-references";
    case Lost::ContentControls: return "content controls";
    case Lost::Macros: return "macros";
    case Lost::Template: return "the document template (Penmoro saves a normal document)";
    case Lost::Pictures: return "pictures in formats Penmoro can't show (EMF, WMF, TIFF, SVG, BMP)";
    case Lost::CustomStyles: return "custom paragraph styles";
    case Lost::StyleFormatting: return "style formatting Penmoro can't keep";
  }
  return "";
}

bool lost_counted(Lost kind) noexcept {
  return kind != Lost::Sections && kind != Lost::Macros && kind != Lost::Template;
}

void note_lost_by_name(Doc& doc, const fs::path& path) {
  const std::string ext = extension_of(path).value_or("");
  std::vector<Lost> kinds;
  if (ext == "docm") kinds = {Lost::Macros};
  else if (ext == "dotx") kinds = {Lost::Template};
  else if (ext == "dotm") kinds = {Lost::Macros, Lost::Template};
  for (Lost k : kinds) {
    const bool present = std::any_of(doc.lost.begin(), doc.lost.end(), [&](const auto& e) { return e.first == k; });
    if (!present) doc.lost.emplace_back(k, 1u);
  }
  if (doc.lost.size() > 1) std::stable_sort(doc.lost.begin(), doc.lost.end());
}

namespace {

// What a text read as paragraphs will hold, charged before it is built: a paragraph per line,
// a stored run for a line with text and, for Markdown, a run per marker character; the text
// itself twice.
bool charge_text(plattform::ReadBudget& budget, std::string_view text, std::string_view markers) {
  std::uint64_t lines = 1, filled = 0, runs = 0;
  bool open = false;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      open = false;
      continue;
    }
    if (!open) ++filled;
    open = true;
    if (markers.find(c) != std::string_view::npos) ++runs;
  }
  using docx::kParaCost, docx::kListCost;
  return budget.elements(lines + filled + runs) &&
         budget.bytes(2 * std::uint64_t{text.size()} + lines * kParaCost + filled * (kListCost + sizeof(Run)) +
                      runs * sizeof(Run));
}

// A page opened as a document may be as large as any other document; the parser's time is
// the last line behind its memory and element limits.
plattform::html::Limits page_limits(const plattform::ReadLimits& limits) {
  plattform::html::Limits out;
  out.bytes = limits.bytes;
  out.elements = limits.elements;
  out.time = std::chrono::seconds(20);
  return out;
}

plattform::Result<Doc> read_file_as(const fs::path& path) {
  plattform::ReadBudget budget;
  auto bytes = plattform::read_file(path, budget.limits().bytes);
  if (!bytes) {
    if (bytes.error().kind == plattform::ErrorKind::TooLarge)
      return tl::unexpected(plattform::too_large_to_open_bytes(budget.limits().bytes));
    return tl::unexpected(plattform::unreadable(path, bytes.error()));
  }
  auto format = format_from_path(path);
  if (!format) format = bytes->size() >= 2 && bytes->compare(0, 2, "PK") == 0 ? Format::Docx : Format::Text;

  Doc d;
  switch (*format) {
    case Format::Docx: {
      auto read = docx::read(*bytes);
      if (!read) return tl::unexpected(read.error());
      d = std::move(*read);
      break;
    }
    case Format::Markdown:
      if (!charge_text(budget, *bytes, "*_`")) return tl::unexpected(budget.error());
      d = text::read_markdown(plattform::repair_utf8(*bytes));
      break;
    case Format::Html: {
      auto text = text::strip_html(plattform::repair_utf8(*bytes), page_limits(budget.limits()));
      if (!text) return tl::unexpected(text.error());
      if (!charge_text(budget, *text, {})) return tl::unexpected(budget.error());
      d.insert_plain(0, 0, *text, {});
      break;
    }
    case Format::Text:
      if (!charge_text(budget, *bytes, {})) return tl::unexpected(budget.error());
      d.insert_plain(0, 0, plattform::repair_utf8(*bytes), {});
      break;
  }
  if (d.title.empty()) d.title = file_stem(path);
  d.tidy();
  note_lost_by_name(d, path);
  return d;
}

}  // namespace

plattform::Result<Doc> open(const fs::path& path) {
  return plattform::guarded_read([&] { return read_file_as(path); });
}

fs::path save_path(const fs::path& path) {
  const std::string ext = extension_of(path).value_or("");
  if (ext != "docm" && ext != "dotx" && ext != "dotm") return path;
  fs::path candidate = path;
  candidate.replace_extension("docx");
  const std::string stem = file_stem(path);
  std::error_code ec;
  for (unsigned n = 2; fs::exists(candidate, ec); ++n)
    candidate = path.parent_path() / (stem + " (" + std::to_string(n) + ").docx");
  return candidate;
}

plattform::Result<fs::path> save(const Doc& doc, const fs::path& path) {
  const fs::path target = save_path(path);
  std::string bytes;
  switch (format_from_path(target).value_or(Format::Docx)) {
    case Format::Text:
      if (!doc.body.empty()) {
        const Pos end = doc.end();
        bytes = doc.plain(0, 0, end.para, end.offset);
      }
      break;
    case Format::Markdown:
      bytes = text::write_markdown(doc);
      break;
    case Format::Html:
      bytes = text::write_html(doc);
      break;
    case Format::Docx: {
      auto written = write_docx(doc);
      if (!written) return tl::unexpected(written.error());
      bytes = std::move(*written);
      break;
    }
  }
  // A link stays a link and the file it leads to receives the content, unless it is a link
  // that another user may have planted in a shared folder. A fresh temporary file beside the
  // file, its mode kept, synced and renamed over it; on failure the file is untouched and no
  // temporary file is left behind.
  auto file = plattform::write_target(target);
  if (!file) return tl::unexpected(file.error());
  auto done = plattform::atomic_write(*file, bytes);
  if (!done) return tl::unexpected(done.error());
  return target;
}

}  // namespace penmoro::doc
