// The notices over a document that is not simply the user's to overwrite: another person's
// file in the store (view only, or shared for editing) and a PowerPoint import that lost
// content. Recomputed every frame; the bar under the tool band shows them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "slidora/doc/doc.h"
#include "look/look.h"
#include "plattform/gui/basics.h"

namespace notices {

// No refusal of the store for the last save.
inline constexpr std::uint8_t NO_REFUSAL = 255;

// What the notices are made from.
struct Standing {
  std::optional<std::string> owner;  // the store document's owner; none for one's own or a local file
  bool may_edit = false;             // shared with the right to edit
  std::uint8_t refusal_kind = NO_REFUSAL;
  std::vector<std::string> lost;     // content kinds the import could not keep, as shown
};

// A document's standing; the store's refusal comes from whoever saved last.
Standing standing_of(const slidora::doc::Doc& d, std::uint8_t refusal_kind = NO_REFUSAL);

struct Notices {
  std::vector<std::string> texts;  // in the order shown
  bool informational = false;      // the one notice is the editable-share one: the blue bar
  bool operator==(const Notices&) const = default;
};

// The owner's notice first, then the content-loss warning. `lang` is the interface language's
// byte (0 English, 1 German, 2 Turkish, 3 Polish); any other value counts as German.
Notices notices(const Standing& s, std::uint8_t lang);

// The content-loss warning with the kinds joined by ", ".
std::string warning(const std::vector<std::string>& lost);

// The bar's fill and text colours in the appearance.
struct BarColours {
  look::Color fill, text;
};
BarColours bar_colours(const Notices& n, const look::Palette& l);

// Draws the bar at `at`, `width` wide, when there is a notice; its height (0 without one).
float bar(const Notices& n, const look::Palette& l, plattform::gui::Vec2 at, float width);

}  // namespace notices
