// Which page of the format panel the selection gets, its segments and what each shows, and the
// character style and paragraph the text rows show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "slidora/doc/edit.h"
#include "slidora/doc/select.h"

namespace slidora::doc {

// Slide: nothing selected. Line: a shape without text of its own, or a line.
enum class Page : std::uint8_t { Slide, Picture, Table, Chart, Line, Shape };
// What a segment shows: the picture's or the chart's own page, or a shared content.
enum class Content : std::uint8_t { Slide, Picture, Style, Text, Table, Chart, Arrange };

// The page for the first selected shape of the slide (group members found at any depth).
Page page_for(const slidora::model::Slide& slide, const Selection& selection);
// The label keys of the page's segments, in order; none for the slide page.
std::span<const std::string_view> segment_labels(Page page);
// A stored segment index held within the page's segments (0 when nothing is stored).
std::size_t segment_of(Page page, std::optional<std::size_t> stored);
// What the segment shows while text is edited (`editing`) or a table cell is (`cell`).
Content content_for(Page page, std::size_t segment, bool editing, bool cell);

// The style the character rows show: the style now (edited text, else the first run of the
// first selected shape) over the body defaults (the theme's body font, 18 pt, Dk1).
slidora::model::RunStyle shown_style(const slidora::model::Slide& slide, const std::optional<TextEdit>& edit, const Selection& selection);
// The paragraph the paragraph rows show: the caret's while text is edited, else the first of
// the first selected shape's body; a plain paragraph when there is neither.
slidora::model::Para shown_para(const slidora::model::Slide& slide, const std::optional<TextEdit>& edit, const Selection& selection);

// The character-spacing presets, their keys, in the list's order.
struct SpacingPreset {
  std::string_view name;
  float points = 0;
};
std::span<const SpacingPreset> spacing_presets();
// The preset within 0.01 pt of the value, if any.
std::optional<std::size_t> spacing_preset(float points);

// How the font box names a run's font: the pattern key to fill with the theme's heading or
// body font, or no pattern and the name as it stands.
struct FontShown {
  std::string_view pattern;
  std::string name;
};
FontShown font_shown(const std::optional<std::string>& font, const slidora::model::Theme& theme);

}  // namespace slidora::doc
