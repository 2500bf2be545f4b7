// The program's one menu model: a tree of menus whose leaves are commands (translated label,
// command id, shortcut). The menu strip, the command search and the tests all read it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "command/command.h"

namespace menu {

// Command (Ctrl) is always part of a shortcut.
using Shortcut = command::Keys;

struct E;

struct Item {
  std::string label;     // already translated
  const char* id = "";   // static
  std::optional<Shortcut> key;
};
struct Sub {
  std::string label;
  std::vector<E> children;
};
struct Sep {};

// One tree entry.
struct E {
  std::variant<Item, Sub, Sep> v;
};

struct Menu {
  std::string title;
  std::vector<E> entries;
};

// The seven menus, built afresh in the interface language. `native` gives the form of the
// menu bar (no standard Edit rows, "Sichern", zoom shortcuts), false the in-app form that
// the command search walks.
std::vector<Menu> menus(bool native);

// The chart kinds in menu order: "chart.column" … "chart.scatter".
std::span<const char* const> chart_kinds();
// The seven rule kinds of the rule dialog in its order: "rule.dialog.0" … "rule.dialog.6".
std::span<const char* const> rule_kinds();
// The Help menu's entries: the commands' own records, with the label the Help menu shows.
std::span<const command::Entry> help_entries();

// The label of "file.share", from the sharing panels' own texts.
std::string share_label();

}  // namespace menu
