// Slide edits of a window's deck: new, duplicate, delete, hide and move. Each change is one undo
// step of `Doc`; the results say which slide is current afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "slidora/doc/doc.h"
#include "slidora/model/deck.h"

namespace slidora::doc {

// The layout of a new slide after `current`: the one asked for, else the current slide's own
// with the title layout (the first) replaced by the second; none when there is no such layout.
std::optional<std::uint64_t> new_slide_layout(const slidora::model::Deck& deck, std::size_t current,
                                              std::optional<std::uint64_t> asked);

// A new slide after `current` on the layout of `new_slide_layout`; gives its index, none when
// nothing was added.
std::optional<std::size_t> insert_slide(Doc& doc, std::size_t current, std::optional<std::uint64_t> layout = {});
// A copy with fresh ids right after the slide; gives the copy's index.
std::optional<std::size_t> duplicate_slide(Doc& doc, std::size_t index);
// The last slide stays: false when there is only one or the index is out of range.
bool delete_slide(Doc& doc, std::size_t index);
// Hides the slide in the show, or shows it again.
bool toggle_hidden(Doc& doc, std::size_t index);
// Takes the slide out and puts it at min(to, slides - 1); gives that index, none when nothing
// moved.
std::optional<std::size_t> move_slide(Doc& doc, std::size_t from, std::size_t to);

// The slide of `after` a step from `before` to `after` (an undo or a redo) is about: one that
// came in, else where one went out, else the one that moved, else the first that changed; none
// when no slide changed (a change of the whole deck).
std::optional<std::size_t> touched_slide(const slidora::model::Deck& before, const slidora::model::Deck& after);

}  // namespace slidora::doc
