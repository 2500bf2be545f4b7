// The animations of a slide as the inspector edits them: the effects each class offers, the
// animations of the selected shapes, and the edits, each one undo step of the document. A
// slide index past the deck changes nothing and takes no step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "slidora/doc/doc.h"
#include "slidora/model/deck.h"

namespace slidora::doc {

// Dragged and typed animation settings of one gesture share this undo key.
inline constexpr std::uint64_t ANIM_KEY = static_cast<std::uint64_t>(-4);

// The effects a class offers, in button order.
std::span<const slidora::model::Effect> offered_effects(slidora::model::AnimClass kind);
// Whether the effect moves from a side, and which sides it can come from.
bool has_direction(slidora::model::Effect e);
std::span<const slidora::model::Dir> offered_dirs(slidora::model::Effect e);

// What a new animation of `shape` looks like before the user changes it.
slidora::model::Anim new_anim(std::uint64_t shape, slidora::model::AnimClass kind, slidora::model::Effect e);

struct Matching {
  std::size_t index = 0;  // in the slide's list
  slidora::model::Anim anim;
  bool operator==(const Matching&) const = default;
};
// The animations of class `kind` whose shape is selected, in list order.
std::vector<Matching> matching_anims(const slidora::model::Slide& slide, std::span<const std::uint64_t> selection, slidora::model::AnimClass kind);

// Each selected shape's first animation of `kind` gets the effect (a `Float` from a side comes
// from below instead); a shape without one gets a new animation at the end of the list. One
// undo step, also when nothing changes.
void apply_effect(Doc& d, std::size_t slide, std::span<const std::uint64_t> selection, slidora::model::AnimClass kind, slidora::model::Effect e);

// The settings the user changed in one frame.
struct AnimFields {
  bool dir = false, start = false, duration = false, delay = false;
  bool any() const { return dir || start || duration || delay; }
};
// Only the changed settings of `value` go to each selected shape's first animation of `kind`;
// the other settings of each stay. Keyed: one undo step per gesture.
void set_anim_fields(Doc& d, std::size_t slide, std::span<const std::uint64_t> selection, slidora::model::AnimClass kind,
                     const slidora::model::Anim& value, AnimFields fields);

// Removes the selected shapes' animations of `kind`; the others keep their order.
void remove_anims(Doc& d, std::size_t slide, std::span<const std::uint64_t> selection, slidora::model::AnimClass kind);

// Swaps the animation at `index` with the one before (`earlier`) or after it. At either end
// of the list nothing changes and no undo step is taken; false then.
bool move_anim(Doc& d, std::size_t slide, std::size_t index, bool earlier);

// A copy of the slide whose animations are only the selected shapes' of `kind`, made to play
// together on one click: the first starts the click, each further one after the one before.
slidora::model::Slide preview_slide(const slidora::model::Slide& slide, std::span<const std::uint64_t> selection, slidora::model::AnimClass kind);

// The name of the shape an animation plays on, group members included; empty when it is gone.
std::string anim_shape_name(const slidora::model::Slide& slide, std::uint64_t shape);

}  // namespace slidora::doc
