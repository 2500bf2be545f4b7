// The context menu of a cell: a fixed list of commands on the clicked place, then the
// chart kinds as a submenu. Every entry stays enabled; the command decides what it can do.
#include <imgui/imgui.h>

#include <array>
#include <string>

#include "command/command.h"
#include "i18n/i18n.h"
#include "look/framed.h"
#include "menu/menu.h"
#include "plattform/gui/items.h"

namespace menu {

namespace {

constexpr std::array<Command, 20> ROWS = {{
    {command::EDIT_CUT, "Cut"},
    {command::EDIT_COPY, "Copy"},
    {command::EDIT_PASTE, "Insert"},
    {command::EDIT_PASTE_VALUES, "Paste Values"},
    {command::EDIT_PASTE_TRANSPOSE, "Paste Transposed"},
    {"", ""},
    {command::FORMAT_CELLS, "Format Cells…"},
    {command::INSERT_NOTE, "Note…"},
    {command::INSERT_LINK, "Link…"},
    {"", ""},
    {command::INSERT_ROW_ABOVE, "Insert Row Above"},
    {command::INSERT_ROW_BELOW, "Insert Row Below"},
    {command::INSERT_COL_LEFT, "Insert Column Left"},
    {command::INSERT_COL_RIGHT, "Insert Column Right"},
    {command::TABLE_DELETE_ROWS, "Delete Rows"},
    {command::TABLE_DELETE_COLS, "Delete Columns"},
    {"", ""},
    {command::EDIT_CLEAR, "Clear Contents"},
    {command::TABLE_SORT_UP, "Sort Ascending"},
    {command::TABLE_SORT_DOWN, "Sort Descending"},
}};

// "Einfügen" here is the paste action, not the Insert menu.
std::string_view label_of(const Command& c) {
  return std::string_view(c.id) == command::EDIT_PASTE ? i18n::tc(c.label, "paste") : i18n::t(c.label);
}

}  // namespace

std::span<const Command> cell_rows() { return ROWS; }

std::optional<std::string_view> chart_entries() {
  std::optional<std::string_view> chosen;
  for (const char* id : chart_kinds()) {
    std::string label = command::label(command::get(id));
    label += "##";
    label += id;
    if (look::menu_item(label).clicked) chosen = id;  // closes the menu chain
  }
  return chosen;
}

std::optional<std::string_view> cell_menu() {
  std::optional<std::string_view> chosen;
  ImGui::PushID("cell-menu");
  for (const Command& c : ROWS) {
    if (*c.id == '\0') {
      ImGui::Separator();
      continue;
    }
    std::string label(label_of(c));
    label += "##";
    label += c.id;
    // MenuItem closes the innermost popup itself when chosen.
    if (look::menu_item(label).clicked) chosen = c.id;
  }
  ImGui::Separator();
  std::string charts(i18n::t("Create Chart"));
  bool in_menu = ImGui::GetCurrentContext() != nullptr && plattform::gui::in_popup_window();
  if (in_menu) {
    if (ImGui::BeginMenu(charts.c_str())) {
      if (auto id = chart_entries()) chosen = id;
      ImGui::EndMenu();
    }
  } else {
    // Outside a menu the same entry opens the chart kinds as a popup of its own.
    if (look::framed_button(charts + "##charts").clicked) ImGui::OpenPopup("cell-menu-charts");
    if (ImGui::BeginPopup("cell-menu-charts")) {
      if (auto id = chart_entries()) chosen = id;
      ImGui::EndPopup();
    }
  }
  ImGui::PopID();
  return chosen;
}

}  // namespace menu
