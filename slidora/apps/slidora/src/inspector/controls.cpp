// The Format page's small controls.
#include "inspector/controls.h"

#include <imgui/imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <string>

#include "i18n/i18n.h"
#include "look/controls.h"
#include "look/items.h"
#include "plattform/gui/items.h"

namespace inspector {

namespace {

using model::color_kinds::Theme;

std::string tr(std::string_view german) { return std::string(i18n::t(german)); }

ImU32 im(const model::Color& c, const model::Theme& theme) {
  const model::Color::Rgb rgb = c.resolve(theme);
  return IM_COL32(rgb.r, rgb.g, rgb.b, 255);
}

// The ten theme colours in their tints and shades, then plain colours.
constexpr std::array<model::Slot, 10> SLOTS{model::Slot::Lt1,     model::Slot::Dk1,     model::Slot::Lt2,     model::Slot::Dk2,
                                            model::Slot::Accent1, model::Slot::Accent2, model::Slot::Accent3, model::Slot::Accent4,
                                            model::Slot::Accent5, model::Slot::Accent6};
constexpr std::array<float, 5> BRIGHTS{0, 0.8f, 0.6f, -0.25f, -0.5f};
constexpr std::array<std::array<std::uint8_t, 3>, 10> PLAIN{{{192, 0, 0},
                                                             {255, 0, 0},
                                                             {255, 192, 0},
                                                             {255, 255, 0},
                                                             {146, 208, 80},
                                                             {0, 176, 80},
                                                             {0, 176, 240},
                                                             {0, 112, 192},
                                                             {0, 32, 96},
                                                             {112, 48, 160}}};

bool swatch(const char* id, const model::Color& c, const model::Theme& theme, bool current, const look::Look& l) {
  const bool clicked = ImGui::InvisibleButton(id, {16, 16});
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(a, b, im(c, theme), 2);
  dl->AddRect(a, b, (current || ImGui::IsItemHovered() ? l.accent : l.line).im(), 2, 0, current ? 2.0f : 1.0f);
  return clicked;
}

}  // namespace

void section(const look::Look& l, std::string_view german) {
  ImGui::Dummy({0, 12});
  const std::string text = tr(german);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float w = look::text_width(text, 12, true);
  look::text(ImGui::GetWindowDrawList(), text, {at.x + w / 2, at.y + 8}, 12, l.muted.im(), true);
  ImGui::Dummy({w, 18});
  look::note_item(text, {at, {at.x + w, at.y + 16}});
}

void row_label(const look::Look& l, std::string_view german) {
  const std::string text = tr(german);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float w = look::text_width(text, 12, false);
  look::text(ImGui::GetWindowDrawList(), text, {at.x + w / 2, at.y + LABEL_HEIGHT / 2}, 12, l.text.im(), false);
  ImGui::Dummy({LABEL_WIDTH, LABEL_HEIGHT});
  look::note_item(text, {at, {at.x + LABEL_WIDTH, at.y + LABEL_HEIGHT}});
  ImGui::SameLine();
}

std::optional<std::size_t> segmented(const look::Look& l, std::span<const std::string_view> german, std::size_t current) {
  std::optional<std::size_t> clicked;
  const float width = ImGui::GetContentRegionAvail().x;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float h = 24, each = width / static_cast<float>(std::max<std::size_t>(german.size(), 1));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(at, {at.x + width, at.y + h}, l.line.im(), 6);
  for (std::size_t i = 0; i < german.size(); ++i) {
    const std::string text = tr(german[i]);
    const ImVec2 a{at.x + each * static_cast<float>(i), at.y};
    ImGui::SetCursorScreenPos(a);
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::InvisibleButton("segment", {each, h}) && i != current) clicked = i;
    ImGui::PopID();
    if (i == current) dl->AddRectFilled({a.x + 2, a.y + 2}, {a.x + each - 2, a.y + h - 2}, l.surface.im(), 5);
    look::text(dl, text, {a.x + each / 2, a.y + h / 2}, 12, (i == current ? l.text : l.muted).im(), i == current);
    look::note_item(text, {a, {a.x + each, a.y + h}});
  }
  ImGui::SetCursorScreenPos({at.x, at.y + h});
  ImGui::Dummy({width, 0});
  return clicked;
}

bool icon_toggle(const look::Look& l, look::Icon icon, std::string_view german_tip, bool selected) {
  return look::tool(l, icon, tr(german_tip), selected).clicked;
}

bool letter_toggle(const look::Look& l, const look::Letter& text, std::string_view german_tip, bool selected) {
  return look::letter(l, text, tr(german_tip), selected).clicked;
}

void wrap(float width, bool first) {
  if (first) return;
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
  if (ImGui::GetItemRectMax().x + spacing + width <= right) ImGui::SameLine();
}

float button_width(std::string_view german) {
  return ImGui::CalcTextSize(tr(german).c_str()).x + 2 * ImGui::GetStyle().FramePadding.x;
}

float check_width(std::string_view german) {
  const ImGuiStyle& s = ImGui::GetStyle();
  return ImGui::GetFrameHeight() + s.ItemInnerSpacing.x + ImGui::CalcTextSize(tr(german).c_str()).x;
}

bool push_button(std::string_view german, bool enabled) {
  const std::string text = tr(german);
  if (!enabled) ImGui::BeginDisabled();
  const bool clicked = ImGui::Button(text.c_str());
  if (!enabled) ImGui::EndDisabled();
  look::note_item(text, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  return clicked;
}

bool check_box(std::string_view german, bool& on) { return look::check(tr(german), on).clicked; }

ColourChoice colour_well(const look::Look& l, const char* id, const std::optional<model::Color>& current,
                         const model::Theme& theme, bool offer_none) {
  ColourChoice chosen;
  ImGui::PushID(id);
  const bool open = ImGui::InvisibleButton("well", {40, 22});
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(a, b, (ImGui::IsItemHovered() ? l.hover : l.surface).im(), 4);
  dl->AddRect(a, b, l.line.im(), 4);
  const ImVec2 sa{a.x + 5, a.y + 5}, sb{a.x + 25, b.y - 5};
  if (current) dl->AddRectFilled(sa, sb, im(*current, theme), 2);
  else dl->AddLine({sa.x, sb.y}, {sb.x, sa.y}, IM_COL32(200, 40, 40, 255), 1.5f);
  dl->AddRect(sa, sb, l.line.im(), 2);
  const ImVec2 chevron[3] = {{b.x - 12, a.y + 10}, {b.x - 9, a.y + 13}, {b.x - 6, a.y + 10}};
  dl->AddPolyline(chevron, 3, l.muted.im(), 0, 1.2f);
  look::note_item(id, {a, b});
  if (open) ImGui::OpenPopup("colours");
  if (ImGui::BeginPopup("colours")) {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {3, 3});
    for (std::size_t row = 0; row < BRIGHTS.size(); ++row) {
      for (std::size_t col = 0; col < SLOTS.size(); ++col) {
        const model::Color c(Theme{SLOTS[col], BRIGHTS[row], 255});
        ImGui::PushID(static_cast<int>(row * SLOTS.size() + col));
        if (col > 0) ImGui::SameLine();
        if (swatch("t", c, theme, current == c, l)) chosen = std::optional(c);
        look::note_item("theme-" + std::to_string(row) + "-" + std::to_string(col),
                        {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
        ImGui::PopID();
      }
      if (row == 0) ImGui::Dummy({0, 3});
    }
    ImGui::Dummy({0, 4});
    for (std::size_t i = 0; i < PLAIN.size(); ++i) {
      const model::Color c = model::Color::rgb(PLAIN[i][0], PLAIN[i][1], PLAIN[i][2]);
      ImGui::PushID(static_cast<int>(100 + i));
      if (i > 0) ImGui::SameLine();
      if (swatch("p", c, theme, current == c, l)) chosen = std::optional(c);
      look::note_item("plain-" + std::to_string(i), {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
      ImGui::PopID();
    }
    ImGui::PopStyleVar();
    if (offer_none) {
      ImGui::Dummy({0, 2});
      if (ImGui::Selectable(tr("Ohne").c_str(), !current)) chosen = std::optional<model::Color>{};
    }
    if (chosen) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  }
  ImGui::PopID();
  return chosen;
}

Dragged gesture(FormatState& state, bool changed) {
  const ImGuiID item = plattform::gui::last_item_id();
  Dragged d{changed, changed && state.held == item};
  if (changed) state.held = item;
  else if (state.held == item && !ImGui::IsItemActive()) state.held = 0;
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
  const std::string shown = doc::percent_text(i18n::lang(), static_cast<int>(std::lround(value)));
  std::string format;
  for (char c : shown) {
    if (c == '%') format += "%%";
    else format += c;
  }
  // The number itself is the slider's; only the sign's place comes from the language.
  const std::size_t digits = format.find_first_of("-0123456789");
  const std::size_t end = format.find_last_of("0123456789");
  format = format.substr(0, digits) + "%.0f" + format.substr(end + 1);
  ImGui::SetNextItemWidth(width);
  const float before = value;
  bool changed = ImGui::SliderFloat(id, &value, lo, hi, format.c_str(), ImGuiSliderFlags_AlwaysClamp);
  value = std::clamp(value, lo, hi);
  changed = changed && value != before;
  look::note_item(id, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  return gesture(state, changed);
}

Dragged text_field(FormatState& state, const char* id, std::string& text, std::string_view german_hint, bool lines) {
  bool changed = false;
  if (lines) {
    // The hint shows while the field is empty and not typed in.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float h = ImGui::GetTextLineHeight() * 4 + ImGui::GetStyle().FramePadding.y * 2;
    changed = ImGui::InputTextMultiline(id, &text, {-FLT_MIN, h});
    if (text.empty() && !ImGui::IsItemActive()) {
      const ImVec2 pad = ImGui::GetStyle().FramePadding;
      ImGui::GetWindowDrawList()->AddText({at.x + pad.x, at.y + pad.y}, ImGui::GetColorU32(ImGuiCol_TextDisabled),
                                          tr(german_hint).c_str());
    }
  } else {
    ImGui::SetNextItemWidth(-FLT_MIN);
    changed = ImGui::InputTextWithHint(id, tr(german_hint).c_str(), &text);
  }
  look::note_item(id, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  return gesture(state, changed);
}

}  // namespace inspector
