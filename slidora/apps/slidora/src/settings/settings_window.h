// The settings window's content: the page switch, the general page that edits the window's
// preferences in place, and the account page. Draws and reports; the window saves.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "look/look.h"
#include "plattform/gui/basics.h"
#include "plattform/lang.h"
#include "settings/stored_prefs.h"

namespace settings {

enum class Page : std::uint8_t { General, Account };

// The window's inner size on a page: switching pages resizes it at once.
plattform::gui::Vec2 window_size(Page page);

// A language's own name, the same in every interface language.
std::string_view language_name(plattform::Lang l);

// What a frame of the window asked for.
struct Asked {
  bool changed = false;                 // a preference changed: save them
  std::optional<plattform::Lang> lang;  // another interface language was chosen
};

// "Wie das System", "Hell", "Dunkel"; true when another one was chosen into `current`.
bool appearance_choice(const look::Palette& l, prefs::Appearance& current);
// The four languages in their own names; the one chosen in this frame, if any.
std::optional<plattform::Lang> language_list(plattform::Lang current);
// The built-in designs by their translated names; true when another was stored in `design`.
bool design_list(std::string& design);

// The rows of the general page in a grid of two columns.
Asked general_page(const look::Palette& l, prefs::Prefs& p, plattform::Lang lang);

// The page switch over the current page; `account_page` draws the account page (the window's
// Orbela connection has it), none leaves the page empty.
Asked body(const look::Palette& l, Page& page, prefs::Prefs& p, plattform::Lang lang,
           const std::function<void()>& account_page = {});

}  // namespace settings
