// Building and opening the presentation archive over plattform's ZIP reader and writer. Every
// entry is stamped 1980-01-01 by the writer, so no clock makes two saves differ.
#include <limits>
#include <memory>

#include "slidora/model/container.h"
#include "plattform/zip/archive.h"

namespace slidora::model::file {

namespace {

constexpr std::string_view DECK_ENTRY = "deck.json";
constexpr std::string_view OLD_ENTRY = "presentation.json";
constexpr std::string_view MEDIA_PREFIX = "media/";

// The cap on the deck's JSON; a larger entry counts as unreadable. Media have the read budget.
constexpr std::uint64_t MAX_JSON = 512ull << 20;

// The entry's bytes when it is there exactly under this name and reads cleanly.
std::optional<std::string> read_entry(plattform::zip::Reader& reader, std::string_view name, std::uint64_t cap) {
  const std::optional<std::size_t> index = reader.find_exact(name);
  if (!index) return std::nullopt;
  auto bytes = reader.read(*index, cap);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

constexpr plattform::TextRow TEXTS[] = {
    {NOT_PRESENTATION, "Die Datei ist keine Slidora-Präsentation.", NOT_PRESENTATION, "Dosya bir Slidora sunusu değil.",
     "Plik nie jest prezentacją Slidora."},
    {OLD_VERSION,
     "Die Datei stammt aus der vorigen Slidora-Version. Sichern Sie sie dort als PowerPoint-Datei (.pptx) und öffnen "
     "Sie diese hier.",
     OLD_VERSION,
     "Dosya önceki Slidora sürümünden. Onu orada PowerPoint dosyası (.pptx) olarak kaydedin ve burada o dosyayı açın.",
     "Plik pochodzi z poprzedniej wersji Slidora. Zapisz go tam jako plik PowerPoint (.pptx) i otwórz ten plik tutaj."},
    {TOO_NEW, "Die Datei wurde mit einer neueren Slidora-Version gesichert (Format {}).", TOO_NEW,
     "Dosya daha yeni bir Slidora sürümüyle kaydedilmiş (biçim {}).",
     "Plik został zapisany w nowszej wersji Slidora (format {})."},
    {DAMAGED, "Die Datei ist beschädigt: {}", DAMAGED, "Dosya hasarlı: {}", "Plik jest uszkodzony: {}"},
};

}  // namespace

std::span<const plattform::TextRow> load_texts() noexcept { return TEXTS; }

plattform::Error load_failure(plattform::ErrorKind kind, std::string_view key, std::vector<std::string> args) {
  static const plattform::Catalogue texts{TEXTS};
  std::string shown = texts.filled(key, args, plattform::interface_lang());
  return plattform::Error{kind, std::move(shown), std::string(key), std::move(args)};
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

plattform::Result<std::string> unpack(std::string_view archive) {
  using K = plattform::ErrorKind;
  auto reader = plattform::zip::Reader::open(archive);
  if (!reader) return tl::unexpected(load_failure(K::Invalid, NOT_PRESENTATION));
  if (auto json = read_entry(*reader, DECK_ENTRY, MAX_JSON)) return std::move(*json);
  if (read_entry(*reader, OLD_ENTRY, MAX_JSON)) return tl::unexpected(load_failure(K::OldFormat, OLD_VERSION));
  return tl::unexpected(load_failure(K::Invalid, NOT_PRESENTATION));
}

std::optional<plattform::Error> check_version(std::uint32_t version) {
  if (version > VERSION) return load_failure(plattform::ErrorKind::Invalid, TOO_NEW, {std::to_string(version)});
  return std::nullopt;
}

std::optional<plattform::Error> unpack_media(std::string_view archive, Deck& deck, plattform::ReadBudget& budget) {
  // The budget bounds what comes out; the archive reader's own total only has to stay out of its way.
  auto reader = plattform::zip::Reader::open(archive, plattform::zip::Limits{std::numeric_limits<std::uint64_t>::max()});
  if (!reader) return std::nullopt;
  for (const std::string& name : deck.used_media()) {
    if (!budget.elements(1) || !budget.bytes(name.size() * 2 + 64)) return budget.error();
    const std::optional<std::size_t> index = reader->find_exact(std::string(MEDIA_PREFIX) + name);
    if (!index) continue;
    const std::optional<std::uint64_t> declared = reader->declared_size(*index);
    if (!declared) continue;
    // Reading inflates up to the declared size whether or not the entry then proves broken,
    // so that much is charged before: entries whose size lies cannot take turns at it.
    if (!budget.bytes(*declared)) return budget.error();
    auto bytes = reader->read(*index, *declared);
    if (!bytes) continue;
    deck.media[name] = std::make_shared<const std::string>(std::move(*bytes));
  }
  return std::nullopt;
}

std::optional<plattform::Error> unpack_media(std::string_view archive, Deck& deck, plattform::ReadLimits limits) {
  plattform::ReadBudget budget(limits);
  return unpack_media(archive, deck, budget);
}

}  // namespace slidora::model::file
