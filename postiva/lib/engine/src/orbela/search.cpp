// Mail search and address completion: one GET each, the typed text sent unchanged.
#include "postiva/engine/orbela/client.h"
#include "postiva/engine/orbela/wire.h"

namespace postiva::orbela {

namespace {

using json = nlohmann::json;

const json& search_at(const json& value, std::string_view key) {
  static const json NONE;
  if (!value.is_object()) return NONE;
  auto it = value.find(key);
  return it == value.end() ? NONE : *it;
}

std::vector<std::pair<std::uint64_t, std::uint64_t>> search_marks(const json& value) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> out;
  if (!value.is_array()) return out;
  for (const auto& m : value) {
    if (!m.is_array() || m.size() < 2) continue;
    // Non-negative integers only: nlohmann reads them as unsigned.
    if (!m[0].is_number_unsigned() || !m[1].is_number_unsigned()) continue;
    out.emplace_back(m[0].get<std::uint64_t>(), m[1].get<std::uint64_t>());
  }
  return out;
}

model::Hit search_hit(const json& value) {
  model::Hit h;
  h.id = text(value, "id");
  h.mailbox_id = text(value, "postfach_id");
  h.thread_id = text(value, "faden_id");
  h.folder = text(value, "rolle");
  h.subject = text(value, "betreff");
  h.from = person(search_at(value, "von"));
  h.to = persons(search_at(value, "an"));
  h.date = millis(search_at(value, "am")).value_or(0);
  h.preview = text(value, "vorschau");
  h.outgoing = text(value, "richtung") == "aus";
  std::string snippet = text(value, "fundstelle");
  if (!snippet.empty()) h.snippet = std::move(snippet);
  h.marks = search_marks(search_at(value, "marken"));
  return h;
}

}  // namespace

backend::Result<std::vector<model::Hit>> OrbelaBackend::search(std::string_view query,
                                                               const std::optional<std::string>& mailbox_id) {
  std::string path = "/api/mail/suche?q=" + encode(query);
  if (mailbox_id) path += "&postfach=" + encode(*mailbox_id);
  auto answer = get(path);
  if (!answer) return backend::fail(answer.error());
  std::vector<model::Hit> hits;
  const json& found = search_at(*answer, "treffer");
  if (found.is_array())
    for (const auto& v : found) hits.push_back(search_hit(v));
  return hits;
}

backend::Result<std::vector<model::Contact>> OrbelaBackend::contacts(std::string_view typed) {
  auto answer = get("/api/mail/kontakte?q=" + encode(typed));
  if (!answer) return backend::fail(answer.error());
  std::vector<model::Contact> out;
  const json& list = search_at(*answer, "kontakte");
  if (!list.is_array()) return out;
  for (const auto& v : list) {
    auto p = person(v);
    if (!p) continue;
    std::string art = text(v, "art");
    model::ContactKind kind = art == "gemeinsam" ? model::ContactKind::Shared
                              : art == "kontakt" ? model::ContactKind::Contact
                                                 : model::ContactKind::Other;
    out.push_back(model::Contact{std::move(*p), kind});
  }
  return out;
}

}  // namespace postiva::orbela
