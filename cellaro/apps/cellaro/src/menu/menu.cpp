// Check states, the conversion into the menu-bar model and the window's menu bar.
#include "menu/menu.h"

#include <algorithm>
#include <unordered_set>

#include "app/app.h"
#include "command/command.h"
#include "i18n/i18n.h"
#include "kern/functions.h"
#include "ribbon/tables.h"
#include "search/search.h"

namespace menu {

namespace {

void add_ids(const std::vector<E>& entries, std::vector<std::string>& out) {
  for (const E& e : entries) {
    if (const auto* it = std::get_if<Item>(&e.v))
      out.emplace_back(it->id);
    else if (const auto* s = std::get_if<Sub>(&e.v))
      add_ids(s->children, out);
  }
}

}  // namespace

std::optional<bool> on(const app::App& app, std::string_view id) {
  const command::Command* c = command::find(id);
  if (c == nullptr || c->checked == nullptr) return std::nullopt;
  return c->checked(app);
}

menue::Entry conv(const app::App& app, const E& entry) {
  if (std::holds_alternative<Sep>(entry.v)) return menue::separator();
  if (const auto* s = std::get_if<Sub>(&entry.v)) {
    std::vector<menue::Entry> children;
    children.reserve(s->children.size());
    for (const E& c : s->children) children.push_back(conv(app, c));
    return menue::submenu(s->label, std::move(children));
  }
  const Item& it = std::get<Item>(entry.v);
  std::optional<menue::KeyEquivalent> key;
  if (it.key) key = menue::KeyEquivalent{it.key->key, it.key->shift, it.key->option, false};
  std::string_view id = it.id;
  const command::Command* c = command::find(id);
  bool enabled = c == nullptr || c->enabled == nullptr || c->enabled(app);
  // Formats show their state in the ribbon; a check mark next to "Fett" reads as a setting.
  std::optional<bool> checked = id.starts_with("format.") ? std::nullopt : on(app, id);
  return menue::item(it.id, it.label, key, enabled, checked);
}

menue::Bar bar(const app::App& app) {
  menue::Bar b;
  b.name = "Cellaro";
  b.german = i18n::LANG.load(std::memory_order_relaxed) == 0 || i18n::LANG.load(std::memory_order_relaxed) > 3;
  b.settings = true;
  std::vector<Menu> tree = menus(true);
  b.menus.reserve(tree.size());
  for (std::size_t m = 0; m < tree.size(); ++m) {
    menue::Menu out{std::move(tree[m].title), {}};
    if (m == 1 && tree.size() > 1) {
      // The Edit menu opens with the standard entries, which are always enabled.
      out.entries = menue::standard_edit(b.german);
      out.entries.push_back(menue::separator());
    }
    for (const E& e : tree[m].entries) out.entries.push_back(conv(app, e));
    b.menus.push_back(std::move(out));
  }
  for (const Command& h : help_entries()) b.help.push_back(menue::item(h.id, std::string(i18n::t(h.label))));
  return b;
}

std::vector<std::string> all_ids() {
  std::vector<std::string> ids;
  for (bool native : {false, true})
    for (const Menu& m : menus(native)) add_ids(m.entries, ids);
  for (const Command& h : help_entries()) ids.emplace_back(h.id);
  for (const Command& c : cell_rows())
    if (*c.id != '\0') ids.emplace_back(c.id);
  for (const char* id : chart_kinds()) ids.emplace_back(id);
  for (std::string_view id : ribbon::ids()) ids.emplace_back(id);
  for (std::string_view id : search::keyword_ids()) ids.emplace_back(id);
  // The standard Edit entries of the menu bar.
  for (const char* id : {"edit.undo", "edit.redo", "edit.cut", "edit.copy", "edit.paste", "edit.select_all"})
    ids.emplace_back(id);
  std::vector<std::string> once;
  std::unordered_set<std::string> seen;
  for (std::string& id : ids)
    if (seen.insert(id).second) once.push_back(std::move(id));
  return once;
}

bool implemented(std::string_view name) { return kern::functions::get(name) != nullptr; }

}  // namespace menu
