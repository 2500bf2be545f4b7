// The menu model a program builds every frame, the words every menu bar shares and the
// records that come back when the user chooses an item.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "appkit/ids.h"
#include "plattform/catalogue.h"
#include "plattform/gui/input.h"

namespace menue {

// The keys a menu shortcut can name: the GUI layer's key set.
using Key = plattform::gui::Key;

// A shortcut: the key with the command modifier (Ctrl on Linux), plus these flags.
struct KeyEquivalent {
  Key key = Key::a;
  bool shift = false;
  bool option = false;
  bool control = false;
  bool operator==(const KeyEquivalent&) const = default;
};

struct Entry;

// The standard clipboard items reach the window as the toolkit's clipboard events.
enum class Clip : std::uint8_t { None, Cut, Copy, Paste };

// Which states of an item a kept bar asks again each frame (menue/kept.h); the others stay as
// built.
enum class Follows : std::uint8_t { None, Enabled, Checked, Both };

struct Item {
  const char* id = "";                 // command id, a constant of an ids header; static text
  std::string label;
  std::optional<KeyEquivalent> key;
  bool as_key = false;                 // deliver as the shortcut's keystroke, not as the id
  bool enabled = true;
  std::optional<bool> checked;         // none: no check state shown
  Clip clip = Clip::None;
  Follows follows = Follows::None;
};

struct Separator {};

struct Submenu {
  std::string title;
  std::vector<Entry> entries;
};

struct Entry {
  std::variant<Item, Separator, Submenu> v;
};

struct Menu {
  std::string title;
  std::vector<Entry> entries;
};

struct Bar {
  std::string name;        // the program's name
  plattform::Lang lang = plattform::Lang::En;  // of all fixed words
  bool settings = false;   // the application menu carries "Settings…"
  std::vector<Menu> menus;
  std::vector<Entry> help;
  // Set by a kept bar: equal revisions, equal bars, so a shown bar need not be hashed again.
  // Zero: unknown. Whoever edits a bar that has one sets it back to zero.
  std::uint64_t revision = 0;
};

// An item that can be or was chosen.
struct Chosen {
  std::string id;
  std::optional<KeyEquivalent> key;
  bool as_key = false;
  Clip clip = Clip::None;
  bool operator==(const Chosen&) const = default;
};

// The application menu's command ids: the ones every program shares.
inline constexpr const char* APP_ABOUT = appkit::ids::APP_ABOUT;
inline constexpr const char* APP_SETTINGS = appkit::ids::APP_SETTINGS;
inline constexpr const char* APP_QUIT = appkit::ids::APP_QUIT;

// Entry builders, for readable menu trees.
Entry item(const char* id, std::string label, std::optional<KeyEquivalent> key = std::nullopt,
           bool enabled = true, std::optional<bool> checked = std::nullopt);
Entry separator();
Entry submenu(std::string title, std::vector<Entry> entries);

// The program's ids of the standard Edit items.
struct EditIds {
  const char* undo;
  const char* redo;
  const char* cut;
  const char* copy;
  const char* paste;
  const char* select_all;
};
// Undo, Redo, separator, Cut, Copy, Paste, Select All; the clipboard items as clipboard
// events, the others as keystrokes.
std::vector<Entry> standard_edit(plattform::Lang lang, const EditIds& ids);

// The key-equivalent text of the native bar for a key; none when the key has none. Kept public.
std::optional<std::string> key_equivalent(Key key);

// Appends one record per item, depth first, skipping separators.
void collect(const std::vector<Entry>& entries, std::vector<Chosen>& out);

// The menu word for an English key in `lang`; the key itself when no row has it.
std::string word(std::string_view key, plattform::Lang lang);

// The menu words and the application-menu texts as catalogue rows, keyed by the English.
std::span<const plattform::TextRow> words();
std::span<const plattform::TextRow> app_texts();  // test hook

// Application-menu texts with the program's name.
enum class AppText { About, Hide, Quit };
std::string app_text(AppText which, std::string_view name, plattform::Lang lang);

// A 64-bit hash over every field of the bar; changes with any label, flag or state.
std::uint64_t hash(const Bar& bar);

// The shortcut as Linux writes it, in the words of `lang`: "Ctrl+Z", "Strg+Umschalt+Z".
std::string shortcut_label(const KeyEquivalent& k, plattform::Lang lang = plattform::Lang::En);

}  // namespace menue
