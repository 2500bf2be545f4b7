// Whole-file opening and saving: unpack, read the envelope, refuse newer versions, read the deck,
// fetch its media within one read budget, clamp its geometry; and the reverse through the JSON
// writer and the archive.
#include <string>
#include <utility>

#include "slidora/model/bounds.h"
#include "slidora/model/file.h"
#include "slidora/model/json.h"
#include "slidora/model/json_records.h"
#include "plattform/files.h"

namespace slidora::model::file {

namespace {

tl::unexpected<plattform::Error> damaged(std::string detail) {
  return tl::unexpected(load_failure(plattform::ErrorKind::Damaged, DAMAGED, {std::move(detail)}));
}

plattform::Result<Deck> read(std::string_view bytes, plattform::ReadBudget& budget) {
  auto text = unpack(bytes);
  if (!text) return tl::unexpected(text.error());
  if (text->size() > MAX_DECK_JSON)
    return damaged("deck.json is larger than " + std::to_string(MAX_DECK_JSON >> 20) + " MiB");
  if (!budget.bytes(text->size())) return tl::unexpected(budget.error());
  auto doc = json::Doc::deserialize(*text);
  if (!doc) return damaged(doc.error().message);
  text->clear();
  text->shrink_to_fit();
  if (auto newer = check_version(doc->version)) return tl::unexpected(*newer);
  auto deck = json::deserialize<Deck>(std::move(doc->deck));
  if (!deck) return damaged(deck.error().message);
  if (auto over = unpack_media(bytes, *deck, budget)) return tl::unexpected(std::move(*over));
  clamp_geometry(*deck);
  return std::move(*deck);
}

}  // namespace

std::string save(const Deck& deck) {
  std::string json;
  json::Doc::serialize(json, [&](std::string& out) { json::serialize(out, deck); });
  return pack(json, deck);
}

plattform::Result<Deck> load(std::string_view bytes, plattform::ReadLimits limits) {
  // A failed allocation the budget did not foresee costs the read, never the process.
  return plattform::guarded_read([&]() -> plattform::Result<Deck> {
    plattform::ReadBudget budget(limits);
    return read(bytes, budget);
  });
}

plattform::Result<void> save_to(const std::filesystem::path& path, const Deck& deck) {
  auto target = plattform::write_target(path);
  if (!target) return tl::unexpected(target.error());
  const std::string bytes = save(deck);
  if (bytes.empty()) return plattform::fail_keyed(plattform::ErrorKind::Failed, "cannot build the archive for {}", {path.string()});
  return plattform::atomic_write(*target, bytes);
}

}  // namespace slidora::model::file
