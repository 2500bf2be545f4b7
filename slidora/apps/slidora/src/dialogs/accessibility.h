// What makes a presentation hard to use with a screen reader or hard to read: slides without
// or with repeated titles, pictures and objects without alternative text, text of low
// contrast. Reads the deck only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "slidora/model/deck.h"
#include "plattform/lang.h"

namespace dialogs {

struct Finding {
  enum class Target : std::uint8_t { Slide, Shape };
  Target target = Target::Slide;
  std::uint64_t shape = 0;  // shape findings only
  std::size_t slide = 0;
  std::string message;  // in the language asked for
};

// Slide by slide: the title finding, then per top-level shape its alternative-text finding
// and its contrast finding.
std::vector<Finding> accessibility(const slidora::model::Deck& deck, plattform::Lang lang);

// The contrast ratio of two colours, 1 to 21, by their relative luminance.
double contrast(slidora::model::Color::Rgb a, slidora::model::Color::Rgb b);

}  // namespace dialogs
