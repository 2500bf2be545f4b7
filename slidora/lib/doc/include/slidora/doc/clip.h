// Pasting what the pasteboard stands for and placing new pictures: each returns what the
// selection becomes and is one undo step when it changes the deck. Duplicating, deleting and
// the paste itself are the shape edits of cmd_shapes.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "slidora/doc/cmd_shapes.h"
#include "slidora/doc/doc.h"
#include "slidora/doc/select.h"
#include "slidora/model/exchange.h"

namespace slidora::doc {

// The pasted shapes and their media through `paste_shapes` of cmd_shapes.h; the new ids.
Selection paste_shapes(Doc& doc, std::size_t slide, const slidora::model::exchange::Pasted& pasted);

// A new picture shape of the stored media at its natural size in points, reduced to fit 60 % of
// the slide. It fills the slide's first empty picture placeholder (cropped to cover it), else it
// is centred on the slide; the new id.
Selection picture_shape(Doc& doc, std::size_t slide, const std::string& media, float width, float height);

// The payload a pasteboard text stands for, read: its inline form, this process's copies, or
// the copy another process left in the exchange document.
std::optional<slidora::model::exchange::Pasted> pasted_for(std::string_view pasteboard_text);

}  // namespace slidora::doc
