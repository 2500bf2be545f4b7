// Validation lists kept in the own layout part, read back for the reader.
#include "cellaro/kern/xlsx/write_layout.h"

#include "cellaro/kern/model_json.h"

namespace cellaro::kern::xlsx {

namespace {

using nlohmann::json;

std::optional<Validation> validation_from(const json& j) {
  if (!j.is_object()) return std::nullopt;
  auto values = j.find("values");
  auto source = j.find("source");
  auto area = j.find("area");
  if (values == j.end() || source == j.end() || area == j.end() || !values->is_array())
    return std::nullopt;
  Validation v;
  for (const json& t : *values) {
    if (!t.is_string()) return std::nullopt;
    v.values.emplace_back(t.get<std::string>());
  }
  if (source->is_string()) v.source = Text(source->get<std::string>());
  else if (!source->is_null()) return std::nullopt;
  auto a = addr::area_from_value(*area);
  if (!a) return std::nullopt;
  v.area = *a;
  return v;
}

}  // namespace

std::optional<std::vector<std::optional<std::vector<Validation>>>> layout_validations(
    std::string_view text) {
  auto root = model::parse_strict(text);
  if (!root || !root->is_object()) return std::nullopt;
  auto sheets = root->find("sheets");
  if (sheets == root->end() || !sheets->is_array()) return std::nullopt;
  std::vector<std::optional<std::vector<Validation>>> out;
  for (const json& s : *sheets) {
    if (!s.is_object()) return std::nullopt;
    auto list = s.find("validations");
    if (list == s.end()) {
      out.emplace_back();
      continue;
    }
    if (!list->is_array()) return std::nullopt;
    std::vector<Validation> vs;
    for (const json& j : *list) {
      auto v = validation_from(j);
      if (!v) return std::nullopt;
      vs.push_back(std::move(*v));
    }
    out.emplace_back(std::move(vs));
  }
  return out;
}

void apply_layout_validations(std::vector<Sheet>& sheets, std::string_view text) {
  auto lists = layout_validations(text);
  if (!lists || lists->size() != sheets.size()) return;
  for (std::size_t i = 0; i < sheets.size(); ++i)
    if ((*lists)[i]) sheets[i].validations = std::move(*(*lists)[i]);
}

}  // namespace cellaro::kern::xlsx
