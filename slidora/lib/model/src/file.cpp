// Whole-file opening and saving: unpack, read the envelope, refuse newer versions, read the deck,
// fetch its media; and the reverse through the JSON writer and the archive.
#include <string>
#include <utility>

#include "model/file.h"
#include "model/json.h"
#include "model/json_records.h"
#include "plattform/files.h"

namespace model::file {

namespace {

tl::unexpected<LoadError> damaged(std::string detail) {
  return tl::unexpected(LoadError{LoadErrorKind::Damaged, 0, std::move(detail)});
}

}  // namespace

std::string save(const Deck& deck) {
  std::string json;
  json::Doc::serialize(json, [&](std::string& out) { json::serialize(out, deck); });
  return pack(json, deck);
}

tl::expected<Deck, LoadError> load(std::string_view bytes) {
  auto text = unpack(bytes);
  if (!text) return tl::unexpected(text.error());
  if (text->size() > MAX_DECK_JSON)
    return damaged("deck.json is larger than " + std::to_string(MAX_DECK_JSON >> 20) + " MiB");
  auto doc = json::Doc::deserialize(*text);
  if (!doc) return damaged(doc.error().message);
  text->clear();
  text->shrink_to_fit();
  if (auto newer = check_version(doc->version)) return tl::unexpected(*newer);
  auto deck = json::deserialize<Deck>(std::move(doc->deck));
  if (!deck) return damaged(deck.error().message);
  unpack_media(bytes, *deck);
  return std::move(*deck);
}

plattform::Result<void> save_to(const std::filesystem::path& path, const Deck& deck) {
  auto target = plattform::write_target(path);
  if (!target) return tl::unexpected(target.error());
  const std::string bytes = save(deck);
  if (bytes.empty()) return plattform::fail(plattform::ErrorKind::Failed, "cannot build the archive for " + path.string());
  return plattform::atomic_write(*target, bytes);
}

}  // namespace model::file
