// The shape edits behind copy, paste, duplicate and delete: each returns what the selection
// becomes and is one undo step when it changes the deck.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "doc/doc.h"
#include "doc/select.h"
#include "model/exchange.h"

namespace doc {

// Pasted and duplicated shapes land this far right of and below the ones they copy.
inline constexpr float COPY_OFFSET = 12;

// Adds the pasted shapes on top of the slide with fresh ids, moved by COPY_OFFSET, and the
// media the deck does not hold yet (undecodable entries are dropped); the new ids.
Selection paste_shapes(Doc& doc, std::size_t slide, const model::exchange::Pasted& pasted);
// Copies of the selected shapes on top of the slide, moved by COPY_OFFSET; the new ids.
Selection duplicate_shapes(Doc& doc, std::size_t slide, const Selection& selection);
// Removes the selected shapes that are not locked and their animations; false when nothing was
// selected. The selection is empty afterwards.
bool delete_shapes(Doc& doc, std::size_t slide, Selection& selection);

// A new picture shape of the stored media at its natural size in points, reduced to fit 60 % of
// the slide. It fills the slide's first empty picture placeholder (cropped to cover it), else it
// is centred on the slide; the new id.
Selection picture_shape(Doc& doc, std::size_t slide, const std::string& media, float width, float height);

// The payload a pasteboard text stands for, read: its inline form, this process's copies, or
// the copy another process left in the exchange document.
std::optional<model::exchange::Pasted> pasted_for(std::string_view pasteboard_text);

}  // namespace doc
