// Paragraph formatting over every paragraph the selection touches: alignment, styles,
// clearing, and the table of contents built from the headings.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "penmoro/doc/editor.h"
#include "penmoro/doc/model.h"

namespace penmoro::editor {

using ParaChange = std::function<void(penmoro::doc::Para&)>;

// Applies the change to body paragraphs first..last, both included.
void format_paras(penmoro::doc::Doc& d, std::size_t first, std::size_t last, const ParaChange& change);
// Every paragraph from the anchor's to the caret's, as one undo step.
void change_paras(penmoro::doc::Editor& e, const ParaChange& change);

void set_align(penmoro::doc::Editor& e, penmoro::doc::Align align);
// Any style but Normal also drops the runs' own size, colour and bold.
void set_style(penmoro::doc::Editor& e, penmoro::doc::Style style);
void clear_para_format(penmoro::doc::Editor& e);

// Builds the table of contents from the body's headings, with pages[i] the page of body
// paragraph i, and puts it in place of an earlier one or at the caret.
void insert_toc(penmoro::doc::Editor& e, const std::vector<std::uint64_t>& pages);

}  // namespace penmoro::editor
