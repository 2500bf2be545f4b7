// The panel's frame: fill, left border, scroll area and the page of the tab.
#include "inspector/panel.h"

#include <imgui/imgui.h>

#include "look/items.h"
#include "look/panel.h"

namespace inspector {

namespace {

constexpr float MARGIN_X = 14, MARGIN_Y = 12;

}  // namespace

Requests panel(plattform::gui::Context& ui, const View& view, State& state, prefs::InspectorTab tab, float right,
               float top, float bottom) {
  Requests asked;
  const look::Palette& l = view.look;
  const ImVec2 min{right - WIDTH, top};
  look::panel("inspector", min, {WIDTH, bottom - top}, l.panel, [&] {
    const look::ItemScope scope("inspector");
    // The border spans the panel's whole height, under whatever scrolls.
    ImGui::GetWindowDrawList()->AddLine(min, {min.x, bottom}, l.line.to_im(), 0.7f);
    ImGui::SetCursorScreenPos({min.x + MARGIN_X, top + MARGIN_Y});
    ImGui::PushStyleColor(ImGuiCol_ChildBg, l.panel.to_im());
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, 6);
    if (ImGui::BeginChild("scroll", {WIDTH - 2 * MARGIN_X, bottom - top - 2 * MARGIN_Y}, false, 0)) {
      switch (tab) {
        case prefs::InspectorTab::Format: asked = format_page(ui, view, state.format); break;
        case prefs::InspectorTab::Animate: asked = animate_page(ui, view, state.animate); break;
        case prefs::InspectorTab::Document: asked = document_page(ui, view, state.document); break;
      }
    }
    ImGui::EndChild();
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
    look::note_item("panel", {min, {right, bottom}});
  });
  return asked;
}

}  // namespace inspector
