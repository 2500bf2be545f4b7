// The bodies of the window's lists: the search hit list under the title band's search field,
// and the drop-down lists of sizes, appearances, languages, alignments, styles and scales.
// Each draws into the popup the toolkit opened and changes only the value it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command/command.h"
#include "penmoro/layout/fonts.h"
#include "penmoro/layout/settings.h"
#include "look/look.h"
#include "plattform/gui/input.h"

namespace popups {

// [SECTION] Search hit list

// Row 0 is the document's row when there are matches; the command rows follow.
std::size_t first_command_row(std::size_t matches);
// The list of `hits` under a field `width` wide; `chosen` is set to a clicked row.
void search_hits(float width, std::size_t highlighted, const look::Palette& look, std::size_t matches,
                 const std::vector<const penmoro::command::Entry*>& hits, std::optional<std::size_t>& chosen);
// One 26-point row; highlighted when hovered or when its index is `highlighted`. True when clicked.
bool hit_row(std::size_t highlighted, const look::Palette& look, std::size_t index, std::string_view label,
             const std::optional<std::string>& hint);
// Takes the frame's unmodified Down and Up presses (so the field does not see them) and moves
// the highlight within the rows.
void move_highlight(std::vector<plattform::gui::Event>& events, std::size_t& highlighted, std::size_t rows);

// [SECTION] Drop-down lists

// The families a font list offers: every family of the set in byte order, without the
// interface's own "Inter".
std::vector<std::string> family_names(const penmoro::layout::FontSet& set);
// One row per family, the current one marked; the family clicked.
std::optional<std::string> font_families(const std::vector<std::string>& names, std::string_view current);
// The same list changing a text value in place (the preferences' default font).
void default_fonts(const std::vector<std::string>& names, std::string& value);

inline constexpr float FONT_SIZES[] = {8, 9, 10, 10.5f, 11, 12, 14, 16, 18, 20, 24, 28, 32, 36, 48, 72};
// "8", "72", or "10.5" with the language's decimal separator.
std::string size_label(float size);
// Marked when within a hundredth of the current size.
bool size_marked(float size, float current);
void font_sizes(float& current);
// "system", "light", "white", "dark".
void appearances(penmoro::settings::Appearance& look);
// "system" and the four languages, each named in itself.
void languages(std::string& code);
// 0 left, 1 centered, 2 right, 3 justified.
void alignments(std::uint8_t& alignment);
// Regular, Italic, Bold, Bold Italic; `label` holds the current style's English label.
void font_styles(std::string_view label, bool& bold, bool& italic);
// Auto (no scale), then 50 % to 500 %.
void watermark_scales(std::optional<float>& scale);

}  // namespace popups
