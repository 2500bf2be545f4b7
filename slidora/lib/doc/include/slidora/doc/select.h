// Small operations on a slide's shape tree (groups hold shapes) that commands, the inspector
// and find share: the selected shapes, fresh ids for copies, a shape's texts, and removing
// shapes and their animations. Tree order: a shape, then a group's members, depth first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "slidora/model/deck.h"

namespace slidora::doc {

using Selection = std::vector<std::uint64_t>;

// The shapes the selection names, in selection order (an id twice: listed twice); ids not in
// the slide's tree are skipped. The pointers refer to the shapes in place.
std::vector<const slidora::model::Shape*> selected_shapes(const slidora::model::Slide& slide, const Selection& selection);

// Gives a copied shape, and every shape inside it (parent before members), fresh ids from the
// deck's counter of the last id handed out.
void renumber_shape(slidora::model::Shape& shape, std::uint64_t& next_id);

// The shadow of the first shape in tree order that is no group; none at all (outer nullopt)
// when there is no such shape.
std::optional<std::optional<slidora::model::Shadow>> first_shadow(const std::vector<slidora::model::Shape>& shapes);

// Vertical tabs and line separators become line feeds.
std::string soft_lines(std::string_view text);
// The plain text of each cell not covered by a merge, line feeds as blanks.
std::vector<std::string> cell_texts(const std::vector<slidora::model::Cell>& cells);
// A shape's texts as lines: a table's rows (cells joined by tabs), a text body unless blank,
// a group's own text and then its members'.
std::vector<std::string> shape_texts(const slidora::model::Shape& shape);

// Keeps, in order, the ids that name a shape of the slide's tree.
void prune_selection(Selection& selection, const slidora::model::Slide& slide);
// Removes the animations of the selected shapes that are of `kind`.
void remove_selected_anims(std::vector<slidora::model::Anim>& anims, const Selection& selection, slidora::model::AnimClass kind);

}  // namespace slidora::doc
