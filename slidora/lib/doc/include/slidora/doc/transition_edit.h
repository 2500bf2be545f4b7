// The slide transition, the slides' own backgrounds and the document's title and author as
// the inspector edits them, each one undo step of the document. Slide indices past the deck
// are skipped; an edit that reaches no slide takes no step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "slidora/doc/doc.h"
#include "slidora/model/deck.h"

namespace slidora::doc {

// Keys under which the dragged and typed values of one gesture share an undo step; the
// ribbon's transition controls use the same key as the inspector's.
inline constexpr std::uint64_t TRANSITION_KEY = static_cast<std::uint64_t>(-5);
inline constexpr std::uint64_t TITLE_KEY = static_cast<std::uint64_t>(-6);
inline constexpr std::uint64_t AUTHOR_KEY = static_cast<std::uint64_t>(-7);

// How a transition kind is pointed: not at all, along one of four sides, or across or along.
enum class Pointing : std::uint8_t { None, Sides, Orientation };
Pointing pointing(slidora::model::TransitionKind k);

// Only the kind of each slide's transition changes; its other settings stay.
void set_transition_kind(Doc& d, std::span<const std::size_t> slides, slidora::model::TransitionKind k);

// The settings the user changed in one frame.
struct TransitionFields {
  bool dir = false, duration = false, on_click = false, after = false;
  bool any() const { return dir || duration || on_click || after; }
};
// Only the changed settings of `value` go to each slide. Keyed: one undo step per gesture.
void set_transition_fields(Doc& d, std::span<const std::size_t> slides, const slidora::model::Transition& value,
                           TransitionFields fields);

// Every slide gets the transition slide `from` has, all of its settings.
void transition_to_all(Doc& d, std::size_t from);

// The slide's own background; none lets it follow its layout.
void set_slide_background(Doc& d, std::size_t slide, const std::optional<slidora::model::Fill>& fill);

// The built-in design of that name for the whole deck (an unknown name gives the first).
void apply_design(Doc& d, std::string_view name);

// The document's title and author as typed: keyed, one undo step while typing goes on.
void set_title(Doc& d, const std::string& title);
void set_author(Doc& d, const std::string& author);

}  // namespace slidora::doc
