#include "gallery/transitions.h"

#include <array>
#include <string>

#include <imgui/imgui.h>

#include "gallery/grid.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"
#include "look/paint.h"

namespace gallery {

namespace {

using K = slidora::model::TransitionKind;

constexpr std::array<TransitionCell, 21> CELLS{{
    {"None#effect", K::None},           {"Fade", K::Fade},       {"Push", K::Push},       {"Wipe", K::Wipe},
    {"Split", K::Split},        {"Reveal", K::Reveal},      {"Cover", K::Cover},      {"Zoom", K::Zoom},
    {"Dissolve", K::Dissolve},   {"Flip", K::Flip},  {"Cut#transition", K::Cut},         {"Flash", K::Flash},
    {"Random Bars", K::RandomBars}, {"Blinds", K::Blinds}, {"Checkerboard", K::Checker}, {"Comb", K::Comb},
    {"Circle", K::Circle}, {"Diamond", K::Diamond},       {"Doors", K::Doors},         {"Window", K::Window},
    {"Gallery", K::Gallery},
}};

std::string shown_label(std::string_view key) {
  const std::string text(slidora::i18n::t(key));
  return text.substr(0, text.find('|'));
}

bool transition_cell(const look::Palette& l, const TransitionCell& c, bool selected) {
  const std::string id = "##" + std::string(c.label);
  const bool clicked = ImGui::Selectable(id.c_str(), selected, ImGuiSelectableFlags_None,
                                         {TRANSITION_CELL_WIDTH, TRANSITION_CELL_HEIGHT});
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  const std::string text = shown_label(c.label);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->PushClipRect(a, b, true);
  look::text(dl, text, {(a.x + b.x) / 2, (a.y + b.y) / 2}, 11, l.text.to_im(), false);
  dl->PopClipRect();
  look::note_item(c.label, {a, b});
  return clicked;
}

}  // namespace

std::span<const TransitionCell> transition_cells() { return CELLS; }

std::optional<slidora::model::TransitionKind> transition_grid(const look::Palette& l, slidora::model::TransitionKind current) {
  ImGui::PushID("rb-trans");
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {3, 3});
  ImGui::BeginGroup();
  const auto chosen = grid(CELLS.size(), TRANSITIONS_PER_ROW, 3,
                           [&](std::size_t i) { return transition_cell(l, CELLS[i], CELLS[i].kind == current); });
  ImGui::EndGroup();
  ImGui::PopStyleVar();
  ImGui::PopID();
  if (!chosen) return std::nullopt;
  return CELLS[*chosen].kind;
}

}  // namespace gallery
