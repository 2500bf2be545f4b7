#include "look/widgets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "look/greyed.h"
#include "look/items.h"
#include "plattform/gui/items.h"

namespace look {

namespace {

constexpr float ROUND = 5;

// The widget's area: an invisible button keyed by the text and the position in the layout.
Response place(std::string_view key, ImVec2 size) {
  ImGui::PushID(static_cast<int>(ImGui::GetCursorScreenPos().x * 16 + ImGui::GetCursorScreenPos().y));
  const std::string id(key.empty() ? std::string_view("##w") : key);
  const bool clicked = ImGui::InvisibleButton(id.c_str(), size);
  ImGui::PopID();
  Response r = last_response();
  r.clicked = clicked;
  note(key, r.rect.min, r.rect.max);
  return r;
}

std::set<std::string, std::less<>>& tooltip_texts() {
  static std::set<std::string, std::less<>> texts;
  return texts;
}

void tip(std::string_view text) {
  if (!text.empty() && !tooltip_texts().contains(text)) tooltip_texts().emplace(text);
  if (!text.empty() && ImGui::IsItemHovered()) tooltip(text);
}

ImVec2 centred(const Response& r, float side, float dy = 0) {
  const float cx = (r.rect.min.x + r.rect.max.x) / 2, cy = (r.rect.min.y + r.rect.max.y) / 2 + dy;
  return {cx - side / 2, cy - side / 2};
}

void paint_icon(ImDrawList* dl, Icon icon, ImVec2 at, float side, ImU32 c) {
  if (icon != nullptr) icon(dl, at, {at.x + side, at.y + side}, c);
}

}  // namespace

std::set<std::string, std::less<>>& tooltips() { return tooltip_texts(); }

Response last_response(ImGuiHoveredFlags hover, float drag_threshold) {
  Response r;
  r.rect = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
  r.id = plattform::gui::last_item_id();
  r.hovered = ImGui::IsItemHovered(hover);
  r.active = ImGui::IsItemActive();
  r.held = r.active && ImGui::IsMouseDown(ImGuiMouseButton_Left);
  r.pressed = r.hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
  r.double_clicked = r.hovered && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
  r.secondary_clicked = r.hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Right);
  r.dragged = r.held && ImGui::IsMouseDragging(ImGuiMouseButton_Left, drag_threshold);
  if (r.held) r.drag_delta = ImGui::GetIO().MouseDelta;
  r.hover_time = r.hovered ? plattform::gui::hovered_seconds(r.id) : 0.0f;
  return r;
}

Response area_response(plattform::gui::Rect rect) {
  Response r;
  r.rect = rect;
  r.hovered = ImGui::IsMouseHoveringRect(rect.min, rect.max) && ImGui::IsWindowHovered();
  r.pressed = r.hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
  r.double_clicked = r.hovered && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
  r.secondary_clicked = r.hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Right);
  return r;
}

bool pressed_outside(std::initializer_list<plattform::gui::Rect> inside, bool secondary) {
  const bool pressed =
      ImGui::IsMouseClicked(ImGuiMouseButton_Left) || (secondary && ImGui::IsMouseClicked(ImGuiMouseButton_Right));
  const ImVec2 at = ImGui::GetMousePos();
  if (!pressed || !ImGui::IsMousePosValid(&at)) return false;
  return std::none_of(inside.begin(), inside.end(), [&](const plattform::gui::Rect& r) { return r.contains(at); });
}

ImVec2 tooltip_place(ImVec2 pointer, ImVec2 size, ImVec2 window_min, ImVec2 window_max) {
  // Clear of the pointer's arrow below it, or of its tip above it.
  constexpr float BELOW = 22, ABOVE = 6;
  const float lo_x = window_min.x + TOOLTIP_MARGIN, hi_x = window_max.x - TOOLTIP_MARGIN - size.x;
  const float lo_y = window_min.y + TOOLTIP_MARGIN, hi_y = window_max.y - TOOLTIP_MARGIN - size.y;
  float y = pointer.y + BELOW;
  if (y > hi_y) y = pointer.y - ABOVE - size.y;
  // A box larger than the window keeps its top-left corner in.
  return {std::max(std::min(pointer.x, hi_x), lo_x), std::max(std::min(y, hi_y), lo_y)};
}

void tooltip(std::string_view text) {
  const ImVec2 PADDING{8, 5};
  constexpr float BORDER = 1;
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const ImVec2 window_min = vp->Pos, window_max{vp->Pos.x + vp->Size.x, vp->Pos.y + vp->Size.y};
  // The text's widest line, wrapped where the window is narrower.
  const float room = std::max(vp->Size.x - 2 * (TOOLTIP_MARGIN + PADDING.x + BORDER), 40.0f);
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const ImVec2 natural = ImGui::CalcTextSize(begin, end);
  const float wrap = natural.x > room ? room : -1.0f;
  const ImVec2 shown = wrap > 0 ? ImGui::CalcTextSize(begin, end, false, wrap) : natural;
  const ImVec2 size{shown.x + 2 * (PADDING.x + BORDER), shown.y + 2 * (PADDING.y + BORDER)};
  ImGui::SetNextWindowPos(tooltip_place(ImGui::GetMousePos(), size, window_min, window_max));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, PADDING);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 5);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, BORDER);
  ImGui::PushStyleVar(ImGuiStyleVar_PopupBorderSize, BORDER);
  // As SetTooltip: a later tooltip of the same frame replaces this one.
  plattform::gui::begin_replacing_tooltip();
  if (wrap > 0) ImGui::PushTextWrapPos(ImGui::GetCursorPos().x + wrap);
  ImGui::TextUnformatted(begin, end);
  if (wrap > 0) ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
  ImGui::PopStyleVar(4);
}

void note(std::string_view key, ImVec2 min, ImVec2 max) { note_item(key, {min, max}); }

std::optional<std::pair<ImVec2, ImVec2>> drawn(std::string_view key) {
  const auto r = item(key);
  if (!r) return std::nullopt;
  return std::pair{r->min, r->max};
}

ImVec2 big_size(float label_width) { return {std::max(label_width, 34.0f) + 14, 58}; }
ImVec2 button_size(float label_width) { return {std::max(label_width + 26, 84.0f), 28}; }
ImVec2 menu_row_size(float available_width) { return {std::max(available_width, 170.0f), 24}; }

std::optional<Color> tool_fill(const Palette& l, bool active, bool held, bool hovered) {
  if (active) return l.accent_tint;
  if (held) return l.line;
  if (hovered) return l.hover;
  return std::nullopt;
}

ImU32 primary_fill(const Palette& l, bool hovered) {
  if (!hovered) return l.accent.to_im();
  auto s = [](int v) { return static_cast<std::uint8_t>(std::lround(v * 0.9)); };
  return IM_COL32(s(l.accent.r), s(l.accent.g), s(l.accent.b), s(255));
}

Response tool_button(std::string_view id, ImVec2 size, float rounding, const ToolFills& fills, bool selected, bool on_press,
                     const std::function<void(const Response&)>& paint) {
  const std::string name(id);
  const bool clicked = on_press ? plattform::gui::press_button(name.c_str(), size) : ImGui::InvisibleButton(name.c_str(), size);
  Response r = last_response();
  r.clicked = clicked;
  note_item(id, r.rect);
  std::optional<ImU32> fill;
  if (selected) fill = fills.selected;
  else if (r.held && fills.held) fill = fills.held;
  else if (r.hovered) fill = fills.hovered;
  if (fill) ImGui::GetWindowDrawList()->AddRectFilled(r.rect.min, r.rect.max, *fill, rounding);
  if (paint) paint(r);
  return r;
}

Response big(const Palette& l, Icon icon, std::string_view label, std::string_view tooltip) {
  const Response r = place(label, big_size(text_width(label, 11.5f, false)));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (const auto fill = tool_fill(l, false, r.held, r.hovered)) dl->AddRectFilled(r.rect.min, r.rect.max, fill->to_im(), ROUND);
  const float cx = (r.rect.min.x + r.rect.max.x) / 2;
  const ImU32 c = ink(l, l.text).to_im();
  paint_icon(dl, icon, {cx - 13, r.rect.min.y + 19 - 13}, 26, c);
  look::text(dl, label, {cx, r.rect.max.y - 10}, 11.5f, c, false);
  tip(tooltip);
  return r;
}

Response tool(const Palette& l, Icon icon, std::string_view tooltip, bool active) {
  const Response r = place(tooltip, TOOL);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (const auto fill = tool_fill(l, active, r.held, r.hovered)) dl->AddRectFilled(r.rect.min, r.rect.max, fill->to_im(), ROUND);
  paint_icon(dl, icon, centred(r, 16), 16, ink(l, active ? l.accent : l.text).to_im());
  tip(tooltip);
  return r;
}

Response letter(const Palette& l, const Letter& t, std::string_view tooltip, bool active) {
  const Response r = place(tooltip, LETTER);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (const auto fill = tool_fill(l, active, r.held, r.hovered)) dl->AddRectFilled(r.rect.min, r.rect.max, fill->to_im(), ROUND);
  const ImU32 c = ink(l, active ? l.accent : l.text).to_im();
  const ImVec2 centre{(r.rect.min.x + r.rect.max.x) / 2, (r.rect.min.y + r.rect.max.y) / 2};
  look::text(dl, t.text, centre, t.size, c, t.bold, t.italic);
  const float half = text_width(t.text, t.size, t.bold) / 2;
  if (t.underline) dl->AddLine({centre.x - half, centre.y + t.size * 0.45f}, {centre.x + half, centre.y + t.size * 0.45f}, c, 1);
  if (t.strike) dl->AddLine({centre.x - half, centre.y + t.size * 0.05f}, {centre.x + half, centre.y + t.size * 0.05f}, c, 1);
  tip(tooltip);
  return r;
}

Response tool_menu(const Palette& l, Icon icon, std::string_view tooltip, std::optional<Color> bar) {
  const Response r = place(tooltip, TOOL_MENU);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (const auto fill = tool_fill(l, false, r.held, r.hovered)) dl->AddRectFilled(r.rect.min, r.rect.max, fill->to_im(), ROUND);
  const float cy = (r.rect.min.y + r.rect.max.y) / 2 - (bar ? 2.0f : 0.0f);
  paint_icon(dl, icon, {r.rect.min.x + 15 - 8, cy - 8}, 16, l.text.to_im());
  if (bar) dl->AddRectFilled({r.rect.min.x + 6, r.rect.max.y - 6}, {r.rect.min.x + 24, r.rect.max.y - 6 + 3.5f}, bar->to_im(), 1);
  const float my = (r.rect.min.y + r.rect.max.y) / 2;
  const ImVec2 chevron[3] = {{r.rect.max.x - 11.5f, my - 1}, {r.rect.max.x - 9, my + 1.2f}, {r.rect.max.x - 6.5f, my - 1}};
  dl->AddPolyline(chevron, 3, l.muted.to_im(), 0, 1.2f);
  tip(tooltip);
  return r;
}

Response button(const Palette& l, std::string_view label, bool primary) {
  const Response r = place(label, button_size(text_width(label, 13, false)));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (primary) {
    dl->AddRectFilled(r.rect.min, r.rect.max, primary_fill(l, r.hovered), 6);
  } else {
    dl->AddRectFilled(r.rect.min, r.rect.max, (r.hovered ? l.hover : l.surface).to_im(), 6);
    dl->AddRect(r.rect.min, r.rect.max, l.line.to_im(), 6, 0, 1);
  }
  const ImU32 c = primary ? IM_COL32_WHITE : l.text.to_im();
  look::text(dl, label, {(r.rect.min.x + r.rect.max.x) / 2, (r.rect.min.y + r.rect.max.y) / 2}, 13, c, false);
  return r;
}

Response menu_row(const Palette& l, std::string_view label, bool ticked) {
  const Response r = place(label, menu_row_size(ImGui::GetContentRegionAvail().x));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImU32 c = l.text.to_im();
  if (r.hovered) {
    dl->AddRectFilled(r.rect.min, r.rect.max, l.accent.to_im(), 4);
    c = IM_COL32_WHITE;
  }
  const float cy = (r.rect.min.y + r.rect.max.y) / 2;
  if (ticked) {
    // The tick drawn, not set: the interface font need not carry U+2713.
    const float x = r.rect.min.x + 9;
    const ImVec2 tick[3] = {{x - 4, cy}, {x - 1.3f, cy + 3}, {x + 4, cy - 3.8f}};
    dl->AddPolyline(tick, 3, c, 0, 1.5f);
  }
  const float w = text_width(label, 13, false);
  look::text(dl, label, {r.rect.min.x + 22 + w / 2, cy}, 13, c, false);
  return r;
}

}  // namespace look
