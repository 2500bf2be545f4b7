// The Format page's small controls.
#include "inspector/controls.h"

#include <imgui/imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <string>

#include "slidora/i18n/i18n.h"
#include "look/controls.h"
#include "look/items.h"
#include "menu/colour.h"
#include "plattform/gui/items.h"

namespace inspector {

namespace {

using slidora::model::color_kinds::Theme;

std::string tr(std::string_view key) { return std::string(slidora::i18n::t(key)); }

}  // namespace

void section(const look::Palette& l, std::string_view key) {
  ImGui::Dummy({0, 12});
  const std::string text = tr(key);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float w = look::text_width(text, 12, true);
  look::text(ImGui::GetWindowDrawList(), text, {at.x + w / 2, at.y + 8}, 12, l.muted.to_im(), true);
  ImGui::Dummy({w, 18});
  look::note_item(text, {at, {at.x + w, at.y + 16}});
}

void row_label(const look::Palette& l, std::string_view key) {
  const std::string text = tr(key);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float w = look::text_width(text, 12, false);
  look::text(ImGui::GetWindowDrawList(), text, {at.x + w / 2, at.y + LABEL_HEIGHT / 2}, 12, l.text.to_im(), false);
  ImGui::Dummy({LABEL_WIDTH, LABEL_HEIGHT});
  look::note_item(text, {at, {at.x + LABEL_WIDTH, at.y + LABEL_HEIGHT}});
  ImGui::SameLine();
}

std::optional<std::size_t> segmented(const look::Palette& l, std::span<const std::string_view> keys, std::size_t current) {
  std::optional<std::size_t> clicked;
  const float width = ImGui::GetContentRegionAvail().x;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float h = 24, each = width / static_cast<float>(std::max<std::size_t>(keys.size(), 1));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(at, {at.x + width, at.y + h}, l.line.to_im(), 6);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string text = tr(keys[i]);
    const ImVec2 a{at.x + each * static_cast<float>(i), at.y};
    ImGui::SetCursorScreenPos(a);
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::InvisibleButton("segment", {each, h}) && i != current) clicked = i;
    ImGui::PopID();
    if (i == current) dl->AddRectFilled({a.x + 2, a.y + 2}, {a.x + each - 2, a.y + h - 2}, l.surface.to_im(), 5);
    look::text(dl, text, {a.x + each / 2, a.y + h / 2}, 12, (i == current ? l.text : l.muted).to_im(), i == current);
    look::note_item(text, {a, {a.x + each, a.y + h}});
  }
  ImGui::SetCursorScreenPos({at.x, at.y + h});
  ImGui::Dummy({width, 0});
  return clicked;
}

bool icon_toggle(const look::Palette& l, look::Icon icon, std::string_view tip, bool selected) {
  return look::tool(l, icon, tr(tip), selected).clicked;
}

bool letter_toggle(const look::Palette& l, const look::Letter& text, std::string_view tip, bool selected) {
  return look::letter(l, text, tr(tip), selected).clicked;
}

void wrap(float width, bool first) {
  if (first) return;
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
  if (ImGui::GetItemRectMax().x + spacing + width <= right) ImGui::SameLine();
}

float button_width(std::string_view key) {
  return ImGui::CalcTextSize(tr(key).c_str()).x + 2 * ImGui::GetStyle().FramePadding.x;
}

float check_width(std::string_view key) {
  const ImGuiStyle& s = ImGui::GetStyle();
  return ImGui::GetFrameHeight() + s.ItemInnerSpacing.x + ImGui::CalcTextSize(tr(key).c_str()).x;
}

bool push_button(std::string_view key, bool enabled) {
  const std::string text = tr(key);
  if (!enabled) ImGui::BeginDisabled();
  const bool clicked = ImGui::Button(text.c_str());
  if (!enabled) ImGui::EndDisabled();
  look::note_item(text, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  return clicked;
}

bool check_box(std::string_view key, bool& on) { return look::check(tr(key), on).clicked; }

// The window's one colour menu, shared with the ribbon's wells.
ColourChoice colour_well(const look::Palette& l, const char* id, const std::optional<slidora::model::Color>& current,
                         const slidora::model::Theme& theme, bool offer_none) {
  return menus::colour_well(l, id, current, theme, offer_none);
}

Dragged gesture(FormatState& state, bool changed) {
  const ImGuiID item = plattform::gui::last_item_id();
  Dragged d{changed, changed && state.held == item};
  if (changed) state.held = item;
  else if (state.held == item && !look::last_response().active) state.held = 0;
  return d;
}

Dragged drag(FormatState& state, const char* id, float& value, float speed, float lo, float hi, const char* format,
             float width) {
  ImGui::SetNextItemWidth(width);
  const float before = value;
  bool changed = ImGui::DragFloat(id, &value, speed, lo, hi, format, ImGuiSliderFlags_AlwaysClamp);
  value = std::clamp(value, lo, hi);
  changed = changed && value != before;
  look::note_item(id, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  return gesture(state, changed);
}

Dragged percent(FormatState& state, const char* id, float& value, float lo, float hi, float width) {
  const plattform::Lang lang = slidora::i18n::lang();
  // The value stands beside the slider, where the knob never covers it; its room is that of the
  // widest value, so the slider keeps its width while it moves.
  const float spacing = ImGui::GetStyle().ItemInnerSpacing.x;
  float room = 0;
  for (const float end : {lo, hi})
    room = std::max(room, ImGui::CalcTextSize(slidora::doc::percent_text(lang, static_cast<int>(std::lround(end))).c_str()).x);
  ImGui::SetNextItemWidth(width > 0 ? width : std::max(1.0f, ImGui::GetContentRegionAvail().x - room - spacing));
  const float before = value;
  bool changed = ImGui::SliderFloat(id, &value, lo, hi, "", ImGuiSliderFlags_AlwaysClamp);
  value = std::clamp(value, lo, hi);
  changed = changed && value != before;
  look::note_item(id, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  const Dragged result = gesture(state, changed);
  ImGui::SameLine(0, spacing);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(slidora::doc::percent_text(lang, static_cast<int>(std::lround(value))).c_str());
  look::note_item(std::string(id) + "/value", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  return result;
}

Dragged text_field(FormatState& state, const char* id, std::string& text, std::string_view hint, bool lines) {
  bool changed = false;
  if (lines) {
    // The hint shows while the field is empty and not typed in.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float h = ImGui::GetTextLineHeight() * 4 + ImGui::GetStyle().FramePadding.y * 2;
    changed = ImGui::InputTextMultiline(id, &text, {-FLT_MIN, h});
    if (text.empty() && !look::last_response().active) {
      const ImVec2 pad = ImGui::GetStyle().FramePadding;
      ImGui::GetWindowDrawList()->AddText({at.x + pad.x, at.y + pad.y}, ImGui::GetColorU32(ImGuiCol_TextDisabled),
                                          tr(hint).c_str());
    }
  } else {
    ImGui::SetNextItemWidth(-FLT_MIN);
    changed = ImGui::InputTextWithHint(id, tr(hint).c_str(), &text);
  }
  look::note_item(id, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  return gesture(state, changed);
}

}  // namespace inspector
