// Lookups over the entries of the program's command table.
#include "command/command.h"

#include <cassert>

#include "i18n/i18n.h"

namespace command {

const Entry* entry(std::string_view id) { return entries().find(id); }

std::optional<Keys> menu_keys(const Entry& c) {
  for (const Chord& k : c.keys)
    if (k.global) return Keys{k.key, k.shift, k.alt};
  return std::nullopt;
}

const Entry& get(std::string_view id) {
  static const Entry NONE{};
  const Entry* c = entry(id);
  assert(c != nullptr);
  return c != nullptr ? *c : NONE;
}

std::string label(const Entry& c) {
  std::string_view l = c.label;
  if (l.empty()) return {};
  return std::string(*c.context != '\0' ? i18n::tc(l, c.context) : i18n::t(l));
}

std::optional<icons::Icon> icon(std::string_view id) {
  const Entry* c = entry(id);
  return c != nullptr ? c->icon : std::nullopt;
}

}  // namespace command
