// Check states, the conversion into the menu-bar model and the window's menu bar.
#include "menu/menu.h"

#include <algorithm>

#include "command/command.h"
#include "i18n/i18n.h"
#include "cellaro/kern/functions.h"

namespace menu {

namespace {

}  // namespace

menue::Entry conv(const command::Statuses& states, const E& entry) {
  if (std::holds_alternative<Sep>(entry.v)) return menue::separator();
  if (const auto* s = std::get_if<Sub>(&entry.v)) {
    std::vector<menue::Entry> children;
    children.reserve(s->children.size());
    for (const E& c : s->children) children.push_back(conv(states, c));
    return menue::submenu(s->label, std::move(children));
  }
  const Item& it = std::get<Item>(entry.v);
  std::optional<menue::KeyEquivalent> key;
  if (it.key) key = menue::KeyEquivalent{it.key->key, it.key->shift, it.key->option, false};
  std::string_view id = it.id;
  command::Status status = states(id);
  // Formats show their state in the ribbon; a check mark next to "Fett" reads as a setting.
  if (id.starts_with("format.")) status.checked.reset();
  menue::Entry out = menue::item(it.id, it.label, key, status.enabled, status.checked);
  std::get<menue::Item>(out.v).follows = id.starts_with("format.") ? menue::Follows::Enabled : menue::Follows::Both;
  return out;
}

menue::Bar bar(const command::Statuses& states) {
  menue::Bar b;
  b.name = "Cellaro";
  b.lang = plattform::interface_lang();
  b.settings = true;
  std::vector<Menu> tree = menus(true);
  b.menus.reserve(tree.size());
  for (std::size_t m = 0; m < tree.size(); ++m) {
    menue::Menu out{std::move(tree[m].title), {}};
    if (m == 1 && tree.size() > 1) {
      // The Edit menu opens with the standard entries, which are always enabled.
      out.entries = menue::standard_edit(b.lang, {command::EDIT_UNDO, command::EDIT_REDO, command::EDIT_CUT,
                                                    command::EDIT_COPY, command::EDIT_PASTE, command::EDIT_SELECT_ALL});
      out.entries.push_back(menue::separator());
    }
    for (const E& e : tree[m].entries) out.entries.push_back(conv(states, e));
    b.menus.push_back(std::move(out));
  }
  for (const command::Entry& h : help_entries()) b.help.push_back(menue::item(h.id, command::label(h)));
  return b;
}

bool implemented(std::string_view name) { return cellaro::kern::functions::get(name) != nullptr; }

}  // namespace menu
