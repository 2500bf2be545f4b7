#include "io/io.h"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "slidora/doc/names.h"
#include "slidora/i18n/i18n.h"
#include "slidora/model/file.h"
#include "plattform/files.h"
#include "plattform/picture_decode.h"
#include "plattform/read_budget.h"
#include "plattform/utf8.h"
#include "slidora/pdf/pdf.h"
#include "slidora/pptx/package.h"
#include "slidora/pptx/reader.h"
#include "slidora/pptx/write.h"

namespace io {

namespace gui = plattform::gui;
namespace fs = std::filesystem;

namespace {

// A failure the window shows: its key, `detail` filling its "{}".
plattform::Error failure(plattform::ErrorKind kind, std::string_view key, std::string detail) {
  std::vector<std::string> args;
  if (!detail.empty()) args.push_back(std::move(detail));
  std::string shown = plattform::fill(key, args);
  return plattform::Error{kind, std::move(shown), std::string(key), std::move(args)};
}

std::optional<fs::path> first(tl::expected<std::vector<fs::path>, plattform::Error> r) {
  if (!r || r->empty()) return std::nullopt;
  return r->front();
}

std::optional<fs::path> chosen(tl::expected<std::optional<fs::path>, plattform::Error> r) {
  if (!r) return std::nullopt;
  return *r;
}

}  // namespace

std::optional<fs::path> open_dialog(gui::Dialogs& d) {
  gui::FileDialogOptions o;
  o.title = std::string(slidora::i18n::t("Open Presentation"));
  o.filters = {{std::string(slidora::i18n::t("Presentations")), {"*.slidora", "*.pptx", "*.potx", "*.ppsx", "*.pptm"}}};
  return first(d.open(o));
}

std::optional<fs::path> save_dialog(gui::Dialogs& d, std::string_view name, std::optional<fs::path> folder,
                                    bool as_pptx) {
  gui::FileDialogOptions o;
  o.title = std::string(slidora::i18n::t("Save"));
  o.file_name = std::string(name) + (as_pptx ? ".pptx" : ".slidora");
  if (folder) o.folder = *folder;
  gui::FileFilter ppt{std::string(slidora::i18n::t("PowerPoint Presentation")), {"*.pptx"}};
  gui::FileFilter own{std::string(slidora::i18n::t("Slidora Presentation")), {"*.slidora"}};
  o.filters = as_pptx ? std::vector{ppt, own} : std::vector{own, ppt};
  return chosen(d.save(o));
}

std::optional<fs::path> folder_dialog(gui::Dialogs& d, std::string_view title) {
  gui::FileDialogOptions o;
  o.title = std::string(title);
  return chosen(d.folder(o));
}

std::optional<fs::path> export_dialog(gui::Dialogs& d, std::string_view name, std::string_view ext) {
  gui::FileDialogOptions o;
  o.title = std::string(slidora::i18n::t("Export"));
  o.file_name = std::string(name) + "." + std::string(ext);
  std::string upper(ext);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  o.filters = {{upper, {"*." + std::string(ext)}}};
  return chosen(d.save(o));
}

namespace {

// An import's deck and losses, or its failure worded for the window.
plattform::Result<Read> imported(plattform::Result<slidora::pptx::read::Imported> r) {
  if (!r) {
    // The read budget's line says what was too large, in the interface language already.
    if (r.error().kind == plattform::ErrorKind::TooLarge) return tl::unexpected(r.error());
    const auto kind = slidora::pptx::read::failure_of(r.error());
    if (kind == slidora::pptx::read::Failure::NotPresentation)
      return tl::unexpected(failure(plattform::ErrorKind::Invalid, "The file is not a PowerPoint presentation.", {}));
    if (kind == slidora::pptx::read::Failure::EncryptedOrLegacy)
      return tl::unexpected(failure(plattform::ErrorKind::Password,
                                    "The file is encrypted or in the old PowerPoint format (.ppt). Save it in PowerPoint "
                                    "without a password as .pptx, then open it again.",
                                    {}));
    // A damaged main part or an archive cut short: the reader's own key and the part it names.
    const plattform::Error& e = r.error();
    if (e.key.empty()) return tl::unexpected(failure(plattform::ErrorKind::Damaged, "The PowerPoint file is damaged ({}).", e.message));
    return tl::unexpected(plattform::Error{plattform::ErrorKind::Damaged, plattform::fill(e.key, e.args), e.key, e.args});
  }
  Read out{std::move(r->deck), {}, true, {}, {}};
  for (const auto& [loss, count] : r->losses)
    out.lost.push_back(std::string(slidora::i18n::t(slidora::pptx::read::loss_label(loss))) + " (" + std::to_string(count) + ")");
  if (!r->undrawn.empty()) out.lost.push_back(undrawn_line(r->undrawn));
  out.undrawn = std::move(r->undrawn);
  out.undrawn_media = std::move(r->undrawn_media);
  return out;
}

}  // namespace

plattform::Result<Read> import_pptx(std::string_view bytes, const slidora::pptx::read::ReadOptions& options) {
  return imported(slidora::pptx::read::read_package(bytes, options));
}

std::string undrawn_line(const std::vector<std::string>& undrawn) {
  // A file's own names, so a few of them, each cut short, keep the band to a few lines.
  constexpr std::size_t kNames = 10, kNameChars = 60;
  std::string names;
  for (std::size_t i = 0; i < undrawn.size() && i < kNames; ++i) {
    std::u32string name = plattform::decode_utf8(plattform::repair_utf8(undrawn[i]));
    if (name.size() > kNameChars) name = name.substr(0, kNameChars - 1) + U"…";
    names += (names.empty() ? "" : ", ") + plattform::encode_utf8(name);
  }
  if (undrawn.size() > kNames) names += ", …";
  return slidora::i18n::fill(slidora::i18n::t("pictures that took too long to convert ({})"), {names});
}

std::string loss_warning(const std::vector<std::string>& lost) {
  if (lost.empty()) return {};
  std::string joined;
  for (const std::string& l : lost) joined += (joined.empty() ? "" : ", ") + l;
  return slidora::i18n::fill(slidora::i18n::t("This PowerPoint file contains what Slidora can't keep yet: {}. It is missing "
                            "here or simplified. The original stays as it is: Slidora saves your changes as a copy."),
                    {joined});
}

plattform::Result<Read> read_document(const fs::path& path, std::string_view bytes) {
  if (slidora::doc::is_pptx_name(path)) return import_pptx(bytes);
  auto deck = slidora::model::file::load(bytes);
  if (deck) return Read{std::move(*deck), {}, false, {}, {}};
  const plattform::Error& e = deck.error();
  const std::string arg = e.args.empty() ? std::string() : e.args.front();
  // The kit's failure, with its key, worded where it is shown.
  if (e.kind == plattform::ErrorKind::TooLarge) return tl::unexpected(e);
  // The model's own failures carry its keys, which the catalogue words when they are shown.
  if (e.key == slidora::model::file::OLD_VERSION || e.key == slidora::model::file::TOO_NEW || e.key == slidora::model::file::DAMAGED) return tl::unexpected(e);
  return tl::unexpected(failure(plattform::ErrorKind::Invalid, slidora::model::file::NOT_PRESENTATION, {}));
}

// Why a file's bytes could not be read, in the interface language; a file too large by the
// kit's own line.
plattform::Error unread(const fs::path& path, const plattform::Error& e) {
  using K = plattform::ErrorKind;
  if (e.kind == K::TooLarge) return plattform::too_large_to_open_bytes(MAX_FILE);
  return plattform::unreadable(path, e);
}

Opened open_document(const fs::path& path) {
  // Taken before reading, so that a save by someone else during the read counts as a change.
  auto stamp = plattform::disk_stamp(path);
  if (slidora::doc::is_pptx_name(path)) {
    // Read from the file part by part: its bytes are never held whole beside the deck.
    auto file = plattform::FileReader::open(path);
    if (!file) return Opened{tl::unexpected(unread(path, file.error())), true};
    if (file->size() > MAX_FILE) {
      const plattform::Error large =
          plattform::keyed_error(plattform::ErrorKind::TooLarge, "file too large: {}", {path.string()});
      return Opened{tl::unexpected(unread(path, large)), true};
    }
    auto read = [&] { return imported(slidora::pptx::read::read_package_file(std::move(*file))); };
    return Opened{plattform::guarded_read(read), false, stamp};
  }
  auto bytes = plattform::read_file(path, MAX_FILE);
  if (!bytes) return Opened{tl::unexpected(unread(path, bytes.error())), true};
  return Opened{plattform::guarded_read([&] { return read_document(path, *bytes); }), false, stamp};
}

namespace {

plattform::Result<std::string> pptx_bytes(const slidora::model::Deck& deck) {
  auto bytes = slidora::pptx::write::write_package(deck);
  if (!bytes) return tl::unexpected(failure(plattform::ErrorKind::Io, "The presentation could not be saved.", {}));
  return std::move(*bytes);
}

}  // namespace

plattform::Result<void> write_file(const fs::path& path, std::string_view bytes) {
  auto target = plattform::write_target(path);
  if (!target) return tl::unexpected(target.error());
  return plattform::atomic_write(*target, bytes);
}

plattform::Result<std::string> document_bytes(const slidora::model::Deck& deck, bool as_pptx) {
  if (as_pptx) return pptx_bytes(deck);
  return slidora::model::file::save(deck);
}

plattform::Result<std::string> export_pdf(const slidora::model::Deck& deck, const slidora::fonts::Fonts* fonts, bool notes, bool hidden) {
  if (fonts == nullptr)
    return tl::unexpected(
        failure(plattform::ErrorKind::Unavailable, "The fonts are still loading. Please try again in a moment.", {}));
  slidora::pdf::PdfOptions o;
  o.notes = notes;
  o.hidden = hidden;
  auto bytes = slidora::pdf::export_pdf(deck, *fonts, o);
  if (!bytes || bytes->empty()) return tl::unexpected(failure(plattform::ErrorKind::Failed, "The PDF file could not be created.", {}));
  return std::move(*bytes);
}

std::string picture_name(std::string_view name, std::size_t number, bool jpeg) {
  std::string clean;
  for (const char c : name) clean += c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 ? '_' : c;
  // The name alone may not climb out either, whatever a translation puts around it.
  if (clean == "." || clean == "..") clean = "_";
  std::string file = slidora::i18n::fill(slidora::i18n::t("{} Slide {}.{}"), {clean, number, jpeg ? "jpg" : "png"});
  for (char& c : file)
    if (c == '/' || c == '\\') c = '_';
  return file;
}

std::optional<std::string> jpeg_of_png(std::string_view png) {
  auto picture = plattform::decode_picture(png);
  if (!picture || picture->width <= 0 || picture->height <= 0) return std::nullopt;
  std::vector<std::uint8_t> rgb;
  rgb.reserve(picture->rgba.size() / 4 * 3);
  for (std::size_t i = 0; i + 3 < picture->rgba.size(); i += 4) rgb.insert(rgb.end(), &picture->rgba[i], &picture->rgba[i + 3]);
  std::string out;
  const auto sink = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (stbi_write_jpg_to_func(sink, &out, picture->width, picture->height, 3, rgb.data(), 75) == 0 || out.empty())
    return std::nullopt;
  return out;
}

std::size_t export_pictures(const slidora::model::Deck& deck, const slidora::fonts::Fonts& fonts, const fs::path& folder,
                            std::string_view name, const Pictures& which) {
  slidora::pdf::PdfOptions options;
  if (which.only) {
    // A hidden slide is no picture, also when it is the one asked for.
    if (*which.only >= deck.slides.size() || deck.slides[*which.only].hidden) return 0;
    options.slides = std::pair{*which.only, *which.only + 1};
  }
  const std::vector<std::string> pictures = slidora::pdf::images(deck, fonts, options, 1920);
  std::size_t written = 0;
  std::size_t number = which.first_number;
  for (const std::string& png : pictures) {
    const fs::path target = folder / picture_name(name, number++, which.jpeg);
    std::optional<std::string> bytes = which.jpeg ? jpeg_of_png(png) : std::optional<std::string>(png);
    if (bytes && !bytes->empty() && write_file(target, *bytes)) ++written;
  }
  return written;
}

namespace {

// The printer is chosen before the job; the chooser only hands it over.
class Given : public print::Chooser {
 public:
  explicit Given(std::optional<print::Printer> p) : printer_(std::move(p)) {}
  std::optional<print::Printer> choose(const std::vector<print::Printer>&) override { return printer_; }

 private:
  std::optional<print::Printer> printer_;
};

}  // namespace

PrintService printing_to(std::function<std::optional<print::Printer>()> pick) {
  return [pick = std::move(pick)](std::string_view pdf, const std::string& title) -> plattform::Result<void> {
    std::optional<print::Printer> printer = pick();
    if (!printer)
      return tl::unexpected(plattform::Error(plattform::ErrorKind::Unavailable, std::string(slidora::i18n::t("No printer is set up.")),
                                             "No printer is set up."));
    Given chooser(std::move(printer));
    return print::pdf(pdf, title, chooser);
  };
}

std::optional<print::Printer> default_printer() {
  std::vector<print::Printer> all = print::printers();
  if (all.empty()) return std::nullopt;
  for (print::Printer& p : all)
    if (p.is_default) return std::move(p);
  return std::move(all.front());
}

}  // namespace io
