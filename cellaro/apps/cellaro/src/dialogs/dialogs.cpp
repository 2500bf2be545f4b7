// The dialog host: one floating window over the sheet per frame, its button row and the
// keyboard protocol (Enter confirms, Escape closes), and the labelled field row.
#include "dialogs/dialogs.h"

#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <cfloat>
#include <utility>

#include "dialogs/body.h"
#include "dialogs/ui.h"
#include "i18n/i18n.h"

namespace dialogs {

namespace gui = plattform::gui;

bool field(std::string_view label, std::string& text, bool focus) {
  std::string id(label);
  ImGui::PushID(id.c_str());
  std::string_view shown = i18n::t(label);
  gui::Vec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({118, 22});
  gui::Vec2 size = ImGui::CalcTextSize(shown.data(), shown.data() + shown.size());
  ImGui::GetWindowDrawList()->AddText({at.x + (118 - size.x) / 2, at.y + (22 - size.y) / 2},
                                      ImGui::GetColorU32(ImGuiCol_Text), shown.data(),
                                      shown.data() + shown.size());
  ImGui::SameLine();
  ImGui::SetNextItemWidth(230);
  if (focus) ImGui::SetKeyboardFocusHere();
  bool changed = ImGui::InputText("##field", &text);
  ImGui::PopID();
  return changed;
}

namespace {

// A button of the row: its width for the right-to-left layout, then the button itself.
// The accent darkened for the hovered and pressed button (opaque, unlike an opacity change).
theme::Color darker(theme::Color c, float f) {
  return theme::Color::rgb(static_cast<std::uint8_t>(c.r * f), static_cast<std::uint8_t>(c.g * f),
                           static_cast<std::uint8_t>(c.b * f));
}

float button_width(std::string_view label) {
  return ImGui::CalcTextSize(label.data(), label.data() + label.size()).x +
         2 * ImGui::GetStyle().FramePadding.x;
}

}  // namespace

Asked show(gui::Context& ctx, const Shown& shown, std::optional<Dialog>& slot, bool& seen, std::size_t& seen_kind) {
  Asked asked;
  std::optional<Dialog> taken = std::exchange(slot, std::nullopt);
  if (!taken) {
    seen = false;
    return asked;
  }
  Dialog d = std::move(*taken);
  if (std::holds_alternative<Open>(d) && shown.orbela == nullptr) {
    // No account in this window: nothing to list.
    seen = false;
    return asked;
  }
  bool first = !seen || seen_kind != d.index();
  seen = true;
  seen_kind = d.index();

  Frame frame{ui::enter_pressed(ctx), ui::escape_pressed(ctx)};
  bool keep = !frame.escape;
  bool confirm = false;
  const theme::Palette& p = ui::palette(shown.look);

  ImGuiViewport* vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos({vp->Pos.x + vp->Size.x / 2, vp->Pos.y + 110}, ImGuiCond_Always, {0.5f, 0.0f});
  ImGui::SetNextWindowSizeConstraints({380, 0}, {FLT_MAX, FLT_MAX});
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoCollapse |
                           ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ImGui::GetStyle().ItemSpacing.x, 8});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {14, 12});
  ImGui::PushStyleColor(ImGuiCol_WindowBg, p.surface.to_im());
  if (ImGui::Begin("##dialog", nullptr, flags)) {
    if (first) ImGui::SetWindowFocus();
    std::string_view heading = i18n::t(title(d));
    ImFont* semibold = theme::font(theme::Family::Semibold, 13);
    if (semibold != nullptr) ImGui::PushFont(semibold);
    ImGui::TextUnformatted(heading.data(), heading.data() + heading.size());
    if (semibold != nullptr) ImGui::PopFont();

    std::optional<std::string_view> label = draw_body(shown, d, first, frame, asked);

    ImGui::Dummy({0, 4});
    std::string_view second = i18n::t(label ? "Abbrechen" : "Schließen");
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    float row = button_width(second);
    std::string_view confirm_text = label ? i18n::t(*label) : std::string_view();
    if (label) row += gap + button_width(confirm_text);
    float right = ImGui::GetWindowContentRegionMax().x;
    ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), right - row));
    std::string second_id = std::string(second) + "##second";
    if (ImGui::Button(second_id.c_str())) keep = false;
    if (label) {
      ImGui::SameLine();
      ImGui::PushStyleColor(ImGuiCol_Button, p.accent.to_im());
      ImGui::PushStyleColor(ImGuiCol_ButtonHovered, darker(p.accent, 0.88f).to_im());
      ImGui::PushStyleColor(ImGuiCol_ButtonActive, darker(p.accent, 0.76f).to_im());
      ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
      std::string confirm_id = std::string(confirm_text) + "##confirm";
      if (ImGui::Button(confirm_id.c_str()) || frame.enter) confirm = true;
      ImGui::PopStyleColor(4);
    }
  }
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);

  if (!keep) return asked;
  asked.confirm = confirm;
  slot = std::move(d);
  return asked;
}

}  // namespace dialogs
