// The Signature, Out-of-office and Categories pages: each edits its working copy and raises
// its flag; the copies go to the service when the window closes.
#include <imgui/imgui.h>

#include <optional>
#include <string>

#include "draw_internal.h"
#include "look/controls.h"
#include "look/framed.h"
#include "look/items.h"
#include "look/marks.h"
#include "look/notice.h"
#include "look/text_editor.h"
#include "look/widgets.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::settings {

namespace {

float rows_high(int rows) { return static_cast<float>(rows) * ImGui::GetTextLineHeight() + 2 * ImGui::GetStyle().FramePadding.y; }

// A framed field of `rows` lines 506 wide whose text wraps at word boundaries; `changed` when
// the text changed. Greyed and read-only while `enabled` is false.
bool wrapping_field(const look::Palette& p, const char* id, std::string& text, look::TextEditorState& state, int rows,
                    bool enabled) {
  ImGui::PushStyleColor(ImGuiCol_ChildBg, enabled ? p.field.to_im() : draw::im(theme::FAINT_FILL));
  ImGui::PushStyleColor(ImGuiCol_Border, draw::im(theme::CONTROL_LINE));
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 6);
  ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 1);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {4, 4});
  ImGui::BeginChild(id, {506, rows_high(rows)}, true, ImGuiWindowFlags_NoScrollbar);
  const look::TextEditor e{.look = {.colour = enabled ? theme::INK : theme::FAINT},
                           .hint_colour = theme::FAINT,
                           .caret = theme::INK,
                           .read_only = !enabled};
  const bool changed = look::text_editor(id, text, state, e).response.changed;
  ImGui::EndChild();
  ImGui::PopStyleVar(3);
  ImGui::PopStyleColor(2);
  return changed && enabled;
}

// A label above a one-line field, with the field's problem under it.
void period_field(MailApp& app, State& s, const look::Palette& p, std::string_view label, const char* id,
                  std::string& text, Problem::Field field) {
  const plattform::Lang l = app.prefs.lang;
  ImGui::BeginGroup();
  look::caption(p, label);
  if (look::text_field(id, text, {.width = 170, .hint = std::string(text::t(l, "TT.MM.JJJJ HH:MM", "DD.MM.YYYY HH:MM")),
                                  .look = &p})
          .changed)
    s.absence_changed = true;
  if (draw::has(s, field)) draw::problem_line(l, field);
  ImGui::EndGroup();
}

}  // namespace

void signature(MailApp& app, State& s, const look::Palette& p) {
  const plattform::Lang l = app.prefs.lang;
  look::caption(p, text::t(l, "Signatur dieses Postfachs", "Signature of this mailbox"));
  if (wrapping_field(p, "##signature", s.signature, s.signature_editor, 7, true)) s.signature_changed = true;
}

void absence(MailApp& app, State& s, const look::Palette& p) {
  const plattform::Lang l = app.prefs.lang;
  if (s.absence.active) {
    look::notice(p, {theme::INK, draw::Color::rgb(0xF8, 0xEF, 0xDE)}, painter(Icon::MinusCircle),
                 text::t(l, "Die Abwesenheitsnotiz wird gerade verschickt.",
                         "The out-of-office reply is being sent right now."));
    ImGui::Dummy({0, 8});
  }
  if (look::check(p, text::t(l, "Automatisch antworten", "Reply automatically"), s.absence.on).changed)
    s.absence_changed = true;
  ImGui::Dummy({0, 8});
  const bool on = s.absence.on;
  if (!on) ImGui::BeginDisabled();
  period_field(app, s, p, text::t_in(l, "absence", "Von", "From"), "##from", s.absence_from, Problem::Field::AbsenceFrom);
  ImGui::SameLine(0, 24);
  period_field(app, s, p, text::t(l, "Bis", "Until"), "##until", s.absence_until, Problem::Field::AbsenceUntil);
  ImGui::Dummy({0, 8});
  look::caption(p, text::t(l, "Betreff", "Subject"));
  if (look::text_field("##subject", s.absence.subject,
                       {.width = 506, .hint = std::string(text::t(l, "Automatische Antwort", "Automatic reply")), .look = &p})
          .changed)
    s.absence_changed = true;
  ImGui::Dummy({0, 8});
  look::caption(p, "Text");
  if (wrapping_field(p, "##text", s.absence.text, s.absence_editor, 6, on)) s.absence_changed = true;
  if (!on) ImGui::EndDisabled();
}

void categories(MailApp& app, State& s, const look::Palette& p) {
  const plattform::Lang l = app.prefs.lang;
  std::optional<std::size_t> remove;
  for (std::size_t i = 0; i < s.categories.size(); ++i) {
    model::Category& c = s.categories[i];
    const look::ItemScope scope("category " + std::to_string(i));
    ImGui::PushID(static_cast<int>(i));
    const theme::CategoryColour tone = theme::category(c.color);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const look::Response colour = look::hit_area("colour", {26, 26});
    ImGui::GetWindowDrawList()->AddRectFilled({at.x + 3, at.y + 3}, {at.x + 23, at.y + 23}, draw::im(tone.soft), 4);
    ImGui::GetWindowDrawList()->AddRect({at.x + 3, at.y + 3}, {at.x + 23, at.y + 23}, draw::im(tone.strong), 4, 0, 1.5f);
    if (colour.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    if (colour.clicked) ImGui::OpenPopup("colours");
    ImGui::SetNextWindowPos({at.x, at.y + 28});
    if (ImGui::BeginPopup("colours")) {
      const look::ItemScope swatches("colours");
      for (int k = 0; k < 8; ++k) {
        if (k > 0) ImGui::SameLine(0, 6);
        const ImVec2 dot = ImGui::GetCursorScreenPos();
        ImGui::PushID(k);
        const bool picked = look::hit_area("swatch " + std::to_string(k), {22, 22}).clicked;
        ImGui::PopID();
        ImDrawList* dl = ImGui::GetWindowDrawList();
        dl->AddCircleFilled({dot.x + 11, dot.y + 11}, 8, draw::im(theme::category(k).strong));
        if (k == c.color % 8) dl->AddCircle({dot.x + 11, dot.y + 11}, 10.5f, draw::im(theme::INK), 0, 1.5f);
        if (picked) {
          if (c.color != k) s.categories_changed = true;
          c.color = static_cast<std::uint8_t>(k);
          ImGui::CloseCurrentPopup();
        }
      }
      ImGui::EndPopup();
    }
    ImGui::SameLine(0, 8);
    if (look::text_field("##name", c.name, {.width = 300, .look = &p}).changed) s.categories_changed = true;
    ImGui::SameLine(0, 8);
    if (look::tool(p, painter(Icon::Trash), text::t(l, "Kategorie löschen", "Delete category"), theme::DANGER, 28).clicked)
      remove = i;
    ImGui::PopID();
  }
  if (remove) delete_category(s, *remove);
  ImGui::Dummy({0, 8});
  const look::ItemScope scope("new");
  look::text_field("##new-category", s.new_category,
                   {.width = 300, .hint = std::string(text::t(l, "Neue Kategorie", "New category")), .look = &p});
  ImGui::SameLine(0, 8);
  const bool able = can_add_category(s);
  if (!able) ImGui::BeginDisabled();
  if (look::button(p, look::ButtonKind::secondary, text::t(l, "Hinzufügen", "Add"), painter(Icon::Plus), 32).clicked)
    add_category(s);
  if (!able) ImGui::EndDisabled();
}

}  // namespace postiva::ui::settings
