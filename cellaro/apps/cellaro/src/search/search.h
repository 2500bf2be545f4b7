// The command search field of the title band: menu commands by label and path, commands by
// German and English keywords, and worksheet functions to insert.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menu/tree.h"
#include "plattform/gui/basics.h"
#include "theme/look.h"

namespace search {

// Draws the field over `text` (the typed search, kept by the window) with its list of hits;
// `focus` gives it the keyboard. The hit chosen by Enter or a click, if any.
std::optional<std::string> field(std::string& text, bool focus, theme::Look look, plattform::gui::Rect area);

// One command or function found; function hits carry "fn:" and the English name.
struct Hit {
  std::string id;
  std::string text;
  bool operator==(const Hit&) const = default;
};

inline constexpr std::size_t MAX_HITS = 12;

// Appends the commands of a menu subtree as (id, "label  ·  path"), depth first; submenus
// extend the path by " › " and their name.
void walk(std::vector<Hit>& list, const std::string& path, const std::vector<menu::E>& entries);

// The hits for a search text over a menu tree (the in-app form), at most MAX_HITS.
std::vector<Hit> hits(std::string_view text, const std::vector<menu::Menu>& menus);

// The commands that carry search words in the command table.
std::vector<std::string_view> keyword_ids();


// The English function name of a function hit ("fn:SUM"), none for a command.
std::optional<std::string_view> function_of(std::string_view id);


}  // namespace search
