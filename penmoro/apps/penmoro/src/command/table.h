// The word processor's constant command tables: every command with its English label and
// German search words, the Turkish and Polish search words, and the keyboard shortcuts.
#pragma once

#include <span>
#include <string_view>

#include "editor/ids.h"
#include "plattform/gui/input.h"

namespace commands {

struct CommandEntry {
  std::string_view id;
  std::string_view label;     // English; shown through i18n::t
  std::string_view keywords;  // lower case, single spaces, stored as written (never translated)
};

struct ExtraKeywords {
  std::string_view id;
  std::string_view turkish;
  std::string_view polish;
};

// The key of a shortcut row. The toolkit has no bracket keys: such rows carry Key::unknown
// and their character in `glyph`, and no key press matches them.
struct Shortcut {
  std::string_view id;
  bool command = false;  // ⌘, the command modifier (Ctrl on Linux)
  bool shift = false;
  bool option = false;   // ⌥ (Alt)
  plattform::gui::Key key = plattform::gui::Key::unknown;
  bool global = false;   // also while a text field other than the page has the keyboard focus
  std::string_view glyph{};
};

// In menu order; 116 rows.
std::span<const CommandEntry> table();
// One row per command, found by id.
std::span<const ExtraKeywords> extra_keywords();
// The order decides which row a key press and the shortcut text find first; 54 rows.
std::span<const Shortcut> shortcuts();

// The row of an id; null for ids the table does not list.
const CommandEntry* find(std::string_view id);
const ExtraKeywords* find_extra(std::string_view id);

}  // namespace commands
