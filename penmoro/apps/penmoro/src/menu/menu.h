// The menu bar model of a Penmoro window, built when its language or recent files change (the
// window keeps it in a `menue::KeptBar`); each item's enabled and checked states come from
// `item_state`, asked again every frame. Every item carries a command id that the dispatcher knows.
#pragma once

#include "penmoro/editor/ids.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "appkit/command.h"
#include "penmoro/layout/settings.h"
#include "menue/model.h"

namespace menu {

struct MenuState {
  std::span<const std::string> recent;  // newest first
  // The window's enabled rule for an id (the table's, which `run` applies); when given, an
  // item it disables is greyed out, so that the menus never offer what `run` refuses.
  std::function<appkit::Status(std::string_view id)> status;
  penmoro::settings::Appearance look = penmoro::settings::Appearance::System;
  bool in_table = false;
  bool has_selection = false;
  bool ruler = false;
  bool nav = false;
  bool smart_quotes = false;
  bool autoformat = false;
};

struct Look {
  const char* id;
  std::string_view label;  // English, shown through i18n::t
  penmoro::settings::Appearance look;
};

inline constexpr std::array<Look, 4> LOOKS{{
    {penmoro::command::LOOK_SYSTEM, "Like the System", penmoro::settings::Appearance::System},
    {penmoro::command::LOOK_LIGHT, "Light", penmoro::settings::Appearance::Light},
    {penmoro::command::LOOK_WHITE, "White", penmoro::settings::Appearance::White},
    {penmoro::command::LOOK_DARK, "Dark", penmoro::settings::Appearance::Dark},
}};

inline constexpr std::array<const char*, 10> RECENT_IDS{
    "file.recent.0", "file.recent.1", "file.recent.2", "file.recent.3", "file.recent.4",
    "file.recent.5", "file.recent.6", "file.recent.7", "file.recent.8", "file.recent.9",
};

menue::Bar bar(const MenuState& state);

// What one item shows for this state: the menu's own rule (the caret in a table, a selection,
// the checks of the settings) and the window's rule for its id.
appkit::Status item_state(const MenuState& state, std::string_view id);

// Open Recent: the first ten paths by file name, or one disabled "No Recent Documents".
std::vector<menue::Entry> recent_entries(std::span<const std::string> recent);
// View ▸ Appearance: the chosen look checked, the others not.
std::vector<menue::Entry> look_entries(penmoro::settings::Appearance look);

// The entries of a bar as indented text lines, for tests and for reading a model.
std::string describe(const menue::Bar& bar);

}  // namespace menu
