// The dialog host: one floating window over the sheet per frame, its button row and the
// keyboard protocol (Enter confirms, Escape closes), and the labelled field row.
#include "dialogs/dialogs.h"

#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <utility>
#include <vector>

#include "dialogs/body.h"
#include "dialogs/ui.h"
#include "i18n/i18n.h"
#include "look/controls.h"
#include "look/framed.h"
#include "look/items.h"
#include "look/window.h"
#include "plattform/gui/items.h"

namespace dialogs {

namespace gui = plattform::gui;

namespace {

// The labelled fields of the dialog drawn this frame and the last frame, in order, and a
// request to put the focus into the first one (Tab from the last button).
std::vector<ImGuiID> fields_now, fields_before;
bool focus_first_field = false;
// The label of the field a refusal asked the focus for, until that field is drawn.
std::string_view focus_label;
// The buttons of the row in the last frame, and whether one of them has the keyboard now.
ImGuiID cancel_before = 0, confirm_before = 0;
bool button_focused = false;

}  // namespace

void tab_stop(unsigned id) { fields_now.push_back(id); }

bool take_first_focus() { return std::exchange(focus_first_field, false); }

bool on_button() { return button_focused; }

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
  if (!focus_label.empty() && focus_label == label) {
    focus = true;
    focus_label = {};
  }
  if (focus || std::exchange(focus_first_field, false)) ImGui::SetKeyboardFocusHere();
  fields_now.push_back(ImGui::GetID("##field"));
  bool changed = look::text_field("##field", text, {}).changed;
  ImGui::PopID();
  return changed;
}

namespace {

// The ring around the button the keyboard is on (the toolkit shows none without its
// keyboard navigation).
void focus_ring(const look::Palette& p) {
  const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
  ImGui::GetWindowDrawList()->AddRect({lo.x - 2, lo.y - 2}, {hi.x + 2, hi.y + 2}, p.accent.to_im(), 4, 0, 2);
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

  const Frame frame = look::window_keys(ctx);
  bool keep = !frame.escape;
  bool confirm = false;
  // Tab goes on from the last field to the buttons and from the last button to the first field;
  // between fields the toolkit moves the focus itself.
  fields_before = std::exchange(fields_now, {});
  bool tab = false;
  for (const gui::Event& e : ctx.input().events)
    if (e.kind == gui::Event::Kind::key && e.pressed && e.key == gui::Key::tab && !e.mods.shift && !e.mods.ctrl) tab = true;
  const ImGuiID had_focus = plattform::gui::nav_focus_id();
  button_focused = had_focus != 0 && (had_focus == cancel_before || had_focus == confirm_before);
  cancel_before = confirm_before = 0;
  focus_label = shown.focus;
  const bool from_last_field = tab && !fields_before.empty() && plattform::gui::is_active(fields_before.back());
  const look::Palette& p = ui::palette(shown.look);

  // The sheet beneath stays usable: a dialog floats below the ribbon without holding the window.
  if (look::begin_floating_dialog("##dialog", {.top = 110, .min_width = 380, .padding = {14, 12}, .row_gap = 8,
                                               .background = p.surface.to_im()})) {
    if (first) ImGui::SetWindowFocus();
    std::string_view heading = i18n::t(title(d));
    ImFont* semibold = theme::font(theme::Family::Semibold, 13);
    if (semibold != nullptr) ImGui::PushFont(semibold);
    ImGui::TextUnformatted(heading.data(), heading.data() + heading.size());
    if (semibold != nullptr) ImGui::PopFont();

    // A field named by a refusal takes the focus instead of the first one.
    std::optional<std::string_view> label = draw_body(shown, d, first && shown.focus.empty(), frame, asked);
    focus_label = {};

    ImGui::Dummy({0, 4});
    look::ItemScope scope("dialog");
    std::string second_id = std::string(i18n::t(label ? "Cancel" : "Close")) + "##second";
    std::string confirm_id = label ? std::string(i18n::t(*label)) + "##confirm" : std::string();
    std::vector<std::string_view> row{second_id};
    if (label) row.push_back(confirm_id);
    ImGui::SetCursorPosX(look::framed_row_start(row, ImGui::GetWindowContentRegionMax().x, ImGui::GetStyle().ItemSpacing.x,
                                                ImGui::GetCursorPosX()));
    const ImGuiID cancel_id = ImGui::GetID(second_id.c_str());
    cancel_before = cancel_id;
    if (from_last_field) {
      plattform::gui::clear_active();
      ImGui::SetKeyboardFocusHere();
    }
    if (look::framed_button(second_id).clicked) keep = false;
    // Enter on the focused cancel button cancels; anywhere else it confirms.
    const bool on_cancel = !from_last_field && had_focus == cancel_id && ImGui::IsItemFocused();
    if (on_cancel) focus_ring(p);
    if (frame.enter && on_cancel) keep = false;
    if (tab && on_cancel && !label) focus_first_field = true;
    if (label) {
      ImGui::SameLine();
      const ImGuiID confirm_button = ImGui::GetID(confirm_id.c_str());
      confirm_before = confirm_button;
      if (tab && on_cancel) ImGui::SetKeyboardFocusHere();
      if (look::framed_button(confirm_id, {0, 0}, look::filled_button(p.accent.to_im())).clicked || (frame.enter && !on_cancel))
        confirm = true;
      if (had_focus == confirm_button && ImGui::IsItemFocused()) {
        focus_ring(p);
        if (tab) focus_first_field = true;
      }
    }
  }
  look::end_floating_dialog();

  if (!keep) return asked;
  asked.confirm = confirm;
  slot = std::move(d);
  return asked;
}

}  // namespace dialogs
