// The program's own layout part read back: objects of every sheet in the model's JSON
// forms; anything wrong and the part is ignored as a whole.
#include "cellaro/kern/xlsx/layout.h"

#include "cellaro/kern/model_json.h"

namespace cellaro::kern::xlsx {

namespace {

using nlohmann::json;

// The values of a record given as an object (any key order, unknown keys skipped, every
// key required) or as an array in key order.
template <std::size_t N>
std::optional<std::array<const json*, N>> fields(const json& j,
                                                 const std::array<std::string_view, N>& keys) {
  std::array<const json*, N> out{};
  if (j.is_array()) {
    if (j.size() != N) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i) out[i] = &j[i];
    return out;
  }
  if (!j.is_object()) return std::nullopt;
  for (std::size_t i = 0; i < N; ++i) {
    auto it = j.find(std::string(keys[i]));
    if (it == j.end()) return std::nullopt;
    out[i] = &*it;
  }
  return out;
}

template <class T, class F>
bool each(const json& list, std::vector<T>& out, F&& read) {
  if (!list.is_array()) return false;
  for (const json& item : list) {
    auto r = read(item);
    if (!r) return false;
    out.push_back(std::move(*r));
  }
  return true;
}

}  // namespace

std::optional<std::vector<SheetLayout>> parse_layout(std::string_view text) {
  auto root = model::parse_strict(text);
  if (!root) return std::nullopt;
  auto top = fields<1>(*root, {"sheets"});
  if (!top || !(*top)[0]->is_array()) return std::nullopt;
  std::vector<SheetLayout> out;
  for (const json& s : *(*top)[0]) {
    auto f = fields<3>(s, {"tables", "charts", "texts"});
    if (!f) return std::nullopt;
    SheetLayout l;
    if (!each(*(*f)[0], l.tables, [](const json& j) { return model::table_from_value(j); }) ||
        !each(*(*f)[1], l.charts, [](const json& j) { return model::chart_from_value(j); }) ||
        !each(*(*f)[2], l.texts, [](const json& j) { return model::text_box_from_value(j); }))
      return std::nullopt;
    out.push_back(std::move(l));
  }
  return out;
}

void apply_layout(std::vector<Sheet>& sheets, std::string_view json_text) {
  auto layout = parse_layout(json_text);
  if (!layout || layout->size() != sheets.size()) return;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    sheets[i].tables = std::move((*layout)[i].tables);
    sheets[i].charts = std::move((*layout)[i].charts);
    sheets[i].texts = std::move((*layout)[i].texts);
  }
}

}  // namespace cellaro::kern::xlsx
