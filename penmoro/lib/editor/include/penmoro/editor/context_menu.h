// The document's context menu as data: spelling suggestions for a misspelled word, then the
// clipboard, picture, dialog, link, table and header-and-footer entries that fit the state.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "penmoro/doc/editor.h"

namespace penmoro::editor {

inline constexpr float CONTEXT_MENU_MIN_WIDTH = 220;  // points

struct MenuEntry {
  enum class Kind : std::uint8_t { Label, Suggestion, Command, Separator, Submenu };
  Kind kind = Kind::Command;
  std::string label;    // shown as is (already translated; a suggestion is the word)
  std::string command;  // the command id a Command entry queues
  std::vector<MenuEntry> children;
  bool operator==(const MenuEntry&) const = default;
};

// The misspelled word under the secondary click.
struct SpellingHit {
  std::string word;
  penmoro::doc::Pos start, end;
  std::vector<std::string> suggestions;  // at most 6
};

// `story` is the story of the layout the click fell on; labels in the interface language.
std::vector<MenuEntry> context_menu(const penmoro::doc::Editor& e, const std::optional<SpellingHit>& spelling, penmoro::doc::Story story);

// A suggestion replaces exactly the misspelled word, as one undo step.
void choose_suggestion(penmoro::doc::Editor& e, const SpellingHit& spelling, std::string_view suggestion);

}  // namespace penmoro::editor
