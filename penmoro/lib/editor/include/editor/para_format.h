// Paragraph formatting over every paragraph the selection touches: alignment, styles, the
// paragraph dialog's values, clearing, and the table of contents built from the headings.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "doc/editor.h"
#include "doc/model.h"

namespace editor {

using ParaChange = std::function<void(doc::Para&)>;

// The values the paragraph dialog hands over.
struct ParagraphValues {
  doc::Align align = doc::Align::Left;
  float indent_left = 0;
  float indent_first = 0;
  std::optional<float> space_before;
  std::optional<float> space_after;
  std::optional<float> line_spacing;
  bool page_break_before = false;
};

// Applies the change to body paragraphs first..last, both included.
void format_paras(doc::Doc& d, std::size_t first, std::size_t last, const ParaChange& change);
// Every paragraph from the anchor's to the caret's, as one undo step.
void change_paras(doc::Editor& e, const ParaChange& change);

void set_align(doc::Editor& e, doc::Align align);
// Any style but Normal also drops the runs' own size, colour and bold.
void set_style(doc::Editor& e, doc::Style style);
void apply_paragraph_dialog(doc::Editor& e, const ParagraphValues& v);
void clear_para_format(doc::Editor& e);

// Builds the table of contents from the body's headings, with pages[i] the page of body
// paragraph i, and puts it in place of an earlier one or at the caret.
void insert_toc(doc::Editor& e, const std::vector<std::uint64_t>& pages);

}  // namespace editor
