// The preferences window: the title, the tiles "General" and "Editing" and the rows of the
// chosen pane. It edits the settings in place; the caller stores them when they changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "penmoro/layout/settings.h"
#include "look/look.h"

namespace prefs {

// The window's two panes; the chosen one stays for the next opening.
enum class Pane : std::uint8_t { General, Editing };

// The untranslated name of an appearance: "Dark", "Light", "White" or "Like the System".
std::string_view look_name(penmoro::settings::Appearance appearance);
// What the language box shows: the language's own name, else "Like the System" translated.
std::string language_shown(std::string_view code);
// A default font size typed or dragged: within 6 to 72 points.
float size_within(float size);
// The tile row's left edge that centres the two tiles in `width`, to 1/32 point.
float tiles_left(float width);

// The body, drawn into the current toolkit window: true when a settings field changed.
bool panes(const look::Palette& look, Pane& pane, penmoro::settings::Settings& s, const std::vector<std::string>& fonts);

// The window "Settings" over the document window while `open`; the close button or Escape
// clear `open`. True when a settings field changed in this frame.
bool window(const look::Palette& look, bool& open, Pane& pane, penmoro::settings::Settings& s,
            const std::vector<std::string>& fonts);

}  // namespace prefs
