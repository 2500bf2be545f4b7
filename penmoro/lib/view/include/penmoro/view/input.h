// What pointer gestures and this frame's keys, text, clipboard and input-method events do to
// the editor, as plain functions the page view calls once it knows the position under the
// pointer; nothing here needs a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "penmoro/doc/editor.h"
#include "penmoro/editor/context_menu.h"
#include "penmoro/editor/keys.h"
#include "penmoro/layout/page.h"
#include "menue/model.h"
#include "plattform/gui/input.h"
#include "penmoro/spell/spell.h"
#include "penmoro/view/clipboard.h"
#include "penmoro/view/state.h"

namespace penmoro::view {

// The link target of the run holding the character at `offset`.
std::optional<std::string> link_at(const std::vector<penmoro::doc::Para>& paras, std::size_t para, std::size_t offset);
// The link under the point (x, y) of page `page`, `hit` being the caret position nearest to
// it: only a point on a linked character's box counts, so that the space below or beside the
// text shows no link and a Ctrl+click there opens none.
std::optional<std::string> link_under(const penmoro::layout::Layout& l, const std::vector<penmoro::doc::Para>& paras,
                                      std::uint64_t page, float x, float y, penmoro::doc::Pos hit);

// The editor's key for a toolkit key; none for letters, digits and function keys.
std::optional<penmoro::editor::Key> editor_key(plattform::gui::Key k);

// Hands this frame's events to the editor while the page view has focus and no modal window
// is open; with the command modifier held only the caret and deleting keys reach it.
void keyboard(penmoro::doc::Editor& e, const penmoro::layout::Layout& l, const std::vector<plattform::gui::Event>& events,
              plattform::gui::Clipboard* clipboard);

// The same for the page view of a window: nothing reaches the editor unless the view holds
// keyboard focus and no modal window is open.
void keyboard(const ViewState& v, bool modal_open, penmoro::doc::Editor& e, const penmoro::layout::Layout& l,
              const std::vector<plattform::gui::Event>& events, plattform::gui::Clipboard* clipboard);

// A primary press at `at`: opens nothing and returns the link to open when the command
// modifier (Ctrl, or the Super key) is held on one.
std::optional<std::string> press(penmoro::doc::Editor& e, ViewState& v, penmoro::doc::Pos at, bool shift, bool command,
                                 const std::optional<std::string>& link, double now);

// Double click: the word, or a story switch queued when the click lands on another story's
// area of a page.
void double_click(penmoro::doc::Editor& e, ViewState& v, penmoro::doc::Pos at, bool on_page, std::uint8_t region,
                  std::uint64_t page, penmoro::doc::Story edited);
// Triple click: the whole paragraph.
void triple_click(penmoro::doc::Editor& e, penmoro::doc::Pos at);

// The language stretches of a paragraph's runs, for spelling; they point into the paragraph.
std::vector<penmoro::spell::Stretch> language_stretches(const penmoro::doc::Para& p);
// The misspelled words of a paragraph, each checked in its run's language.
std::vector<penmoro::spell::Range> misspelled(penmoro::spell::Speller& speller, const penmoro::doc::Para& p);

// Secondary click: the selection kept when the click is inside it, and the misspelled word
// under the click with its suggestions for the context menu.
void secondary_click(penmoro::doc::Editor& e, ViewState& v, penmoro::doc::Pos at, penmoro::spell::Speller* speller);

// The context menu as the shared menu model, with the editor's entry behind each item in
// tag order: a label becomes a disabled item, a submenu keeps its entries.
struct ContextEntries {
  std::vector<menue::Entry> entries;
  std::vector<penmoro::editor::MenuEntry> items;  // by tag
};
ContextEntries context_entries(const std::vector<penmoro::editor::MenuEntry>& menu);

// The chosen item of the context menu: a suggestion replaces the misspelled word at once,
// a command is queued for the window.
void choose_entry(penmoro::doc::Editor& e, ViewState& v, const penmoro::editor::MenuEntry& item);

// A position from the layout made valid for the edited story.
penmoro::doc::Pos clamp_hit(const penmoro::doc::Doc& d, penmoro::doc::Pos p);

}  // namespace penmoro::view
