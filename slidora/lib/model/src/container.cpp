// Building and opening the presentation archive over plattform's ZIP reader and writer. Every
// entry is stamped 1980-01-01 by the writer, so no clock makes two saves differ.
#include <memory>

#include "model/container.h"
#include "plattform/zip/archive.h"

namespace model::file {

namespace {

constexpr std::string_view DECK_ENTRY = "deck.json";
constexpr std::string_view OLD_ENTRY = "presentation.json";
constexpr std::string_view MEDIA_PREFIX = "media/";

// Caps on what one file may make us inflate; larger entries count as unreadable.
constexpr std::uint64_t MAX_JSON = 512ull << 20;
constexpr std::uint64_t MAX_MEDIA = 2ull << 30;

// The entry's bytes when it is there exactly under this name and reads cleanly.
std::optional<std::string> read_entry(plattform::zip::Reader& reader, std::string_view name, std::uint64_t cap) {
  const std::optional<std::size_t> index = reader.find_exact(name);
  if (!index) return std::nullopt;
  auto bytes = reader.read(*index, cap);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

}  // namespace

std::string message(const LoadError& error) {
  switch (error.kind) {
    case LoadErrorKind::NotPresentation: return "Die Datei ist keine Slidora-Präsentation.";
    case LoadErrorKind::OldVersion:
      return "Die Datei stammt aus der vorigen Slidora-Version. Sichern Sie sie dort als PowerPoint-Datei (.pptx) "
             "und öffnen Sie diese hier.";
    case LoadErrorKind::TooNew:
      return "Die Datei wurde mit einer neueren Slidora-Version gesichert (Format " + std::to_string(error.version) +
             ").";
    case LoadErrorKind::Damaged: return "Die Datei ist beschädigt: " + error.detail;
  }
  return {};
}

std::string pack(std::string_view deck_json, const Deck& deck) {
  using plattform::zip::Method;
  // The writer fails only on a repeated name or a ZIP writer that cannot allocate; our names are
  // distinct, so a failure here is a broken environment, not a property of the deck.
  auto writer = plattform::zip::Writer::create();
  if (!writer) return {};
  (void)writer->add("mimetype", std::string(MIME_TYPE), Method::Store);
  (void)writer->add(DECK_ENTRY, std::string(deck_json), Method::Deflate);
  for (const std::string& name : deck.used_media()) {
    const auto it = deck.media.find(name);
    if (it == deck.media.end() || !it->second) continue;
    (void)writer->add(std::string(MEDIA_PREFIX) + name, *it->second, Method::Store);
  }
  auto bytes = writer->finish();
  return bytes ? std::move(*bytes) : std::string{};
}

tl::expected<std::string, LoadError> unpack(std::string_view archive) {
  auto reader = plattform::zip::Reader::open(archive);
  if (!reader) return tl::unexpected(LoadError{LoadErrorKind::NotPresentation, 0, {}});
  if (auto json = read_entry(*reader, DECK_ENTRY, MAX_JSON)) return std::move(*json);
  if (read_entry(*reader, OLD_ENTRY, MAX_JSON)) return tl::unexpected(LoadError{LoadErrorKind::OldVersion, 0, {}});
  return tl::unexpected(LoadError{LoadErrorKind::NotPresentation, 0, {}});
}

std::optional<LoadError> check_version(std::uint32_t version) {
  if (version > VERSION) return LoadError{LoadErrorKind::TooNew, version, {}};
  return std::nullopt;
}

void unpack_media(std::string_view archive, Deck& deck) {
  auto reader = plattform::zip::Reader::open(archive);
  if (!reader) return;
  for (const std::string& name : deck.used_media()) {
    if (auto bytes = read_entry(*reader, std::string(MEDIA_PREFIX) + name, MAX_MEDIA))
      deck.media[name] = std::make_shared<const std::string>(std::move(*bytes));
  }
}

}  // namespace model::file
