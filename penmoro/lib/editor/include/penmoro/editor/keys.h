// The editor's command keys: caret moves by character, word, row, paragraph, page and
// document, and the keys that edit (Enter, Backspace, Delete, Tab). The Linux key map is one
// table: Ctrl does what Command does on a Mac, Alt what Option does, except on the arrow
// keys, where Ctrl takes the word and paragraph moves (the Linux habit) and Alt the row and
// document moves.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "penmoro/doc/editor.h"
#include "penmoro/layout/page.h"

namespace penmoro::editor {

// The toolkit's fifteen command keys.
enum class Key : std::uint8_t {
  Down, Left, Right, Up, Escape, Tab, Backspace, Enter, Space, Insert, Delete, Home, End, PageUp, PageDown
};

struct Mods {
  bool shift = false, ctrl = false, alt = false;
};

enum class Action : std::uint8_t {
  CharBack, CharForward, WordBack, WordForward, RowStart, RowEnd, RowUp, RowDown, ParaUp, ParaDown,
  DocStart, DocEnd, PageUp, PageDown, Escape, Tab, Backspace, BackspaceWord, Delete, DeleteWord,
  PageBreak, LineBreak, Enter
};

// The modifier a binding asks for; `Plain` matches whatever is held (Shift still extends).
enum class Needs : std::uint8_t { Plain, Ctrl, Alt, Shift };

struct Binding {
  Key key;
  Needs needs;
  Action action;
};

// Every binding, the stronger modifier of a key first: the first row whose modifier is held wins.
std::span<const Binding> bindings();
std::optional<Action> action_for(Key key, Mods mods);

// Runs a key on the editor with the layout of the edited story; false for a key the editor
// does not use (Space, Insert), which changes nothing.
bool key(penmoro::doc::Editor& e, Key k, Mods mods, const penmoro::layout::Layout& l);

}  // namespace penmoro::editor
