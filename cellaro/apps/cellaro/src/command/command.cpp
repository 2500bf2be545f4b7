// Lookups over the program's command table.
#include "command/command.h"

#include <cassert>

#include "i18n/i18n.h"

namespace command {

const appkit::Table<Command>& commands() {
  static const appkit::Table<Command> t(table(), families(), hook());
  return t;
}

const Command* find(std::string_view id) { return commands().find(id); }

std::optional<Keys> menu_keys(const Command& c) {
  for (const Chord& k : c.keys)
    if (k.global) return Keys{k.key, k.shift, k.alt};
  return std::nullopt;
}

const Command* keyboard_command(const plattform::gui::Event& e) {
  for (const Command& c : table())
    for (const Chord& k : c.keys)
      if (!k.global && appkit::matches(k, e)) return &c;
  return nullptr;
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

const Command* dispatch(std::string_view id) { return commands().dispatch(id); }

}  // namespace command
