// The view's helpers that the library keeps to itself and its tests.
#pragma once

#include <cstddef>
#include <span>

#include "postiva/html_view/view.h"

namespace postiva::html_view {

// The text bytes this process handed to layout so far: text off screen is not laid out (it
// keeps the height it had there, or a guess), so this grows with what shows.
std::size_t text_laid_out() noexcept;
// The paragraph layouts this process built so far: a paragraph drawn again unchanged reuses
// the one it was drawn with.
std::size_t paragraphs_built() noexcept;
// The interface texts of this module, for the catalogue check.
std::span<const plattform::TextRow> view_texts() noexcept;

}  // namespace postiva::html_view
