// Edits of the shapes of one slide: restack, group, ungroup, delete and duplicate. Each is one
// undo step of the document; a slide index past the deck changes nothing and takes no step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "slidora/doc/doc.h"
#include "slidora/model/exchange.h"

namespace slidora::doc {

// Pasted and duplicated shapes land this far right and down of their source.
inline constexpr float COPY_OFFSET = 12;

enum class Restack { Front, Forward, Backward, Back };

// Moves the selected top-level shapes; members inside groups are not considered.
void reorder_shapes(Doc& d, std::size_t slide, Restack how, const std::vector<std::uint64_t>& ids);

// Gathers the selected top-level shapes into a new group at the place of the lowest of them;
// nothing when none of the ids is a top-level shape. Returns the group's id.
std::optional<std::uint64_t> group_shapes(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids);

// Replaces each selected top-level group by its members where they lie on the slide; the
// group's own animations go with it. Returns the freed members' ids in order.
std::vector<std::uint64_t> ungroup_shapes(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids);

// Removes the selected unlocked top-level shapes and their animations; locked ones stay with
// theirs.
void delete_shapes(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids);

// Copies each selected shape (also one inside a group) on top, offset, with fresh ids for it
// and its members. Returns the copies' ids in selection order.
std::vector<std::uint64_t> duplicate_shapes(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids);

// Stores the pasted media (base64 that does not decode, or a name unfit for a file, is
// skipped; a name the deck holds with other bytes is renamed in the media and the pasted
// shapes), then puts the shapes on top with fresh ids, offset. Returns their ids in order.
std::vector<std::uint64_t> paste_shapes(Doc& d, std::size_t slide, const std::vector<slidora::model::exchange::MediaPair>& media,
                                        std::vector<slidora::model::Shape> shapes);

// Gives the shape and every member at any depth a fresh id of the deck, a group before its
// members.
void renumber(slidora::model::Deck& deck, slidora::model::Shape& shape);

}  // namespace slidora::doc
