// The paragraph fields of the indent and spacing groups: drag to change, click to type.
#include <cstdio>
#include <string>

#include "i18n/i18n.h"
#include "icons/icons.h"
#include "look/widgets.h"
#include "ribbon/ribbon.h"

namespace ribbon {

bool field_step(State& s, Field f, bool changed, bool active) {
  bool new_step = false;
  if (changed) {
    new_step = s.gesture != f;
    s.gesture = f;
  }
  if (!active && s.gesture == f) s.gesture.reset();
  return new_step;
}

std::optional<SetField> field(Field f, const Values& v, State& s) {
  const FieldSpec& spec = field_spec(f);
  const std::string label(i18n::t(spec.label));
  ImGui::Dummy({icons::text_width(label, 12, false), ImGui::GetFrameHeight()});
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  icons::text(ImGui::GetWindowDrawList(), label, {(min.x + max.x) / 2, (min.y + max.y) / 2}, 12,
              ImGui::GetColorU32(ImGuiCol_Text), false);
  ImGui::SameLine(0, 6);
  char format[32];
  std::snprintf(format, sizeof format, "%%.%df%.*s", spec.decimals, static_cast<int>(spec.suffix.size()), spec.suffix.data());
  float value = shown(f, v);
  ImGui::PushID(static_cast<int>(f));
  ImGui::SetNextItemWidth(84);
  const bool disabled = f == Field::FirstLine && !v.first_line_drawn;
  ImGui::BeginDisabled(disabled);
  const bool changed = ImGui::DragFloat("##field", &value, spec.speed, spec.min, spec.max, format, ImGuiSliderFlags_AlwaysClamp);
  ImGui::EndDisabled();
  const look::Response r = look::last_response();
  const bool active = r.active;
  look::note(std::string("field:") + std::string(spec.label), r.rect.min, r.rect.max);
  ImGui::PopID();
  const bool new_step = field_step(s, f, changed, active);
  if (!changed) return std::nullopt;
  return SetField{f, value, new_step};
}

namespace {

void fields_block(const look::Palette& l, std::string_view caption, Field a, Field b, const Values& v, State& s,
                  std::vector<Edit>& out) {
  ImGui::BeginGroup();
  ImGui::Dummy({1, 11.5f});
  icons::text(ImGui::GetWindowDrawList(), std::string(i18n::t(caption)),
              {ImGui::GetItemRectMin().x + icons::text_width(i18n::t(caption), 11.5f, false) / 2,
               (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2},
              11.5f, l.muted.to_im(), false);
  if (auto e = field(a, v, s)) out.emplace_back(*e);
  if (auto e = field(b, v, s)) out.emplace_back(*e);
  ImGui::EndGroup();
}

}  // namespace

void indent_block(const look::Palette& l, const Values& v, State& s, std::vector<Edit>& out) {
  fields_block(l, "Indent", Field::Left, Field::FirstLine, v, s, out);
}

void spacing_block(const look::Palette& l, const Values& v, State& s, std::vector<Edit>& out) {
  fields_block(l, "Spacing", Field::Before, Field::After, v, s, out);
}

}  // namespace ribbon
