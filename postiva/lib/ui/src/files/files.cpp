// File names, refused types and the private folder of opened attachments.
#include "postiva/ui/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "postiva/engine/model.h"
#include "plattform/files.h"
#include "plattform/dirs.h"
#include "plattform/files.h"

namespace postiva::ui::files {

namespace {

// The only types handed to the desktop's opener: documents, pictures, plain text and PDF.
// Everything else, a name without an extension included, is offered for saving only.
constexpr std::array<std::string_view, 43> OPENED{
    "pdf",  "txt", "text", "csv",  "tsv",  "log",  "md",   "rtf",  "odt",  "ods",  "odp",
    "odg",  "ott", "ots",  "otp",  "doc",  "docx", "dotx", "xls",  "xlsx", "xltx", "ppt",
    "pptx", "pps", "ppsx", "potx", "png",  "jpg",  "jpeg", "jpe",  "gif",  "bmp",  "webp",
    "tif",  "tiff", "heic", "heif", "avif", "eml", "ics",  "vcf",  "epub", "xps"};

bool blank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view trim_if(std::string_view s, bool (*drop)(unsigned char)) {
  while (!s.empty() && drop(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && drop(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool dot(unsigned char c) { return c == '.'; }

// The system's own words about the path.
plattform::Error system_error(int err, const std::filesystem::path& path) {
  return plattform::outside_words(plattform::kind_of_errno(err), path.string() + ": " + std::strerror(err));
}

}  // namespace

std::string safe_name(std::string_view name) { return plattform::file_name(name, "Datei"); }

std::optional<std::string> open_name(std::string_view name) {
  // The extension is taken from the whole name, before any cutting, so a cut never makes one.
  std::string clean = plattform::name_chars(name);
  std::string_view whole = trim_if(trim_if(clean, blank), dot);
  while (!whole.empty() && (whole.back() == '.' || whole.back() == ' ')) whole.remove_suffix(1);
  const std::size_t at = whole.rfind('.');
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  const std::string_view given_ext = trim_if(whole.substr(at + 1), blank);
  std::string ext(given_ext);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (std::find(OPENED.begin(), OPENED.end(), ext) == OPENED.end()) return std::nullopt;
  // A long name loses letters of its stem, never its extension.
  const std::string suffix = "." + std::string(given_ext);
  const std::string_view stem = trim_if(whole.substr(0, at), blank);
  const std::size_t keep = plattform::name_cut(stem, plattform::NAME_CHARS - plattform::name_length(suffix),
                                               plattform::NAME_BYTES - suffix.size());
  return std::string(stem.substr(0, keep)) + std::string(suffix);
}

bool runs_as_program(std::span<const std::uint8_t> bytes) {
  auto starts = [&bytes](std::initializer_list<std::uint8_t> head) {
    return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
  };
  if (starts({0x7f, 'E', 'L', 'F'}) || starts({'M', 'Z'}) || starts({'#', '!'})) return true;
  // Mach-O in both byte orders and the universal form.
  if (starts({0xfe, 0xed, 0xfa, 0xce}) || starts({0xfe, 0xed, 0xfa, 0xcf}) || starts({0xce, 0xfa, 0xed, 0xfe}) ||
      starts({0xcf, 0xfa, 0xed, 0xfe}) || starts({0xca, 0xfe, 0xba, 0xbe}))
    return true;
  // Markup a browser would run, and desktop launchers: the first tag or line after blanks and
  // a byte-order mark, in any case.
  std::size_t i = 0;
  if (starts({0xef, 0xbb, 0xbf})) i = 3;
  while (i < bytes.size() && blank(bytes[i])) ++i;
  std::string head;
  for (; i < bytes.size() && head.size() < 24; ++i)
    head += static_cast<char>(bytes[i] >= 'A' && bytes[i] <= 'Z' ? bytes[i] - 'A' + 'a' : bytes[i]);
  if (head.starts_with("[desktop entry]") || head.starts_with("[kde desktop entry]")) return true;
  for (std::string_view tag : {"<!doctype html", "<?php", "<hta:", "<?xml", "<!--"})
    if (head.starts_with(tag)) return true;
  // A tag a browser takes as HTML when it is followed by a blank or the end of the tag.
  for (std::string_view tag : {"<html", "<head", "<body", "<script", "<iframe", "<svg", "<style", "<title",
                               "<table", "<div", "<font", "<meta", "<link", "<object", "<embed", "<form",
                               "<img", "<h1", "<br", "<p", "<a", "<b"}) {
    if (!head.starts_with(tag)) continue;
    if (head.size() == tag.size()) return true;
    const char after = head[tag.size()];
    if (after == '>' || after == '/' || blank(static_cast<unsigned char>(after))) return true;
  }
  return false;
}

std::filesystem::path opened_folder() { return plattform::runtime_dir() / "postiva"; }

plattform::Result<std::filesystem::path> write_private(const std::filesystem::path& folder, std::string_view name,
                                                       std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return plattform::fail_outside(plattform::kind_of_errno(ec.value()), folder.string() + ": " + ec.message());
  struct stat st{};
  if (::lstat(folder.c_str(), &st) != 0) return tl::unexpected(system_error(errno, folder));
  if (!S_ISDIR(st.st_mode))
    return plattform::fail(plattform::ErrorKind::Exists, folder.string() + " is not a folder", "{} is not a folder",
                           {folder.string()});
  if (::chmod(folder.c_str(), 0700) != 0) return tl::unexpected(system_error(errno, folder));
  const std::filesystem::path own = folder / model::new_id();
  if (::mkdir(own.c_str(), 0700) != 0) return tl::unexpected(system_error(errno, own));
  const std::filesystem::path file = own / std::string(name);
  // The folder is fresh and private: the kit's writer puts the whole file there or none.
  if (auto written = plattform::atomic_write(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0600);
      !written)
    return tl::unexpected(std::move(written.error()));
  return file;
}

void clear_opened(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace postiva::ui::files
