// The sheet-tab strip: the add button, one tab per sheet with click, double-click rename,
// drag to reorder and a context menu.
#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <limits>
#include <map>

#include "chrome/chrome.h"
#include "chrome/draw.h"
#include "i18n/i18n.h"
#include "look/framed.h"
#include "look/items.h"
#include "plattform/gui/items.h"
#include "theme/theme.h"

namespace chrome {

namespace gui = plattform::gui;

namespace {

constexpr float TAB_H = 24;
constexpr float NAME_SIZE = 12.5f;

bool escape_pressed() { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false); }

void renaming_tab(const TabStrip& strip, Rename& rename, std::size_t index, std::vector<TabAsk>& asked) {
  if (!rename->second) rename->second = strip.doc.book.sheets[index].name.str();
  ImGui::PushFont(draw::font(theme::Family::Regular, NAME_SIZE));
  ImGui::SetNextItemWidth(120);
  ImGuiID field = ImGui::GetID("rename");
  if (!gui::is_active(field)) ImGui::SetKeyboardFocusHere();
  std::string& text = *rename->second;
  bool enter = ImGui::InputText("##rename", &text, ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll);
  bool left = ImGui::IsItemDeactivated();
  ImGui::PopFont();
  if (enter || left) asked.push_back(tab_ask::EndRename{escape_pressed()});
}

}  // namespace

float tab(const TabStrip& strip, Rename& rename, std::size_t index, const look::Palette& p,
          std::vector<TabAsk>& asked) {
  const cellaro::doc::Doc& d = strip.doc;
  const cellaro::kern::Sheet& sheet = d.book.sheets[index];
  const std::string name = sheet.name.str();
  ImGui::PushID(name.c_str());  // follows the sheet while it is dragged to other places
  if (rename && rename->first == index) {
    renaming_tab(strip, rename, index, asked);
    ImGui::PopID();
    return 120;
  }
  const bool current = index == d.sheet;
  ImFont* f = draw::font(current ? theme::Family::Semibold : theme::Family::Regular, NAME_SIZE);
  ImVec2 ts = draw::measure(f, NAME_SIZE, name);
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImVec2 size{ts.x + 26, TAB_H};
  const look::Response hit = look::hit_area("tab", size, ImGuiButtonFlags_MouseButtonLeft);
  const bool clicked = hit.clicked, hovered = hit.hovered;
  gui::Rect r{at, {at.x + size.x, at.y + size.y}};
  place(strip.owner, "tab:" + std::to_string(index), r);
  gui::Painter pt = draw::painter();
  if (current) {
    pt.rect_filled(r, p.surface, 6.0f);
    pt.rect_stroke(r.expand(-0.25f), p.line, 6.0f, 0.5f);
  } else if (hovered) {
    pt.rect_filled(r, p.shade, 6.0f);
  }
  draw::text_mid(pt, r.min.x + (size.x - ts.x) * 0.5f, (r.min.y + r.max.y) * 0.5f, current ? p.text : p.muted,
                 name, NAME_SIZE, f);

  bool moved = false;
  if (hit.dragged) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    float centre = (r.min.x + r.max.x) * 0.5f;
    constexpr float NONE = std::numeric_limits<float>::infinity();
    auto left = index > 0 ? placed(strip.owner, "tab:" + std::to_string(index - 1)) : std::nullopt;
    auto right = placed(strip.owner, "tab:" + std::to_string(index + 1));
    const std::size_t n = d.book.sheets.size();
    if (auto to = drag_target(index, n, ImGui::GetMousePos().x, centre, size.x, left ? left->min.x : -NONE,
                              right ? right->max.x : NONE)) {
      const std::size_t within = std::min(*to, n - 1);
      if (within != index) {
        asked.push_back(tab_ask::Move{index, within});
        moved = true;
      }
    }
  }
  if (!moved) {
    if (hit.double_clicked) {
      asked.push_back(tab_ask::StartRename{index});
    } else if (clicked && !gui::dragged_past_threshold(ImGuiMouseButton_Left)) {
      asked.push_back(tab_ask::Click{index});
    }
  }

  {
    theme::PopupLook look;
    if (ImGui::BeginPopupContextItem("tab-menu")) {
      const std::size_t shown = std::min(index, d.book.sheets.size() - 1);
      asked.push_back(tab_ask::Show{shown});
      look::ItemScope scope("tab-menu");
      if (look::menu_item(i18n::t("Rename")).clicked) asked.push_back(tab_ask::StartRename{shown});
      if (look::menu_item(i18n::t("Duplicate")).clicked) asked.push_back(tab_ask::Duplicate{});
      bool several = d.book.sheets.size() > 1;
      if (look::menu_item(i18n::t("Delete"), several).clicked)
        asked.push_back(tab_ask::Delete{});
      ImGui::EndPopup();
    }
  }
  ImGui::PopID();
  return size.x;
}

std::vector<TabAsk> tabs(const TabStrip& strip, Rename& rename, Rect area) {
  std::vector<TabAsk> asked;
  const look::Palette& p = theme::palette(strip.look, std::nullopt);
  const float L = area.min.x, T = area.min.y, R = area.max.x, B = area.max.y;
  gui::Painter pt = draw::painter();
  pt.line({L, T}, {R, T}, p.line, 0.5f);

  const float inner_top = T + 3, inner_h = (B - 3) - inner_top;
  ImGui::SetCursorScreenPos({L + 10, inner_top + (inner_h - 24) * 0.5f});
  place(strip.owner, "sheet-add", {ImGui::GetCursorScreenPos(), {L + 40, inner_top + (inner_h + 24) * 0.5f}});
  if (tool("sheet-add", icons::Icon::Plus, i18n::t("Add Sheet"), false, p)) asked.push_back(tab_ask::Add{});

  const float scroll_left = L + 10 + 30 + 4;
  ImGui::SetCursorScreenPos({scroll_left, inner_top});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {2, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleColor(ImGuiCol_ChildBg, 0u);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                           ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoBackground;
  if (ImGui::BeginChild("tabs-row", {std::max(0.0f, (R - 10) - scroll_left), inner_h}, false, flags)) {
    // The wheel scrolls the row sideways.
    if (ImGui::IsWindowHovered()) {
      float wheel = ImGui::GetIO().MouseWheel + ImGui::GetIO().MouseWheelH;
      if (wheel != 0) ImGui::SetScrollX(ImGui::GetScrollX() - wheel * 40);
    }
    const float row_top = ImGui::GetCursorScreenPos().y + (inner_h - TAB_H) * 0.5f;
    float x = ImGui::GetCursorScreenPos().x;
    // Index-based: a tab may move or remove sheets while the row is drawn.
    // A sheet that became current (added, moved, chosen elsewhere) is scrolled into view.
    static std::map<const void*, std::size_t> shown;
    std::size_t& last = shown[ImGui::GetCurrentContext()];
    const std::size_t current = strip.doc.sheet;
    for (std::size_t i = 0; i < strip.doc.book.sheets.size(); ++i) {
      ImGui::SetCursorScreenPos({x, row_top});
      float w = tab(strip, rename, i, p, asked);
      if (i == current && current != last) {
        float left = x - ImGui::GetWindowPos().x + ImGui::GetScrollX();
        float view = ImGui::GetWindowWidth();
        if (left < ImGui::GetScrollX() || left + w > ImGui::GetScrollX() + view)
          ImGui::SetScrollX(std::max(0.0f, left + w * 0.5f - view * 0.5f));
        last = current;
      }
      x += w + 2;
    }
  }
  ImGui::EndChild();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
  return asked;
}

}  // namespace chrome
