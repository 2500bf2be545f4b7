// Edits of the selected shapes as the format panel makes them: a change applied to every
// selected shape (group members found at any depth), either as one undo step of its own or
// as a live edit whose repeats under one key share a step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "doc/doc.h"

namespace doc {

using ShapeChange = std::function<void(model::Shape&)>;

// The keys under which live edits of one field merge into one undo step. They lie far above
// the shape and slide ids that typing merges under.
enum class LiveField : std::uint8_t { Size, Pos, Rot, Inset, LineWidth, TableWidth, Name, Alt, Shadow, Opacity, Crop, Adjust, Chart };
constexpr std::uint64_t live_key(LiveField f) { return 0xFFFF'FF00'0000'0000ull + static_cast<std::uint64_t>(f); }

// One undo step, then `change` on each selected shape of slide `slide`. Nothing selected, or
// a slide past the deck: no step.
void edit_selected(Doc& d, std::size_t slide, std::span<const std::uint64_t> ids, const ShapeChange& change);

// The same as a live edit under `key`: repeats within the merge window share one step, and so
// do all changes of one gesture (`gesture_goes_on`: the same field is still held or typed in).
void edit_selected_live(Doc& d, std::size_t slide, std::span<const std::uint64_t> ids, std::uint64_t key,
                        bool gesture_goes_on, const ShapeChange& change);

}  // namespace doc
