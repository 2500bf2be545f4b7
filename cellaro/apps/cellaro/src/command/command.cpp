// Lookups over the program's command table.
#include "command/command.h"

#include <cassert>
#include <unordered_map>

#include "i18n/i18n.h"

namespace command {

const Command* find(std::string_view id) {
  // Menus and ribbon ask for every entry in every frame.
  static const std::unordered_map<std::string_view, const Command*> by_id = [] {
    std::unordered_map<std::string_view, const Command*> m;
    for (const Command& c : table()) m.emplace(c.id, &c);
    return m;
  }();
  auto it = by_id.find(id);
  return it != by_id.end() ? it->second : nullptr;
}

const Command& get(std::string_view id) {
  static constexpr Command NONE{.id = ""};
  const Command* c = find(id);
  assert(c != nullptr);
  return c != nullptr ? *c : NONE;
}

std::string label(const Command& c) {
  std::string_view l = c.label;
  if (l.empty()) return {};
  return std::string(*c.context != '\0' ? i18n::tc(l, c.context) : i18n::t(l));
}

std::optional<icons::Icon> icon(std::string_view id) {
  const Command* c = find(id);
  return c != nullptr ? c->icon : std::nullopt;
}

const Command* dispatch(std::string_view id) {
  if (const Command* c = find(id)) return c;
  for (std::string_view family : families()) {
    if (!id.starts_with(family) || id.size() <= family.size()) continue;
    for (const Command& c : table())
      if (std::string_view(c.id).starts_with(family)) return &c;
  }
  return nullptr;
}

}  // namespace command
