// What the tab bodies share while one of them is drawn: the frame's inputs, what the user asked
// for so far, and the row's geometry. Private to the ribbon's sources.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <imgui/imgui.h>

#include "i18n/i18n.h"
#include "look/widgets.h"
#include "ribbon/ribbon.h"

namespace ribbon::body {

inline constexpr float GAP = 2;        // between the items of a row
inline constexpr float BLOCK_GAP = 4;  // between the rows of a group block
inline constexpr float ROW = 26;       // a row of small buttons

struct Body {
  const look::Palette& l;
  const View& view;
  State& state;
  Values v;
  Asked asked;
  float top = 0;  // the row's top in the panel
  float height = HEIGHT;
  plattform::gui::Context* ui = nullptr;
  bool started = false;  // an item stands in the row already

  void queue(std::string id) { asked.commands.push_back(std::move(id)); }
  // Whether the button of `id` is greyed: the dispatcher refuses it now.
  bool off(std::string_view id) const { return view.enabled && !view.enabled(id); }
  // Starts an item of `height` centred in the row, after the previous one.
  void item(float h, bool first = false) {
    if (!first) ImGui::SameLine(0, GAP);
    ImGui::SetCursorPosY(top + (height - h) / 2);
  }
  void next(float h) {
    item(h, !started);
    started = true;
  }
};

// A drop-down under the button `r`; true while it is open (the caller ends it).
inline bool drop_down(const char* name, const look::Response& r) {
  if (r.clicked) ImGui::OpenPopup(name);
  ImGui::SetNextWindowPos({r.rect.min.x, r.rect.max.y + 2}, ImGuiCond_Appearing);
  return ImGui::BeginPopup(name);
}

// A menu row; a click closes the menu.
inline bool row_chosen(const look::Palette& l, std::string_view label, bool ticked) {
  if (!look::menu_row(l, label, ticked).clicked) return false;
  ImGui::CloseCurrentPopup();
  return true;
}

// The bodies of the tabs other than Home.
void insert_tab(Body& b);
void design_tab(Body& b);
void layout_tab(Body& b);
void references_tab(Body& b);
void review_tab(Body& b);
void view_tab(Body& b);
void table_tab(Body& b);
void header_footer_tab(Body& b);

}  // namespace ribbon::body
