// What two drop-downs and the selection pane do to the deck: a sample chart of a kind, and a
// shape's new name. Each is one undo step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "slidora/doc/doc.h"
#include "slidora/doc/select.h"
#include "slidora/model/shape.h"

namespace slidora::doc {

inline constexpr float NEW_CHART_W = 480, NEW_CHART_H = 300;

// A rotation of `rot` degrees turned by `by`, kept in [0, 360).
float turned(float rot, float by);

// A chart of `kind` with four categories and one series per name in `series`, centred on the
// slide and selected. No such slide: nothing.
Selection insert_chart(Doc& doc, std::size_t slide, slidora::model::ChartKind kind, std::span<const std::string> series);

// `name` without surrounding white space.
std::string_view trimmed_name(std::string_view name);

// Names shape `id` of `slide` (also a member of a group) `name`, trimmed. A blank name, a shape
// that is gone or a name that stays the same changes nothing and takes no step; true when renamed.
bool rename_shape(Doc& doc, std::size_t slide, std::uint64_t id, std::string_view name);

}  // namespace slidora::doc
