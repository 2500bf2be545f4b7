// The Format page: the selection's kind chooses the page, a segment its content.
#include <imgui/imgui.h>

#include "slidora/doc/inspect_page.h"
#include "inspector/format_rows.h"
#include "inspector/pages.h"

namespace inspector {

Requests format_page(plattform::gui::Context& ui, const View& view, FormatState& state) {
  Requests asked;
  const slidora::model::Deck& deck = view.doc.deck;
  if (deck.slides.empty()) return asked;
  const slidora::model::Slide& slide = deck.slides[std::min(view.slide, deck.slides.size() - 1)];
  const slidora::doc::Selection selection(view.selection.begin(), view.selection.end());
  const auto shapes = slidora::doc::selected_shapes(slide, selection);
  Frame f{ui, view, state, asked, slide, deck.theme, shapes.empty() ? nullptr : shapes.front()};

  const slidora::doc::Page page = slidora::doc::page_for(slide, selection);
  std::size_t segment = 0;
  if (page != slidora::doc::Page::Slide) {
    auto& stored = state.segment[static_cast<std::size_t>(page)];
    segment = slidora::doc::segment_of(page, stored);
    if (const auto clicked = segmented(view.look, slidora::doc::segment_labels(page), segment)) {
      stored = segment = *clicked;
    } else {
      ImGui::Dummy({0, 4});
    }
  }
  // A range of cells chosen on the canvas is a choice of cells, not a text being typed in: the
  // table's own controls (merging above all) stay in reach.
  const bool range = view.cells != nullptr && *view.cells &&
                     ((*view.cells)->last_row > (*view.cells)->first_row || (*view.cells)->last_col > (*view.cells)->first_col);
  const bool cell = view.edit && std::holds_alternative<slidora::doc::CellTarget>(view.edit->target) && !range;
  ImGui::PushID(static_cast<int>(page));
  switch (slidora::doc::content_for(page, segment, view.edit.has_value(), cell)) {
    case slidora::doc::Content::Slide: slide_content(f); break;
    case slidora::doc::Content::Picture: picture_content(f); break;
    case slidora::doc::Content::Style: style_content(f); break;
    case slidora::doc::Content::Text: text_content(f); break;
    case slidora::doc::Content::Table: table_content(f); break;
    case slidora::doc::Content::Chart: chart_content(f); break;
    case slidora::doc::Content::Arrange: arrange_content(f); break;
  }
  ImGui::PopID();
  ImGui::Dummy({0, 12});
  return asked;
}

}  // namespace inspector
