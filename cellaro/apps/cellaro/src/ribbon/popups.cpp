// The popups behind the ribbon's "popup." items: command lists, the two colour popups, the
// rule kinds and the functions by category. Every choice closes the popup.
#include <imgui/imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command/command.h"
#include "editor/editor.h"
#include "i18n/i18n.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/function_help.h"
#include "cellaro/kern/function_names.h"
#include "cellaro/kern/lang.h"
#include "look/framed.h"
#include "look/items.h"
#include "menu/menu.h"
#include "ribbon/functions.h"
#include "ribbon/look.h"
#include "ribbon/ribbon.h"
#include "theme/theme.h"
#include "look/widgets.h"

namespace ribbon {

namespace {

constexpr float SWATCH = 20;
constexpr float SWATCH_ROW_W = 170;
constexpr float LIST_MAX_H = 360;
constexpr float LIST_MIN = 64;

void colours(Frame& f, bool fill) {
  const ImGuiStyle& style = ImGui::GetStyle();
  ImVec2 origin = ImGui::GetCursorScreenPos();
  float x = origin.x, y = origin.y;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  std::span<const Swatch> all = swatches();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (x > origin.x && x + SWATCH > origin.x + SWATCH_ROW_W) {
      x = origin.x;
      y += SWATCH + style.ItemSpacing.y;
    }
    ImGui::SetCursorScreenPos({x, y});
    ImGui::PushID(static_cast<int>(i));
    cellaro::kern::Rgb rgb{all[i].r, all[i].g, all[i].b};
    if (look::hit_area("##swatch", {SWATCH, SWATCH}).clicked) {
      f.asked = SetColour{fill, rgb};
      ImGui::CloseCurrentPopup();
    }
    look::note_item("swatch/" + std::to_string(i), {{x, y}, {x + SWATCH, y + SWATCH}});
    draw->AddCircleFilled({x + SWATCH / 2, y + SWATCH / 2}, 8.5f, theme::Color::rgb(rgb.r, rgb.g, rgb.b).to_im(), 24);
    ImGui::PopID();
    x += SWATCH + style.ItemSpacing.x;
  }
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy({SWATCH_ROW_W, y + SWATCH - origin.y});
  std::string none(i18n::t(fill ? "No Fill" : "Automatic"));
  if (look::framed_button(none).clicked) {
    f.asked = SetColour{fill, std::nullopt};
    ImGui::CloseCurrentPopup();
  }
}

void rules(Frame& f) {
  for (const char* id : menu::rule_kinds()) item(f, id, i18n::tf("{} …", command::label(command::get(id))));
  ImGui::Separator();
  for (const Entry& e : popup_entries("rules")) item(f, e.id, i18n::t(e.label));
}

void functions_by_category(Frame& f) {
  const bool de = cellaro::kern::lang() == cellaro::kern::Lang::De;
  std::span<const char* const> cats = categories();
  for (std::size_t c = 0; c < cats.size(); ++c) {
    std::string label(i18n::t(cats[c]));
    label += "##category";
    bool open = ImGui::BeginMenu(label.c_str());
    look::note_item("category/" + std::to_string(c), {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
    if (!open) continue;
    std::vector<const cellaro::kern::hilfe::Hilfe*> list = in_category(c);
    float row = ImGui::GetTextLineHeightWithSpacing() + ImGui::GetStyle().FramePadding.y;
    float widest = LIST_MIN;
    for (const cellaro::kern::hilfe::Hilfe* h : list) {
      std::string_view n = de ? cellaro::kern::formula::german_name(h->name) : h->name;
      widest = std::max(widest, ImGui::CalcTextSize(n.data(), n.data() + n.size()).x + 24 +
                                    ImGui::GetStyle().ScrollbarSize);
    }
    float h = std::clamp(row * static_cast<float>(list.size()) + 8, LIST_MIN, LIST_MAX_H);
    ImGui::PushID(static_cast<int>(c));
    if (ImGui::BeginChild("##functions", {widest, h})) {
      for (const cellaro::kern::hilfe::Hilfe* fn : list) {
        std::string shown(de ? cellaro::kern::formula::german_name(fn->name) : fn->name);
        const look::Response item = look::menu_item(shown);
        if (item.clicked) {
          f.asked = InsertFunction{std::string(fn->name)};
          ImGui::CloseCurrentPopup();
        }
        if (item.hovered) {
          std::string tip = de ? std::string(fn->syntax) + "\n" + std::string(fn->description) : editor::signature(*fn);
          look::tooltip(tip);
        }
      }
    }
    ImGui::EndChild();
    ImGui::PopID();
    ImGui::EndMenu();
  }
}

}  // namespace

void item(Frame& f, const char* id, std::string_view text) {
  std::string label(text);
  label += "##";
  label += id;
  // Inside a popup the entry closes it when chosen.
  bool chosen = look::menu_item(label, f.states(id).enabled).clicked;
  look::note_item(std::string("entry/") + id, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  if (chosen) {
    f.asked = RunCommand{id};
    ImGui::CloseCurrentPopup();
  }
}

void popup(Frame& f, std::string_view name) {
  if (name == "fill" || name == "color") return colours(f, name == "fill");
  if (name == "rules") return rules(f);
  if (name == "functions") return functions_by_category(f);
  for (const Entry& e : popup_entries(name))
    item(f, e.id, *e.context != '\0' ? i18n::tc(e.label, e.context) : i18n::t(e.label));
}

}  // namespace ribbon
