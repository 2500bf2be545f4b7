// The formula bar: the name box that shows the selection and jumps to what is typed into it,
// "fx", and the frame of the formula field whose editor lives with the cell editors.
#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <map>

#include "chrome/chrome.h"
#include "chrome/draw.h"
#include "look/widgets.h"

namespace chrome {

namespace gui = plattform::gui;

namespace {

// The name box's text while it has the focus, per toolkit state and field identity.
struct Kept {
  std::string text;
  bool was_active = false;
};
Kept& kept(ImGuiID id) {
  static std::map<std::pair<const void*, ImGuiID>, Kept> memory;
  return memory[{ImGui::GetCurrentContext(), id}];
}

void field_frame(gui::Painter& pt, gui::Rect r, const look::Palette& p) {
  pt.rect_filled(r, p.surface, 6.0f);
  pt.rect_stroke(r.expand(-0.25f), p.line, 6.0f, 0.5f);
}

}  // namespace

FormulaBar formula_bar(const cellaro::doc::Sel& sel, theme::Look look, const void* owner, bool focus_name_box, Rect area) {
  const look::Palette& p = theme::palette(look, std::nullopt);
  FormulaBar out;
  const float L = area.min.x, T = area.min.y, R = area.max.x, B = area.max.y;
  gui::Painter pt = draw::painter();
  pt.line({L, T}, {R, T}, p.line, 0.5f);

  gui::Rect box{{L + 10, T + 4}, {L + 102, B - 4}};
  gui::Rect field{{L + 136, T + 4}, {std::max(L + 136, R - 10), B - 4}};
  place(owner, "name-box", box);
  place(owner, "formula-field", field);
  out.field = field;
  field_frame(pt, box, p);
  field_frame(pt, field, p);
  ImFont* italic = draw::font(theme::Family::Italic, 13.0f);
  ImVec2 fx = draw::measure(italic, 13.0f, "fx");
  draw::text_mid(pt, L + 119 - fx.x * 0.5f, (T + B) * 0.5f, p.muted, "fx", 13.0f, italic);

  // The name box: a borderless field over the drawn frame.
  ImFont* f = draw::font(theme::Family::Regular, 12.5f);
  ImGui::PushFont(f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {8, (box.height() - 12.5f) * 0.5f});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, 0u);
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, 0u);
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, 0u);
  ImGuiID id = ImGui::GetID("name-box");
  Kept& k = kept(id);
  // Until the field has the focus it shows the selection; gaining the focus starts there too.
  if (!k.was_active) k.text = selection_address(sel);
  ImGui::SetCursorScreenPos(box.min);
  ImGui::SetNextItemWidth(box.width());
  if (focus_name_box) ImGui::SetKeyboardFocusHere();  // "edit.goto"
  bool enter = ImGui::InputText("##name-box", &k.text, ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll);
  k.was_active = look::last_response().active;
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar(2);
  ImGui::PopFont();
  if (enter) {
    out.go_to = k.text;
    k.was_active = false;
  }
  return out;
}

}  // namespace chrome
