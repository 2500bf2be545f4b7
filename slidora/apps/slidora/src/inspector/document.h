// The Document page's own state between frames, and the slide sizes it offers.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace inspector {

struct DocumentState {
  // A comment just made on the current slide, whose text field takes the keyboard once.
  std::optional<std::size_t> focus_comment;
};

struct SlideSize {
  std::string_view key;  // its catalogue name
  float width = 0, height = 0;  // points
};
inline constexpr std::array<SlideSize, 5> SLIDE_SIZES{{{"Widescreen (16:9)", 960, 540},
                                                       {"Standard (4:3)", 720, 540},
                                                       {"16:10", 960, 600},
                                                       {"Square", 720, 720},
                                                       {"A4 Landscape", 842, 595}}};

// The first offered size within half a point of the deck's on both sides.
std::optional<std::size_t> slide_size_of(float width, float height);
// What the size box shows: that size's name, else the deck's size in whole points ("800 x 600 pt").
std::string slide_size_text(float width, float height);

}  // namespace inspector
