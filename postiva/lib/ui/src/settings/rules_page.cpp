// The Rules page: a card per rule with its switch, name and order buttons, the open rule's
// editor of conditions and actions, new rules and running the rules on the inbox now.
#include <imgui/imgui.h>

#include <optional>
#include <string>

#include "draw_internal.h"
#include "look/controls.h"
#include "look/framed.h"
#include "look/items.h"
#include "look/marks.h"
#include "look/widgets.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::settings {

namespace {

using look::ButtonKind;

// The kind's label in a box 170 × 28.
void kind_box(std::string_view label) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({170, 28});
  ImFont* f = theme::face(theme::Cut::regular, 13.5f);
  const std::string text(label);
  const float h = f->CalcTextSizeA(13.5f, FLT_MAX, 0, text.c_str()).y;
  ImGui::GetWindowDrawList()->PushClipRect(at, {at.x + 170, at.y + 28}, true);
  ImGui::GetWindowDrawList()->AddText(f, 13.5f, {at.x, at.y + (28 - h) / 2}, draw::im(theme::INK), text.c_str());
  ImGui::GetWindowDrawList()->PopClipRect();
}

bool cross(const look::Palette& p, plattform::Lang l) {
  ImGui::SameLine(0, 6);
  return look::tool(p, painter(Icon::Close), text::t(l, "Entfernen", "Remove"), theme::SECONDARY, 28).clicked;
}

void editor(MailApp& app, State& s, std::size_t index, const look::Palette& p) {
  const plattform::Lang l = app.prefs.lang;
  model::Rule& r = s.rules[index];
  ImGui::Dummy({0, 6});
  look::caption(p, "Name");
  if (look::text_field("##name", r.name, {.width = 470, .look = &p}).changed) s.rules_changed = true;
  ImGui::Dummy({0, 8});
  look::caption(p, text::t(l, "Wenn eine E-Mail ankommt und alles davon zutrifft", "When a mail arrives and all of this is true"));

  std::optional<std::size_t> remove;
  for (std::size_t j = 0; j < r.conditions.size(); ++j) {
    const look::ItemScope scope("condition " + std::to_string(j));
    ImGui::PushID(static_cast<int>(j));
    kind_box(condition_label(l, r.conditions[j]));
    if (std::string* value = condition_text(r.conditions[j])) {
      ImGui::SameLine(0, 6);
      if (look::text_field("##value", *value, {.width = 230, .look = &p}).changed) s.rules_changed = true;
    }
    if (cross(p, l)) remove = j;
    if (draw::has(s, Problem::Field::ConditionText, index, j)) draw::problem_line(l, Problem::Field::ConditionText);
    ImGui::PopID();
  }
  if (remove) {
    r.conditions.erase(r.conditions.begin() + static_cast<std::ptrdiff_t>(*remove));
    s.rules_changed = true;
  }
  if (look::button(p, ButtonKind::quiet, text::t(l, "Bedingung", "Condition"), painter(Icon::Plus), 26).clicked)
    ImGui::OpenPopup("conditions");
  ImGui::SetNextWindowSize({240, 0});
  if (ImGui::BeginPopup("conditions")) {
    const look::ItemScope scope("conditions");
    for (const model::Condition& c : condition_menu())
      if (look::menu_row(p, {.label = condition_label(l, c), .colour = theme::INK, .plain = true}).clicked) {
        r.conditions.push_back(c);
        s.rules_changed = true;
        ImGui::CloseCurrentPopup();
      }
    ImGui::EndPopup();
  }

  ImGui::Dummy({0, 8});
  look::caption(p, text::t(l, "Dann", "Then"));
  const std::vector<Offered> folders = offered_folders(app, s);
  const std::vector<std::string> categories = offered_categories(app);
  remove.reset();
  for (std::size_t k = 0; k < r.actions.size(); ++k) {
    const look::ItemScope scope("action " + std::to_string(k));
    ImGui::PushID(static_cast<int>(k));
    kind_box(action_label(l, r.actions[k]));
    if (auto* move = std::get_if<model::rule_action::Move>(&r.actions[k])) {
      ImGui::SameLine(0, 6);
      std::string shown(text::t(l, "Ordner wählen", "Choose a folder"));
      for (const Offered& f : folders)
        if (f.key == move->folder) shown = f.name;
      if (look::button(p, ButtonKind::secondary, shown + "##target", painter(Icon::Folder), 28).clicked)
        ImGui::OpenPopup("folders");
      if (ImGui::BeginPopup("folders")) {
        const look::ItemScope menu("folders");
        for (const Offered& f : folders)
          if (look::menu_row(p, {.icon = painter(Icon::Folder), .label = f.name, .checked = f.key == move->folder,
                                 .colour = theme::INK})
                  .clicked) {
            move->folder = f.key;
            s.rules_changed = true;
            ImGui::CloseCurrentPopup();
          }
        ImGui::EndPopup();
      }
    } else if (auto* category = std::get_if<model::rule_action::Category>(&r.actions[k])) {
      ImGui::SameLine(0, 6);
      const std::string shown =
          category->name.empty() ? std::string(text::t(l, "Kategorie wählen", "Choose a category")) : category->name;
      if (look::button(p, ButtonKind::secondary, shown + "##target", painter(Icon::Tag), 28).clicked)
        ImGui::OpenPopup("categories");
      if (ImGui::BeginPopup("categories")) {
        const look::ItemScope menu("categories");
        for (const std::string& name : categories)
          if (look::menu_row(p, {.icon = painter(Icon::Tag), .label = name, .checked = name == category->name,
                                 .colour = theme::INK})
                  .clicked) {
            category->name = name;
            s.rules_changed = true;
            ImGui::CloseCurrentPopup();
          }
        ImGui::EndPopup();
      }
    } else if (auto* forward = std::get_if<model::rule_action::Forward>(&r.actions[k])) {
      ImGui::SameLine(0, 6);
      if (look::text_field("##address", forward->address, {.width = 230, .hint = "name@firma.de", .look = &p}).changed)
        s.rules_changed = true;
    }
    if (cross(p, l)) remove = k;
    for (Problem::Field f : {Problem::Field::MoveTarget, Problem::Field::ForwardAddress})
      if (draw::has(s, f, index, k)) draw::problem_line(l, f);
    ImGui::PopID();
  }
  if (remove) {
    r.actions.erase(r.actions.begin() + static_cast<std::ptrdiff_t>(*remove));
    s.rules_changed = true;
  }
  if (look::button(p, ButtonKind::quiet, text::t(l, "Aktion", "Action"), painter(Icon::Plus), 26).clicked)
    ImGui::OpenPopup("actions");
  ImGui::SetNextWindowSize({240, 0});
  if (ImGui::BeginPopup("actions")) {
    const look::ItemScope scope("actions");
    for (const model::RuleAction& a : action_menu(app, s))
      if (look::menu_row(p, {.label = action_label(l, a), .colour = theme::INK, .plain = true}).clicked) {
        r.actions.push_back(a);
        s.rules_changed = true;
        ImGui::CloseCurrentPopup();
      }
    ImGui::EndPopup();
  }
  ImGui::Dummy({0, 4});
  if (look::check(p, text::t(l, "Danach keine weiteren Regeln anwenden", "Apply no further rules after this one"), r.stop)
          .changed)
    s.rules_changed = true;
}

}  // namespace

void rules(MailApp& app, State& s, const look::Palette& p) {
  const plattform::Lang l = app.prefs.lang;
  std::optional<std::size_t> remove, swap;
  for (std::size_t i = 0; i < s.rules.size(); ++i) {
    const look::ItemScope scope("rule " + std::to_string(i));
    ImGui::PushID(static_cast<int>(i));
    const bool open = s.editing == i;
    {
      const draw::Card card(480, {.fill = open ? draw::Color::rgb(0xFF, 0xFF, 0xFF) : theme::PAPER,
                                  .border = open ? theme::SELECTION : theme::OUTLINE,
                                  .rounding = 12,
                                  .margin = {12, 8},
                                  .shadow = false});
      model::Rule& r = s.rules[i];
      const float left = ImGui::GetCursorScreenPos().x;
      if (look::check(p, "##on", r.enabled).changed) s.rules_changed = true;
      ImGui::SameLine(0, 6);
      const std::string title = rule_title(l, r);
      ImFont* f = theme::face(theme::Cut::semibold, 14);
      const float w = f->CalcTextSizeA(14, FLT_MAX, 0, title.c_str()).x;
      const ImVec2 at = ImGui::GetCursorScreenPos();
      const look::Response name = look::hit_area("name", {w, 26});
      ImGui::GetWindowDrawList()->AddText(f, 14, {at.x, at.y + 5}, draw::im(r.enabled ? theme::INK : theme::FAINT),
                                          title.c_str());
      if (name.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
      bool toggle = name.clicked;
      // The icon buttons from the right end leftwards.
      float x = left + 480;
      const auto at_right = [&](float size) {
        x -= size;
        ImGui::SameLine(0, 0);
        ImGui::SetCursorScreenPos({x, at.y + (26 - size) / 2});
        x -= 2;
      };
      at_right(26);
      if (look::tool(p, painter(Icon::Trash), text::t(l, "Regel löschen", "Delete rule"), theme::DANGER, 26).clicked) remove = i;
      if (i + 1 < s.rules.size()) {
        at_right(28);
        if (look::tool(p, painter(Icon::ChevronDown), text::t(l, "Später ausführen", "Run later"), theme::SECONDARY, 28).clicked)
          swap = i;
      }
      if (i > 0) {
        at_right(28);
        const std::string earlier = std::string(text::t(l, "Früher ausführen", "Run earlier")) + " ↑";
        if (look::tool(p, painter(Icon::ChevronDown), earlier, theme::SECONDARY, 28).clicked) swap = i - 1;
      }
      at_right(28);
      if (look::tool(p, painter(Icon::Pencil), text::t(l, "Bearbeiten", "Edit"), theme::SECONDARY, 28).clicked) toggle = true;
      ImGui::SetCursorScreenPos({left, at.y + 28});
      ImGui::Dummy({0, 0});
      if (toggle) toggle_editor(s, i);
      if (s.editing == i) editor(app, s, i, p);
    }
    ImGui::Dummy({0, 6});
    ImGui::PopID();
  }
  if (remove) delete_rule(s, *remove);
  if (swap) swap_rules(s, *swap);
  if (s.rules.empty()) {
    look::secondary(p, text::t(l, "Noch keine Regeln. Regeln sortieren ankommende E-Mails von selbst.",
                               "No rules yet. Rules sort incoming mail by themselves."));
    ImGui::Dummy({0, 6});
  }
  if (look::button(p, ButtonKind::secondary, text::t(l, "Neue Regel", "New rule"), painter(Icon::Plus), 32).clicked)
    new_rule(s);
  if (!s.rules.empty()) {
    ImGui::SameLine(0, 8);
    if (look::button(p, ButtonKind::secondary, text::t(l, "Jetzt auf den Posteingang anwenden", "Run on the inbox now"),
                     painter(Icon::Inbox), 32)
            .clicked)
      run_rules(app, s);
  }
}

}  // namespace postiva::ui::settings
