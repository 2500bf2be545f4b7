#include "gallery/grid.h"

#include <algorithm>

#include "command/command.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"
#include "look/paint.h"
#include "plattform/gui/painter.h"

namespace gallery {

std::size_t rows(std::size_t count, std::size_t per_row) {
  return per_row == 0 ? 0 : (count + per_row - 1) / per_row;
}

std::optional<std::size_t> grid(std::size_t count, std::size_t per_row, float gap,
                                const std::function<bool(std::size_t)>& cell) {
  std::optional<std::size_t> chosen;
  per_row = std::max<std::size_t>(per_row, 1);
  // Rows are exactly `gap` apart, whatever the item spacing of the place the grid is drawn in.
  const float left = ImGui::GetCursorScreenPos().x;
  float bottom = ImGui::GetCursorScreenPos().y;
  for (std::size_t i = 0; i < count; ++i) {
    if (i % per_row != 0) ImGui::SameLine(0, gap);
    else if (i > 0) ImGui::SetCursorScreenPos({left, bottom + gap});
    ImGui::PushID(static_cast<int>(i));
    ImGui::BeginGroup();
    if (cell(i)) chosen = i;
    ImGui::EndGroup();
    ImGui::PopID();
    bottom = std::max(bottom, ImGui::GetItemRectMax().y);
  }
  return chosen;
}

slidora::model::Slide preview_slide(const slidora::model::Layout& layout) {
  slidora::model::Slide slide;
  slide.layout = layout.id;
  for (const slidora::model::Shape& s : layout.shapes)
    if (s.placeholder) slide.shapes.push_back(s);
  return slide;
}

namespace {

// One layout: its preview with the prompts of empty placeholders, its name below.
bool layout_cell(const look::Palette& l, canvas::Kit& kit, const slidora::model::Deck& deck, std::size_t i) {
  const slidora::model::Layout& layout = deck.layouts[i];
  const float w = LAYOUT_CELL_WIDTH;
  const float h = w * deck.height / std::max(1.0f, deck.width);
  const bool clicked = ImGui::InvisibleButton("layout", {w, h});
  const look::Response hit = look::last_response();
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  const bool hovered = hit.hovered;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  plattform::gui::Painter painter(dl);
  dl->PushClipRect(a, b, true);
  canvas::canvas_slide(painter, kit, deck, preview_slide(layout), static_cast<unsigned>(i + 1), {a.x, a.y},
                       w / std::max(1.0f, deck.width), true);
  dl->PopClipRect();
  dl->AddRect(a, b, hovered ? l.accent.to_im() : l.line.to_im(), 2, 0, hovered ? 2.0f : 0.7f);
  const std::string name(slidora::i18n::stored(layout.name));
  look::note_item(name, {a, b});
  ImGui::Dummy({w, 16});
  look::text(dl, name, {(a.x + b.x) / 2, b.y + 10}, 11, l.text.to_im(), false);
  return clicked;
}

}  // namespace

void layout_gallery(bool open, ImVec2 anchor, const look::Palette& l, canvas::Kit& kit, const slidora::model::Deck& deck,
                    std::vector<std::string>& out) {
  if (open) {
    ImGui::SetNextWindowPos(anchor);
    ImGui::OpenPopup("layouts");
  }
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {10, 10});
  const bool shown = ImGui::BeginPopup("layouts");
  ImGui::PopStyleVar();
  if (!shown) return;
  const look::ItemScope scope("layouts");
  const auto chosen = grid(deck.layouts.size(), LAYOUTS_PER_ROW, 10,
                           [&](std::size_t i) { return layout_cell(l, kit, deck, i); });
  if (chosen) {
    out.push_back(command::with_arg(command::INSERT_SLIDE_LAYOUT, std::to_string(deck.layouts[*chosen].id)));
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

}  // namespace gallery
