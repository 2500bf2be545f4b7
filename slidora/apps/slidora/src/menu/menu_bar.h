// The menu bar of a Slidora window, built when its language or recent files change (the window
// keeps it in a `menue::KeptBar`). Labels, shortcuts and states come
// from the command table through `Lookup`, so the menus show what the records say; the
// entries are the only thing this module decides.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "appkit/chord.h"
#include "menue/model.h"
#include "plattform/lang.h"

namespace menu {

// What the table says about one id: its label key, its first chord, its states.
struct Shown {
  std::string_view label;
  std::optional<appkit::Chord> key;
  bool enabled = true;
  std::optional<bool> checked;
};
using Lookup = std::function<Shown(const char* id)>;

inline constexpr std::size_t RECENT_SHOWN = 10;

// The whole bar: eight menus and the help entry. Items that show a command's state follow it
// in a kept bar.
menue::Bar bar(const Lookup& look, std::span<const std::string> recent, plattform::Lang lang);

// "Zuletzt geöffnet": the first ten paths by their last component, or one disabled "Keine".
std::vector<menue::Entry> recent_entries(std::span<const std::string> recent);

// Whether a chosen id names a command: the fixed ids of the menus and the application menu,
// "file.recent.0" to "file.recent.9" and the shapes of the Insert menu.
bool maps(std::string_view id);

}  // namespace menu
