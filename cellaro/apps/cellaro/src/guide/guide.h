// The guide window "Switching from Excel": where familiar features are, and the keyboard
// shortcuts of this program beside those of Excel on Windows.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "appkit/keys.h"
#include "plattform/gui/context.h"
#include "theme/look.h"

namespace guide {

// Where is what: the feature in Excel, where it is here (catalogue keys). When `keys`
// names a command, its keys as the shortcut page shows them fill the "{}" of `here`; Excel's
// own key for the feature fills the "{}" of `excel`.
struct Place {
  std::string_view excel, here;
  std::string_view keys{};
  appkit::keys::Chord excel_key{};
};
// A shortcut: the action (its catalogue key), the keys here on Linux and the keys in Excel on
// Windows, both in the interface language. The keys here are written from the chords of the
// menu bar and the keyboard layer's tables, so the guide shows the keys the program takes.
struct Shortcut {
  std::string_view action, here, windows;
};

std::span<const Place> places();        // 17 rows
// A place's name in Excel for the interface language, with Excel's key.
std::string excel_text(const Place& place);
// A place's text for the interface language, with the keys of its command.
std::string here_text(const Place& place);
std::span<const Shortcut> shortcuts();  // 30 rows

// Shows the guide window while the window's guide flag is set; it clears the flag to close.
// The guide's two pages.
enum class Tab : std::uint8_t { Orientation, Shortcuts };
// What the window keeps of its guide.
struct State {
  bool open = false;
  Tab tab = Tab::Orientation;
};

void show(plattform::gui::Context& ctx, State& state, theme::Look look);

// The window's content, in the guide window's own frame.
void content(plattform::gui::Context& ctx, State& state, theme::Look look);

// One table: headings, 2 or 3 columns in fixed proportions of the width, wrapped centred
// texts, striped rows.
void table(std::span<const std::string_view> headings, std::span<const std::array<std::string, 3>> rows,
           int columns);

}  // namespace guide
