// The dialog host: one floating window over the sheet per frame, its button row and the
// keyboard protocol (Enter confirms, Escape closes), and the labelled field row.
#include "dialogs/dialogs.h"

#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <cfloat>
#include <utility>

#include "app/app.h"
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

void show(app::App& app, gui::Context& ctx) {
  std::optional<Dialog> taken = std::exchange(app.dialog, std::nullopt);
  if (!taken) {
    app.dialog_seen = false;
    return;
  }
  Dialog d = std::move(*taken);
  if (std::holds_alternative<Open>(d) && !app.orbela) {
    // No account in this window: nothing to list.
    app.dialog_seen = false;
    app.close_dialog = false;
    return;
  }
  bool first = !app.dialog_seen || app.dialog_seen_kind != d.index();
  app.dialog_seen = true;
  app.dialog_seen_kind = d.index();

  Frame frame{ui::enter_pressed(ctx), ui::escape_pressed(ctx)};
  bool keep = !frame.escape;
  bool confirm = false;
  const theme::Palette& p = ui::palette(app.look);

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

    std::optional<std::string_view> label = draw_body(app, ctx, d, first, frame);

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

  if (confirm && keep) {
    keep = run(app, d);
    // Refused with an alert: the next frame is drawn as the first, so the focus goes back to
    // the field the message is about instead of staying nowhere.
    if (keep) app.dialog_seen = false;
  }
  bool close = std::exchange(app.close_dialog, false);
  if (close || !keep) return;
  app.dialog = std::move(d);
}

}  // namespace dialogs
