// The short text that tells the assistant what the window shows (German whatever the interface
// language), and the three prompts the empty assistant panel offers.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "slidora/doc/doc.h"

namespace slidora::ki {

// Slides stop being listed once the text has grown past this many bytes.
inline constexpr std::size_t CONTEXT_BYTES = 2800;
// Titles are cut to this many characters.
inline constexpr std::size_t CONTEXT_TITLE = 60;

// `untitled` is the interface's name of a document without one; `current` counts from 0.
std::string kontext(const slidora::doc::Doc& d, std::size_t current, std::string_view untitled);

// The panel shows them in the interface language.
inline constexpr std::array<std::string_view, 3> SUGGESTIONS = {
    "Create three slides on our quarterly results",
    "Add a title slide with today's date",
    "Make the text on this slide shorter and clearer",
};

}  // namespace slidora::ki
